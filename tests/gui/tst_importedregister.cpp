// Receipts brought across from the old program's Access file open, list, search and print like any other.
#include "TestProgram.h"

#include "core/data/QueryDataSet.h"
#include "core/data/TableDataSet.h"
#include "core/import/MdbImporter.h"
#include "gui/receipt/PrintPreview.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/MainWindow.h"
#include "report/ReceiptPrinter.h"
#include "ui_MainWindow.h"
#include "ui_ReceiptWindow.h"

#include "gui/receipt/ReceiptPreviewDialog.h"

using namespace orv;

// Imports the test Access file into a new SQLite file, then runs the program's windows on that
// file with a fixed clock.
class ImportedRegisterTest : public QObject
{
    Q_OBJECT

private slots:
    void importedReceiptsWorkLikeAnyOther()
    {
        QStringList errors;
        ErrorReport::setHandler([&](const QString& text) { errors << text; });
        QTemporaryDir dir;
        const QString path = dir.filePath("orv.db");
        QString error;
        // No parent widget is given for the import; on failure `error` holds the reason, printed
        // by QVERIFY2.
        QVERIFY2(MdbImporter::import(ORV_TEST_DATA "/legacy/orv.mdb", path, nullptr, &error), qPrintable(error));

        FixedClock clock(QDate(2026, 12, 12));
        SharedData data(path, "imported");
        ProgramWindows windows(data, clock);
        windows.create();
        MainWindow* main = windows.main();
        main->show();
        // The register lists every receipt in the test file, 12 in all.
        QCOMPARE(data.registerQuery()->recordCount(), 12);
        QCOMPARE(data.registerQuery()->displayText(0), QStringLiteral("124")); // newest date first

        // An Arabic-keyboard name is found from the Persian keyboard.
        main->ui().Edit1->setText(QString::fromUtf8("کریمی"));
        // Typing the name narrows the register to the single receipt 5.
        QCOMPARE(data.registerQuery()->recordCount(), 1);
        QCOMPARE(data.registerQuery()->displayText(0), QStringLiteral("5"));

        // Opened, it prints from its stored row.
        main->actionShowRecord()->trigger();
        ReceiptWindow* receipt = windows.receipt();
        QCOMPARE(receipt->ui().DBEdit1->text(), QStringLiteral("5"));
        ReceiptPrintData printed;
        // The inspector receives the data the preview would show, so the print can be checked; it
        // is cleared right after the click.
        PrintPreview::setInspector([&](ReceiptPreviewDialog&, ReceiptForm, const ReceiptPrintData& shown) { printed = shown; });
        receipt->ui().ButtonPrint->click();
        PrintPreview::setInspector({});
        QCOMPARE(printed.receiptRows.size(), 1);
        // The stored name keeps its Arabic-keyboard letters, though it was found by a Persian
        // search.
        QCOMPARE(printed.receiptRows[0].value("moshtariname").toString(), QString::fromUtf8("علي كريمي"));
        QVERIFY(ReceiptPrinter::renderToPdf(ReceiptForm::A5Single, printed, dir.filePath("5.pdf"), &error));

        // A new receipt is numbered after the highest imported one.
        receipt->newEntry();
        // Saving the empty new entry gives it a number.
        receipt->ui().ButtonSave->click();
        // 125 follows 124, the number listed first above.
        QCOMPARE(receipt->ui().DBEdit1->text(), QStringLiteral("125"));
        // The whole run, import through printing and saving, reports no error.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        ErrorReport::setHandler({});
    }
};

ORV_GUI_TEST_MAIN(ImportedRegisterTest)
#include "tst_importedregister.moc"
