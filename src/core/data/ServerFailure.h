#pragma once

#include "core/data/DataError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace orv {

// What a failed action on a database server means for the clerk: one Persian sentence that names the
// cause (the connection lost, no answer in time, no rights, a text too long) and the technical detail,
// the server's own words without the text of any statement, for whoever helps.
class ServerFailure
{
public:
    enum class Cause { ConnectionLost, NoAnswer, NoRights, TooLong, Other };

    // After a statement on the server connection `db` failed with `error`. A connection that was lost or
    // ran out of time is closed, so that the next action opens it again.
    static Cause causeOf(QSqlDatabase db, const QSqlError& error);
    static DataError errorOf(QSqlDatabase db, const QSqlError& error);

    static QString sentence(Cause cause, const QString& role = QString());
    // The user the server connection logged in as (also when the address left it to libpq's defaults).
    static QString userOf(const QSqlDatabase& db);
    // The driver's and server's text without the statement (the lines that quote it).
    static QString detailOf(const QSqlError& error);
    static QString withoutStatement(const QString& serverText);
};

} // namespace orv
