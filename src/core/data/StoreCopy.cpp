#include "core/data/StoreCopy.h"

#include "core/data/Database.h"
#include "core/data/Money.h"
#include "core/data/Schema.h"
#include "core/data/ServerAddress.h"
#include "core/files/LockedTemporaryFile.h"
#include "core/platform/FileSystem.h"
#include "core/progress/Progress.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace orv {

namespace {

// Rows written by one INSERT: far fewer round trips to a server than one statement per row.
constexpr int rowsPerInsert = 200;

class CopyFailed
{
public:
    explicit CopyFailed(QString text) : text(std::move(text)) {}
    QString text;
};

QSqlQuery run(QSqlDatabase& db, const QString& statement, const QVariantList& values = {})
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A server prepares only plain statements (no SET, no DDL): those without values run directly.
    bool ok = values.isEmpty() ? query.exec(statement) : query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (ok && !values.isEmpty())
        ok = query.exec();
    if (!ok)
        throw CopyFailed(statement + QStringLiteral(": ") + query.lastError().text());
    return query;
}

qlonglong number(QSqlDatabase& db, const QString& statement, const QVariantList& values = {})
{
    QSqlQuery query = run(db, statement, values);
    return query.next() ? query.value(0).toLongLong() : 0;
}

// An amount as the program itself stores a typed one: whole numbers as integers, others as their exact
// decimal text (the server reads amounts as exact text here, never through a double).
QVariant amount(const QVariant& value)
{
    const QString text = Money::toText(value);
    if (text.isEmpty())
        return QVariant();
    if (!text.contains(QLatin1Char('.')))
        return text.toLongLong();
    return text;
}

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
qlonglong highestEverUsed(QSqlDatabase& db, const TableInfo& table)
{
    const qlonglong highest = number(db, QStringLiteral("SELECT max(%1) FROM %2").arg(table.keyColumn, table.name));
    const qlonglong counted = Database::isServer(db)
        ? number(db, QStringLiteral("SELECT pg_sequence_last_value(CAST(%1 AS regclass))").arg(serialSequence(table)))
        : number(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE lower(name) = lower(?)"), {table.name});
    return qMax(highest, counted);
}

void continueNumbering(QSqlDatabase& db, const TableInfo& table, qlonglong highest)
{
    if (highest <= 0)
        return;
    if (Database::isServer(db)) {
        run(db, QStringLiteral("SELECT setval(CAST(%1 AS regclass), ?, true)").arg(serialSequence(table)), {highest});
        return;
    }
    QSqlQuery update = run(db, QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE lower(name) = lower(?)"),
                           {highest, table.name});
    if (update.numRowsAffected() == 0)
        run(db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table.name, highest});
}

void insertRows(QSqlDatabase& db, const TableInfo& table, const QList<QVariantList>& rows)
{
    if (rows.isEmpty())
        return;
    QStringList names, marks;
    for (const ColumnInfo& column : table.columns) {
        names << column.name;
        marks << QStringLiteral("?");
    }
    const QString row = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    QStringList allRows;
    QVariantList values;
    for (const QVariantList& cells : rows) {
        allRows << row;
        values += cells;
    }
    run(db, QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                .arg(table.name, names.join(QLatin1Char(',')), allRows.join(QLatin1Char(','))),
        values);
}

// Rows copied so far, out of every row of the source.
struct RowCounter
{
    ProgressScope& scope;
    qint64 done = 0;
};

