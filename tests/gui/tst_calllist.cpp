// The call list: the devices ready and not yet collected, oldest first, with the days they waited and the
// customer's telephone number; opened from the main window, printed, written into a workbook, and a
// receipt opened from it with a double-click.
#include "TestProgram.h"
#include "WorkbookCells.h"
#include "../report/PdfWords.h"

#include "core/data/PersianText.h"
#include "core/data/TableDataSet.h"
#include "gui/app/SaveFileDialog.h"
#include "gui/counter/CallListWindow.h"
#include "gui/counter/ListTable.h"
#include "gui/print/SheetPreviewDialog.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/MainWindow.h"
#include "report/ListPrinter.h"
#include "ui_CallListWindow.h"
#include "ui_MainWindow.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

using namespace orv;

namespace {

// Today is 1405/09/21. Every status there is, and ready devices due on various days, in various forms.
void everyStatus(TestDatabase& db)
{
    int added = 0;
    const auto add = [&db, &added](const QString& name, const QString& status, const QVariant& dateIn,
                                   const QVariant& dateOut) {
        ++added;
        return db.addReceipt({{"moshtariname", name}, {"moshtariTel", QStringLiteral("0912 000 %1").arg(added)},
                              {"statuss", status}, {"datein", dateIn}, {"dateout", dateOut},
                              {"partCompany", QStringLiteral("Sony")}, {"partModel", QStringLiteral("KD-55")},
                              {"PlaceName", QStringLiteral("قفسه 2")}});
    };
    add("in progress", "درحال انجام", "1405/01/01", "1405/01/05");                 // 1
    add("under repair", "درحال تعمیر", "1405/01/01", "1405/01/05");                // 2
    add("waiting for a part", "منتظر قطعه", "1405/01/01", "1405/01/05");           // 3
    add("not repairable", "غیرقابل تعمیر", "1405/01/01", "1405/01/05");            // 4
    add("delivered", "تحویل شده", "1405/01/01", "1405/01/05");                     // 5
    add("due 08/10", "آماده", "1405/08/01", "1405/08/10");                         // 6: 41 days
    add("no delivery date", "آماده", "1405/09/01", QVariant());                     // 7: 20 days, from the date in
    add("not due yet", "آماده", "1405/09/15", "1405/09/25");                       // 8: 0 days, due last
    add("no date at all", "آماده", "?", "");                                       // 9: no days, at the end
    add("due 08/10 too", QString::fromUtf8(" آماده "), "1405/07/30", "1405/08/10"); // 10: blanks around; 41 days
    add("due 08/01", "آماده", "1405/07/01", QString::fromUtf8("۱۴۰۵/۸/۱"));          // 11: typed by hand; 50 days
    add("no status", QString(), "1405/01/01", "1405/01/05");                        // 12
}

QStringList column(const QList<QStringList>& rows, int index)
{
    QStringList texts;
    for (const QStringList& row : rows)
        texts << row.value(index);
    return texts;
}

} // namespace

class CallListTest : public QObject
{
    Q_OBJECT

private slots:
    void readyDevicesOldestFirst()
    {
        TestProgram program(QDate(2026, 12, 12), everyStatus);
        MainWindow* main = program.windows->main();
        main->show();
        main->ui().ButtonCallList->click();
        CallListWindow* list = program.windows->callList();
        QVERIFY(list->isVisible());
        QVERIFY(!main->isVisible());
        QCOMPARE(list->layoutDirection(), Qt::RightToLeft);

        const QList<QStringList> rows = list->ui().ListGrid->texts();
        QCOMPARE(column(rows, 0), QStringList({"11", "6", "10", "7", "8", "9"}));
        QCOMPARE(column(rows, 6), QStringList({"50", "41", "41", "20", "0", ""}));
        QCOMPARE(column(rows, 2).first(), QStringLiteral("0912 000 11"));
        QCOMPARE(rows.first().value(3), QStringLiteral("Sony KD-55"));
        QCOMPARE(rows.first().value(5), QString::fromUtf8("۱۴۰۵/۸/۱")); // as stored
        QVERIFY(list->ui().LabelCount->text().contains(QStringLiteral("6")));

        // A device collected meanwhile leaves the list when it is read again.
        program.db.exec(QStringLiteral("UPDATE PAZIRESH SET statuss = ? WHERE ResidNum = 11"),
                        {QStringLiteral("تحویل شده")});
        list->ui().ButtonRefresh->click();
        QCOMPARE(column(list->ui().ListGrid->texts(), 0), QStringList({"6", "10", "7", "8", "9"}));

        list->ui().ButtonBack->click();
        QVERIFY(!list->isVisible());
        QVERIFY(main->isVisible());
        QCOMPARE(program.errors, QStringList());
    }

