#include "core/backup/DatabaseRestore.h"

#include "core/backup/DailyBackup.h"
#include "core/backup/DatabaseBackup.h"
#include "core/backup/SqliteCopy.h"
#include "core/data/Database.h"
#include "core/data/DatabaseFiles.h"
#include "core/data/Schema.h"
#include "core/data/ServerAddress.h"
#include "core/data/SqliteHandle.h"
#include "core/data/StoreCopy.h"
#include "core/files/LockedTemporaryFile.h"
#include "core/platform/FileSystem.h"
#include "core/progress/Progress.h"
#include "core/progress/StopNotingProgress.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

namespace orv {

namespace {

// Messages are written in English, as the commands print them; the windows show them in Persian
// (PersianMessages translates them).
QString translated(const char* source)
{
    return QCoreApplication::translate("DatabaseRestore", source);
}

const QString kCopyPrefix = QStringLiteral(".ORV-restore-");
const QString kCopySuffix = QStringLiteral(".part");

// How long the restore waits for another running copy of the program to finish saving.
constexpr int kBusyMs = 10000;
constexpr int kBusyPauseMs = 50;
// How often the backup of the database as it was is made again when another copy saved meanwhile.
constexpr int kAttempts = 3;

// One SQLite connection of our own, closed when it goes.
class SqliteFile
{
public:
    SqliteFile() = default;
    ~SqliteFile() { sqlite3_close(m_db); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    bool open(const QByteArray& name, int flags, QString* error)
    {
        if (sqlite3_open_v2(name.constData(), &m_db, flags, nullptr) == SQLITE_OK)
            return true;
        *error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        return false;
    }
    sqlite3* get() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

using Statement = std::unique_ptr<sqlite3_stmt, SqliteStatementDeleter>;

Statement prepared(sqlite3* db, const char* text)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, text, -1, &statement, nullptr);
    return Statement(statement);
}

int execute(sqlite3* db, const char* statement)
{
    return sqlite3_exec(db, statement, nullptr, nullptr, nullptr);
}

qint64 number(sqlite3* db, const char* text, qint64 otherwise = -1)
{
    const Statement statement = prepared(db, text);
    if (statement && sqlite3_step(statement.get()) == SQLITE_ROW)
        return sqlite3_column_int64(statement.get(), 0);
    return otherwise;
}

// Changes whenever another connection commits to the database (SQLite's PRAGMA data_version).
qint64 dataVersion(sqlite3* db)
{
    return number(db, "PRAGMA main.data_version");
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

DatabaseRestore::DatabaseRestore(const QString& databasePath)
    : m_databasePath(databasePath), m_folder(DailyBackup::folderFor(databasePath))
{
}

DatabaseRestore::~DatabaseRestore() = default;

QString DatabaseRestore::keptMark()
{
    return QStringLiteral("-پیش-از-بازگرداندن");
}

bool DatabaseRestore::prepare(const QString& backupPath, Progress* progress, QString* error, QString* detail)
{
    QString ignored;
    if (!detail)
        detail = &ignored;
    m_prepared = false;
    m_cancelled = false;
    m_contents = BackupContents();
    m_copy.reset();

    const QFileInfo file(backupPath);
    const QString name = shown(backupPath);
    if (backupPath.isEmpty() || !file.exists()) {
        *error = translated("The backup %1 was not found.").arg(name);
        return false;
    }
    if (file.isDir()) {
        *error = translated("%1 is a folder, not a backup file.").arg(name);
        return false;
    }
    if (DatabaseFiles::isCompanionName(file.absoluteFilePath())) {
        *error = translated("%1 is a file SQLite keeps beside a database, not a backup.").arg(name);
        return false;
    }
    if (!ServerAddress::isServerUri(m_databasePath) && DatabaseFiles::contains(m_databasePath, file.absoluteFilePath())) {
        *error = translated("%1 is the program's database itself; choose one of its backups.").arg(name);
        return false;
    }
    if (!QDir().mkpath(m_folder)) {
        *error = translated("The folder %1 could not be made.").arg(shown(m_folder));
        return false;
    }
    // Copies left by a restore that was killed are removed; one still being prepared is held.
    LockedTemporaryFile::removeStale(m_folder, kCopyPrefix, kCopySuffix);
    m_copy = std::make_unique<LockedTemporaryFile>(m_folder, kCopyPrefix, kCopySuffix);
    QString createError;
    if (!m_copy->create(&createError)) {
        *error = translated("The backup %1 could not be copied into %2: %3").arg(name, shown(m_folder), createError);
        m_copy.reset();
        return false;
    }
    if (!copyBackup(backupPath, progress, error, detail) || !checkCopy(backupPath, error, detail)) {
        m_copy.reset();
        return false;
    }
    m_contents.path = file.absoluteFilePath();
    m_contents.madeAt = file.lastModified();
    m_prepared = true;
    return true;
}

bool DatabaseRestore::copyBackup(const QString& backupPath, Progress* progress, QString* error, QString* detail)
{
    const QString name = shown(backupPath);
    // A backup is a finished file that nothing writes: read as it lies, without a lock, a -wal or a -shm
    // made beside it. A file with a write-ahead log beside it is some program's live database: read as
    // SQLite reads one, so that what its log holds is in the copy.
    const bool logBeside = QFileInfo::exists(backupPath + QStringLiteral("-wal"));
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(backupPath).absoluteFilePath()).toString(QUrl::FullyEncoded).toUtf8()
                         + (logBeside ? "?mode=ro" : "?immutable=1");
    SqliteFile source;
    QString reason;
    if (!source.open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &reason)) {
        *error = translated("The backup %1 could not be read.").arg(name);
        *detail = reason;
        return false;
    }
    const int rc = execute(source.get(), "SELECT count(*) FROM main.sqlite_master");
    if ((rc & 0xff) == SQLITE_NOTADB) {
        *error = translated("%1 is not a backup of this program: it is not a database.").arg(name);
        return false;
    }
    if (rc != SQLITE_OK) {
        *error = (rc & 0xff) == SQLITE_CORRUPT ? translated("The backup %1 is damaged; it is not restored.").arg(name)
                                               : translated("The backup %1 could not be read.").arg(name);
        *detail = QString::fromUtf8(sqlite3_errmsg(source.get()));
        return false;
    }
    switch (SqliteCopy::copy(source.get(), m_copy->path(), progress, &reason)) {
    case SqliteCopy::Outcome::Copied:
        return true;
    case SqliteCopy::Outcome::Cancelled:
        m_cancelled = true;
        *error = QString();
        return false;
    case SqliteCopy::Outcome::Failed:
        break;
    }
    *error = translated("The backup %1 could not be copied into %2: %3").arg(name, shown(m_folder), reason);
    return false;
}

bool DatabaseRestore::checkCopy(const QString& backupPath, QString* error, QString* detail)
{
    const QString name = shown(backupPath);
    QStringList problems;
    if (!SqliteCopy::quickCheck(m_copy->path(), &problems)) {
        *error = translated("The backup %1 is damaged; it is not restored.").arg(name);
        *detail = problems.mid(0, 5).join(QLatin1Char('\n'));
        return false;
    }
    SqliteFile copy;
    QString reason;
    if (!copy.open(FileSystem::libraryFileName(m_copy->path()), SQLITE_OPEN_READWRITE, &reason)) {
        *error = translated("The backup %1 could not be copied into %2: %3").arg(name, shown(m_folder), reason);
        return false;
    }
    // A plain file from now on: read later without a write-ahead log or shared memory beside it. It is a
    // temporary of ours: nothing of it needs to reach the disk.
    if (execute(copy.get(), "PRAGMA synchronous=OFF") != SQLITE_OK
        || execute(copy.get(), "PRAGMA journal_mode=DELETE") != SQLITE_OK) {
        *error = translated("The backup %1 could not be copied into %2: %3")
                     .arg(name, shown(m_folder), QString::fromUtf8(sqlite3_errmsg(copy.get())));
        return false;
    }
    // Every table and column the program reads, or the program could not work on it once restored.
    for (const TableInfo* table : Schema::tables()) {
        QSet<QString> columns;
        const Statement info = prepared(copy.get(), "SELECT name FROM pragma_table_info(?1)");
        const QByteArray tableName = table->name.toUtf8();
        sqlite3_bind_text(info.get(), 1, tableName.constData(), int(tableName.size()), SQLITE_TRANSIENT);
        while (info && sqlite3_step(info.get()) == SQLITE_ROW)
            columns.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0))).toLower());
        if (columns.isEmpty()) {
            *error = translated("%1 is not a backup of this program: it has no table %2.").arg(name, table->name);
            return false;
        }
        for (const ColumnInfo& column : table->columns) {
            if (!columns.contains(column.name.toLower())) {
                *error = translated("%1 is not a backup of this program: its table %2 has no column %3.")
                             .arg(name, table->name, column.name);
                return false;
            }
        }
    }
    m_contents.receipts = int(number(copy.get(), "SELECT count(*) FROM PAZIRESH", 0));
    m_contents.lastNumber = number(copy.get(), "SELECT coalesce(max(ResidNum), 0) FROM PAZIRESH", 0);
    const Statement last = prepared(copy.get(), "SELECT datein FROM PAZIRESH WHERE ResidNum = ?1");
    sqlite3_bind_int64(last.get(), 1, m_contents.lastNumber);
    if (last && sqlite3_step(last.get()) == SQLITE_ROW && sqlite3_column_type(last.get(), 0) != SQLITE_NULL)
        m_contents.lastDateIn = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(last.get(), 0)));
    return true;
}

