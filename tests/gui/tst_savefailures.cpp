// Saves that fail, as a clerk meets them: the disk is full or failing, the database file was deleted or
// replaced while the program runs, the database is locked, damaged or write-protected. Each time the clerk
// is told the real cause in Persian, what was typed stays in the window, and nothing is stored twice or into
// a lost file. (Linux only: it fills a small tmpfs and makes fsync fail through the C library.)
#include "TestProgram.h"

#include "FailingSync.h"
#include "SmallDisk.h"

#include "core/backup/DatabaseBackup.h"
#include "core/data/Database.h"
#include "core/data/TableDataSet.h"
#include "gui/data/DBEdit.h"
#include "gui/export/RegisterExporter.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cerrno>
#include <cstdio>

using namespace orv;

namespace {

using State = DataSet::State;

// Types text key by key, as a Persian keyboard does.
void type(QWidget* edit, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

qint64 storedCount(const QString& path, const QString& name)
{
    return DatabasePeer::reads(path, QStringLiteral("SELECT count(*) FROM PAZIRESH WHERE moshtariname = '%1'").arg(name))
        .toLongLong();
}

} // namespace

class SaveFailuresTest : public QObject
{
    Q_OBJECT

private slots:
    // A new receipt saved on a full disk, or on one whose writes never reach it: the clerk is told why,
    // the receipt stays in the window with what was typed, and saving again once the disk works stores it
    // once.
    void newReceiptOnAFailingDisk_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("said");
        QTest::newRow("full disk") << true << QStringLiteral("دیسک پر است");
        QTest::newRow("fsync fails with EIO") << false << QStringLiteral("خواندن یا نوشتن دیسک");
    }
    void newReceiptOnAFailingDisk()
    {
        QFETCH(bool, full);
        QFETCH(QString, said);
        SmallDisk disk;
        ORV_REQUIRE_SMALL_DISK(disk);
        const QString path = disk.filePath(QStringLiteral("orv.db"));
        QString error;
        QVERIFY2(Database::createNew(path, &error), qPrintable(error));
        TestProgram program(path);
        program.windows->main()->show();
        ReceiptWindow* window = program.windows->receipt();
        QTest::mouseClick(program.find<QPushButton>(program.windows->main(), "Button5"), Qt::LeftButton);
        type(program.find<DBEdit>(window, "DBEdit2"), QStringLiteral("سارا"));
        if (full)
            disk.fill();
        else
            FailingSync::failUnder(disk.path(), EIO);
        QTest::mouseClick(program.find<QPushButton>(window, "ButtonSave"), Qt::LeftButton);
        FailingSync::stop();

        QCOMPARE(program.errors.size(), 1);
        QVERIFY2(program.errors[0].startsWith(said), qPrintable(program.errors[0]));
        QCOMPARE(program.data->receipts()->state(), State::Insert);
        QCOMPARE(program.find<DBEdit>(window, "DBEdit2")->text(), QStringLiteral("سارا"));
        QCOMPARE(program.find<DBEdit>(window, "DBEdit1")->text(), QString());

        disk.makeRoom();
        QTest::mouseClick(program.find<QPushButton>(window, "ButtonSave"), Qt::LeftButton);
        QCOMPARE(program.errors.size(), 1);
        QCOMPARE(program.data->receipts()->state(), State::Browse);
        QCOMPARE(program.find<DBEdit>(window, "DBEdit1")->text(), QStringLiteral("1"));
        QCOMPARE(storedCount(path, QStringLiteral("سارا")), 1);
        program.data->disconnectDatabase();
        QCOMPARE(storedCount(path, QStringLiteral("سارا")), 1);
    }

