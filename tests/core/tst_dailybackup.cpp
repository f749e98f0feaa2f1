// The automatic daily backup: once a day (on a server, once a day for the shop), the latest 14 kept, other
// files left alone, failures reported.
#include "TestDatabase.h"

#include "core/backup/DailyBackup.h"
#include "core/backup/BackupPlaces.h"
#include "core/backup/DatabaseBackup.h"
#include "core/backup/ServerBackupDay.h"
#include "core/data/Database.h"
#include "core/data/DatabaseLocation.h"
#include "SystemPlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;

namespace {

// Writes garbage over a page in the middle of the database, as a failing disk or a half-copied file
// leaves it: SQLite still opens the file and copies it page by page, but its check finds the damage.
void damage(TestDatabase& db)
{
    for (int i = 0; i < 300; ++i)
        db.addReceipt({{"moshtariname", QStringLiteral("مشتری %1").arg(i)}, {"Problems", QString(150, QLatin1Char('x'))}});
    Database::close(db.connectionName()); // the last connection folds the log into the file
    QFile file(db.path());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.size() > 20 * 4096);
    file.seek(file.size() / 2 / 4096 * 4096);
    file.write(QByteArray(4096, char(0x5a)));
    file.close();
    QString error;
    QVERIFY2(Database::open(db.path(), db.connectionName(), &error), qPrintable(error));
}

} // namespace

