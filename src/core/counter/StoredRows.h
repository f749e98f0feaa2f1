#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace orv {

// Reads the rows of one statement with bound values on a connection of the program, through the data layer
// (a lost server connection is opened again, a failure is thrown as DataError in the clerk's words), for
// the counter's short lists. Amounts come in Money's forms.
class StoredRows
{
public:
    static QList<QVariantList> read(const QString& connectionName, const QString& statement,
                                    const QVariantList& values = {});
    // The same, each row's values by column name.
    static QList<QVariantMap> readNamed(const QString& connectionName, const QString& statement,
                                        const QVariantList& values = {});
    // Whether the connection is to a PostgreSQL server rather than a database file.
    static bool onServer(const QString& connectionName);
};

} // namespace orv
