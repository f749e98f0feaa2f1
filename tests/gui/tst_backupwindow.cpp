// The backup window: the backup made through the live connection, what the user is told, and the place,
// folder and file lists moving together.
#include "TestProgram.h"

#include "core/backup/BackupPlaces.h"
#include "core/backup/DailyBackup.h"
#include "core/backup/DatabaseRestore.h"
#include "core/data/QueryDataSet.h"
#include "core/data/Schema.h"
#include "core/data/TableDataSet.h"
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

QStringList namesIn(QSqlDatabase db)
{
    QStringList names;
    QSqlQuery query(QStringLiteral("SELECT moshtariname FROM PAZIRESH ORDER BY ResidNum"), db);
    while (query.next())
        names << query.value(0).toString();
    return names;
}

// Chooses a file of the file list, as a click on it does.
void choose(BackupWindow* window, const QString& name)
{
    const QList<QListWidgetItem*> found = window->ui().FileListBox1->findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    window->ui().FileListBox1->setCurrentItem(found.first());
}

// A copy of `path` with pages in its middle overwritten, its first page (the schema) left whole.
void writeDamagedCopy(const QString& path, const QString& damaged)
{
    QFile source(path);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    QVERIFY(bytes.size() >= 8 * 4096);
    for (qsizetype i = 3 * 4096; i < 6 * 4096; ++i)
        bytes[i] = char(0x5a);
    QFile target(damaged);
    QVERIFY(target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size());
}

// Files a clerk might choose in the file list, and what the restore says of them.
enum class Chosen { TextFile, OtherProgram, ColumnMissing, Damaged, TheDatabase };

} // namespace

Q_DECLARE_METATYPE(Chosen)

class BackupWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_userData; // the user's data folder, where a server's backups go

