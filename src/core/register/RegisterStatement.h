#pragma once

#include "core/data/TableInfo.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace orv {

// The register's search modes, in the order of the main window's buttons.
enum class SearchMode { ReceiptNumber, CustomerName, DeviceModel, SerialNumber };

// The statements of the register: every receipt's 22 columns under their Persian captions, an optional
// quick-search condition and the sort order.
//
// The search text is always a bound value and matches literally ('%', '_' and quotes included); letters
// and digits typed on a Persian or an Arabic keyboard match each other. Rows are read by key: the
// statement yields the receipt numbers in order, and rowSelect() reads the columns of the rows shown.
class RegisterStatement
{
public:
    struct Statement
    {
        QString keys;        // yields the receipt numbers in the register's order
        QVariantList values; // bound to its placeholders
    };

    // The 22 captions, in column order; the grid's headings and the export's column names.
    static const QStringList& captions();
    // The columns under their captions (kinds and sizes of the table's columns).
    static const QList<ColumnInfo>& fields();
    // Reads rows by key: this + " WHERE PAZIRESH.ResidNum IN (...)". Its first column is the number.
    static QString rowSelect();
    static QString keyColumn() { return QStringLiteral("PAZIRESH.ResidNum"); }
    // The same rows as a key statement, every column of them under its caption, in one statement (for
    // reading a whole register once, front to back). Empty when `keyStatement` is not one of ours.
    static QString rowStatement(const QString& keyStatement);
    // How many rows a key statement yields. Empty when `keyStatement` is not one of ours.
    static QString countStatement(const QString& keyStatement);

    // The quick search in a mode. Nothing is run for an empty receipt number (nullopt); an empty text in
    // the other modes lists every row whose column holds a value. A receipt number is matched as a number:
    // digits of any script count, anything else matches no receipt.
    static std::optional<Statement> search(SearchMode mode, const QString& text, const QString& sortField,
                                           const QString& sortOrder, bool postgres = false);
    // Every receipt.
    static Statement showAll(const QString& sortField, const QString& sortOrder, bool postgres = false);

    // The sort columns the register knows, as ORDER BY expressions; anything else is refused.
    static bool isSortField(const QString& sortField);
    static bool isSortOrder(const QString& sortOrder);

    // SQLite: the GLOB pattern for "contains this text, literally", where each letter or digit that
    // keyboards type differently matches all its forms, and ASCII letters match either case.
    static QString containsGlob(const QString& text);
    // PostgreSQL: the LIKE pattern (escape character '\\') matched against the column in the form
    // searches compare (Schema::searchFormExpression()).
    static QString containsPattern(const QString& text);
};

} // namespace orv