int copyTable(QSqlDatabase& source, QSqlDatabase& target, const TableInfo& table, RowCounter& counter)
{
    QStringList names;
    for (const ColumnInfo& column : table.columns)
        names << column.name;
    QSqlQuery rows(source);
    rows.setForwardOnly(true);
    rows.setNumericalPrecisionPolicy(QSql::HighPrecision); // amounts as exact text
    const QString select = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                               .arg(names.join(QLatin1Char(',')), table.name, table.keyColumn);
    if (!rows.exec(select))
        throw CopyFailed(select + QStringLiteral(": ") + rows.lastError().text());
    QList<QVariantList> batch;
    int copied = 0;
    while (rows.next()) {
        QVariantList cells;
        for (int i = 0; i < table.columns.size(); ++i) {
            const QVariant value = rows.value(i);
            switch (table.columns[i].kind) {
            case ColumnKind::Money:
                cells << amount(value);
                break;
            case ColumnKind::AutoKey:
            case ColumnKind::Integer:
                cells << (value.isNull() ? QVariant() : QVariant(value.toLongLong()));
                break;
            case ColumnKind::Text:
                cells << (value.isNull() ? QVariant() : QVariant(value.toString()));
                break;
            }
        }
        batch << cells;
        ++copied;
        if (!counter.scope.update(++counter.done))
            throw CopyFailed(QStringLiteral("Cancelled; nothing was copied."));
        if (batch.size() == rowsPerInsert) {
            insertRows(target, table, batch);
            batch.clear();
        }
    }
    if (rows.lastError().isValid())
        throw CopyFailed(select + QStringLiteral(": ") + rows.lastError().text());
    insertRows(target, table, batch);
    return copied;
}

void prepareTarget(QSqlDatabase& target)
{
    if (Database::isServer(target) && Database::registerTableCount(target) == 0) {
        for (const QString& statement : Schema::creationStatements(target))
            run(target, statement);
    }
    for (const TableInfo* table : {&Schema::receipts(), &Schema::colors(), &Schema::models()}) {
        if (number(target, QStringLiteral("SELECT count(*) FROM %1").arg(table->name)) > 0)
            throw CopyFailed(QStringLiteral("The target already holds rows of %1; a shop is copied only into a new, "
                                            "empty database. Nothing was copied.").arg(table->name));
    }
    run(target, QStringLiteral("DELETE FROM Setting")); // a new database's empty settings row
}

void beginSnapshot(QSqlDatabase& source)
{
    if (!source.transaction())
        throw CopyFailed(source.lastError().text());
    if (Database::isServer(source))
        run(source, QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
}

} // namespace

bool StoreCopy::copy(QSqlDatabase source, QSqlDatabase target, QString* error, int* receipts, Progress* progress)
{
    bool sourceOpen = false, targetOpen = false;
    try {
        beginSnapshot(source);
        sourceOpen = true;
        if (!target.transaction())
            throw CopyFailed(target.lastError().text());
        targetOpen = true;
        prepareTarget(target);
        qint64 total = 0;
        if (progress) {
            for (const TableInfo* table : Schema::tables())
                total += number(source, QStringLiteral("SELECT count(*) FROM %1").arg(table->name));
        }
        ProgressScope scope(progress, total, Progress::Unit::Rows);
        RowCounter counter{scope};
        for (const TableInfo* table : Schema::tables()) {
            const int copied = copyTable(source, target, *table, counter);
            if (receipts && table == &Schema::receipts())
                *receipts = copied;
            if (isAutoKeyed(*table))
                continueNumbering(target, *table, highestEverUsed(source, *table));
        }
        if (!target.commit())
            throw CopyFailed(target.lastError().text());
        targetOpen = false;
        source.rollback(); // it only read
        return true;
    } catch (const CopyFailed& failure) {
        if (targetOpen)
            target.rollback();
        if (sourceOpen)
            source.rollback();
        if (error)
            *error = failure.text;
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
    if (ok && reserved)
        ok = Schema::create(QSqlDatabase::database(connection, false), error);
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
        ok = temporary->create(error) && Database::open(temporary->path(), targetName, error)
          && Schema::create(QSqlDatabase::database(targetName, false), error);
    } else {
        ok = Database::open(to, targetName, error);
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
                *error = QStringLiteral("A file appeared at '%1' meanwhile; it was left as it is.").arg(to);
            break;
        case FileSystem::Move::Failed:
            ok = false;
            break;
        }
    }
    return ok;
}

} // namespace orv
