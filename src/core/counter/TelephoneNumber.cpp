#include "core/counter/TelephoneNumber.h"

#include "core/data/Database.h"
#include "core/data/PersianText.h"
#include "core/data/SqliteHandle.h"

#include <QList>
#include <QStringList>

namespace orv {

namespace {

// Characters that are no part of a telephone number's digits: blanks (space, tab, no-break and thin spaces,
// the zero-width non-joiner), dashes (hyphen-minus and the typographic dashes, the minus sign) and the
// direction marks, embeddings and isolates that copying a number out of Persian text brings along.
const QList<char16_t>& droppedCharacters()
{
    static const QList<char16_t> characters{
        0x0020, 0x0009, 0x00A0, 0x2009, 0x202F, 0x200C,                 // blanks
        0x002D, 0x2010, 0x2011, 0x2012, 0x2013, 0x2014, 0x2212,         // dashes
        0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D, 0x202E,         // direction marks, embeddings
        0x2066, 0x2067, 0x2068, 0x2069,                                 // isolates
    };
    return characters;
}

// The Persian (U+06F0..U+06F9) and Arabic-Indic (U+0660..U+0669) digits, each with its ASCII digit.
QList<std::pair<char16_t, char>> foreignDigits()
{
    QList<std::pair<char16_t, char>> digits;
    for (char16_t first : {char16_t(0x06F0), char16_t(0x0660)}) {
        for (int d = 0; d < 10; ++d)
            digits.append({char16_t(first + d), char('0' + d)});
    }
    return digits;
}

const char* const sqliteFunction = "orv_telephone";

void matchFormInSqlite(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const QByteArray form = TelephoneNumber::matchForm(QString::fromUtf8(text, sqlite3_value_bytes(arguments[0]))).toUtf8();
    sqlite3_result_text(context, form.constData(), int(form.size()), SQLITE_TRANSIENT);
}

} // namespace

void TelephoneNumber::prepare(const QSqlDatabase& db)
{
    if (sqlite3* handle = sqliteHandle(db)) {
        sqlite3_create_function_v2(handle, sqliteFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   matchFormInSqlite, nullptr, nullptr, nullptr);
    }
}

QString TelephoneNumber::matchForm(const QString& text)
{
    QString result;
    for (const QChar c : PersianText::toAsciiDigits(text)) {
        if (!droppedCharacters().contains(c.unicode()))
            result += c;
    }
    return result;
}

QString TelephoneNumber::matchFormExpression(const QString& column, const QSqlDatabase& db)
{
    if (Database::isServer(db)) {
        // translate() maps each character of its second text to the one at the same place in its third, and
        // removes those past the third text's end: the digits first, then the characters dropped.
        QStringList from;
        QString to;
        for (const auto& [foreign, ascii] : foreignDigits()) {
            from << QStringLiteral("chr(%1)").arg(int(foreign));
            to += QLatin1Char(ascii);
        }
        for (const char16_t dropped : droppedCharacters())
            from << QStringLiteral("chr(%1)").arg(int(dropped));
        return QStringLiteral("translate(%1, %2, '%3')").arg(column, from.join(QStringLiteral(" || ")), to);
    }
    return QStringLiteral("%1(%2)").arg(QLatin1String(sqliteFunction), column);
}

} // namespace orv
