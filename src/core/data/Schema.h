#pragma once

#include "core/data/TableInfo.h"

#include <QSqlDatabase>
#include <QStringList>

namespace orv {

// The four tables of the register database, and how a new database is made.
class Schema
{
public:
    static const TableInfo& receipts(); // PAZIRESH
    static const TableInfo& colors();   // Colors
    static const TableInfo& models();   // Models
    static const TableInfo& settings(); // Setting
    static const QList<const TableInfo*>& tables();

    // Case-insensitive look-up by table name; nullptr when unknown.
    static const TableInfo* table(const QString& name);

    // The statements that create every table, index and the settings row, for the connection's driver
    // (SQLite or PostgreSQL). One statement per entry.
    static QStringList creationStatements(const QSqlDatabase& db);
    // The same in two parts, for filling a new database quickly: the tables, then (once the rows are in)
    // the indexes. Neither part adds the settings row.
    static QStringList tableStatements(const QSqlDatabase& db);
    static QStringList indexStatements(const QSqlDatabase& db);

    // PostgreSQL: a text column in the form the register's searches compare: Arabic yeh, alef maksura and
    // kaf as the Persian letters, Persian and Arabic digits as ASCII, ASCII capitals as small letters.
    // The server's substring indexes are made over exactly this expression.
    static QString searchFormExpression(const QString& column);

    // Creates the schema in an empty database, in one transaction.
    static bool create(QSqlDatabase db, QString* error);
};

} // namespace orv
