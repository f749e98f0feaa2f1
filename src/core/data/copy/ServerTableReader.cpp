/*
 * Reads a table from a PostgreSQL server through libpq's COPY TO STDOUT in text form. The
 * constructor starts the copy, and each next call takes one line, splits it at tabs, undoes
 * backslash escapes in place, and cuts trailing zeros from amount columns. The cells it hands out
 * point into that line, which stays allocated until the following call. At the end, finish
 * collects the command's results and reports any error; a destructor reached mid-copy cancels it
 * and reads off the rest. Failures throw CopyFailed, marked Connection when libpq reports the
 * connection bad.
 */
#include "core/data/copy/ServerTableReader.h"

#include "core/data/ServerTimeLimit.h"
#include "core/data/copy/CopyFailed.h"

#include <QStringList>

namespace orv {

namespace {

// COPY's text form: backslash escapes for the bytes that would end a field or a row.
char unescaped(char c)
{
    // Any other character stands for itself, so a doubled backslash gives one backslash.
    switch (c) {
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    default: return c;
    }
}

bool isOctal(char c) { return c >= '0' && c <= '7'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes the escapes of one field in place (the text only shrinks); returns its new length.
int unescapeInPlace(char* field, int size)
{
    int out = 0;
    for (int in = 0; in < size; ++in) {
        char c = field[in];
        // A backslash that is the field's last byte is kept as it is.
        if (c == '\\' && in + 1 < size) {
            const char next = field[++in];
            // One to three octal digits make one byte: "\011" gives 9.
            if (isOctal(next)) {
                int value = next - '0';
                for (int digits = 1; digits < 3 && in + 1 < size && isOctal(field[in + 1]); ++digits)
                    value = value * 8 + (field[++in] - '0');
                c = char(value);
            } else if (next == 'x' && in + 1 < size && hexValue(field[in + 1]) >= 0) {
                int value = hexValue(field[++in]);
                if (in + 1 < size && hexValue(field[in + 1]) >= 0)
                    value = value * 16 + hexValue(field[++in]);
                c = char(value);
            } else {
                c = unescaped(next);
            }
        }
        field[out++] = c;
    }
    return out;
}

// "12500.5000" -> "12500.5", "5.0000" -> "5": the amount as the program writes it.
int canonicalAmountSize(const char* text, int size)
{
    // Without a point the text is a whole number, and its zeros stay: "100" is kept whole.
    const char* point = static_cast<const char*>(memchr(text, '.', size_t(size)));
    if (!point)
        return size;
    while (size > 0 && text[size - 1] == '0')
        --size;
    if (size > 0 && text[size - 1] == '.')
        --size;
    return size;
}

QString columnList(const TableInfo& table)
{
    QStringList names;
    for (const ColumnInfo& column : table.columns)
        names << column.name;
    return names.join(QStringLiteral(", "));
}

} // namespace

ServerTableReader::ServerTableReader(PGconn* connection, const TableInfo& table, ServerTimeLimit* limit)
    : m_connection(connection), m_table(table), m_limit(limit)
{
    // One flag per column, in table order, saying whether its text is trimmed as an amount.
    for (const ColumnInfo& column : table.columns)
        m_isAmount << (column.kind == ColumnKind::Money);
    // The table as it lies on the server, as pg_dump reads it: no sort, no executor in between.
    const QByteArray statement =
        QStringLiteral("COPY %1 (%2) TO STDOUT").arg(table.name, columnList(table)).toUtf8();
    PGresult* result = PQexec(m_connection, statement.constData());
    const bool started = PQresultStatus(result) == PGRES_COPY_OUT;
    const QString error = started ? QString() : QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    PQclear(result);
    // fail throws here, m_active stays false, and the destructor does not cancel a copy that never
    // started.
    if (!started)
        fail(error);
    m_active = true;
}

ServerTableReader::~ServerTableReader()
{
    if (m_line)
        PQfreemem(m_line);
    if (!m_active)
        return;
    // Asks the server to stop sending, then reads off what is still on its way.
    if (PGcancel* cancel = PQgetCancel(m_connection)) {
        char reason[256];
        PQcancel(cancel, reason, sizeof reason);
        PQfreeCancel(cancel);
    }
    char* line = nullptr;
    // With async 0 this blocks; it returns -1 at the end and -2 on error, so the loop stops at
    // either.
    while (PQgetCopyData(m_connection, &line, 0) > 0)
        PQfreemem(line);
    while (PGresult* result = PQgetResult(m_connection))
        PQclear(result);
}

bool ServerTableReader::next(CopyRow& row)
{
    // Freeing the previous line ends the life of the previous row's cells.
    if (m_line) {
        PQfreemem(m_line);
        m_line = nullptr;
    }
    if (!m_active)
        return false;
    // A positive size is one row's line; -1 means the copy ended, and any other negative size is
    // an error.
    const int size = PQgetCopyData(m_connection, &m_line, 0);
    if (size == -1) {
        finish();
        return false;
    }
    if (size < 0)
        fail(QString::fromUtf8(PQerrorMessage(m_connection)).trimmed());
    // Each line received is reported to the time limit.
    if (m_limit)
        m_limit->stillAnswering();

    int end = size;
    if (end > 0 && m_line[end - 1] == '\n')
        --end;
    row.clear();
    char* field = m_line;
    char* const stop = m_line + end;
    while (true) {
        char* tab = static_cast<char*>(memchr(field, '\t', size_t(stop - field)));
        char* const fieldEnd = tab ? tab : stop;
        int length = int(fieldEnd - field);
        // "\N" is COPY's null marker. It is checked before unescaping, so an escaped backslash
        // followed by N stays text.
        if (length == 2 && field[0] == '\\' && field[1] == 'N') {
            row.append(CopyCell());
        } else {
            if (memchr(field, '\\', size_t(length)))
                length = unescapeInPlace(field, length);
            // row.size() is the index of the cell about to be added.
            if (row.size() < m_isAmount.size() && m_isAmount[row.size()])
                length = canonicalAmountSize(field, length);
            row.append(CopyCell::of(field, length));
        }
        if (!tab)
            break;
        field = tab + 1;
    }
    // A tab count that does not match the table is refused, not passed on as a shifted row.
    if (row.size() != m_table.columns.size())
        fail(QStringLiteral("the server sent %1 columns for a row of %2, not %3")
                 .arg(row.size()).arg(m_table.name).arg(m_table.columns.size()));
    return true;
}

void ServerTableReader::finish()
{
    // Cleared first, so the destructor does not cancel a copy that has ended even when an error is
    // thrown below.
    m_active = false;
    QString error;
    while (PGresult* result = PQgetResult(m_connection)) {
        // Only the first error message is kept; the remaining results are still read off and
        // freed.
        if (PQresultStatus(result) != PGRES_COMMAND_OK && error.isEmpty())
            error = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
        PQclear(result);
    }
    if (!error.isEmpty())
        fail(error);
}

void ServerTableReader::fail(const QString& what)
{
    const bool lost = PQstatus(m_connection) == CONNECTION_BAD;
    // The destructor then skips cancelling and draining.
    if (lost)
        m_active = false; // nothing more to read off a closed connection
    throw CopyFailed(QStringLiteral("reading table %1 from the server: %2").arg(m_table.name, what),
                     lost ? CopyFailed::Kind::Connection : CopyFailed::Kind::Other);
}

} // namespace orv
