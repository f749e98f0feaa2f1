/*
 * Tests DatabaseBackup on a real SQLite file in a fresh temporary folder for each test. init
 * builds the live database with the program's schema plus a receipt table of three rows. Each test
 * calls DatabaseBackup::run or its naming helpers. Results are checked by reopening each backup
 * read-only, running SQLite's integrity check and comparing its receipts row by row with the live
 * ones. Cases cover the stamp and path format, replacing a same-second backup, stamp collisions
 * between different moments, failure and cancellation that must leave no file behind, and copying
 * while other connections write, one of them on another thread.
 */
#include "core/backup/DatabaseBackup.h"
#include "core/progress/Progress.h"
#include "core/data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using namespace orv;

namespace {

// Aborts the whole run with qFatal if the file cannot be opened, since every later step needs the
// connection; the connection name must not already be registered.
QSqlDatabase openDatabase(const QString &path, const QString &connection)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    if (!db.open())
        qFatal("cannot open %s: %s", qPrintable(path), qPrintable(db.lastError().text()));
    return db;
}

// Aborts the run on a failing statement, so a setup error is never mistaken for a backup fault.
void exec(QSqlDatabase db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
}

// Binds the values, so Persian text and a fractional price go through SQLite unchanged; only the
// name varies between calls.
void addReceipt(QSqlDatabase db, const QString &name)
{
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO receipt (name, model, price) VALUES (?, ?, ?)"));
    insert.addBindValue(name);
    insert.addBindValue(QStringLiteral("سامسونگ A52"));
    insert.addBindValue(1250000.5);
    if (!insert.exec())
        qFatal("insert: %s", qPrintable(insert.lastError().text()));
}

// Renders each receipt as "id|name|model|price", ordered by id, so live and backup contents
// compare as plain string lists and a prefix of the rows is easy to check.
QStringList receipts(QSqlDatabase db)
{
    QStringList rows;
    QSqlQuery query(QStringLiteral("SELECT id, name, model, price FROM receipt ORDER BY id"), db);
    while (query.next()) {
        rows << query.value(0).toString() + u'|' + query.value(1).toString() + u'|'
                    + query.value(2).toString() + u'|' + query.value(3).toString();
    }
    return rows;
}

// Opens a backup on its own connection: it must pass SQLite's integrity check.
QStringList receiptsInBackup(const QString &path)
{
    // Gives each call a new connection name, because Qt keeps named connections registered until
    // they are removed.
    static int opened = 0;
    const QString connection = QStringLiteral("backup-%1").arg(++opened);
    QStringList rows;
    {
        // The handle lives inside the inner block so it is destroyed before removeDatabase;
        // otherwise Qt would find the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(path);
        // Errors come back as a one-element list, so the caller's comparison fails and prints the
        // message.
        if (!db.open())
            return {QStringLiteral("cannot open: ") + db.lastError().text()};
        QSqlQuery check(QStringLiteral("PRAGMA integrity_check"), db);
        // The first row of integrity_check reads "ok" only for an undamaged file.
        if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
            return {QStringLiteral("integrity check failed: ") + check.value(0).toString()
                    + check.lastError().text()};
        rows = receipts(db);
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

QStringList filesIn(const QString &folder)
{
    // Hidden and system entries are listed too, so a leftover temporary or journal file shows up;
    // sorting by name keeps comparisons stable.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class tst_Backup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void timeStampAndTarget_data();
    void timeStampAndTarget();
    void writesConsistentCopy();
    void sameSecondReplacesBackup();
    void sameStampFromAnotherMomentKeepsOlderBackup();
    void failedBackupLeavesNothing_data();
    void failedBackupLeavesNothing();
    void cancelledBackupLeavesNothing();
    void copyWhileAnotherConnectionWrites_data();
    void copyWhileAnotherConnectionWrites();

private:
    // Held by pointer so init can make a new folder for each test and cleanup can delete it with
    // every file the test wrote.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_livePath;
    QString m_backups;
    QSqlDatabase m_db;
};

void tst_Backup::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_livePath = m_dir->filePath(QStringLiteral("orv.db"));
    // The backup folder has a Persian name, so every path the tests check is non-ASCII.
    m_backups = m_dir->filePath(QStringLiteral("پشتیبان"));
    QVERIFY(QDir().mkpath(m_backups));
    m_db = openDatabase(m_livePath, QStringLiteral("live"));
    QString error;
    QVERIFY2(Schema::create(m_db, &error), qPrintable(error));
    exec(m_db, QStringLiteral("CREATE TABLE receipt (id INTEGER PRIMARY KEY, name TEXT, model TEXT, price REAL)"));
    addReceipt(m_db, QStringLiteral("علی رضایی"));
    addReceipt(m_db, QStringLiteral("مریم کاظمی"));
    // The third receipt has no name, so an empty value must survive the copy as well.
    addReceipt(m_db, QString());
}

void tst_Backup::cleanup()
{
    // The connection is closed and its last handle dropped before removeDatabase, and only then is
    // the folder deleted, with no file still open.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("live"));
    m_dir.reset();
}

void tst_Backup::timeStampAndTarget_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("target");

    // timeStamp writes year, month, day, hour, minute and second without zero padding, with a dash
    // between date and time; here every field already has full width.
    QTest::newRow("last second of a year")
        << at(2024, 12, 31, 23, 59, 59) << "/media/usb/backup" << "20241231-235959"
        << "/media/usb/backup/ORV-20241231-235959.db";
    QTest::newRow("first second of a year")
        << at(2025, 1, 1, 0, 0, 0) << "/home/shop" << "202511-000" << "/home/shop/ORV-202511-000.db";
    // 2024-03-05 09:07:04 gives 2024, 3, 5 then 9, 7, 4, that is "202435-974".
    QTest::newRow("no leading zeros") << at(2024, 3, 5, 9, 7, 4) << "/mnt/d" << "202435-974"
                                      << "/mnt/d/ORV-202435-974.db";
    // targetPath joins folder and file name with a slash without trimming, so the root folder
    // yields a doubled slash.
    QTest::newRow("root keeps its separator")
        << at(2024, 3, 5, 9, 7, 4) << "/" << "202435-974" << "//ORV-202435-974.db";
    // Without padding, 2024-01-11 01:15:03 (2024 1 11, 1 15 3) and 2024-11-01 11:05:03 (2024 11 1,
    // 11 5 3) both give "2024111-1153"; sameStampFromAnotherMomentKeepsOlderBackup relies on this
    // collision.
    QTest::newRow("January 11th, 01:15:03") << at(2024, 1, 11, 1, 15, 3) << "/b" << "2024111-1153"
                                            << "/b/ORV-2024111-1153.db";
    QTest::newRow("November 1st, 11:05:03") << at(2024, 11, 1, 11, 5, 3) << "/b" << "2024111-1153"
                                            << "/b/ORV-2024111-1153.db";
}

