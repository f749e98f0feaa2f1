#pragma once

#include "core/counter/CallList.h"
#include "gui/app/ProgramWindow.h"

#include <QList>
#include <memory>

namespace Ui {
class CallListWindow;
}

namespace orv {

struct ListPrintData;

// The call list: the devices whose status is "آماده", not yet collected, oldest first, with the days they
// have waited and the customer's telephone number. Opened from the main window in its place; printed on
// A4 (the printed list "callList"), written into a workbook, and a double-click opens a receipt in the
// receipt window as "استعلام" does.
class CallListWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit CallListWindow(ProgramWindows& windows, QWidget* parent = nullptr);
    ~CallListWindow() override;

    Ui::CallListWindow& ui() const { return *m_ui; }
    const QList<CallList::Entry>& entries() const { return m_entries; }

    // Reads the list again and shows the window.
    void showList();
    void refresh();

    // The list as printed and as written into a workbook: the captions and each row's texts.
    static QStringList captions();
    QList<QStringList> rowTexts() const;
    ListPrintData printData() const;

private:
    void print();
    void exportWorkbook();
    void openReceipt(qlonglong number);
    QString todayText() const;

    std::unique_ptr<Ui::CallListWindow> m_ui;
    QList<CallList::Entry> m_entries;
};

} // namespace orv
