#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orv {

// How receipts are matched by their telephone number: digits typed on a Persian, an Arabic or a Latin
// keyboard are the same digits, and blanks, dashes and invisible direction marks between them do not
// count, so "0912-345 6789" and "۰۹۱۲۳۴۵۶۷۸۹" are one number. Nothing else is folded: "+98" and "0" differ.
class TelephoneNumber
{
public:
    // The number in the form receipts are matched in.
    static QString matchForm(const QString& text);

    // An SQL expression giving `column` in that same form on the connection: on a PostgreSQL server a
    // translate() that names the characters by their code points, so that the statement's text stays plain
    // ASCII; in SQLite, which has no translate() (and whose parser takes no forty nested replace() calls),
    // a function of the program's own that runs matchForm(), which prepare() gives the connection.
    static QString matchFormExpression(const QString& column, const QSqlDatabase& db);
    // Gives an SQLite connection the function matchFormExpression() names; nothing for a server.
    static void prepare(const QSqlDatabase& db);
};

} // namespace orv