QString DatabaseRestore::refusal(const QSqlDatabase& live, QString* detail)
{
    if (!live.isOpen() || (!Database::isServer(live) && !sqliteHandle(live)))
        return translated("The database connection is not open.");
    if (!Database::isServer(live)) {
        // A file removed or replaced under the program takes nothing more: a restore into it would be lost.
        QString moved;
        return Database::stillInPlace(live, &moved) ? QString() : moved;
    }
    // Other counters work on a server's rows: only an empty database takes a whole shop.
    qint64 rows = 0;
    for (const TableInfo* table : {&Schema::receipts(), &Schema::colors(), &Schema::models()}) {
        QSqlQuery count(live);
        if (!count.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table->name)) || !count.next()) {
            if (detail)
                *detail = count.lastError().databaseText().trimmed();
            return translated("Nothing was restored: %1").arg(Database::lostConnectionMessage());
        }
        rows += count.value(0).toLongLong();
    }
    if (rows == 0)
        return QString();
    return translated("On a server a backup is restored only into an empty database, as copy-db does; this one "
                      "holds receipts, colours or models. Make a new database on the server with orv init-db and "
                      "restore into that one.");
}

RestoreResult DatabaseRestore::run(const QSqlDatabase& live, const QDateTime& now, Progress* progress)
{
    RestoreResult result;
    if (!m_prepared) {
        result.error = translated("No backup has been chosen.");
        return result;
    }
    result.error = refusal(live, &result.detail);
    if (!result.error.isEmpty())
        return result;
    const bool server = Database::isServer(live);
    sqlite3* handle = server ? nullptr : sqliteHandle(live);
    if (handle && sqlite3_txn_state(handle, "main") != SQLITE_TXN_NONE) {
        result.error = translated("A change is being saved; try again when it is done.");
        return result;
    }

    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        const qint64 versionBefore = handle ? dataVersion(handle) : 0;
        // 1. The database as it is, kept. A damaged one is kept too, under a name that says so: restoring
        //    is what the clerk does about it.
        const BackupResult kept = DatabaseBackup::run(live, m_folder, now, progress, keptMark());
        if (kept.cancelled) {
            result.cancelled = true;
            return result;
        }
        if (!kept.ok() && !kept.damaged) {
            result.error = translated("The database could not be backed up first, so nothing was restored.\n%1").arg(kept.error);
            result.detail = kept.detail;
            return result;
        }
        result.keptPath = kept.path;
        result.keptDamaged = kept.damaged;
        if (server) {
            restoreOntoServer(live, result, progress);
            return result;
        }
        // 2. The backup written into it, unless another running copy saved since the copy above was taken:
        //    that change would be in neither. The copy is then taken again.
        if (restoreIntoFile(live, versionBefore, result) != Step::ChangedMeanwhile)
            return result;
        QFile::remove(kept.path);
        result.keptPath.clear();
    }
    result.error = translated("Another running copy of the program kept saving meanwhile, so nothing was restored. "
                              "Try again when it is done.");
    return result;
}