class DailyBackupTest : public QObject
{
    Q_OBJECT

private slots:
    // Each database its own folder: beside a file, in the user's data folder for a server.
    void aFolderForEachDatabase_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("folder"); // "~" is the user's data folder for the program
        const QString shop = test::SystemPlaces::absolute(QStringLiteral("/srv/shop"));
        QTest::newRow("the program's own file") << shop + "/orv.db" << shop + "/backups";
        QTest::newRow("another file beside it") << shop + "/test.db" << shop + "/backups-test";
        QTest::newRow("server") << "postgresql://shop@192.168.1.5/orv" << "~/backups-192.168.1.5-orv";
        QTest::newRow("server, default port") << "postgresql://shop:pw@192.168.1.5:5432/orv" << "~/backups-192.168.1.5-orv";
        QTest::newRow("server, own port") << "postgresql://shop@srv:5433/orv" << "~/backups-srv-5433-orv";
        QTest::newRow("another database there") << "postgresql://shop@srv:5433/workshop" << "~/backups-srv-5433-workshop";
        QTest::newRow("local socket") << "postgresql:///orv?host=/var/run/postgresql" << "~/backups-_var_run_postgresql-orv";
        QTest::newRow("server by default") << "postgresql:///orv" << "~/backups-local-orv";
    }
    void aFolderForEachDatabase()
    {
        QFETCH(QString, database);
        QFETCH(QString, folder);
        folder.replace(QStringLiteral("~"), DatabaseLocation::userDataFolder());
        QCOMPARE(DailyBackup::folderFor(database), folder);
    }

    void onceADayKeepingTheLatestFourteen()
    {
        TestDatabase db;
        db.addReceipt({{"moshtariname", QStringLiteral("علی")}});
        const QSqlDatabase connection = QSqlDatabase::database(db.connectionName());
        // A server's backups go into the user's data folder; the test keeps them in a folder of its own.
        const QTemporaryDir userData;
        const QString folder = db.isServer() ? userData.filePath("backups") : DailyBackup::folderFor(db.path());
        QVERIFY(!QFileInfo::exists(folder));

        // Not ours: never counted, never removed.
        const QDateTime first(QDate(2026, 1, 1), QTime(18, 30, 0));
        QVERIFY(QDir().mkpath(folder));
        QFile other(folder + QStringLiteral("/ORV-notes.db"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();

        QStringList made;
        for (int day = 0; day < 16; ++day) {
            const QDateTime evening = first.addDays(day);
            const BackupResult result = DailyBackup::run(connection, folder, evening);
            QVERIFY2(result.ok(), qPrintable(result.error));
            QVERIFY(!result.path.isEmpty());
            made.prepend(result.path);
            // Closing again that day makes none.
            const BackupResult again = DailyBackup::run(connection, folder, evening.addSecs(3600));
            QVERIFY2(again.ok() && again.path.isEmpty(), qPrintable(again.path + again.error));
        }
        QCOMPARE(DailyBackup::backups(folder), made.mid(0, DailyBackup::kKept));
        QVERIFY(!QFileInfo::exists(made.last())); // the two oldest are gone
        QVERIFY(QFileInfo::exists(other.fileName()));
        QVERIFY(DailyBackup::hasBackupOf(folder, first.date().addDays(15)));
        QVERIFY(!DailyBackup::hasBackupOf(folder, first.date().addDays(1)));

        // The backup window offers the folder as a place of its own.
        const QList<BackupPlaces::Place> places = BackupPlaces::list(folder);
        const int place = BackupPlaces::placeOf(places, folder);
        QVERIFY(place >= 0);
        QCOMPARE(places[place].kind, BackupPlaces::Kind::Daily);
    }

    // Two weeks of closing the program on a database nobody knows is damaged: each day's copy is found
    // damaged, reported in Persian and kept under a name that says so, and the good backups all stay.
    void aDamagedDatabaseNeverPushesOutTheGoodBackups()
    {
        if (TestDatabase::serverStore())
            QSKIP("a server's database is not a file to damage");
        TestDatabase db;
        db.addReceipt({{"moshtariname", QStringLiteral("علی")}});
        const QString folder = DailyBackup::folderFor(db.path());
        const QDateTime first(QDate(2026, 1, 1), QTime(18, 30, 0));
        for (int day = 0; day < DailyBackup::kKept; ++day)
            QVERIFY(DailyBackup::run(QSqlDatabase::database(db.connectionName()), folder, first.addDays(day)).ok());
        const QStringList good = DailyBackup::backups(folder);
        damage(db);
        if (QTest::currentTestFailed())
            return;

        for (int day = DailyBackup::kKept; day < 3 * DailyBackup::kKept; ++day) {
            const BackupResult result =
                DailyBackup::run(QSqlDatabase::database(db.connectionName()), folder, first.addDays(day));
            QVERIFY(!result.ok());
            QVERIFY2(result.error.startsWith(QStringLiteral("پایگاه داده خراب است")), qPrintable(result.error));
            QVERIFY2(result.path.endsWith(QStringLiteral("-خراب.db")), qPrintable(result.path));
            QVERIFY(result.error.contains(QDir::toNativeSeparators(result.path)));
            QVERIFY(QFileInfo::exists(result.path));
        }
        QCOMPARE(DailyBackup::backups(folder), good);
        QCOMPARE(QDir(folder).entryList({QStringLiteral("ORV-*-خراب.db")}, QDir::Files).size(), DailyBackup::kKept);

        // A backup by hand says the same, and takes no good backup's name.
        QTemporaryDir elsewhere;
        const BackupResult byHand = DatabaseBackup::run(QSqlDatabase::database(db.connectionName()), elsewhere.path(),
                                                        first.addDays(100));
        QVERIFY(!byHand.ok() && byHand.error.startsWith(QStringLiteral("پایگاه داده خراب است")));
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{QFileInfo(byHand.path).fileName()});
        QVERIFY(byHand.path.endsWith(QStringLiteral("-خراب.db")));
    }

    // Two counters on one server close the same evening, each with its own backup folder: the first makes
    // the shop's backup, the second finds the day done; while one is making it, the other does not wait.
    void onServerOnceADayForTheShop()
    {
        if (!TestDatabase::serverStore())
            QSKIP("a database file has one folder of backups beside it");
        TestDatabase db;
        db.addReceipt({{"moshtariname", QStringLiteral("علی")}});
        QString error;
        QVERIFY(Database::open(db.path(), "second counter", &error));
        QSqlDatabase first = QSqlDatabase::database(db.connectionName());
        QSqlDatabase second = QSqlDatabase::database("second counter");
        QTemporaryDir firstFolder, secondFolder;
        const QDateTime evening(QDate(2026, 1, 1), QTime(18, 30, 0));

        const BackupResult made = DailyBackup::run(first, firstFolder.path(), evening);
        QVERIFY2(made.ok() && !made.path.isEmpty(), qPrintable(made.error + made.detail));
        const BackupResult other = DailyBackup::run(second, secondFolder.path(), evening.addSecs(600));
        QVERIFY2(other.ok() && other.path.isEmpty(), qPrintable(other.path + other.error));
        QCOMPARE(DailyBackup::backups(secondFolder.path()), QStringList());
        QVERIFY(ServerBackupDay::isDone(second, evening.date()));

        // The next day: the first counter is still making it (holds the claim) when the second closes.
        const QDate next = evening.date().addDays(1);
        QCOMPARE(ServerBackupDay::claim(first, next), ServerBackupDay::Claim::Ours);
        const BackupResult meanwhile = DailyBackup::run(second, secondFolder.path(), evening.addDays(1));
        QVERIFY(meanwhile.ok() && meanwhile.path.isEmpty());
        ServerBackupDay::release(first); // the first counter was killed before it made it: no mark
        const BackupResult later = DailyBackup::run(second, secondFolder.path(), evening.addDays(1).addSecs(60));
        QVERIFY2(later.ok() && !later.path.isEmpty(), qPrintable(later.error));
        QCOMPARE(DailyBackup::backups(secondFolder.path()).size(), 1);
        first = second = QSqlDatabase();
        Database::close("second counter");
    }

    void unusableFolderIsReported()
    {
        TestDatabase db;
        QFile plain(db.folder() + QStringLiteral("/backups"));
        QVERIFY(plain.open(QIODevice::WriteOnly)); // a file where the folder should be
        plain.close();
        const BackupResult result = DailyBackup::run(QSqlDatabase::database(db.connectionName()),
                                                     plain.fileName(), QDateTime(QDate(2026, 1, 1), QTime(18, 0)));
        QVERIFY(!result.ok());
        QVERIFY(result.error.contains(QDir::toNativeSeparators(plain.fileName())));
    }
};

QTEST_GUILESS_MAIN(DailyBackupTest)
#include "tst_dailybackup.moc"
