#include "core/counter/StoredRows.h"

#include "core/data/Database.h"
#include "core/data/QueryDataSet.h"

namespace orv {

QList<QVariantList> StoredRows::read(const QString& connectionName, const QString& statement,
                                     const QVariantList& values)
{
    QueryDataSet query(connectionName);
    query.setStatement(statement, values);
    query.open();
    QList<QVariantList> rows;
    for (query.first(); !query.eof(); query.next()) {
        QVariantList row;
        for (int field = 0; field < query.fieldCount(); ++field)
            row << query.value(field);
        rows << row;
    }
    return rows;
}

QList<QVariantMap> StoredRows::readNamed(const QString& connectionName, const QString& statement,
                                         const QVariantList& values)
{
    QueryDataSet query(connectionName);
    query.setStatement(statement, values);
    query.open();
    QList<QVariantMap> rows;
    for (query.first(); !query.eof(); query.next()) {
        QVariantMap row;
        for (int field = 0; field < query.fieldCount(); ++field)
            row.insert(query.fields()[field].name, query.value(field));
        rows << row;
    }
    return rows;
}

bool StoredRows::onServer(const QString& connectionName)
{
    return Database::isServer(QSqlDatabase::database(connectionName, false));
}

} // namespace orv
