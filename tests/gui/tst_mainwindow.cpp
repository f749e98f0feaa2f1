// The main window: what each search, sort and direction control runs, and opening a receipt.
#include "TestProgram.h"
#include "UserFolders.h"

#include "core/backup/BackupPlaces.h"
#include "core/backup/DailyBackup.h"
#include "core/data/DatabaseLocation.h"
#include "core/data/QueryDataSet.h"
#include "core/data/TableDataSet.h"
#include "gui/data/DBNavigator.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/MainWindow.h"
#include "ui_MainWindow.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace orv;

namespace {

// 13 receipts: number n has date in 1405/01/<n>, final charge 1000 - n, names "name n"; receipt 13 has no
// name. Table order is number order.
void thirteenReceipts(TestDatabase& db)
{
    for (int n = 1; n <= 13; ++n) {
        QVariantMap values{{"datein", QStringLiteral("1405/01/%1").arg(n, 2, 10, QLatin1Char('0'))},
                           {"totalprice", 1000 - n}};
        if (n < 13)
            values.insert("moshtariname", QStringLiteral("name %1").arg(n));
        db.addReceipt(values);
    }
}

// The user's data folder in a temporary folder for as long as it lives.
QString shown(MainWindow* main)
{
    QueryDataSet* query = main->windows().data().registerQuery();
    QStringList numbers;
    for (int row = 0; row < query->recordCount(); ++row)
        numbers << query->displayTextAt(row, 0);
    return numbers.join(QLatin1Char(','));
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void startsSortedByDateInNewestFirst()
    {
        TestProgram program(QDate(2026, 12, 12), thirteenReceipts);
        MainWindow* main = program.windows->main();
        QCOMPARE(shown(main), QStringLiteral("13,12,11,10,9,8,7,6,5,4,3,2,1"));
        QCOMPARE(main->sortField(), QStringLiteral("PAZIRESH.datein"));
        QCOMPARE(main->sortOrder(), QStringLiteral(" DESC"));
        QVERIFY(main->ui().RadioButton2->isChecked());
        QVERIFY(main->ui().Edit1->text().isEmpty());

        // The grid: 22 columns headed by the captions, at their widths, amounts right-justified.
        QAbstractItemModel* model = main->ui().DBAdvGrid2->model();
        QCOMPARE(model->columnCount(), 22);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("شماره رسید"));
        QCOMPARE(model->headerData(21, Qt::Horizontal).toString(), QString::fromUtf8("محل نگهداری"));
        QCOMPARE(main->ui().DBAdvGrid2->columnWidth(11), 120);
        QVERIFY(model->index(0, 18).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        QVERIFY(model->flags(model->index(0, 1)) & Qt::ItemIsEnabled);
        QCOMPARE(main->ui().DBAdvGrid2->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void controlsRunWhatTheyShould()
    {
        TestProgram program(QDate(2026, 12, 12), thirteenReceipts);
        MainWindow* main = program.windows->main();
        auto& ui = main->ui();
        main->show();

        // A sort column only records the order.
        ui.RadioButton8->click();
        QCOMPARE(shown(main), QStringLiteral("13,12,11,10,9,8,7,6,5,4,3,2,1"));
        // Receipt-number mode: empty text keeps the list; 1 then 2 ends on receipt 12.
        ui.RadioButton1->click();
        QCOMPARE(shown(main), QStringLiteral("13,12,11,10,9,8,7,6,5,4,3,2,1"));
        QTest::keyClicks(ui.Edit1, "1");
        QCOMPARE(shown(main), QStringLiteral("1"));
        QTest::keyClicks(ui.Edit1, "2");
        QCOMPARE(shown(main), QStringLiteral("12"));
        QTest::keyClick(ui.Edit1, Qt::Key_Backspace);
        QTest::keyClick(ui.Edit1, Qt::Key_Backspace);
        QCOMPARE(shown(main), QStringLiteral("1")); // the last non-empty number stays listed
        // Non-digits neither typed nor pasted get in.
        QTest::keyClicks(ui.Edit1, "a\"");
        QGuiApplication::clipboard()->setText("5 OR 1=1");
        ui.Edit1->paste();
        QCOMPARE(ui.Edit1->text(), QString());
        // Customer-name mode lists every named receipt, in the recorded order (final charge, descending).
        ui.RadioButton2->click();
        QCOMPARE(shown(main), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"));
        QTest::keyClicks(ui.Edit1, "name 1");
        QCOMPARE(shown(main), QStringLiteral("1,10,11,12"));
        // A direction runs show-all at once and empties the search text.
        ui.RadioButton10->click();
        QVERIFY(ui.Edit1->text().isEmpty());
        QCOMPARE(shown(main), QStringLiteral("13,12,11,10,9,8,7,6,5,4,3,2,1"));
        // "نمایش" runs show-all with the recorded sort column.
        ui.RadioButton5->click();
        QCOMPARE(shown(main), QStringLiteral("13,12,11,10,9,8,7,6,5,4,3,2,1"));
        ui.Button4->click();
        QCOMPARE(shown(main), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13"));
        QVERIFY(program.errors.isEmpty());
    }

    // Opening a receipt from a filtered, re-sorted register positions the shared table on it; the
    // receipt window's navigation then walks the table's own order.
    void openingAReceiptFromAFilteredRegister()
    {
        TestProgram program(QDate(2026, 12, 12), thirteenReceipts);
        MainWindow* main = program.windows->main();
        auto& ui = main->ui();
        main->show();
        ui.RadioButton8->click(); // final charge
        ui.RadioButton10->click(); // ascending: 12 (988) first
        QTest::keyClicks(ui.Edit1, "name 1");
        QCOMPARE(shown(main), QStringLiteral("12,11,10,1"));
        main->windows().data().registerQuery()->moveTo(1);
        QCOMPARE(ui.DBEdit1->text(), QStringLiteral("11"));
        emit ui.DBAdvGrid2->doubleClicked(ui.DBAdvGrid2->currentIndex());
        QVERIFY(!main->isVisible());
        QVERIFY(program.windows->receipt()->isVisible());
        TableDataSet* receipts = program.data->receipts();
        QCOMPARE(receipts->displayText("ResidNum"), QStringLiteral("11"));
        receipts->next();
        QCOMPARE(receipts->displayText("ResidNum"), QStringLiteral("12"));
    }

    void openingAnotherReceiptStoresThePendingChangeFirst()
    {
        TestProgram program(QDate(2026, 12, 12), thirteenReceipts);
        MainWindow* main = program.windows->main();
        TableDataSet* receipts = program.data->receipts();
        receipts->first();
        receipts->edit();
        receipts->setFieldText("tozih", "left pending");
        program.data->registerQuery()->moveTo(0); // receipt 13
        main->ui().Button3->click();
        QCOMPARE(receipts->displayText("ResidNum"), QStringLiteral("13"));
        QCOMPARE(program.db.scalar("SELECT tozih FROM PAZIRESH WHERE ResidNum = 1").toString(),
                 QStringLiteral("left pending"));
    }

    void closingMakesTheDayBackup()
    {
        TestProgram program(QDate(2026, 12, 12), thirteenReceipts);
        const test::UserFolders data; // where a server's backups go
        MainWindow* main = program.windows->main();
        main->show();
        QVERIFY(main->close());

        const QString folder = DailyBackup::folderFor(program.data->databasePath());
        if (!program.db.isServer())
            QCOMPARE(folder, program.db.folder() + QStringLiteral("/backups"));
        const QStringList made = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(made.size(), 1);
        QCOMPARE(QFileInfo(folder + u'/' + made.first()).lastModified(), program.clock.now());
        QCOMPARE(program.errors, QStringList());
        QCOMPARE(Prompts::takeAsked(), QStringList()); // says nothing
    }

    // A shop moving between a file and a server on one day: the other database's backup of that day (here
    // the installed program's file, or a server) stands for nothing; each database counts its own.
    void anotherDatabasesDayBackupStandsForNothing()
    {
        TestProgram program(QDate(2026, 12, 12), thirteenReceipts);
        const test::UserFolders data;
        const QString other = program.db.isServer()
            ? DatabaseLocation::userDataFolder() + QStringLiteral("/orv.db")
            : QStringLiteral("postgresql://shop@192.168.1.5/orv");
        const QString otherFolder = DailyBackup::folderFor(other);
        QVERIFY(QDir().mkpath(otherFolder));
        QFile earlier(otherFolder + QStringLiteral("/ORV-20261212-093000.db"));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        QVERIFY(earlier.setFileTime(program.clock.now().addSecs(-3600), QFileDevice::FileModificationTime));
        earlier.close();

        MainWindow* main = program.windows->main();
        main->show();
        QVERIFY(main->close());
        const QString folder = DailyBackup::folderFor(program.data->databasePath());
        const QStringList made = DailyBackup::backups(folder);
        QCOMPARE(made.size(), 1);
        QCOMPARE(QFileInfo(made.first()).lastModified(), program.clock.now()); // this database's, made now
        QVERIFY(!BackupPlaces::contains(otherFolder, folder) && !BackupPlaces::contains(folder, otherFolder));
        QCOMPARE(DailyBackup::backups(otherFolder), QStringList{earlier.fileName()});
        QCOMPARE(program.errors, QStringList());
    }

    void failingDayBackupIsReportedAndTheWindowCloses()
    {
        TestProgram program(QDate(2026, 12, 12), thirteenReceipts);
        const test::UserFolders data;
        QFile blocker(DailyBackup::folderFor(program.data->databasePath())); // a file where the folder goes
        QVERIFY(QDir().mkpath(QFileInfo(blocker.fileName()).absolutePath()));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        MainWindow* main = program.windows->main();
        main->show();

        QVERIFY(main->close());
        QVERIFY(!main->isVisible());
        QVERIFY(!program.data->isConnected());
        QCOMPARE(program.errors.size(), 1);
        QVERIFY2(program.errors.first().startsWith(QStringLiteral("پشتیبان گیری خودکار روزانه انجام نشد")),
                 qPrintable(program.errors.first()));
    }

    void nothingSelectedOpensNothing()
    {
        TestProgram program;
        MainWindow* main = program.windows->main();
        main->show();
        main->ui().Button3->click();
        QVERIFY(main->isVisible());
        QVERIFY(!program.windows->receipt()->isVisible());
        QCOMPARE(Prompts::takeAsked().size(), 1);
        QVERIFY(program.errors.isEmpty());
    }
};

ORV_GUI_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
