#pragma once

#include "core/register/RegisterStatement.h"
#include "gui/app/ProgramWindow.h"

#include <QList>
#include <QPair>
#include <QRect>
#include <QSize>

#include <memory>

class QAction;


namespace Ui {
class MainWindow;
}

namespace orv {

class BarcodeScanFilter;
class SharedData;

// The main window: the register of receipts with its quick search and sort order, and the commands that
// lead to every other window. Closing it ends the program, after the day's automatic backup.
class MainWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit MainWindow(ProgramWindows& windows, QWidget* parent = nullptr);
    ~MainWindow() override;

    Ui::MainWindow& ui() const { return *m_ui; }

    // The register's order: the ORDER BY column and the direction (with its leading blank).
    QString sortField() const { return m_sortField; }
    QString sortOrder() const { return m_sortOrder; }
    SearchMode searchMode() const;

    QAction* actionSearch() const { return m_actionSearch; }
    QAction* actionShowAll() const { return m_actionShowAll; }
    QAction* actionShowRecord() const { return m_actionShowRecord; }

    // Opens a receipt by its number in the receipt window, as "استعلام" opens the selected one. A number
    // that is not stored is told in Persian, over `asker`, and nothing changes: false.
    bool openReceipt(qlonglong number, QWidget* asker = nullptr);
    // Reads the digits a barcode scanner typed, and opens that receipt.
    void openScannedReceipt(const QString& digits);
    BarcodeScanFilter* scanFilter() const { return m_scanFilter; }

    // Where the credit line leads: the program's own documentation.
    static QUrl documentationUrl();

    // The client area as designed: at this size every control stands where the layout puts it.
    static constexpr QSize kDesignedSize{773, 507};

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void formCreate();
    void setUpGrid();
    // A window larger than designed gives the register grid the extra width and height; everything else
    // keeps its place counted from the right edge (the sort bar stretches along), the credit line its
    // place in the bottom right corner.
    void followSize();
    void connectCommands();

    void actionSearchExecute();
    bool onServer() const;
    void actionShowAllExecute();
    void actionShowRecordExecute();
    // The steps of opening a receipt: the receipt window in front, a pending change settled, the shared
    // receipts on that number.
    void showReceipt(qlonglong number, const QString& numberText);
    void connectCounterCommands();
    void chooseSearchMode(bool digitsOnly);
    void run(const RegisterStatement::Statement& statement);
    bool settlePendingReceipt();
    void makeDailyBackup();

    std::unique_ptr<Ui::MainWindow> m_ui;
    SharedData& m_data;
    QString m_sortField;
    QString m_sortOrder;
    QAction* m_actionSearch;
    QAction* m_actionShowAll;
    QAction* m_actionShowRecord;
    BarcodeScanFilter* m_scanFilter;
    QList<QPair<QWidget*, QRect>> m_designedGeometry;
};

} // namespace orv