void tst_Backup::timeStampAndTarget()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, folder);
    QFETCH(QString, stamp);
    QFETCH(QString, target);

    QCOMPARE(DatabaseBackup::timeStamp(moment), stamp);
    QCOMPARE(DatabaseBackup::targetPath(folder, moment), target);
}

void tst_Backup::writesConsistentCopy()
{
    const QDateTime moment = at(2024, 12, 31, 23, 59, 59);
    const BackupResult result = DatabaseBackup::run(m_db, m_backups, moment);

    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.path, m_backups + QStringLiteral("/ORV-20241231-235959.db"));
    QCOMPARE(filesIn(m_backups), QStringList{QStringLiteral("ORV-20241231-235959.db")});
    QCOMPARE(receiptsInBackup(result.path), receipts(m_db));
    // The backup file's modification time must equal the moment passed to run, to the second.
    QCOMPARE(QFileInfo(result.path).lastModified().toSecsSinceEpoch(), moment.toSecsSinceEpoch());
    // The expected message places the Persian text around the path written with native separators.
    QCOMPARE(DatabaseBackup::successMessage(result.path),
             QStringLiteral("بدرستی ذخیره گردید ") + QDir::toNativeSeparators(m_backups + QStringLiteral("/ORV-20241231-235959.db"))
                 + QStringLiteral("فایل پشتیبان در مسیر "));

    // The live connection is still usable after the copy.
    addReceipt(m_db, QStringLiteral("بعدی"));
    QCOMPARE(receipts(m_db).size(), 4);
}

void tst_Backup::sameSecondReplacesBackup()
{
    const QDateTime moment = at(2025, 1, 1, 0, 0, 0);
    // The same moment is used twice: the second run must overwrite the first file, leaving one
    // backup that holds the fourth receipt.
    QVERIFY(DatabaseBackup::run(m_db, m_backups, moment).ok());
    addReceipt(m_db, QStringLiteral("رسید تازه"));

    const BackupResult second = DatabaseBackup::run(m_db, m_backups, moment);
    QVERIFY2(second.ok(), qPrintable(second.error));
    QCOMPARE(second.path, m_backups + QStringLiteral("/ORV-202511-000.db"));
    QCOMPARE(filesIn(m_backups), QStringList{QStringLiteral("ORV-202511-000.db")});
    QCOMPARE(receiptsInBackup(second.path), receipts(m_db));
}

