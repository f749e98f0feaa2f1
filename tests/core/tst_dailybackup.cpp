// The automatic daily backup: once a day, the latest 14 kept, other files left alone, failures reported.
#include "TestDatabase.h"

#include "core/backup/DailyBackup.h"
#include "core/backup/BackupPlaces.h"
#include "core/data/DatabaseLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTest>

using namespace orv;

class DailyBackupTest : public QObject
{
    Q_OBJECT

private slots:
    // Each database its own folder: beside a file, in the user's data folder for a server.
    void aFolderForEachDatabase_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("folder"); // "~" is the user's data folder for the program
        QTest::newRow("the program's own file") << "/srv/shop/orv.db" << "/srv/shop/backups";
        QTest::newRow("another file beside it") << "/srv/shop/test.db" << "/srv/shop/backups-test";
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
        const QString folder = DailyBackup::folderFor(db.path());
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

    void unusableFolderIsReported()
    {
        TestDatabase db;
        QFile plain(db.folder() + QStringLiteral("/backups"));
        QVERIFY(plain.open(QIODevice::WriteOnly)); // a file where the folder should be
        plain.close();
        const BackupResult result = DailyBackup::run(QSqlDatabase::database(db.connectionName()),
                                                     plain.fileName(), QDateTime(QDate(2026, 1, 1), QTime(18, 0)));
        QVERIFY(!result.ok());
        QVERIFY(result.error.contains(plain.fileName()));
    }
};

QTEST_GUILESS_MAIN(DailyBackupTest)
#include "tst_dailybackup.moc"
