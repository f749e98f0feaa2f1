/*
 * Builds the SQL text and bound values for the register. Every statement starts with keySelect(),
 * which selects receipt numbers, then adds a WHERE for a quick search and the ORDER BY from
 * orderBy(). rowStatement() and countStatement() recognise that prefix and swap it for the
 * captioned column list or a count, keeping the condition, so one key statement serves listing,
 * reading and counting. Searches take one form for SQLite (GLOB with character classes on the raw
 * column) and another for PostgreSQL (LIKE on the column's search form).
 */
#include "core/register/RegisterStatement.h"

#include "core/data/DataError.h"
#include "core/data/PersianText.h"
#include "core/data/Schema.h"

namespace orv {

namespace {

// Equal values list by receipt number, in the same direction, so that both stores give one order.
// `scan` (SQLite): the statement filters on a text search, which reads every row anyway; reading them in
// table order and sorting the few matches beats walking the sort column's index with a jump per row.
// The server sorts texts by code point like SQLite (COLLATE "C") and puts a missing value where SQLite
// does: first in ascending order, last in descending order.
QString orderBy(const QString& sortField, const QString& sortOrder, bool postgres, bool scan = false)
{
    // Field and order are pasted into the SQL text, so anything outside the two fixed lists throws
    // instead of reaching the statement.
    if (!RegisterStatement::isSortField(sortField) || !RegisterStatement::isSortOrder(sortOrder))
        throw DataError(QStringLiteral("Unknown register order: %1%2").arg(sortField, sortOrder));
    const bool byNumber = sortField == QLatin1String("PAZIRESH.residnum");
    // Example: "PAZIRESH.datein" with " DESC" gives the tie break ", PAZIRESH.ResidNum DESC";
    // sorting by the number itself gets none.
    const QString tieBreak = byNumber ? QString() : QStringLiteral(", PAZIRESH.ResidNum") + sortOrder;
    if (!postgres) {
        // A leading "+" makes the sort key an expression, which keeps SQLite from using the
        // column's index to produce the order.
        return QStringLiteral(" ORDER BY ") + (scan ? QStringLiteral("+") : QString()) + sortField
             + QStringLiteral("  ") + sortOrder + tieBreak;
    }
    if (byNumber)
        return QStringLiteral(" ORDER BY ") + sortField + sortOrder;
    const bool text = sortField != QLatin1String("PAZIRESH.totalprice");
    const bool ascending = sortOrder == QLatin1String(" ASC");
    // Example: datein with " DESC" gives " ORDER BY PAZIRESH.datein COLLATE "C" DESC NULLS LAST,
    // PAZIRESH.ResidNum DESC"; totalprice gets no collation.
    return QStringLiteral(" ORDER BY ") + sortField + (text ? QStringLiteral(" COLLATE \"C\"") : QString()) + sortOrder
         + (ascending ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST")) + tieBreak;
}

const QString& keySelect()
{
    static const QString select = QStringLiteral("SELECT PAZIRESH.ResidNum FROM PAZIRESH");
    return select;
}

// Receipt-number mode falls back to the number column, though search() never calls this for that
// mode.
QString columnOf(SearchMode mode)
{
    switch (mode) {
    case SearchMode::CustomerName: return QStringLiteral("PAZIRESH.moshtariname");
    case SearchMode::DeviceModel: return QStringLiteral("PAZIRESH.partModel");
    case SearchMode::SerialNumber: return QStringLiteral("PAZIRESH.PartSN");
    case SearchMode::ReceiptNumber: break;
    }
    return QStringLiteral("PAZIRESH.ResidNum");
}

} // namespace

const QStringList& RegisterStatement::captions()
{
    static const QStringList names{
        QStringLiteral("شماره رسید"), QStringLiteral("نام مشتری"), QStringLiteral("آدرس"),
        QStringLiteral("تلفن و همراه"), QStringLiteral("نام شرکت تولیدکننده"), QStringLiteral("مدل دستگاه"),
        QStringLiteral("رنگ"), QStringLiteral("شماره سریال"), QStringLiteral("تاریخ ورود"),
        QStringLiteral("تاریخ تحویل"), QStringLiteral("گارانتی"), QStringLiteral("مشکلات"),
        QStringLiteral("حداقل هزینه"), QStringLiteral("بیعانه"), QStringLiteral("ملحقات"),
        QStringLiteral("تعمیرکار"), QStringLiteral("قطعات استفاده شده"), QStringLiteral("هزینه قطعات"),
        QStringLiteral("هزینه نهایی"), QStringLiteral("وضعیت فعلی"), QStringLiteral("توضیحات"),
        QStringLiteral("محل نگهداری"),
    };
    return names;
}

const QList<ColumnInfo>& RegisterStatement::fields()
{
    // Built once: each schema column, index by index, with its name replaced by the caption at the
    // same index, so the schema must have no more columns than captions() holds.
    static const QList<ColumnInfo> columns = [] {
        QList<ColumnInfo> result;
        const TableInfo& table = Schema::receipts();
        for (int i = 0; i < table.columns.size(); ++i) {
            ColumnInfo column = table.columns[i];
            column.name = captions()[i];
            result << column;
        }
        return result;
    }();
    return columns;
}

QString RegisterStatement::rowSelect()
{
    static const QString statement = [] {
        QStringList list;
        const TableInfo& table = Schema::receipts();
        for (int i = 0; i < table.columns.size(); ++i)
            list << QStringLiteral("PAZIRESH.%1 AS \"%2\"").arg(table.columns[i].name, captions()[i]);
        return QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) + QStringLiteral(" FROM PAZIRESH");
    }();
    return statement;
}

QString RegisterStatement::rowStatement(const QString& keyStatement)
{
    if (!keyStatement.startsWith(keySelect()))
        return {};
    // Keeps everything after the key prefix (the WHERE and the ORDER BY), so the same bound values
    // apply unchanged to the new statement.
    return rowSelect() + keyStatement.mid(keySelect().size());
}

QString RegisterStatement::countStatement(const QString& keyStatement)
{
    if (!keyStatement.startsWith(keySelect()))
        return {};
    // The order does not change the count; leaving it out spares a sort.
    QString condition = keyStatement.mid(keySelect().size());
    // The last occurrence is taken because orderBy() appends the order at the very end; the search
    // text is always bound, never pasted, so it cannot put a stray " ORDER BY " into the text.
    const qsizetype order = condition.lastIndexOf(QLatin1String(" ORDER BY "));
    if (order >= 0)
        condition.truncate(order);
    return QStringLiteral("SELECT count(*) FROM PAZIRESH") + condition;
}

bool RegisterStatement::isSortField(const QString& sortField)
{
    static const QStringList known{QStringLiteral("PAZIRESH.residnum"), QStringLiteral("PAZIRESH.datein"),
                                   QStringLiteral("PAZIRESH.dateout"), QStringLiteral("PAZIRESH.totalprice"),
                                   QStringLiteral("PAZIRESH.statuss")};
    // An exact, case-sensitive match against the five spellings above.
    return known.contains(sortField);
}

bool RegisterStatement::isSortOrder(const QString& sortOrder)
{
    // The leading space belongs to the value, because orderBy() pastes it straight after the
    // field.
    return sortOrder == QLatin1String(" ASC") || sortOrder == QLatin1String(" DESC");
}

QString RegisterStatement::containsPattern(const QString& text)
{
    QString escaped;
    for (QChar c : PersianText::searchForm(text)) {
        // Backslash, '%' and '_' are prefixed with the ESCAPE character that search() declares, so
        // they match themselves: a search form of "A_b" becomes "%a\_b%".
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        if (c.unicode() < 128)
            c = c.toLower();
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QString RegisterStatement::containsGlob(const QString& text)
{
    QString pattern = QStringLiteral("*");
    for (const QChar c : PersianText::searchForm(text)) {
        if (c == QChar(0x06CC)) // Persian yeh, as typed on either keyboard
            pattern += QStringLiteral("[\u06CC\u064A\u0649]");
        else if (c == QChar(0x06A9)) // Persian kaf
            pattern += QStringLiteral("[\u06A9\u0643]");
        else if (c.isDigit() && c.unicode() < 128)
            pattern += QStringLiteral("[%1%2%3]").arg(QString(c), QString(QChar(0x06F0 + c.digitValue())), QString(QChar(0x0660 + c.digitValue())));
        else if (c.unicode() < 128 && c.isLetter())
            pattern += QStringLiteral("[%1%2]").arg(QString(c.toLower()), QString(c.toUpper()));
        else if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern + QLatin1Char('*');
}

std::optional<RegisterStatement::Statement> RegisterStatement::search(SearchMode mode, const QString& text,
                                                                      const QString& sortField,
                                                                      const QString& sortOrder, bool postgres)
{
    Statement statement;
    if (mode == SearchMode::ReceiptNumber) {
        // Emptiness is checked before trimming. A blank text goes on, trims to nothing, fails to
        // parse and binds -1, like any text that is not a whole number.
        if (text.isEmpty())
            return std::nullopt;
        const QString digits = PersianText::toAsciiDigits(text.trimmed());
        bool ok = false;
        const qlonglong number = digits.toLongLong(&ok);
        statement.keys = keySelect() + QStringLiteral(" WHERE PAZIRESH.ResidNum = ?")
                       + orderBy(sortField, sortOrder, postgres);
        statement.values << (ok ? number : -1);
        return statement;
    }
    // GLOB scans without calling a function per row; PostgreSQL has no GLOB, but translate().
    if (postgres) {
        statement.keys = keySelect() + QStringLiteral(" WHERE %1 LIKE ? ESCAPE '\\'")
                             .arg(Schema::searchFormExpression(columnOf(mode)));
        statement.values << containsPattern(text);
    } else {
        statement.keys = keySelect() + QStringLiteral(" WHERE %1 GLOB ?").arg(columnOf(mode));
        statement.values << containsGlob(text);
    }
    // scan is set only for text searches; the receipt-number lookup above keeps the plain order.
    statement.keys += orderBy(sortField, sortOrder, postgres, true);
    return statement;
}

RegisterStatement::Statement RegisterStatement::showAll(const QString& sortField, const QString& sortOrder,
                                                       bool postgres)
{
    return {keySelect() + orderBy(sortField, sortOrder, postgres), {}};
}

} // namespace orv