void tst_Backup::sameStampFromAnotherMomentKeepsOlderBackup()
{
    const BackupResult january = DatabaseBackup::run(m_db, m_backups, at(2024, 1, 11, 1, 15, 3));
    QVERIFY2(january.ok(), qPrintable(january.error));
    const QStringList januaryRows = receipts(m_db);

    addReceipt(m_db, QStringLiteral("رسید آبان"));
    const QDateTime november = at(2024, 11, 1, 11, 5, 3);
    const BackupResult first = DatabaseBackup::run(m_db, m_backups, november);
    QVERIFY2(first.ok(), qPrintable(first.error));
    // The November backup finds the January file under the same name and takes a "-2" suffix
    // instead of overwriting it.
    QCOMPARE(first.path, m_backups + QStringLiteral("/ORV-2024111-1153-2.db"));

    // A second backup in that same November second replaces only its own file.
    addReceipt(m_db, QStringLiteral("رسید دوم آبان"));
    const BackupResult again = DatabaseBackup::run(m_db, m_backups, november);
    QVERIFY2(again.ok(), qPrintable(again.error));
    // A rerun in the same second reuses the suffixed name, so run must tell its own earlier file
    // apart from the January one.
    QCOMPARE(again.path, first.path);

    QCOMPARE(filesIn(m_backups),
             (QStringList{QStringLiteral("ORV-2024111-1153-2.db"), QStringLiteral("ORV-2024111-1153.db")}));
    // The January backup still holds only the three original receipts.
    QCOMPARE(receiptsInBackup(january.path), januaryRows);
    QCOMPARE(receiptsInBackup(again.path), receipts(m_db));
}

void tst_Backup::failedBackupLeavesNothing_data()
{
    QTest::addColumn<QString>("problem");
    QTest::newRow("folder under a regular file") << "file";
    QTest::newRow("folder does not exist") << "missing";
    QTest::newRow("database closed") << "closed";
    QTest::newRow("a change being saved on the same connection") << "transaction";
    QTest::newRow("not the program's database") << "foreign";
}