    void doubleClickOpensTheReceipt()
    {
        TestProgram program(QDate(2026, 12, 12), everyStatus);
        program.windows->main()->show();
        program.windows->main()->ui().ButtonCallList->click();
        CallListWindow* list = program.windows->callList();
        ListTable* grid = list->ui().ListGrid;
        emit grid->cellDoubleClicked(3, 1);
        QVERIFY(program.windows->receipt()->isVisible());
        QVERIFY(!list->isVisible());
        QCOMPARE(program.data->receipts()->displayText("ResidNum"), QStringLiteral("7"));
        // Back in the receipt window leads to the main window, as after "استعلام".
        program.windows->receipt()->close();
        QVERIFY(program.windows->main()->isVisible());
        QCOMPARE(program.errors, QStringList());
    }

    // Printed on A4 through the receipts' renderer: every row on its sheet, in the list's order, the
    // shop's Persian digits; a list longer than a sheet goes on over more sheets.
    void printsOnA4()
    {
        if (!test::PdfWords::hasTool(QStringLiteral("pdftotext")))
            QSKIP("pdftotext is not installed");
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) {
            everyStatus(db);
            for (int n = 0; n < 30; ++n)
                db.addReceipt({{"moshtariname", QStringLiteral("late %1").arg(n)}, {"statuss", "آماده"},
                               {"datein", "1405/09/20"}, {"dateout", "1405/09/20"}});
        });
        program.db.exec(QStringLiteral("UPDATE Setting SET CompanyName = ?"), {QStringLiteral("تعمیرگاه نمونه")});
        program.windows->main()->ui().ButtonCallList->click();
        CallListWindow* list = program.windows->callList();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        int previewPages = 0;
        SheetPreviewDialog::setInspector([&](SheetPreviewDialog& dialog) {
            dialog.view()->updatePreview();
            previewPages = dialog.view()->pageCount();
            SaveFileDialog::setNextFileName(pdf);
            dialog.savePdfAction()->trigger();
        });
        list->ui().ButtonPrint->click();
        SheetPreviewDialog::setInspector({});
        QCOMPARE(previewPages, 2); // 36 rows, 29 to a sheet
        const QList<QSizeF> sheets = test::PdfWords::pageSizes(pdf);
        QCOMPARE(sheets.size(), 2);
        QVERIFY(qAbs(sheets.first().width() - 210) < 1 && qAbs(sheets.first().height() - 297) < 1);
        const QString text = test::PdfWords::text(pdf);
        QVERIFY(text.contains(QStringLiteral("تعمیرگاه نمونه")));
        // The receipt numbers in their column (the sheet's right edge), sheet by sheet, top to bottom.
        QList<test::PdfWord> numbers;
        for (const test::PdfWord& word : test::PdfWords::words(pdf)) {
            if (word.rectMm.center().x() > 184 && word.rectMm.top() > 38 && word.rectMm.bottom() < 275)
                numbers << word;
        }
        std::sort(numbers.begin(), numbers.end(), [](const test::PdfWord& a, const test::PdfWord& b) {
            return a.page != b.page ? a.page < b.page : a.rectMm.top() < b.rectMm.top();
        });
        QStringList printed, expected;
        for (const test::PdfWord& word : numbers)
            printed << word.text;
        for (const QString& number : column(list->ui().ListGrid->texts(), 0))
            expected << PersianText::toPersianDigits(number);
        QCOMPARE(printed, expected);
        QCOMPARE(numbers.at(29).page, 1);
        QCOMPARE(program.errors, QStringList());
    }

    void exportsAWorkbook()
    {
        TestProgram program(QDate(2026, 12, 12), everyStatus);
        program.windows->main()->ui().ButtonCallList->click();
        CallListWindow* list = program.windows->callList();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("calls.xlsx"));
        SaveFileDialog::setNextFileName(path);
        list->ui().ButtonExport->click();
        const WorkbookCells cells = WorkbookCells::read(path);
        QVERIFY(cells.isValid());
        QCOMPARE(cells.row(1), CallListWindow::captions());
        QCOMPARE(cells.column(QStringLiteral("A"), 2), QStringList({"11", "6", "10", "7", "8", "9"}));
        QCOMPARE(cells.row(2), list->ui().ListGrid->texts().first());
        QCOMPARE(program.errors, QStringList());
    }
};

ORV_GUI_TEST_MAIN(CallListTest)
#include "tst_calllist.moc"
