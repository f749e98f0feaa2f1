// The backup window: the backup made through the live connection, what the user is told, and the place,
// folder and file lists moving together.
#include "TestProgram.h"

#include "core/backup/BackupPlaces.h"
#include "core/backup/DailyBackup.h"
#include "core/text/LeftToRight.h"
#include "gui/backup/BackupWindow.h"
#include "gui/progress/ProgressDialog.h"
#include "ui_BackupWindow.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace orv;

namespace {

QStringList itemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Every entry of a folder, hidden ones included.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void doubleClick(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(text));
    list->doItemsLayout(); // the list lays out its new items lazily
    const QRect place = list->visualItemRect(found.first());
    QVERIFY(!place.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

void twoReceipts(TestDatabase& db)
{
    db.addReceipt({{"moshtariname", QStringLiteral("رضا")}});
    db.addReceipt({{"moshtariname", QStringLiteral("مریم")}});
}

int receiptsIn(const QString& path)
{
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT COUNT(*) FROM PAZIRESH"), db);
            count = query.next() ? query.value(0).toInt() : -1;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return count;
}

} // namespace

class BackupWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void backupShowsPathTellsAndLists()
    {
        TestProgram program(QDate(2026, 12, 12), twoReceipts);
        BackupWindow* window = program.windows->backup();
        QCOMPARE(window->windowTitle(), QStringLiteral("پشتیبان گیری"));
        // The hint tells how this database is restored: close the program and put a backup in place of the
        // file, named where it is; for a server, copy-db onto an empty server database.
        const QString hint = window->ui().Label1->text();
        if (program.db.isServer()) {
            QVERIFY2(hint.contains(LeftToRight::isolate(QStringLiteral("orv copy-db"))) && hint.contains(QStringLiteral("خالی")),
                     qPrintable(hint));
        } else {
            QVERIFY2(hint.contains(QStringLiteral("برنامه را ببندید")), qPrintable(hint));
            QVERIFY2(hint.endsWith(LeftToRight::isolate(QDir::toNativeSeparators(program.db.path()))), qPrintable(hint));
        }
        QVERIFY(!hint.contains(QStringLiteral("پوشه برنامه")));
        QCOMPARE(window->ui().Label1->layoutDirection(), Qt::RightToLeft);
        QTemporaryDir folder;
        window->setCurrentFolder(folder.path());
        window->show();

        program.clock.setNow(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
        QTest::mouseClick(window->ui().Button1, Qt::LeftButton);

        const QString path = folder.path() + QStringLiteral("/ORV-20241231-235959.db");
        QCOMPARE(window->ui().Label1->text(), path);
        QCOMPARE(window->ui().Label1->layoutDirection(), Qt::LeftToRight); // a path reads left to right
        // Closing words first, opening words last, as the message has always read.
        QCOMPARE(Prompts::takeAsked(),
                 QStringList{QStringLiteral("بدرستی ذخیره گردید ") + path + QStringLiteral("فایل پشتیبان در مسیر ")});
        QCOMPARE(itemTexts(window->ui().FileListBox1), QStringList{QStringLiteral("ORV-20241231-235959.db")});
        QCOMPARE(receiptsIn(path), 2);
        QCOMPARE(program.errors, QStringList());

        // Two moments with one stamp: the older backup stays, the new one is written beside it.
        program.clock.setNow(QDateTime(QDate(2024, 1, 11), QTime(1, 15, 3)));
        QTest::mouseClick(window->ui().Button1, Qt::LeftButton);
        program.clock.setNow(QDateTime(QDate(2024, 11, 1), QTime(11, 5, 3)));
        QTest::mouseClick(window->ui().Button1, Qt::LeftButton);
        QCOMPARE(window->ui().Label1->text(), folder.path() + QStringLiteral("/ORV-2024111-1153-2.db"));
        QCOMPARE(itemTexts(window->ui().FileListBox1),
                 (QStringList{"ORV-2024111-1153-2.db", "ORV-2024111-1153.db", "ORV-20241231-235959.db"}));
        QCOMPARE(program.errors, QStringList());
    }

    void failedBackupIsReportedAndLeavesNothing()
    {
        TestProgram program(QDate(2026, 12, 12), twoReceipts);
        BackupWindow* window = program.windows->backup();
        QTemporaryDir folder;
        window->setCurrentFolder(folder.path());
        program.clock.setNow(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0)));

        // A file refuses the copy while a change is being saved on the program's connection; a server's
        // copy fails when a column cannot be read.
        QSqlDatabase live = QSqlDatabase::database(program.data->connectionName());
        if (program.db.isServer()) {
            program.db.exec(QStringLiteral("ALTER TABLE Colors RENAME COLUMN ColorName TO away"));
            QTest::mouseClick(window->ui().Button1, Qt::LeftButton);
            program.db.exec(QStringLiteral("ALTER TABLE Colors RENAME COLUMN away TO ColorName"));
        } else {
            QVERIFY(live.transaction());
            QVERIFY(QSqlQuery(live).exec(QStringLiteral("CREATE TABLE scratch (x)")));
            QTest::mouseClick(window->ui().Button1, Qt::LeftButton);
            QVERIFY(live.rollback());
        }