private slots:
    void initTestCase()
    {
        QVERIFY(m_userData.isValid());
        qputenv("XDG_DATA_HOME", m_userData.path().toUtf8());
    }

    // A backup holding other receipts than the database now is put back through the window, while another
    // connection to the database (another running copy) is reading: the program's windows read the restored
    // receipts at once, the database as it was is kept, the other connection finishes what it read and then
    // reads the restored database, sound, and numbers its next receipt after every number given out. On a
    // server the backup goes only into an empty database.
    void restoreBringsBackABackupWhileAnotherConnectionReads()
    {
        TestProgram program(QDate(2026, 12, 12), twoReceipts);
        BackupWindow* window = program.windows->backup();
        QTemporaryDir folder;
        window->setCurrentFolder(folder.path());
        window->show();
        program.clock.setNow(QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0)));
        QTest::mouseClick(window->ui().Button1, Qt::LeftButton);
        const QString backup = QStringLiteral("ORV-20261212-10300.db");
        QCOMPARE(receiptsIn(folder.filePath(backup)), 2);

        // Since the backup: one receipt gone, three more taken in.
        program.db.exec(QStringLiteral("DELETE FROM PAZIRESH WHERE moshtariname = ?"), {QStringLiteral("مریم")});
        for (const char* name : {"Ali", "Sara", "Nima"})
            program.db.addReceipt({{"moshtariname", QString::fromLatin1(name)}});
        const QString keptFolder = DailyBackup::folderFor(program.db.path());
        program.clock.setNow(QDateTime(QDate(2026, 12, 13), QTime(9, 0, 0)));
        const QString kept = keptFolder + QStringLiteral("/ORV-20261213-900") + DatabaseRestore::keptMark() + QStringLiteral(".db");
        Prompts::takeAsked();

        if (program.db.isServer()) {
            // A server's database that holds receipts is left as it is; nothing is asked.
            choose(window, backup);
            QTest::mouseClick(window->ui().ButtonRestore, Qt::LeftButton);
            QCOMPARE(program.errors.size(), 1);
            QVERIFY2(program.errors.first().contains(QStringLiteral("پایگاه داده خالی")), qPrintable(program.errors.first()));
            QCOMPARE(Prompts::takeAsked(), QStringList());
            QCOMPARE(program.db.scalar(QStringLiteral("SELECT count(*) FROM PAZIRESH")).toInt(), 4);
            QVERIFY(!QFileInfo::exists(keptFolder));
            program.errors.clear();
            for (const char* table : {"PAZIRESH", "Colors", "Models"})
                program.db.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        }

        QSqlDatabase other;
        if (!program.db.isServer()) {
            other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(program.db.path());
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN")));
            QCOMPARE(namesIn(other), (QStringList{"رضا", "Ali", "Sara", "Nima"}));
        }
        const auto closeOther = qScopeGuard([&other] {
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        });

        Prompts::takeAsked();
        choose(window, backup);
        Prompts::setNextAnswer(QMessageBox::Yes);
        QTest::mouseClick(window->ui().ButtonRestore, Qt::LeftButton);
        QCOMPARE(program.errors, QStringList());
        const QStringList asked = Prompts::takeAsked();
        QCOMPARE(asked.size(), 2);
        // The question names the backup, when it was made (solar date and time) and what it holds.
        for (const QString& part : {LeftToRight::isolate(backup), QStringLiteral("۱۴۰۵/۰۹/۲۱ ساعت ۱۰:۳۰"),
                                    QStringLiteral("رسیدهای آن: ۲ (آخرین رسید: شماره ۲"),
                                    program.db.isServer() ? QStringLiteral("اکنون ۰ رسید") : QStringLiteral("اکنون ۴ رسید")})
            QVERIFY2(asked[0].contains(part), qPrintable(asked[0]));
        QVERIFY2(asked[1].contains(QStringLiteral("اکنون ۲ رسید")) && asked[1].contains(LeftToRight::isolate(QFileInfo(kept).fileName()))
                     && asked[1].contains(LeftToRight::isolate(QDir::toNativeSeparators(keptFolder))),
                 qPrintable(asked[1]));

        // The program's windows read the restored receipts at once.
        QCOMPARE(program.data->registerQuery()->recordCount(), 2);
        QCOMPARE(program.db.scalar(QStringLiteral("SELECT count(*) FROM PAZIRESH")).toInt(), 2);
        QVERIFY(program.data->receipts()->locateKey(2));
        QCOMPARE(program.data->receipts()->value(QStringLiteral("moshtariname")).toString(), QStringLiteral("مریم"));
        QCOMPARE(receiptsIn(kept), program.db.isServer() ? 0 : 4);
        QVERIFY(itemTexts(window->ui().FileListBox1).contains(backup));
        if (program.db.isServer())
            return;

        // The other connection read on in its own snapshot, then reads the restored database, sound.
        QCOMPARE(namesIn(other), (QStringList{"رضا", "Ali", "Sara", "Nima"}));
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("COMMIT")));
        QCOMPARE(namesIn(other), (QStringList{"رضا", "مریم"}));
        QSqlQuery check(QStringLiteral("PRAGMA integrity_check"), other);
        QVERIFY(check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
        check.finish();
        // Receipts 3 to 5 were given out after the backup (and may be on paper): the next one is 6.
        QSqlQuery add(other);
        QVERIFY(add.exec(QStringLiteral("INSERT INTO PAZIRESH (moshtariname) VALUES ('Tara') RETURNING ResidNum")) && add.next());
        QCOMPARE(add.value(0).toInt(), 6);
        add.finish();
        program.data->receipts()->refresh();
        QCOMPARE(program.data->receipts()->recordCount(), 3);
        QCOMPARE(DatabasePeer::reads(program.db.path(), QStringLiteral("SELECT group_concat(ResidNum) FROM PAZIRESH")),
                 QStringLiteral("1,2,6"));
    }

    // A file that is no sound backup of the program is refused in Persian before anything is asked, and
    // nothing changes: no backup of the database is made, the database and the chosen file stay as they were.
    void restoreRefusesWhatIsNoSoundBackup_data()
    {
        QTest::addColumn<Chosen>("chosen");
        QTest::addColumn<QString>("said");
        QTest::newRow("a text file") << Chosen::TextFile << QStringLiteral("اصلاً پایگاه داده نیست");
        QTest::newRow("another program's database") << Chosen::OtherProgram << QStringLiteral("جدول \u2066PAZIRESH\u2069 را ندارد");
        QTest::newRow("a column missing") << Chosen::ColumnMissing << QStringLiteral("ستون \u2066tozih\u2069 را ندارد");
        QTest::newRow("a damaged backup") << Chosen::Damaged << QStringLiteral("آسیب دیده است");
        QTest::newRow("the database itself") << Chosen::TheDatabase << QStringLiteral("خود پایگاه داده برنامه است");
    }
    void restoreRefusesWhatIsNoSoundBackup()
    {
        QFETCH(Chosen, chosen);
        QFETCH(QString, said);
        // A server's database takes a backup only while empty: there the file is refused for what it is.
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) {
            if (!db.isServer())
                twoReceipts(db);
        });
        const int receipts = program.db.isServer() ? 0 : 2;
        if (chosen == Chosen::TheDatabase && program.db.isServer())
            QSKIP("a server's database is no file of the list");
        BackupWindow* window = program.windows->backup();
        QTemporaryDir folder;
        QString name = QStringLiteral("ORV-1.db");
        const QString path = folder.filePath(name);
        switch (chosen) {
        case Chosen::TextFile: {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("receipts of March\n") > 0);
            break;
        }
        case Chosen::OtherProgram:
        case Chosen::ColumnMissing:
        case Chosen::Damaged: {
            const QString made = chosen == Chosen::Damaged ? folder.filePath(QStringLiteral("sound.db")) : path;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("made"));
                db.setDatabaseName(made);
                QVERIFY(db.open());
                QSqlQuery query(db);
                if (chosen == Chosen::OtherProgram) {
                    QVERIFY(query.exec(QStringLiteral("CREATE TABLE notes (body TEXT)")));
                } else {
                    for (const QString& statement : Schema::creationStatements(db))
                        QVERIFY2(query.exec(statement), qPrintable(statement));
                }
                if (chosen == Chosen::ColumnMissing) // the register as it is, but for one column
                    QVERIFY(query.exec(QStringLiteral("ALTER TABLE PAZIRESH DROP COLUMN tozih")));
                // A sound backup with enough pages that a damaged middle leaves the schema readable.
                for (int i = 0; chosen == Chosen::Damaged && i < 300; ++i)
                    QVERIFY(query.exec(QStringLiteral("INSERT INTO PAZIRESH (moshtariname, Problems) VALUES ('%1', '%2')")
                                           .arg(i)
                                           .arg(QString(200, u'x'))));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("made"));
            if (chosen == Chosen::Damaged) {
                writeDamagedCopy(made, path);
                QVERIFY(QFile::remove(made));
            }
            break;
        }
        case Chosen::TheDatabase:
            name = QFileInfo(program.db.path()).fileName();
            break;
        }
        const QString shown = chosen == Chosen::TheDatabase ? program.db.folder() : folder.path();
        const QByteArray before = QFile(QDir(shown).filePath(name)).exists() && chosen != Chosen::TheDatabase
                                      ? [&] { QFile f(QDir(shown).filePath(name)); f.open(QIODevice::ReadOnly); return f.readAll(); }()
                                      : QByteArray();
        window->setCurrentFolder(shown);
        window->show();
        program.errors.clear();
        Prompts::takeAsked();

        choose(window, name);
        QTest::mouseClick(window->ui().ButtonRestore, Qt::LeftButton);
        QCOMPARE(program.errors.size(), 1);
        QVERIFY2(program.errors.first().contains(said), qPrintable(program.errors.first()));
        QCOMPARE(Prompts::takeAsked(), QStringList());
        QCOMPARE(program.db.scalar(QStringLiteral("SELECT count(*) FROM PAZIRESH")).toInt(), receipts);
        const QString keptFolder = DailyBackup::folderFor(program.db.path());
        QCOMPARE(entries(keptFolder), QStringList());
        if (chosen != Chosen::TheDatabase) {
            QFile file(QDir(shown).filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll() == before);
            QCOMPARE(entries(folder.path()), QStringList{name});
        }
    }

    void backupShowsPathTellsAndLists()
    {
        TestProgram program(QDate(2026, 12, 12), twoReceipts);
        BackupWindow* window = program.windows->backup();
        QCOMPARE(window->windowTitle(), QStringLiteral("پشتیبان گیری"));
        // The hint tells how this database is restored: a backup chosen in the list and the restore button;
        // on a server, only into an empty database.
        const QString hint = window->ui().Label1->text();
        QVERIFY2(hint.contains(QStringLiteral("«بازگرداندن پشتیبان»")), qPrintable(hint));
        QCOMPARE(window->ui().ButtonRestore->text(), QStringLiteral("بازگرداندن پشتیبان"));
        QCOMPARE(hint.contains(QStringLiteral("خالی")), program.db.isServer());
        QVERIFY(!hint.contains(QStringLiteral("پوشه برنامه")) && !hint.contains(QStringLiteral("ببندید")));
        QCOMPARE(window->ui().Label1->layoutDirection(), Qt::RightToLeft);
        QTemporaryDir folder;
        window->setCurrentFolder(folder.path());
        window->show();
        // The restore button has a place of its own: the window keeps its designed size, and the button
        // lies over nothing else.
        QCOMPARE(window->size(), QSize(343, 226));
        QPushButton* restore = window->ui().ButtonRestore;
        QVERIFY(window->rect().contains(restore->geometry()));
        for (QWidget* other : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != restore && other->isVisible())
                QVERIFY2(!other->geometry().intersects(restore->geometry()), qPrintable(other->objectName()));
        }

        program.clock.setNow(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
        QTest::mouseClick(window->ui().Button1, Qt::LeftButton);

        const QString path = folder.path() + QStringLiteral("/ORV-20241231-235959.db");
        QCOMPARE(window->ui().Label1->text(), path);
        QCOMPARE(window->ui().Label1->layoutDirection(), Qt::LeftToRight); // a path reads left to right
        // Closing words first, opening words last, as the message has always read.
        QCOMPARE(Prompts::takeAsked(),
                 QStringList{QStringLiteral("بدرستی ذخیره گردید ") + QDir::toNativeSeparators(path) + QStringLiteral("فایل پشتیبان در مسیر ")});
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
        QVERIFY2(program.errors.first().contains(QDir::toNativeSeparators(path)), qPrintable(program.errors.first()));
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
