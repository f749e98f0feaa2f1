#include "core/data/StoreCopy.h"

#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/data/ServerAddress.h"
#include "core/data/ServerHandle.h"
#include "core/data/ServerTimeLimit.h"
#include "core/data/SqliteHandle.h"
#include "core/data/copy/CopyFailed.h"
#include "core/data/copy/PrefetchingReader.h"
#include "core/data/copy/ServerTableReader.h"
#include "core/data/copy/ServerTableWriter.h"
#include "core/data/copy/SqliteTableReader.h"
#include "core/data/copy/SqliteTableWriter.h"
#include "core/files/LockedTemporaryFile.h"
#include "core/platform/FileSystem.h"
#include "core/progress/Progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace orv {

namespace {

// One side of the copy: the connection, and on a server its libpq handle and time limit.
struct Store
{
    Store(QSqlDatabase db, const QString& role) : db(db), role(role), server(Database::isServer(db))
    {
        if (server)
            limit = std::make_unique<ServerTimeLimit>(db);
    }

    mutable QSqlDatabase db;
    QString role; // "source" or "target", for messages
    bool server;
    std::unique_ptr<ServerTimeLimit> limit;

    // A failure of this side's connection: lost, or silent past the time limit.
    [[noreturn]] void failed(const QString& what, const QSqlError& error = QSqlError()) const
    {
        const QString reason = error.isValid() ? error.databaseText().trimmed() : QString();
        const bool lost = server && (Database::connectionLost(db) || (limit && limit->expired()));
        throw CopyFailed(reason.isEmpty() ? what : what + QStringLiteral(": ") + reason,
                         lost ? CopyFailed::Kind::Connection : CopyFailed::Kind::Other);
    }

    QSqlQuery run(const QString& statement, const QVariantList& values = {}) const
    {
        QSqlQuery query(db);
        // A server prepares only plain statements (no SET, no DDL): those without values run directly.
        bool ok = values.isEmpty() ? query.exec(statement) : query.prepare(statement);
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (ok && !values.isEmpty())
            ok = query.exec();
        if (!ok)
            failed(QStringLiteral("the %1 refused a statement").arg(role), query.lastError());
        if (limit)
            limit->stillAnswering();
        return query;
    }

    qlonglong number(const QString& statement, const QVariantList& values = {}) const
    {
        QSqlQuery query = run(statement, values);
        return query.next() ? query.value(0).toLongLong() : 0;
    }

    std::unique_ptr<TableReader> reader(const TableInfo& table) const
    {
        // A server's rows are taken off the connection on a thread of their own while the target writes.
        if (server)
            return std::make_unique<PrefetchingReader>(
                std::make_unique<ServerTableReader>(serverHandle(db), table, limit.get()), int(table.columns.size()));
        return std::make_unique<SqliteTableReader>(sqliteHandle(db), table);
    }

