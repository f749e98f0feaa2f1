#include "core/backup/SqliteCopy.h"

#include "core/platform/FileSystem.h"
#include "core/progress/Progress.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

namespace orv {

namespace {

// Messages are written in English, as the commands print them; the windows show them in Persian
// (PersianMessages translates them).
QString translated(const char* source)
{
    return QCoreApplication::translate("SqliteCopy", source);
}

// Pages per step: large enough that stepping costs nothing, small enough for a lively progress.
constexpr int kPagesPerStep = 1024;
// How long the copy waits for a lock that another connection holds.
constexpr int kBusyMs = 5000;
constexpr int kBusyPauseMs = 10;
constexpr qint64 kMappedBytes = 64 << 20;

QString messageOf(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

bool run(sqlite3* db, const char* statement, QString* error)
{
    if (sqlite3_exec(db, statement, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    *error = messageOf(db);
    return false;
}

qint64 pragma(sqlite3* db, const char* statementText, qint64 otherwise)
{
    sqlite3_stmt* statement = nullptr;
    qint64 value = otherwise;
    if (sqlite3_prepare_v2(db, statementText, -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

qint64 pageSize(sqlite3* db)
{
    return pragma(db, "PRAGMA main.page_size", 4096);
}

// Holds a read transaction on the source for the whole copy, unless the connection is inside a
// transaction already (then that one gives the snapshot).
class ReadTransaction
{
public:
    explicit ReadTransaction(sqlite3* db) : m_db(db) {}
    ~ReadTransaction()
    {
        if (m_begun)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }

    bool begin(QString* error)
    {
        if (!sqlite3_get_autocommit(m_db))
            return true;
        if (!run(m_db, "BEGIN", error))
            return false;
        m_begun = true;
        // BEGIN takes no lock by itself: reading the schema starts the snapshot.
        return run(m_db, "SELECT count(*) FROM main.sqlite_master", error);
    }

private:
    sqlite3* m_db;
    bool m_begun = false;
};

// Reads the source through a memory map while it is copied (a copy, not a read call, per page), and
// puts the connection's own setting back afterwards. Only the first kMappedBytes are mapped, so that a
// large database does not swell the program's memory while it is copied; the rest is read as usual.
class MappedReading
{
public:
    explicit MappedReading(sqlite3* db) : m_db(db)
    {
        m_previous = pragma(m_db, "PRAGMA main.mmap_size", -1);
        if (m_previous >= 0)
            sqlite3_exec(m_db, QByteArray("PRAGMA main.mmap_size=" + QByteArray::number(kMappedBytes)).constData(),
                         nullptr, nullptr, nullptr);
    }
    ~MappedReading()
    {
        if (m_previous >= 0)
            sqlite3_exec(m_db, QByteArray("PRAGMA main.mmap_size=" + QByteArray::number(m_previous)).constData(),
                         nullptr, nullptr, nullptr);
    }

private:
    sqlite3* m_db;
    qint64 m_previous = -1;
};

} // namespace

SqliteCopy::Outcome SqliteCopy::copy(sqlite3* source, const QString& path, Progress* progress, QString* error)
{
    // Changes not yet saved on this very connection must not go into a copy (SQLite would not copy
    // them, and would keep answering "busy").
    if (sqlite3_txn_state(source, "main") == SQLITE_TXN_WRITE) {
        *error = translated("A change is being saved; try again when it is done.");
        return Outcome::Failed;
    }
    sqlite3* target = nullptr;
    if (sqlite3_open_v2(FileSystem::libraryFileName(path).constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr)
        != SQLITE_OK) {
        *error = target ? messageOf(target) : translated("Cannot open %1").arg(QDir::toNativeSeparators(path));
        sqlite3_close(target);
        return Outcome::Failed;
    }
    Outcome outcome = Outcome::Failed;
    {
        ReadTransaction snapshot(source);
        MappedReading mapped(source);
        if (run(target, "PRAGMA journal_mode=OFF", error) && run(target, "PRAGMA synchronous=OFF", error)
            && snapshot.begin(error)) {
            sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
            if (!backup) {
                *error = messageOf(target);
            } else {
                const qint64 bytesPerPage = pageSize(source);
                int rc = sqlite3_backup_step(backup, kPagesPerStep);
                ProgressScope scope(progress, qint64(sqlite3_backup_pagecount(backup)) * bytesPerPage,
                                    Progress::Unit::Bytes);
                bool cancelled = false;
                int busyMs = 0;
                while (rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && busyMs < kBusyMs)) {
                    const qint64 pages = sqlite3_backup_pagecount(backup) - sqlite3_backup_remaining(backup);
                    if (!scope.update(pages * bytesPerPage)) {
                        cancelled = true;
                        break;
                    }
                    if (rc == SQLITE_OK) {
                        busyMs = 0;
                    } else {
                        sqlite3_sleep(kBusyPauseMs);
                        busyMs += kBusyPauseMs;
                    }
                    rc = sqlite3_backup_step(backup, kPagesPerStep);
                }
                sqlite3_backup_finish(backup);
                if (cancelled)
                    outcome = Outcome::Cancelled;
                else if (rc == SQLITE_DONE)
                    outcome = Outcome::Copied;
                else
                    *error = QString::fromUtf8(sqlite3_errstr(rc));
            }
        }
    }
    if (sqlite3_close(target) != SQLITE_OK && outcome == Outcome::Copied) {
        *error = messageOf(target);
        outcome = Outcome::Failed;
    }
    return outcome;
}

bool SqliteCopy::quickCheck(const QString& path, QStringList* problems)
{
    // Immutable: the copy is ours alone, so SQLite takes no lock and makes no -wal or -shm beside it (a
    // copy of a database in WAL mode would otherwise get both, left behind by a read-only connection).
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded).toUtf8()
                         + "?immutable=1";
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(uri.constData(), &copy, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        *problems << (copy ? messageOf(copy) : QStringLiteral("Cannot open %1").arg(QDir::toNativeSeparators(path)));
        sqlite3_close(copy);
        return false;
    }
    sqlite3_stmt* check = nullptr;
    // A hundred findings say enough; the check stops there.
    int rc = sqlite3_prepare_v2(copy, "PRAGMA quick_check(100)", -1, &check, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
        const QString finding = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
        if (finding != QLatin1String("ok"))
            *problems << finding;
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE)
        *problems << messageOf(copy); // the check itself could not read the file: damaged too
    sqlite3_finalize(check);
    sqlite3_close(copy);
    return problems->isEmpty();
}

} // namespace orv
