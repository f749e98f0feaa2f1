#pragma once

#include "core/counter/CustomerHistory.h"
#include "gui/app/ProgramWindow.h"

#include <memory>

namespace Ui {
class CustomerHistoryWindow;
}

namespace orv {

// A customer's other receipts, found by the telephone number of the receipt shown in the receipt window
// (also one not saved yet), newest first, with their status and final charge. It stands over the receipt
// window; a double-click opens one of them there, as "استعلام" would.
class CustomerHistoryWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit CustomerHistoryWindow(ProgramWindows& windows, QWidget* parent = nullptr);
    ~CustomerHistoryWindow() override;

    Ui::CustomerHistoryWindow& ui() const { return *m_ui; }
    const QList<CustomerHistory::Entry>& entries() const { return m_entries; }

    // Shows the receipts with that telephone number but `shownNumber` (0: none). A number without a digit
    // is told over `asker`, and nothing is shown: false.
    bool showFor(const QString& telephone, qlonglong shownNumber, QWidget* asker);

protected:
    bool returnsToMainWindow() const override { return false; }

private:
    void openReceipt(qlonglong number);

    std::unique_ptr<Ui::CustomerHistoryWindow> m_ui;
    QList<CustomerHistory::Entry> m_entries;
};

} // namespace orv
