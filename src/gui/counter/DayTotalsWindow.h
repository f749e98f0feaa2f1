#pragma once

#include "core/counter/DayTotals.h"
#include "gui/app/ProgramWindow.h"

#include <memory>
#include <optional>

namespace Ui {
class DayTotalsWindow;
}

class QLineEdit;

namespace orv {

class SolarMonthCalendar;
struct ListPrintData;

// The day's totals: for a range of Solar Hijri days (today when opened), the receipts taken in, the
// devices delivered, ready and in the workshop, the deposits taken and the final charges of the devices
// delivered, exact to the last decimal. Printed on A5 (the printed sheet "dayTotals").
class DayTotalsWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit DayTotalsWindow(ProgramWindows& windows, QWidget* parent = nullptr);
    ~DayTotalsWindow() override;

    Ui::DayTotalsWindow& ui() const { return *m_ui; }

    // Shows the window with today's totals.
    void showToday();
    // Reads the totals for the dates in the two date fields; a date that is none is told, and nothing read.
    bool showTotals();
    const std::optional<DayTotals>& totals() const { return m_totals; }

    // What the printed sheet shows.
    ListPrintData printData() const;

private:
    std::optional<QDate> dateIn(QLineEdit* edit, const QString& which);
    void toggleCalendar(SolarMonthCalendar* calendar, QLineEdit* edit);
    void clearFigures();
    void print();

    std::unique_ptr<Ui::DayTotalsWindow> m_ui;
    std::optional<DayTotals> m_totals;
    QString m_explanation;
};

} // namespace orv