    // The database file removed under the running program, or a backup moved over it (mv, or a file
    // manager's copy, which writes a new file and renames it): saving is refused in Persian, what was
    // typed stays, and nothing reaches a file no program will open again or mixes with the backup.
    void databaseRemovedOrReplaced_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("removed with its -wal and -shm") << false;
        QTest::newRow("a backup moved over it") << true;
    }
    void databaseRemovedOrReplaced()
    {
        QFETCH(bool, replaced);
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) { db.addReceipt({{"moshtariname", "رضا"}}); });
        const QString path = program.db.path();
        const QString folder = program.db.folder();
        const BackupResult backup = DatabaseBackup::run(QSqlDatabase::database(program.db.connectionName()), folder,
                                                        QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        QVERIFY2(backup.ok(), qPrintable(backup.error));
        program.db.addReceipt({{"moshtariname", "stored after the backup"}});
        program.windows->main()->show();
        ReceiptWindow* window = program.windows->receipt();
        auto* save = program.find<QPushButton>(window, "ButtonSave");

        if (replaced) {
            QVERIFY(QFile::rename(backup.path, path + QStringLiteral(".new")));
            QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(), QFile::encodeName(path).constData()) == 0);
        } else {
            for (const char* suffix : {"", "-wal", "-shm"})
                QVERIFY(QFile::remove(path + QLatin1String(suffix)));
        }
        QTest::mouseClick(program.find<QPushButton>(program.windows->main(), "Button5"), Qt::LeftButton);
        type(program.find<DBEdit>(window, "DBEdit2"), QStringLiteral("سارا"));
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(program.errors.size(), 1);
        QVERIFY2(program.errors[0].contains(QStringLiteral("جایگزین شده است")), qPrintable(program.errors[0]));
        QCOMPARE(program.data->receipts()->state(), State::Insert);
        QCOMPARE(program.find<DBEdit>(window, "DBEdit2")->text(), QStringLiteral("سارا"));

        // Refused again and again until the program opens the database anew.
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(program.errors.size(), 2);
        QCOMPARE(program.find<DBEdit>(window, "DBEdit1")->text(), QString());
        // Closing the program keeps what it still had open (the receipt stored after the backup) as a copy
        // of its own, whatever backups the day has; the log of the file that was moved away never meets
        // the backup, which the next program to open the path reads as it was written.
        Prompts::takeAsked();
        Prompts::setNextAnswer(QMessageBox::Discard); // the receipt that cannot be saved: noted down by hand
        QVERIFY(program.windows->main()->close());
        const QStringList asked = Prompts::takeAsked();
        QCOMPARE(asked.size(), 2);
        const QString kept = asked.last().section(QLatin1Char('\n'), 1);
        QCOMPARE(DatabasePeer::reads(kept, QStringLiteral("SELECT group_concat(moshtariname) FROM PAZIRESH")),
                 QStringLiteral("رضا,stored after the backup"));
        Database::close(program.db.connectionName());
        if (replaced) {
            QCOMPARE(DatabasePeer::reads(path, QStringLiteral("PRAGMA quick_check")), QStringLiteral("ok"));
            QCOMPARE(DatabasePeer::reads(path, QStringLiteral("SELECT group_concat(moshtariname) FROM PAZIRESH")),
                     QStringLiteral("رضا"));
        } else {
            QVERIFY(!QFile::exists(path));
        }
    }

    // What the clerk reads names the real cause in Persian first, the system's English words after it.
    void causesAreNamedInPersian_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("said");
        QTest::newRow("start on a full disk") << "full" << QStringLiteral("دیسک پر است");
        QTest::newRow("start on a write-protected disk") << "read-only" << QStringLiteral("فقط خواندنی");
        QTest::newRow("start on a database another program holds") << "locked" << QStringLiteral("در دست برنامه دیگری");
        QTest::newRow("start on a damaged database") << "damaged" << QStringLiteral("فایل پایگاه داده خراب است");
        QTest::newRow("export to a full disk") << "export" << QStringLiteral("دیسک پر است");
    }
    void causesAreNamedInPersian()
    {
        QFETCH(QString, cause);
        QFETCH(QString, said);
        SmallDisk disk;
        ORV_REQUIRE_SMALL_DISK(disk);
        const QString path = disk.filePath(QStringLiteral("orv.db"));
        QString error;
        QVERIFY2(Database::createNew(path, &error), qPrintable(error));
        QSqlDatabase holder;
        if (cause == QLatin1String("full")) {
            disk.fill();
        } else if (cause == QLatin1String("read-only")) {
            QVERIFY(disk.makeReadOnly());
        } else if (cause == QLatin1String("locked")) {
            // Another program that keeps the database to itself while it writes.
            QVERIFY(Database::open(path, QStringLiteral("holder"), &error));
            holder = QSqlDatabase::database(QStringLiteral("holder"));
            QSqlQuery(holder).exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
            QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        } else if (cause == QLatin1String("damaged")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.seek(100); // the catalogue's page, after the file's header
            file.write(QByteArray(400, char(0x5a)));
        }
        TestProgram program(path);
        if (cause == QLatin1String("export")) {
            program.errors.clear();
            disk.fill();
            RegisterExporter::setNextFileName(disk.filePath(QStringLiteral("register.xlsx")));
            RegisterExporter::run(program.windows->main(), *program.data);
        }
        holder = QSqlDatabase();
        Database::close(QStringLiteral("holder"));

        QVERIFY(!program.errors.isEmpty());
        const QString shown = program.errors.first();
        QVERIFY2(shown.section(QLatin1Char('\n'), 0, 0).contains(said), qPrintable(shown)); // Persian first
        QVERIFY2(!shown.contains(QLatin1String("is not a database this program can open")) || cause == QLatin1String("damaged"),
                 qPrintable(shown));
        if (cause == QLatin1String("read-only"))
            QVERIFY2(shown.contains(disk.path()), qPrintable(shown));
        QVERIFY(!QFile::exists(disk.filePath(QStringLiteral("register.xlsx"))));
    }
};

ORV_GUI_TEST_MAIN(SaveFailuresTest)
#include "tst_savefailures.moc"
