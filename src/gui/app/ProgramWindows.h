#pragma once

#include <QObject>
#include <QPointer>

namespace orv {

class BackupWindow;
class CallListWindow;
class Clock;
class CustomerHistoryWindow;
class DayTotalsWindow;
class ListWindow;
class MainWindow;
class PrintSettingsWindow;
class ReceiptWindow;
class SharedData;

// The program's six windows, each created once at start in a fixed order and kept until the end: the
// main window first, because the others bind to the data sets it opens.
class ProgramWindows : public QObject
{
    Q_OBJECT

public:
    ProgramWindows(SharedData& data, const Clock& clock, QObject* parent = nullptr);
    ~ProgramWindows() override;

    // Creates the windows in order: TForm1, TForm3, TForm4, TForm5, TForm6, TForm7.
    void create();

    SharedData& data() const { return m_data; }
    const Clock& clock() const { return m_clock; }

    MainWindow* main() const { return m_main; }
    ReceiptWindow* receipt() const { return m_receipt; }
    PrintSettingsWindow* printSettings() const { return m_printSettings; }
    BackupWindow* backup() const { return m_backup; }
    ListWindow* colors() const { return m_colors; }
    ListWindow* models() const { return m_models; }

    // The counter's own windows, made when first opened (after the six, which they leave as they are).
    CallListWindow* callList();
    DayTotalsWindow* dayTotals();
    CustomerHistoryWindow* customerHistory();

    // Object names in creation order (for tests and diagnostics).
    QStringList creationOrder() const { return m_order; }

private:
    // Transient for the main window, as every secondary window is.
    void belongToMainWindow(QWidget* window) const;

    SharedData& m_data;
    const Clock& m_clock;
    MainWindow* m_main = nullptr;
    ReceiptWindow* m_receipt = nullptr;
    PrintSettingsWindow* m_printSettings = nullptr;
    BackupWindow* m_backup = nullptr;
    ListWindow* m_colors = nullptr;
    ListWindow* m_models = nullptr;
    CallListWindow* m_callList = nullptr;
    DayTotalsWindow* m_dayTotals = nullptr;
    CustomerHistoryWindow* m_customerHistory = nullptr;
    QStringList m_order;
};

} // namespace orv
