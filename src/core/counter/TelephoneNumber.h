#pragma once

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

    // An SQL expression giving `column` in that same form, for SQLite or for a PostgreSQL server. It names
    // the characters by their code points (char() / chr()), so the statement's text stays plain ASCII.
    static QString matchFormExpression(const QString& column, bool postgres);
};

} // namespace orv