void tst_Backup::failedBackupLeavesNothing()
{
    QFETCH(QString, problem);

    QString folder = m_backups;
    if (problem == QLatin1String("file")) {
        QFile plain(m_dir->filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // A folder below a regular file can never be created.
        folder = plain.fileName() + QStringLiteral("/backup");
    } else if (problem == QLatin1String("missing")) {
        folder = m_dir->filePath(QStringLiteral("no/such/folder"));
    } else if (problem == QLatin1String("closed")) {
        m_db.close();
    } else if (problem == QLatin1String("transaction")) {
        // Unsaved changes of the program's own connection must not go into a
        // backup: the copy fails after the temporary file was made.
        QVERIFY(m_db.transaction());
        addReceipt(m_db, QStringLiteral("نیمه کاره"));
    } else if (problem == QLatin1String("foreign")) {
        // Dropping this table makes run refuse the database as not the program's own.
        exec(m_db, QStringLiteral("DROP TABLE PAZIRESH"));
    }
    // Snapshot of the whole temporary folder, so a stray file left beside the backups folder or
    // the database also fails the test.
    const QStringList before = filesIn(m_dir->path());

    const BackupResult result = DatabaseBackup::run(m_db, folder, at(2024, 3, 5, 9, 7, 4));

    QVERIFY(!result.ok());
    QVERIFY(result.path.isEmpty());
    QVERIFY(result.error.startsWith(QStringLiteral("فایل پشتیبان ساخته نشد")));
    QCOMPARE(filesIn(m_backups), QStringList());
    QCOMPARE(filesIn(m_dir->path()), before);
    // Rolls back the open transaction so cleanup can close the connection.
    if (problem == QLatin1String("transaction"))
        QVERIFY(m_db.rollback());
}

namespace {

// Stops the job at its first report, after the first pages are copied.
class CancelAtOnce : public Progress
{
public:
    // Records what run announces, so the test can check the unit and the total.
    void begin(qint64 total, Unit unit) override
    {
        this->total = total;
        this->unit = unit;
    }
    bool update(qint64 done) override
    {
        this->done = done;
        // Returning false asks the job to stop, here at the very first report.
        return false;
    }
    qint64 total = 0;
    qint64 done = 0;
    Unit unit = Unit::Rows;
};

} // namespace

void tst_Backup::cancelledBackupLeavesNothing()
{
    // Big enough to be copied in more than one step.
    exec(m_db, QStringLiteral("CREATE TABLE photo (data BLOB)"));
    // Six 1 MiB random blobs make the file several megabytes, more than one copy step, so the
    // first report comes before the end.
    for (int i = 0; i < 6; ++i)
        exec(m_db, QStringLiteral("INSERT INTO photo VALUES (randomblob(1048576))"));
    const QStringList before = filesIn(m_dir->path());

    CancelAtOnce progress;
    const BackupResult result = DatabaseBackup::run(m_db, m_backups, at(2024, 3, 5, 9, 7, 4), &progress);

    // A cancelled run sets cancelled and leaves error empty, which tells a user's stop apart from
    // a failure.
    QVERIFY(result.cancelled);
    QVERIFY(!result.ok());
    QVERIFY(result.path.isEmpty());
    QVERIFY(result.error.isEmpty());
    QCOMPARE(progress.unit, Progress::Unit::Bytes);
    // Progress counts bytes against the live file's size, and the first report falls partway
    // through.
    QCOMPARE(progress.total, QFileInfo(m_livePath).size());
    QVERIFY(progress.done > 0 && progress.done < progress.total);
    QCOMPARE(filesIn(m_backups), QStringList());
    QCOMPARE(filesIn(m_dir->path()), before);
}

void tst_Backup::copyWhileAnotherConnectionWrites_data()
{
    QTest::addColumn<QString>("journalMode");
    QTest::newRow("rollback journal") << "DELETE";
    QTest::newRow("write-ahead log") << "WAL";
}

void tst_Backup::copyWhileAnotherConnectionWrites()
{
    QFETCH(QString, journalMode);
    // Each data row runs the same checks under the rollback journal and under write-ahead logging.
    exec(m_db, QStringLiteral("PRAGMA journal_mode=") + journalMode);
    const QStringList committed = receipts(m_db);

    // A receipt being saved: another connection holds an open write transaction.
    {
        // The writer holds an uncommitted receipt during the backup; run must succeed and copy
        // only committed rows.
        QSqlDatabase writer = openDatabase(m_livePath, QStringLiteral("writer"));
        QVERIFY(writer.transaction());
        addReceipt(writer, QStringLiteral("در حال ذخیره"));

        const BackupResult during = DatabaseBackup::run(m_db, m_backups, at(2024, 6, 1, 10, 0, 0));
        QVERIFY2(during.ok(), qPrintable(during.error));
        QCOMPARE(receiptsInBackup(during.path), committed);
        QVERIFY(writer.commit());
        writer.close();
    }
    // Removed only after the block ends, once the writer handle is gone.
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));

    // Receipts saved one after another on another thread while backups run:
    // every copy is a whole database holding a prefix of the receipts. The
    // short pause between saves stands for the user; a writer that never lets
    // go would starve any reader of a rollback-journal database.
    std::atomic<bool> stop = false;
    std::atomic<int> saved = 0;
    // The thread opens its own "saver" connection, since a Qt SQL connection may be used only in
    // the thread that created it; saved counts only commits that succeeded.
    std::thread saving([&] {
        {
            QSqlDatabase db = openDatabase(m_livePath, QStringLiteral("saver"));
            while (!stop) {
                db.transaction();
                addReceipt(db, QStringLiteral("رسید %1").arg(saved.load()));
                if (db.commit())
                    ++saved;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("saver"));
    });
    QStringList copies;
    for (int second = 0; second < 5; ++second) {
        // Backup n waits until 20 times n receipts are saved, so consecutive copies differ; each
        // uses its own second, so all five files stay.
        while (saved < (second + 1) * 20)
            std::this_thread::yield();
        const BackupResult result = DatabaseBackup::run(m_db, m_backups, at(2024, 6, 2, 10, 0, second));
        // The thread is stopped and joined before QFAIL returns from the test, because destroying
        // a joinable std::thread terminates the program.
        if (!result.ok()) {
            stop = true;
            saving.join();
            QFAIL(qPrintable(result.error));
        }
        copies << result.path;
    }
    stop = true;
    saving.join();

    const QStringList all = receipts(m_db);
    for (const QString &copy : std::as_const(copies)) {
        const QStringList rows = receiptsInBackup(copy);
        // Each copy must hold the committed rows, the writer's receipt and at least one of the
        // thread's; if the open failed, the first row is the error shown.
        QVERIFY2(rows.size() > committed.size() + 1, qPrintable(rows.value(0)));
        // Matching the leading rows of the final table shows the copy is one consistent moment,
        // not a mix of saves.
        QCOMPARE(rows, all.mid(0, rows.size()));
    }
}

QTEST_GUILESS_MAIN(tst_Backup)
#include "tst_backup.moc"
