/*
 * Saves edits of a table data set back to its table. storeRow builds an INSERT, or an UPDATE whose
 * WHERE clause from originalMatch needs the row to still hold every value read, and deleteRow does
 * the same for DELETE. When such a statement touches no row, rowHolds and rowExists tell a save
 * already made apart from a row changed or deleted meanwhile. On a server, a new row with an
 * automatic key takes its number first through takeNextKey, and keeps it and the values sent in
 * m_takenKey and m_valuesSent until newRowEnded clears them, so a retried save can find the row an
 * earlier try stored.
 */
#include "core/data/TableDataSet.h"

#include "core/data/DataError.h"
#include "core/data/Database.h"
#include "core/data/ServerTimeLimit.h"

#include <QSqlError>
#include <QSqlQuery>

namespace orv {

TableDataSet::TableDataSet(const QString& connectionName, const TableInfo& table, QObject* parent)
    : DataSet(connectionName, parent), m_table(table)
{
    QStringList names;
    for (const ColumnInfo& column : table.columns)
        names << column.name;
    // Position of the key among the columns; row value lists follow the order of table.columns, as
    // the row select below lists them.
    m_keyField = table.columnIndex(table.keyColumn);
    KeyedSource source;
    source.keyStatement = QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(table.keyColumn, table.name);
    source.rowSelect = QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), table.name);
    source.keyColumn = table.keyColumn;
    source.keyField = m_keyField;
    setKeyedSource(source, table.columns);
}

QString TableDataSet::sameAs(const QString& column) const
{
    // SQLite's IS treats two nulls as equal, so a column read as null still matches.
    if (!Database::isServer(database()))
        return column + QStringLiteral(" IS ?");
    // The server keeps amounts exactly; the value read comes back as a double, so compare it at the
    // column's four decimals.
    const ColumnInfo* info = m_table.column(column);
    if (info && info->kind == ColumnKind::Money)
        return column + QStringLiteral(" IS NOT DISTINCT FROM round(CAST(? AS NUMERIC), 4)");
    // IS NOT DISTINCT FROM is the server's null-safe equality.
    return column + QStringLiteral(" IS NOT DISTINCT FROM ?");
}

QString TableDataSet::originalMatch(const QVariantList& original, QVariantList* binds) const
{
    // The key comes first, then one comparison per other column, and binds are appended in the
    // same order as the question marks. Example on SQLite with columns ID (key), NAME, PRICE: "ID
    // = ? AND NAME IS ? AND PRICE IS ?", bound to original[0], original[1], original[2].
    QStringList conditions{m_table.keyColumn + QStringLiteral(" = ?")};
    binds->append(original.value(m_keyField));
    for (int i = 0; i < m_table.columns.size(); ++i) {
        if (i == m_keyField)
            continue;
        conditions << sameAs(m_table.columns[i].name);
        binds->append(original.value(i));
    }
    return conditions.join(QStringLiteral(" AND "));
}

