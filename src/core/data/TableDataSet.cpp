#include "core/data/TableDataSet.h"

#include "core/data/DataError.h"
#include "core/data/Database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace orv {

TableDataSet::TableDataSet(const QString& connectionName, const TableInfo& table, QObject* parent)
    : DataSet(connectionName, parent), m_table(table)
{
    QStringList names;
    for (const ColumnInfo& column : table.columns)
        names << column.name;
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
    if (!Database::isServer(database()))
        return column + QStringLiteral(" IS ?");
    // The server keeps amounts exactly; the value read comes back as a double, so compare it at the
    // column's four decimals.
    const ColumnInfo* info = m_table.column(column);
    if (info && info->kind == ColumnKind::Money)
        return column + QStringLiteral(" IS NOT DISTINCT FROM round(CAST(? AS NUMERIC), 4)");
    return column + QStringLiteral(" IS NOT DISTINCT FROM ?");
}

QString TableDataSet::originalMatch(const QVariantList& original, QVariantList* binds) const
{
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
    QVariantList binds;
    QString statement;
    const bool autoKey = m_table.columns[m_keyField].kind == ColumnKind::AutoKey;
    if (inserting) {
        QStringList names, marks;
        for (int i = 0; i < m_table.columns.size(); ++i) {
            if (m_table.columns[i].kind == ColumnKind::AutoKey)
                continue;
            names << m_table.columns[i].name;
            marks << QStringLiteral("?");
            binds << values.value(i);
        }
        statement = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(m_table.name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        if (autoKey)
            statement += QStringLiteral(" RETURNING ") + m_table.keyColumn;
    } else {
        QStringList assignments;
        for (int i = 0; i < m_table.columns.size(); ++i) {
            if (m_table.columns[i].kind == ColumnKind::AutoKey)
                continue;
            assignments << m_table.columns[i].name + QStringLiteral(" = ?");
            binds << values.value(i);
        }
        statement = QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(m_table.name, assignments.join(QStringLiteral(", ")));
        statement += originalMatch(original, &binds);
    }
    if (!query.prepare(statement))
        throwSqlError(statement, query.lastError().text());
    for (const QVariant& bind : std::as_const(binds))
        query.addBindValue(bind);
    if (!query.exec())
        throwSqlError(statement, query.lastError().text());
    if (inserting) {
        if (autoKey) {
            if (!query.next())
                throwSqlError(statement, query.lastError().text());
            return query.value(0);
        }
        return values.value(m_keyField);
    }
    if (query.numRowsAffected() != 1)
        throw DataError(DataError::rowChanged());
    return values.value(m_keyField).isNull() ? original.value(m_keyField) : values.value(m_keyField);
}

void TableDataSet::deleteRow(const QVariantList& original)
{
    QSqlQuery query(connectedDatabase());
    QVariantList binds;
    const QString statement = QStringLiteral("DELETE FROM %1 WHERE ").arg(m_table.name) + originalMatch(original, &binds);
    if (!query.prepare(statement))
        throwSqlError(statement, query.lastError().text());
    for (const QVariant& bind : std::as_const(binds))
        query.addBindValue(bind);
    if (!query.exec())
        throwSqlError(statement, query.lastError().text());
    if (query.numRowsAffected() != 1)
        throw DataError(QStringLiteral("Row cannot be located for deletion. Some values may have been changed since it was last read."));
}

} // namespace orv
