// The register's "Export to XLS" command: every row of the current search and sort, the grid left alone.
#include "TestProgram.h"
#include "WorkbookCells.h"

#include "core/data/Database.h"
#include "core/data/QueryDataSet.h"
#include "core/register/RegisterStatement.h"
#include "gui/export/RegisterExporter.h"
#include "gui/progress/ProgressDialog.h"
#include "gui/register/MainWindow.h"
#include "ui_MainWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

using namespace orv;

namespace {

// Receipts 1 to 5 "name n", received on the n-th; receipt 6 "someone", received on the 6th.
void sixReceipts(TestDatabase& db)
{
    // The zero-padded pattern gives 1405/01/01 to 1405/01/06; it fits only one-digit n.
    for (int n = 1; n <= 6; ++n) {
        db.addReceipt({{"datein", QStringLiteral("1405/01/0%1").arg(n)},
                       {"moshtariname", n < 6 ? QStringLiteral("name %1").arg(n) : QStringLiteral("someone")}});
    }
}

// Gives the exporter its next file name instead of asking in the save dialog, then clicks the
// command; an empty path stands for a cancelled dialog, as the last row of
// unwritableTargetIsReported expects.
QString exportTo(MainWindow* main, const QString& path)
{
    RegisterExporter::setNextFileName(path);
    QTest::mouseClick(main->ui().Button6, Qt::LeftButton);
    return path;
}

} // namespace