        const QString path = folder.path() + QStringLiteral("/ORV-202511-000.db");
        QCOMPARE(window->ui().Label1->text(), path);
        QCOMPARE(program.errors.size(), 1);
        QVERIFY2(program.errors.first().startsWith(QStringLiteral("فایل پشتیبان ساخته نشد")), qPrintable(program.errors.first()));
        QVERIFY2(program.errors.first().contains(path), qPrintable(program.errors.first()));
        QCOMPARE(Prompts::takeAsked(), QStringList()); // no success message
        QCOMPARE(entries(folder.path()), QStringList());
        QCOMPARE(window->ui().FileListBox1->count(), 0);
        QVERIFY(window->ui().FileListBox1->isEnabled());

        // A folder removed while the window showed it.
        QVERIFY(QDir(folder.path()).removeRecursively());
        QTest::mouseClick(window->ui().Button1, Qt::LeftButton);
        QCOMPARE(program.errors.size(), 2);
        QVERIFY(program.errors.last().contains(folder.path()));
        QCOMPARE(Prompts::takeAsked(), QStringList());
        QVERIFY(!QFileInfo::exists(folder.path()));
    }

    void cancelledBackupLeavesNothing()
    {
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) {
            twoReceipts(db);
            if (db.isServer())
                return; // a server's copy reports every row
            db.exec(QStringLiteral("CREATE TABLE photo (data BLOB)")); // a file's is copied in more than one step
            for (int i = 0; i < 6; ++i)
                db.exec(QStringLiteral("INSERT INTO photo VALUES (randomblob(1048576))"));
        });
        BackupWindow* window = program.windows->backup();
        QTemporaryDir folder;
        window->setCurrentFolder(folder.path());
        const QStringList beside = entries(program.db.folder());

        ProgressDialog::cancelNextAt(1);
        QTest::mouseClick(window->ui().Button1, Qt::LeftButton);

        QCOMPARE(entries(folder.path()), QStringList());
        QCOMPARE(entries(program.db.folder()), beside);
        QCOMPARE(program.errors, QStringList());
        QCOMPARE(Prompts::takeAsked(), QStringList());
        QCOMPARE(program.db.scalar(QStringLiteral("SELECT count(*) FROM PAZIRESH")).toInt(), 2);
    }

    void placeFolderAndFileListsMoveTogether()
    {
        // The daily backups' folder is a place of its own, on every system.
        TestProgram program;
        const QString home = DailyBackup::folderFor(program.data->databasePath());
        QVERIFY(QDir(home).mkpath(QStringLiteral("shop/old")));
        QVERIFY(QDir(home).mkpath(QStringLiteral("music")));
        for (const char* name : {"shop/b.db", "shop/a.db", "shop/notes.txt", "shop/old/x.db"}) {
            QFile file(QDir(home).filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const auto removeLater = qScopeGuard([&home] { QDir(home).removeRecursively(); });

        BackupWindow* window = program.windows->backup();
        auto& ui = window->ui();
        QCOMPARE(window->currentFolder(), QDir::cleanPath(QDir::currentPath())); // where the process started
        QVERIFY(QDir(ui.DriveComboBox1->itemData(0).toString()).isRoot()); // "/", or a Windows drive
        window->show();
        const int homePlace = ui.DriveComboBox1->findData(QDir::cleanPath(home));
        QVERIFY(homePlace > 0);

        // Choosing a place moves the folder list to it, and the file list follows.
        ui.DriveComboBox1->setCurrentIndex(homePlace);
        QCOMPARE(window->currentFolder(), QDir::cleanPath(home));
        QCOMPARE(itemTexts(ui.DirectoryListBox1), (QStringList{QDir(home).dirName(), "music", "shop"}));
        QCOMPARE(itemTexts(ui.FileListBox1), QStringList());

        // Into a folder and out again.
        doubleClick(ui.DirectoryListBox1, QStringLiteral("shop"));
        QCOMPARE(window->currentFolder(), QDir(home).filePath(QStringLiteral("shop")));
        QCOMPARE(itemTexts(ui.DirectoryListBox1), (QStringList{"shop", BackupWindow::parentEntry(), "old"}));
        QCOMPARE(itemTexts(ui.FileListBox1), (QStringList{"a.db", "b.db"}));
        doubleClick(ui.DirectoryListBox1, QStringLiteral("old"));
        QCOMPARE(itemTexts(ui.FileListBox1), QStringList{"x.db"});
        doubleClick(ui.DirectoryListBox1, BackupWindow::parentEntry());
        QCOMPARE(window->currentFolder(), QDir(home).filePath(QStringLiteral("shop")));
        QCOMPARE(itemTexts(ui.FileListBox1), (QStringList{"a.db", "b.db"}));

        // Another place and back: each place keeps its own current folder.
        ui.DriveComboBox1->setCurrentIndex(0);
        QVERIFY(!BackupPlaces::contains(QDir::cleanPath(home), window->currentFolder()));
        QCOMPARE(ui.DirectoryListBox1->item(0)->toolTip(), QDir::toNativeSeparators(window->currentFolder()));
        ui.DriveComboBox1->setCurrentIndex(homePlace);
        QCOMPARE(window->currentFolder(), QDir(home).filePath(QStringLiteral("shop")));
        QCOMPARE(itemTexts(ui.FileListBox1), (QStringList{"a.db", "b.db"}));
    }
};

ORV_GUI_TEST_MAIN(BackupWindowTest)
#include "tst_backupwindow.moc"
