/*
 * Sets up a read-only DataSet from a plain statement or from a key statement plus row select.
 * Either setter closes any open set first and keeps the statement and bound values for statement()
 * and boundValues().
 */
#include "core/data/QueryDataSet.h"

namespace orv {

QueryDataSet::QueryDataSet(const QString& connectionName, QObject* parent)
    : DataSet(connectionName, parent)
{
}

void QueryDataSet::setStatement(const QString& statement, const QVariantList& values)
{
    close();
    m_statement = statement;
    m_values = values;
    setWholeSource(statement, values, {});
}

void QueryDataSet::setKeyedStatement(const QString& keyStatement, const QVariantList& values,
                                     const QString& rowSelect, const QString& keyColumn,
                                     const QList<ColumnInfo>& fields, int firstPage)
{
    close();
    m_statement = keyStatement;
    m_values = values;
    KeyedSource source;
    source.keyStatement = keyStatement;
    source.keyValues = values;
    source.rowSelect = rowSelect;
    source.keyColumn = keyColumn;
    // The key is rowSelect's first column, which is field 0 of `fields`.
    source.keyField = 0;
    source.firstPage = firstPage;
    setKeyedSource(source, fields);
}

} // namespace orv