class ExportTest : public QObject
{
    Q_OBJECT

private slots:
    void exportsEveryRowAndLeavesTheGrid()
    {
        TestProgram program(QDate(2026, 12, 12), sixReceipts);
        MainWindow* main = program.windows->main();
        main->show();
        QVERIFY(main->ui().Button6->isVisible());
        // The command keeps its place on the main window.
        QCOMPARE(main->ui().Button6->geometry(), QRect(453, 138, 75, 25));

        DBGrid* grid = main->ui().DBAdvGrid2;
        // Clicking the third row moves the register to record 2; the grid lists newest first, so
        // that is receipt 4, shown in DBEdit1.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
        QCOMPARE(program.data->registerQuery()->recNo(), 2);

        QTemporaryDir dir;
        const QString path = exportTo(main, dir.filePath(QStringLiteral("register.xlsx")));

        // Row 1 holds the captions, the receipts start in row 2: A reads 6 down to 1, and B3 and
        // I3 are receipt 5.
        const WorkbookCells book = WorkbookCells::read(path);
        QVERIFY(book.isValid());
        QCOMPARE(book.row(1), RegisterStatement::captions());
        QCOMPARE(book.column(QStringLiteral("A"), 2), (QStringList{"6", "5", "4", "3", "2", "1"}));
        QCOMPARE(book.text(QStringLiteral("B3")), QStringLiteral("name 5"));
        QCOMPARE(book.text(QStringLiteral("I3")), QStringLiteral("1405/01/05"));
        // All six rows are read without moving the register's current record, the grid's current
        // row or the edit bound to it.
        QCOMPARE(program.data->registerQuery()->recNo(), 2);
        QCOMPARE(grid->currentIndex().row(), 2);
        QCOMPARE(main->ui().DBEdit1->text(), QStringLiteral("4"));
        QCOMPARE(program.errors, QStringList());
        // One notice, naming the file with the platform's separators.
        const QStringList told = Prompts::takeAsked();
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().contains(QDir::toNativeSeparators(path)));
    }

    // By receipt number ascending; "name" leaves out receipt 6 ("someone"), so the workbook holds
    // 1 to 5.
    void exportsTheCurrentSearchAndSort()
    {
        TestProgram program(QDate(2026, 12, 12), sixReceipts);
        MainWindow* main = program.windows->main();
        auto& ui = main->ui();
        main->show();
        ui.RadioButton5->click();  // by receipt number
        ui.RadioButton10->click(); // ascending
        QTest::keyClicks(ui.Edit1, QStringLiteral("name"));

        QTemporaryDir dir;
        const QString path = exportTo(main, dir.filePath(QStringLiteral("found.xlsx")));
        QCOMPARE(WorkbookCells::read(path).column(QStringLiteral("A"), 2), (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(program.errors, QStringList());
    }

    // One row cancels while the rows are read, the other while the file is packed.
    void cancelLeavesNoFile_data()
    {
        QTest::addColumn<int>("cancelAt");
        QTest::newRow("while the rows are read") << 1;
        QTest::newRow("while the file is packed") << 600;
    }

    void cancelLeavesNoFile()
    {
        QFETCH(int, cancelAt);
        // 600 receipts, so there is progress enough to cancel at either point.
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) {
            for (int n = 0; n < 600; ++n)
                db.addReceipt({{"moshtariname", QStringLiteral("name %1").arg(n)}});
        });
        QTemporaryDir dir;
        ProgressDialog::cancelNextAt(cancelAt);
        exportTo(program.windows->main(), dir.filePath(QStringLiteral("register.xlsx")));

        // Nothing left in the folder, hidden files included; no error, no notice, and the register
        // still shows all 600 rows.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(program.errors, QStringList());
        QCOMPARE(Prompts::takeAsked(), QStringList());
        QCOMPARE(program.data->registerQuery()->recordCount(), 600);
    }

    void progressInPersian()
    {
        // Persian digits with Persian separators; 3 << 20 bytes is shown as 3.0 megabytes and 40
        // << 20 as 40.0.
        QCOMPARE(ProgressDialog::text(12345, 100000, Progress::Unit::Rows, QStringLiteral("رسید")),
                 QStringLiteral("۱۲٬۳۴۵ از ۱۰۰٬۰۰۰ رسید"));
        QCOMPARE(ProgressDialog::text(3 << 20, 40 << 20, Progress::Unit::Bytes, QString()),
                 QStringLiteral("۳٫۰ از ۴۰٫۰ مگابایت"));
    }

    // The save dialog speaks Persian: its title, and its filter with the pattern left to right.
    void saveDialogInPersian()
    {
        TestProgram program(QDate(2026, 12, 12), sixReceipts);
        QString title;
        QStringList filters;
        // A zero timer fires once the save dialog's own event loop runs; its title and filters are
        // taken and it is rejected, so the click returns.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            dialog->reject();
        });
        QTest::mouseClick(program.windows->main()->ui().Button6, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("خروجی اکسل"));
        // U+2066 is the left-to-right isolate that keeps the pattern reading left to right inside
        // the Persian filter.
        QCOMPARE(filters, QStringList{QStringLiteral("کارپوشه اکسل \u2066(*.xlsx)")});
        QCOMPARE(program.errors, QStringList());
    }

    // A missing folder and a folder where the file would go are reported; a cancelled dialog is
    // not.
    void unwritableTargetIsReported_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("reported");
        QTest::newRow("folder missing") << "missing/out.xlsx" << true;
        QTest::newRow("a folder of that name") << "taken.xlsx" << true;
        QTest::newRow("dialog cancelled") << "" << false;
    }

    void unwritableTargetIsReported()
    {
        QFETCH(QString, target);
        QFETCH(bool, reported);
        TestProgram program(QDate(2026, 12, 12), sixReceipts);
        QTemporaryDir dir;
        // Made before the listing, so the listing already holds it and any file the export leaves
        // shows as a difference.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.xlsx")));
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        // An empty row stands for the cancelled dialog, so no path is made from it.
        exportTo(program.windows->main(), target.isEmpty() ? QString() : dir.filePath(target));

        QCOMPARE(program.errors.size(), reported ? 1 : 0);
        if (reported)
            QVERIFY2(program.errors.first().startsWith(QStringLiteral("فایل اکسل ساخته نشد")), qPrintable(program.errors.first()));
        QCOMPARE(Prompts::takeAsked(), QStringList());
        // Nothing is added, and the folder named like the target is not replaced by a file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("taken.xlsx"))).isDir());
    }

    // Chosen in the save dialog (which asks before replacing a file), the database or its log is refused.
    void databaseIsNeverReplaced_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("the database") << "";
        QTest::newRow("its write-ahead log") << "-wal";
    }

    void databaseIsNeverReplaced()
    {
        QFETCH(QString, suffix);
        TestProgram program(QDate(2026, 12, 12), sixReceipts);
        // A database on a server has no file to choose as the target.
        if (program.db.isServer())
            QSKIP("a database on a server has no file here");
        // The database file itself, or with "-wal" its write-ahead log.
        const QString target = program.db.path() + suffix;
        QVERIFY(QFileInfo::exists(target));

        exportTo(program.windows->main(), target);

        QCOMPARE(program.errors.size(), 1);
        QVERIFY2(program.errors.first().startsWith(QStringLiteral("فایل اکسل ساخته نشد")), qPrintable(program.errors.first()));
        QCOMPARE(Prompts::takeAsked(), QStringList());
        // A program opening the file afterwards finds the register.
        QString error;
        // Opened again under another connection: all six receipts are still there.
        QVERIFY2(Database::open(program.db.path(), QStringLiteral("later"), &error), qPrintable(error));
        {
            QSqlQuery count(QSqlDatabase::database(QStringLiteral("later")));
            QVERIFY(count.exec(QStringLiteral("SELECT COUNT(*) FROM PAZIRESH")) && count.next());
            QCOMPARE(count.value(0).toInt(), 6);
        }
        Database::close(QStringLiteral("later"));
        // No file matching "*.part" is left beside the database.
        QCOMPARE(QDir(program.db.folder()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }
};

ORV_GUI_TEST_MAIN(ExportTest)
#include "tst_export.moc"
