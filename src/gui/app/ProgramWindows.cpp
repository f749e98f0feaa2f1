#include "gui/app/ProgramWindows.h"

#include "gui/backup/BackupWindow.h"
#include "gui/counter/CallListWindow.h"
#include "gui/counter/CustomerHistoryWindow.h"
#include "gui/counter/DayTotalsWindow.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/MainWindow.h"
#include "gui/settings/ListWindow.h"
#include "gui/settings/PrintSettingsWindow.h"

namespace orv {

ProgramWindows::ProgramWindows(SharedData& data, const Clock& clock, QObject* parent)
    : QObject(parent), m_data(data), m_clock(clock)
{
}

ProgramWindows::~ProgramWindows()
{
    // Windows are top-level widgets without a parent; they go with the set that made them.
    delete m_customerHistory;
    delete m_dayTotals;
    delete m_callList;
    delete m_models;
    delete m_colors;
    delete m_backup;
    delete m_printSettings;
    delete m_receipt;
    delete m_main;
}

void ProgramWindows::create()
{
    auto made = [this](QWidget* window) { m_order << window->objectName(); };
    m_main = new MainWindow(*this);
    made(m_main);
    m_receipt = new ReceiptWindow(*this);
    made(m_receipt);
    m_printSettings = new PrintSettingsWindow(*this);
    made(m_printSettings);
    m_backup = new BackupWindow(*this);
    made(m_backup);
    m_colors = new ListWindow(ListWindow::List::Colors, *this);
    made(m_colors);
    m_models = new ListWindow(ListWindow::List::Models, *this);
    made(m_models);
    // The other windows belong to the main window: transient for it (on X11 only a dialog-type window gets
    // WM_TRANSIENT_FOR), they have no taskbar entry of their own, so the panel shows one program. They keep
    // their title-bar buttons and are shown and hidden by themselves.
    for (QWidget* window : QList<QWidget*>{m_receipt, m_printSettings, m_backup, m_colors, m_models})
        belongToMainWindow(window);
}

void ProgramWindows::belongToMainWindow(QWidget* window) const
{
    window->setParent(m_main, (window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
}

CallListWindow* ProgramWindows::callList()
{
    if (!m_callList) {
        m_callList = new CallListWindow(*this);
        belongToMainWindow(m_callList);
    }
    return m_callList;
}

DayTotalsWindow* ProgramWindows::dayTotals()
{
    if (!m_dayTotals) {
        m_dayTotals = new DayTotalsWindow(*this);
        belongToMainWindow(m_dayTotals);
    }
    return m_dayTotals;
}

CustomerHistoryWindow* ProgramWindows::customerHistory()
{
    if (!m_customerHistory) {
        m_customerHistory = new CustomerHistoryWindow(*this);
        belongToMainWindow(m_customerHistory);
    }
    return m_customerHistory;
}

} // namespace orv
