#pragma once

#include "gui/app/ProgramWindow.h"
#include "report/ReceiptForm.h"

#include <QList>
#include <QVariant>
#include <memory>

class QAction;
class QMenu;

namespace Ui {
class ReceiptWindow;
}

namespace orv {

class DBEdit;
class ReceiptPrintSource;
class SolarMonthCalendar;
class TableDataSet;

// The receipt window: entering a new receipt and editing an existing one. It holds no data of its own;
// every data control is bound to the shared receipts data set (`ADOTable1` through `DataSource1`), so it
// shows and edits whichever receipt is current there. Commands never write a column directly: they put
// texts into the controls, pending as if typed, and the data layer moves them into the row.
class ReceiptWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit ReceiptWindow(ProgramWindows& windows, QWidget* parent = nullptr);
    ~ReceiptWindow() override;

    Ui::ReceiptWindow& ui() const { return *m_ui; }
    // The status pop-up menu of the status edit (`PopupMenu1`) and its items N1..N6.
    QMenu* statusMenu() const { return m_statusMenu; }
    QList<QAction*> statusItems() const { return m_statusItems; }

    // The status texts, in the order of the menu. The first is also every new receipt's status.
    static const QStringList& statusTexts();

    // The new-entry command ("ورودی جدید"), as the main window runs it.
    void newEntry();
    // Shows the colour edit again (the main window's inquiry does this after opening a receipt).
    void showColourEdit();

    // The receipt number as the print commands read it: the text of the number box.
    QString receiptNumberText() const;

    // A print command: the stored receipt (never unsaved edits) on a sheet, in the print preview.
    void print(ReceiptForm form);
    // The settings query and the print query of the print commands.
    ReceiptPrintSource* printSource() const { return m_printSource; }
    // The commands in the menu of `ButtonMorePrints`: `ActionPrintLabel`, `ActionPrintThermal`.
    QAction* printLabelAction() const { return m_printLabel; }
    QAction* printThermalAction() const { return m_printThermal; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A receipt whose save failed stays in the window until it is saved or its change cancelled: left
    // pending, the next inquiry would try it again, fail again, and keep the clerk from any other receipt.
    void closeEvent(QCloseEvent* event) override;

private:
    void bindControls();
    void setUpStatusMenu();
    void connectCommands();
    // The three print buttons: one copy on A5, two copies on A4, two compact copies on A5; and the menu of
    // `ButtonMorePrints`: the device's label and the roll printer's receipt.
    void connectPrintCommands();

    TableDataSet* receipts() const;
    // The data layer's edit request; false when the receipts cannot be edited (no connection).
    bool requestEdit();

    void save();
    void cancelChanges();
    void goBack();
    void chooseStatus(const QString& status);
    void dateEditEntered(SolarMonthCalendar* calendar);
    void hideCalendars();
    void dayPicked(SolarMonthCalendar* calendar, DBEdit* dateEdit);
    void colourChosen();
    void colourListEntered();
    // The receipt now shown, as the colour list tells receipts apart: its number, or which new receipt.
    QVariant currentReceipt() const;
    void modelChosen();

    std::unique_ptr<Ui::ReceiptWindow> m_ui;
    ReceiptPrintSource* m_printSource;
    QMenu* m_statusMenu;
    QList<QAction*> m_statusItems;
    QAction* m_printLabel = nullptr;
    QAction* m_printThermal = nullptr;
    // The date edit that had the focus when another window or a menu took it.
    QObject* m_keptFocus = nullptr;
    // The receipt for which the colour list's choice was made (see currentReceipt()).
    QVariant m_colourChosenFor;
    int m_newReceipts = 0; // new receipts started so far

};

} // namespace orv
