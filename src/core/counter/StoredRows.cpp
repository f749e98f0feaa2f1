/*
 * Runs one statement through QueryDataSet and copies each row out as a plain list, either by
 * position or keyed by column name. forEachRow() holds the shared open-and-walk loop and hands
 * each row to the caller's function. The query object lives only for one call, so no state is kept
 * between reads.
 */
#include "core/counter/StoredRows.h"

#include "core/data/Database.h"
#include "core/data/QueryDataSet.h"

#include <functional>

namespace orv {

namespace {

void forEachRow(const QString& connectionName, const QString& statement, const QVariantList& values,
                const std::function<void(const QueryDataSet&)>& take)
{
    QueryDataSet query(connectionName);
    query.setStatement(statement, values);
    query.open();
    for (query.first(); !query.eof(); query.next())
        take(query);
}

} // namespace

QList<QVariantList> StoredRows::read(const QString& connectionName, const QString& statement,
                                     const QVariantList& values)
{
    QList<QVariantList> rows;
    forEachRow(connectionName, statement, values, [&rows](const QueryDataSet& query) {
        QVariantList row;
        for (int field = 0; field < query.fieldCount(); ++field)
            row << query.value(field);
        rows << row;
    });
    return rows;
}

QList<QVariantMap> StoredRows::readNamed(const QString& connectionName, const QString& statement,
                                         const QVariantList& values)
{
    QList<QVariantMap> rows;
    forEachRow(connectionName, statement, values, [&rows](const QueryDataSet& query) {
        QVariantMap row;
        for (int field = 0; field < query.fieldCount(); ++field)
            row.insert(query.fields()[field].name, query.value(field));
        rows << row;
    });
    return rows;
}

bool StoredRows::onServer(const QString& connectionName)
{
    return Database::isServer(QSqlDatabase::database(connectionName, false));
}

} // namespace orv
