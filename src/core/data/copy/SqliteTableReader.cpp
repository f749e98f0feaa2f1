/*
 * Reads a SQLite table with one SELECT ordered by the key column, turning each row into CopyCells
 * that point into the statement's own buffers. Money columns are filled last: each is normalised
 * into its slot of m_amounts, or rejected with the row named by describeRow(). Every cell stays
 * valid only until the next call to next(), which steps the statement and overwrites those
 * buffers.
 */
#include "core/data/copy/SqliteTableReader.h"

#include "core/data/Money.h"
#include "core/data/copy/CopyFailed.h"

#include <QStringList>

#include <cmath>
#include <sqlite3.h>

namespace orv {

SqliteTableReader::SqliteTableReader(sqlite3* db, const TableInfo& table)
    : m_db(db), m_table(table), m_amounts(table.columns.size())
{
    QStringList names;
    for (const ColumnInfo& column : table.columns)
        names << column.name;
    // Ordering by the key gives a stable, repeatable row order.
    const QByteArray statement = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                     .arg(names.join(QStringLiteral(", ")), table.name, table.keyColumn)
                                     .toUtf8();
    if (sqlite3_prepare_v2(m_db, statement.constData(), int(statement.size()), &m_statement, nullptr) != SQLITE_OK)
        throw CopyFailed(QStringLiteral("reading table %1: %2").arg(table.name, QString::fromUtf8(sqlite3_errmsg(m_db))));
}

SqliteTableReader::~SqliteTableReader()
{
    sqlite3_finalize(m_statement);
}

bool SqliteTableReader::next(CopyRow& row)
{
    const int step = sqlite3_step(m_statement);
    if (step == SQLITE_DONE)
        return false;
    // Any code other than a row or the end (busy, a damaged file) throws with SQLite's message.
    if (step != SQLITE_ROW)
        throw CopyFailed(QStringLiteral("reading table %1: %2").arg(m_table.name, QString::fromUtf8(sqlite3_errmsg(m_db))));
    row.clear();
    QVarLengthArray<int, 4> amounts;
    for (int i = 0; i < m_table.columns.size(); ++i) {
        if (m_table.columns[i].kind == ColumnKind::Money) {
            amounts << i;
            row.append(CopyCell()); // below, once the row's key is there to name it
            continue;
        }
        if (sqlite3_column_type(m_statement, i) == SQLITE_NULL) {
            row.append(CopyCell());
            continue;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, i));
        // The text pointer is only valid until the statement steps again, hence the cell's short
        // life.
        row.append(CopyCell::of(text, sqlite3_column_bytes(m_statement, i)));
    }
    // By now every other cell is filled, so an error can name the row by its key.
    for (const int i : amounts)
        row[i] = amount(i, row);
    return true;
}

CopyCell SqliteTableReader::amount(int column, const CopyRow& row)
{
    // Writing here replaces the previous row's amount for this column, which that row's cell
    // pointed at.
    QByteArray& written = m_amounts[column];
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return CopyCell();
    case SQLITE_INTEGER:
        // An integer goes out as its decimal digits, e.g. 12500 gives "12500".
        written = QByteArray::number(sqlite3_column_int64(m_statement, column));
        return CopyCell::of(written.constData(), int(written.size()));
    case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(m_statement, column);
        // Infinity and NaN fall through to the error below.
        if (!std::isfinite(value))
            break;
        written = Money::toText(value).toUtf8();
        return CopyCell::of(written.constData(), int(written.size()));
    }
    case SQLITE_TEXT: {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                                               sqlite3_column_bytes(m_statement, column)).trimmed();
        if (text.isEmpty())
            return CopyCell(); // an empty amount is none, as the program stores it
        bool isNumber = false;
        const double value = text.toDouble(&isNumber);
        // A text such as "abc" fails to parse and is reported below.
        if (!isNumber || !std::isfinite(value))
            break;
        // The trimmed text itself is handed to Money::toText; the parse above only checks it.
        written = Money::toText(text).toUtf8();
        return CopyCell::of(written.constData(), int(written.size()));
    }
    default:
        break;
    }
    // A blob or a rejected value is shown as text, cut to 40 characters.
    const QString shown = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                                            sqlite3_column_bytes(m_statement, column));
    // Kind::Data marks the fault as lying in the source rows, not in the connection.
    throw CopyFailed(QStringLiteral("%1, column %2: '%3' is not an amount. Correct it in the source and copy again.")
                         .arg(describeRow(m_table, row), m_table.columns[column].name, shown.left(40)),
                     CopyFailed::Kind::Data);
}

} // namespace orv