    std::unique_ptr<TableWriter> writer(const TableInfo& table) const
    {
        if (server)
            return std::make_unique<ServerTableWriter>(serverHandle(db), table, limit.get());
        return std::make_unique<SqliteTableWriter>(sqliteHandle(db), table);
    }
};

bool isAutoKeyed(const TableInfo& table)
{
    const ColumnInfo* key = table.column(table.keyColumn);
    return key && key->kind == ColumnKind::AutoKey;
}

QString serialSequence(const TableInfo& table)
{
    return QStringLiteral("pg_get_serial_sequence('%1', '%2')").arg(table.name.toLower(), table.keyColumn.toLower());
}

// The highest number the table's own numbering has handed out, deleted rows included.
qlonglong highestEverUsed(const Store& store, const TableInfo& table)
{
    const qlonglong highest = store.number(QStringLiteral("SELECT max(%1) FROM %2").arg(table.keyColumn, table.name));
    const qlonglong counted = store.server
        ? store.number(QStringLiteral("SELECT pg_sequence_last_value(CAST(%1 AS regclass))").arg(serialSequence(table)))
        : store.number(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE lower(name) = lower(?)"), {table.name});
    return qMax(highest, counted);
}

void continueNumbering(const Store& store, const TableInfo& table, qlonglong highest)
{
    if (highest <= 0)
        return;
    if (store.server) {
        store.run(QStringLiteral("SELECT setval(CAST(%1 AS regclass), ?, true)").arg(serialSequence(table)), {highest});
        return;
    }
    QSqlQuery update = store.run(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE lower(name) = lower(?)"),
                                 {highest, table.name});
    if (update.numRowsAffected() == 0)
        store.run(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table.name, highest});
}

// Characters of a UTF-8 text, as a text column's size counts them.
int characters(const CopyCell& cell)
{
    int count = 0;
    for (int i = 0; i < cell.size; ++i)
        count += (static_cast<unsigned char>(cell.data[i]) & 0xC0) != 0x80;
    return count;
}

// A server holds text columns to their sizes (a file does not): a text that would not fit is named
// before anything is sent.
void checkSizes(const TableInfo& table, const CopyRow& row)
{
    for (int i = 0; i < table.columns.size(); ++i) {
        const ColumnInfo& column = table.columns[i];
        if (column.kind != ColumnKind::Text || row[i].null || row[i].size <= column.size)
            continue;
        const int length = characters(row[i]);
        if (length > column.size)
            throw CopyFailed(QStringLiteral("%1, column %2: the text has %3 characters; the column takes %4.")
                                 .arg(describeRow(table, row), column.name)
                                 .arg(length)
                                 .arg(column.size),
                             CopyFailed::Kind::Data);
    }
}

// Rows copied so far, out of every row of the source.
struct RowCounter
{
    ProgressScope& scope;
    qint64 done = 0;
};

int copyTable(const Store& source, const Store& target, const TableInfo& table, RowCounter& counter)
{
    const std::unique_ptr<TableReader> reader = source.reader(table);
    const std::unique_ptr<TableWriter> writer = target.writer(table);
    CopyRow row;
    int copied = 0;
    while (reader->next(row)) {
        if (target.server)
            checkSizes(table, row);
        writer->write(row);
        ++copied;
        if (!counter.scope.update(++counter.done))
            throw CopyFailed(QStringLiteral("Cancelled; nothing was copied."), CopyFailed::Kind::Cancelled);
    }
    writer->finish();
    return copied;
}

// Makes the target ready: a database without the register's tables gets them (their indexes come once
// the rows are in: quicker than keeping them up row by row); a register must be empty. True when the
// tables were made here.
bool prepareTarget(const Store& target)
{
    const bool empty = target.server ? Database::registerTableCount(target.db) == 0
                                     : Database::missingTables(target.db).size() == Schema::tables().size();
    if (empty) {
        for (const QString& statement : Schema::tableStatements(target.db))
            target.run(statement);
        return true;
    }
    if (target.server) {
        if (const QStringList refused = Database::tablesWithoutRights(target.db); !refused.isEmpty())
            throw CopyFailed(QStringLiteral("the target's user may not write the register's tables (permission denied "
                                            "on %1); nothing was copied.").arg(refused.join(QStringLiteral(", "))));
    }
    for (const TableInfo* table : {&Schema::receipts(), &Schema::colors(), &Schema::models()}) {
        if (target.number(QStringLiteral("SELECT count(*) FROM %1").arg(table->name)) > 0)
            throw CopyFailed(QStringLiteral("The target already holds rows of %1; a shop is copied only into a new, "
                                            "empty database. Nothing was copied.").arg(table->name));
    }
    target.run(QStringLiteral("DELETE FROM Setting")); // a new database's empty settings row
    return false;
}

void beginSnapshot(const Store& source)
{
    if (!source.db.transaction())
        source.failed(QStringLiteral("the source could not begin reading"), source.db.lastError());
    if (source.server) {
        source.run(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
        // A whole shop takes longer than one ordinary statement may: only a stall ends the copy.
        source.run(QStringLiteral("SET LOCAL statement_timeout = 0"));
    }
}

void beginTarget(const Store& target)
{
    if (!target.db.transaction())
        target.failed(QStringLiteral("the target could not begin writing"), target.db.lastError());
    if (target.server)
        target.run(QStringLiteral("SET LOCAL statement_timeout = 0"));
}

// What went wrong, as the message says it: a lost connection says so and that nothing was copied.
QString describe(const CopyFailed& failure, const Store& source, const Store& target)
{
    if (failure.kind != CopyFailed::Kind::Connection)
        return failure.text.endsWith(QLatin1String("copied.")) ? failure.text
                                                              : failure.text + QStringLiteral(" Nothing was copied.");
    const bool sourceLost = source.server && (!source.db.isOpen() || (source.limit && source.limit->expired()));
    const Store& lost = sourceLost ? source : target;
    const bool silent = lost.limit && lost.limit->expired();
    return QStringLiteral("The connection to the %1 server %2 (%3). Nothing was copied; the target is as it was.")
        .arg(lost.role,
             silent ? QStringLiteral("stopped answering and was cut off after %1 s").arg(ServerTimeLimit::seconds())
                    : QStringLiteral("was lost"),
             failure.text);
}

// A file being filled by a copy: room in memory, and a second thread for sorting, while its indexes are
// built once the rows are in. Settings of this connection only.
void fastWrites(QSqlDatabase db)
{
    QSqlQuery pragmas(db);
    for (const char* pragma : {"PRAGMA cache_size=-65536", "PRAGMA temp_store=MEMORY", "PRAGMA threads=2"})
        pragmas.exec(QLatin1String(pragma));
}

} // namespace

bool StoreCopy::copy(QSqlDatabase source, QSqlDatabase target, QString* error, int* receipts, Progress* progress)
{
    Store from(source, QStringLiteral("source")), to(target, QStringLiteral("target"));
    bool sourceOpen = false, targetOpen = false;
    try {
        beginSnapshot(from);
        sourceOpen = true;
        beginTarget(to);
        targetOpen = true;
        const bool madeTables = prepareTarget(to);
        qint64 total = 0;
        if (progress) {
            for (const TableInfo* table : Schema::tables())
                total += from.number(QStringLiteral("SELECT count(*) FROM %1").arg(table->name));
        }
        ProgressScope scope(progress, total, Progress::Unit::Rows);
        RowCounter counter{scope};
        for (const TableInfo* table : Schema::tables()) {
            const int copied = copyTable(from, to, *table, counter);
            if (receipts && table == &Schema::receipts())
                *receipts = copied;
            if (isAutoKeyed(*table))
                continueNumbering(to, *table, highestEverUsed(from, *table));
        }
        if (madeTables) {
            // Building an index over every row is silent for as long as it takes: only the network's own
            // limits (keepalives) watch it. Between two indexes the progress is shown again (and may cancel).
            to.limit.reset();
            for (const QString& statement : Schema::indexStatements(target)) {
                to.run(statement);
                if (!scope.update(counter.done))
                    throw CopyFailed(QStringLiteral("Cancelled; nothing was copied."), CopyFailed::Kind::Cancelled);
            }
        }
        if (!target.commit())
            to.failed(QStringLiteral("the target could not store the copy"), target.lastError());
        targetOpen = false;
        source.rollback(); // it only read
        return true;
    } catch (const CopyFailed& failure) {
        if (error)
            *error = describe(failure, from, to);
        if (targetOpen && target.isOpen())
            target.rollback();
        if (sourceOpen && source.isOpen())
            source.rollback();
        return false;
    }
}

bool StoreCopy::snapshotToFile(QSqlDatabase source, const QString& path, QString* error, Progress* progress)
{
    // An empty file reserved for the copy (the backup's locked temporary) is filled in place.
    const bool reserved = QFileInfo(path).isFile() && QFileInfo(path).size() == 0;
    if (!reserved && !Database::createNew(path, error))
        return false;
    const QString connection = QStringLiteral("orv-snapshot-") + path;
    bool ok = Database::open(path, connection, error);
    if (ok && reserved) {
        // The reserved file is a temporary: the caller syncs it once complete and only then puts it in
        // place, and drops it when anything fails. It needs no journal and no syncing of its own.
        QSqlQuery pragmas(QSqlDatabase::database(connection, false));
        for (const char* pragma : {"PRAGMA journal_mode=OFF", "PRAGMA synchronous=OFF"})
            pragmas.exec(QLatin1String(pragma));
        fastWrites(QSqlDatabase::database(connection, false));
    }
    ok = ok && copy(source, QSqlDatabase::database(connection, false), error, nullptr, progress);
    Database::close(connection);
    if (!ok && !reserved) {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
    }
    return ok;
}

bool StoreCopy::copyStores(const QString& from, const QString& to, QString* error, int* receipts,
                           Progress* progress)
{
    const QString sourceName = QStringLiteral("orv-copy-from"), targetName = QStringLiteral("orv-copy-to");
    if (!Database::open(from, sourceName, error))
        return false;
    // A new file is written under a hidden name beside its place and renamed there only when whole: a copy
    // that fails or is killed never leaves an empty database under the name (the next copy into the
    // folder removes what a killed one left).
    std::unique_ptr<LockedTemporaryFile> temporary;
    bool ok = true;
    if (ServerAddress::isServerUri(to)) {
        ok = Database::openServerDatabase(to, targetName, error);
    } else if (!QFileInfo::exists(to) && !QFileInfo(to).isSymLink()) {
        const QFileInfo target(to);
        const QString prefix = QLatin1Char('.') + target.fileName() + QStringLiteral(".copy-");
        LockedTemporaryFile::removeStale(target.absolutePath(), prefix, QString());
        temporary = std::make_unique<LockedTemporaryFile>(target.absolutePath(), prefix, QString());
        // Made empty: the copy makes the tables, fills them, then builds the indexes.
        ok = temporary->create(error) && Database::open(temporary->path(), targetName, error);
        if (ok)
            fastWrites(QSqlDatabase::database(targetName, false));
    } else {
        ok = Database::open(to, targetName, error);
        if (ok)
            fastWrites(QSqlDatabase::database(targetName, false));
    }
    QSqlDatabase source = QSqlDatabase::database(sourceName, false);
    QSqlDatabase target = QSqlDatabase::database(targetName, false);
    ok = ok && copy(source, target, error, receipts, progress);
    source = QSqlDatabase();
    target = QSqlDatabase();
    Database::close(sourceName);
    Database::close(targetName);
    if (ok && temporary) {
        QFile written(temporary->path());
        ok = written.open(QIODevice::ReadWrite) && FileSystem::flush(written, error);
        written.close();
        switch (ok ? FileSystem::moveIntoPlace(temporary->path(), to, error) : FileSystem::Move::Failed) {
        case FileSystem::Move::Done:
            temporary->keep();
            break;
        case FileSystem::Move::TargetExists:
            ok = false;
            if (error)
                *error = QStringLiteral("A file appeared at '%1' meanwhile; it was left as it is.").arg(QDir::toNativeSeparators(to));
            break;
        case FileSystem::Move::Failed:
            ok = false;
            break;
        }
    }
    return ok;
}

} // namespace orv