DatabaseRestore::Step DatabaseRestore::restoreIntoFile(const QSqlDatabase& live, qint64 versionBefore,
                                                       RestoreResult& result)
{
    sqlite3* database = sqliteHandle(live);
    QString reason;
    {
        SqliteFile copy;
        if (!copy.open(FileSystem::libraryFileName(m_copy->path()), SQLITE_OPEN_READWRITE, &reason)
            || execute(copy.get(), "PRAGMA synchronous=OFF") != SQLITE_OK) {
            result.error = translated("Nothing was restored: %1").arg(reason);
            return Step::Failed;
        }
        // Numbering goes on after the highest number the database has given out, in every table that
        // numbers its rows: a receipt printed since the backup keeps a number nobody else gets.
        const Statement given = prepared(database, "SELECT name, seq FROM main.sqlite_sequence");
        const Statement raise = prepared(copy.get(), "UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1 AND seq < ?2");
        const Statement add = prepared(copy.get(), "INSERT INTO sqlite_sequence (name, seq) SELECT ?1, ?2 WHERE NOT "
                                                    "EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?1)");
        while (given && raise && add && sqlite3_step(given.get()) == SQLITE_ROW) {
            for (sqlite3_stmt* statement : {raise.get(), add.get()}) {
                sqlite3_reset(statement);
                sqlite3_bind_value(statement, 1, sqlite3_column_value(given.get(), 0));
                sqlite3_bind_int64(statement, 2, sqlite3_column_int64(given.get(), 1));
                if (sqlite3_step(statement) != SQLITE_DONE) {
                    result.error = translated("Nothing was restored: %1").arg(QString::fromUtf8(sqlite3_errmsg(copy.get())));
                    return Step::Failed;
                }
            }
        }
        // A database in write-ahead-log mode takes pages of its own size only.
        const qint64 pageSize = number(database, "PRAGMA main.page_size");
        if (pageSize > 0 && number(copy.get(), "PRAGMA main.page_size") != pageSize) {
            const QByteArray resize = "PRAGMA main.page_size=" + QByteArray::number(pageSize);
            if (execute(copy.get(), resize.constData()) != SQLITE_OK || execute(copy.get(), "VACUUM") != SQLITE_OK) {
                result.error = translated("Nothing was restored: %1").arg(QString::fromUtf8(sqlite3_errmsg(copy.get())));
                return Step::Failed;
            }
        }
    }
    if (dataVersion(database) != versionBefore)
        return Step::ChangedMeanwhile;

    SqliteFile source;
    if (!source.open(FileSystem::libraryFileName(m_copy->path()), SQLITE_OPEN_READONLY, &reason)) {
        result.error = translated("Nothing was restored: %1").arg(reason);
        return Step::Failed;
    }
    // One write transaction of the database's own, all pages at once; another copy that is saving is waited for.
    sqlite3_backup* backup = sqlite3_backup_init(database, "main", source.get(), "main");
    if (!backup) {
        result.error = translated("Nothing was restored: %1").arg(Database::failureText(live, QString::fromUtf8(sqlite3_errmsg(database))));
        return Step::Failed;
    }
    int rc = sqlite3_backup_step(backup, -1);
    for (int waited = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited < kBusyMs; waited += kBusyPauseMs) {
        sqlite3_sleep(kBusyPauseMs);
        rc = sqlite3_backup_step(backup, -1);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        result.error = rc == SQLITE_BUSY || rc == SQLITE_LOCKED
                           ? translated("Another running copy of the program kept saving meanwhile, so nothing was "
                                        "restored. Try again when it is done.")
                           : translated("Nothing was restored: %1").arg(Database::failureText(live, QString::fromUtf8(sqlite3_errstr(rc))));
        return Step::Failed;
    }
    // The restored pages are in the write-ahead log; they go into the file itself as soon as no reader
    // needs the old ones.
    execute(database, "PRAGMA main.wal_checkpoint(PASSIVE)");
    result.receipts = int(number(database, "SELECT count(*) FROM PAZIRESH", -1));
    if (result.receipts != m_contents.receipts) {
        result.error = translated("The restored database holds %1 receipts instead of %2.")
                           .arg(result.receipts)
                           .arg(m_contents.receipts);
        return Step::Failed;
    }
    return Step::Done;
}

void DatabaseRestore::restoreOntoServer(const QSqlDatabase& live, RestoreResult& result, Progress* progress)
{
    static QAtomicInt copies;
    const QString connection = QStringLiteral("orv-restore-copy-%1").arg(copies.fetchAndAddOrdered(1));
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        copy.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        copy.setDatabaseName(m_copy->path());
        QString error;
        int receipts = 0;
        StopNotingProgress watched(progress);
        if (!copy.open()) {
            result.error = translated("Nothing was restored: %1").arg(copy.lastError().text());
        } else if (!StoreCopy::copy(copy, live, &error, &receipts, &watched)) {
            result.cancelled = watched.stopped();
            if (!result.cancelled)
                result.error = translated("Nothing was restored: %1").arg(error);
        } else {
            result.receipts = receipts;
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace orv