QVariant TableDataSet::storeRow(bool inserting, const QVariantList& values, const QVariantList& original)
{
    QSqlQuery query(connectedDatabase());
    ServerTimeLimit limit(database());
    QVariantList binds;
    QString statement;
    const bool autoKey = m_table.columns[m_keyField].kind == ColumnKind::AutoKey;
    // A new row with an automatic key on a server goes the retry-safe way; everything else is
    // built here.
    if (inserting && autoKey && Database::isServer(database()))
        return storeNewRowOnServer(values);
    if (inserting) {
        QStringList names, marks;
        for (int i = 0; i < m_table.columns.size(); ++i) {
            // Automatic keys are left out: on insert the database assigns them, and on update the
            // key only appears in the WHERE clause.
            if (m_table.columns[i].kind == ColumnKind::AutoKey)
                continue;
            names << m_table.columns[i].name;
            marks << QStringLiteral("?");
            binds << values.value(i);
        }
        // A plain INSERT: exec() runs it to its end, where SQLite commits, so a commit that fails (a full
        // disk, a failing fsync) fails exec(). Reading a RETURNING row would leave the commit to the
        // statement's reset, whose failure nobody sees.
        statement = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(m_table.name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    } else {
        QStringList assignments;
        for (int i = 0; i < m_table.columns.size(); ++i) {
            if (m_table.columns[i].kind == ColumnKind::AutoKey)
                continue;
            assignments << m_table.columns[i].name + QStringLiteral(" = ?");
            binds << values.value(i);
        }
        statement = QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(m_table.name, assignments.join(QStringLiteral(", ")));
        // The SET values were bound first and the match's values follow, in the order of the
        // statement's question marks.
        statement += originalMatch(original, &binds);
    }
    if (!query.prepare(statement))
        throwSqlError(statement, query.lastError());
    for (const QVariant& bind : std::as_const(binds))
        query.addBindValue(bind);
    if (!query.exec())
        throwSqlError(statement, query.lastError());
    if (inserting) {
        if (autoKey) {
            // The generated key comes from the database; no key means the insert cannot be told
            // apart from a failure.
            const QVariant key = query.lastInsertId();
            if (!key.isValid())
                throwSqlError(statement, query.lastError());
            return key;
        }
        return values.value(m_keyField);
    }
    // Zero rows affected means no row still held the values read.
    if (query.numRowsAffected() != 1) {
        // A row that already holds exactly these values needs nothing: on a server, the answer to this
        // very save may have been lost on a dropped connection, and it is tried again.
        QVariantList wanted = values;
        // Checks the new values under the original key, the row this save was aimed at.
        wanted[m_keyField] = original.value(m_keyField);
        if (rowHolds(wanted))
            return original.value(m_keyField);
        // The key still being there means another save changed the row; otherwise it was deleted.
        throw rowExists(original.value(m_keyField)) ? DataError(DataError::rowChanged(), DataError::updateRefused())
                                                    : DataError(DataError::rowDeleted(), DataError::updateRefused());
    }
    // A null key among the new values (an automatic key) falls back to the original one.
    return values.value(m_keyField).isNull() ? original.value(m_keyField) : values.value(m_keyField);
}

QVariant TableDataSet::takeNextKey()
{
    QSqlQuery query(connectedDatabase());
    ServerTimeLimit limit(database());
    // Takes the next value of the sequence behind the key column; the names are lowered because
    // PostgreSQL folds unquoted names to lower case.
    const QString statement = QStringLiteral("SELECT nextval(CAST(pg_get_serial_sequence('%1', '%2') AS regclass))")
                                  .arg(m_table.name.toLower(), m_table.keyColumn.toLower());
    if (!query.exec(statement) || !query.next())
        throwSqlError(statement, query.lastError());
    return query.value(0).toLongLong();
}

QVariant TableDataSet::storeNewRowOnServer(const QVariantList& values)
{
    QSqlDatabase db = connectedDatabase();
    ServerTimeLimit limit(db);
    // A taken key means an earlier try of this same new row already sent an INSERT.
    if (m_takenKey.isValid()) {
        // Tried before: if that row is there, the server stored it and only its answer was lost. Bring it
        // up to what is saved now, as an edit of the row the first try stored.
        QSqlQuery check(db);
        const QString statement = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_table.name, m_table.keyColumn);
        check.prepare(statement);
        check.addBindValue(m_takenKey);
        if (!check.exec())
            throwSqlError(statement, check.lastError());
        if (check.next()) {
            // The match uses what the first try sent. Example: key 42 first sent with NAME "Red",
            // now "Red2", gives UPDATE … SET NAME = 'Red2' WHERE ID = 42 AND NAME IS NOT DISTINCT
            // FROM 'Red'.
            QVariantList stored = m_valuesSent;
            stored[m_keyField] = m_takenKey;
            return storeRow(false, values, stored);
        }
    } else {
        // First try: the number is taken once and reused by every later try of this row.
        m_takenKey = takeNextKey();
    }
    // The key is sent explicitly, so the row lands under the number kept in m_takenKey.
    QStringList names{m_table.keyColumn}, marks{QStringLiteral("?")};
    QVariantList binds{m_takenKey};
    for (int i = 0; i < m_table.columns.size(); ++i) {
        if (i == m_keyField)
            continue;
        names << m_table.columns[i].name;
        marks << QStringLiteral("?");
        binds << values.value(i);
    }
    const QString statement = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(m_table.name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    QSqlQuery query(db);
    if (!query.prepare(statement))
        throwSqlError(statement, query.lastError());
    for (const QVariant& bind : std::as_const(binds))
        query.addBindValue(bind);
    // Recorded before exec, so that after an exec that fails but stored the row anyway, the next
    // try matches against what was really sent.
    m_valuesSent = values;
    if (!query.exec())
        throwSqlError(statement, query.lastError());
    return m_takenKey;
}

void TableDataSet::newRowEnded()
{
    // The next new row takes a fresh number instead of updating this one.
    m_takenKey.clear();
    m_valuesSent.clear();
}

void TableDataSet::deleteRow(const QVariantList& original)
{
    QSqlQuery query(connectedDatabase());
    ServerTimeLimit limit(database());
    QVariantList binds;
    const QString statement = QStringLiteral("DELETE FROM %1 WHERE ").arg(m_table.name) + originalMatch(original, &binds);
    if (!query.prepare(statement))
        throwSqlError(statement, query.lastError());
    for (const QVariant& bind : std::as_const(binds))
        query.addBindValue(bind);
    if (!query.exec())
        throwSqlError(statement, query.lastError());
    // As with updates: the row is gone or no longer holds the values read, and rowExists tells
    // which.
    if (query.numRowsAffected() != 1)
        throw DataError(rowExists(original.value(m_keyField)) ? DataError::deleteOfChangedRow()
                                                               : DataError::deleteOfDeletedRow(),
                        DataError::deleteRefused());
}

// A failing prepare or exec gives false, so the refused save is still reported.
bool TableDataSet::rowHolds(const QVariantList& values) const
{
    QVariantList binds;
    const QString statement = QStringLiteral("SELECT 1 FROM %1 WHERE ").arg(m_table.name) + originalMatch(values, &binds);
    ServerTimeLimit limit(database());
    QSqlQuery query(database());
    if (!query.prepare(statement))
        return false;
    for (const QVariant& bind : std::as_const(binds))
        query.addBindValue(bind);
    return query.exec() && query.next();
}

// Any failure gives true, so a refusal is then reported as a changed row.
bool TableDataSet::rowExists(const QVariant& key) const
{
    // A row is identified by its key alone: the key still there means the row was changed, not deleted.
    ServerTimeLimit limit(database());
    QSqlQuery query(database());
    const QString statement = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_table.name, m_table.keyColumn);
    if (!query.prepare(statement))
        return true;
    query.addBindValue(key);
    return !query.exec() || query.next();
}

} // namespace orv
