/*
 * Streams rows into one server table through COPY FROM STDIN in text form. The constructor starts
 * the COPY, which leaves the connection waiting for data. write() escapes each row into m_block
 * and records its key, and send() pushes the block once it passes blockSize. finish() sends the
 * rest, ends the COPY and collects the server's verdict. The recorded keys let fail() turn the
 * server's "line N" context into the key of the row that was refused.
 */
#include "core/data/copy/ServerTableWriter.h"

#include "core/data/ServerTimeLimit.h"
#include "core/data/copy/CopyFailed.h"

#include <QRegularExpression>
#include <QStringList>

namespace orv {

namespace {

// The constructor reserves 4096 bytes more than this, so a row that crosses the threshold by up to
// that much fits without growing the buffer.
constexpr qsizetype blockSize = 256 * 1024;

// COPY's text form: a backslash, tab, newline or carriage return in a text would end its field or row.
void appendEscaped(QByteArray& block, const char* data, int size)
{
    // plain marks the start of the bytes not yet copied, so runs of ordinary bytes go in one
    // append. For "a\tb", i=1 appends "a" and then "\t" as two characters, plain becomes 2, and
    // the tail "b" follows after the loop.
    int plain = 0;
    for (int i = 0; i < size; ++i) {
        const char c = data[i];
        const char* escape = c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : nullptr;
        if (!escape)
            continue;
        block.append(data + plain, i - plain);
        block.append(escape, 2);
        plain = i + 1;
    }
    block.append(data + plain, size - plain);
}

} // namespace

ServerTableWriter::ServerTableWriter(PGconn* connection, const TableInfo& table, ServerTimeLimit* limit)
    : m_connection(connection), m_table(table), m_limit(limit), m_keyIndex(table.columnIndex(table.keyColumn))
{
    QStringList names;
    for (const ColumnInfo& column : table.columns)
        names << column.name;
    const QByteArray statement =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table.name, names.join(QStringLiteral(", "))).toUtf8();
    PGresult* result = PQexec(m_connection, statement.constData());
    // Any status other than PGRES_COPY_IN (a refusal or a lost connection) goes to fail(), which
    // clears the result and throws.
    if (PQresultStatus(result) != PGRES_COPY_IN)
        fail(QString(), result);
    PQclear(result);
    // From here on, the destructor must end the COPY.
    m_active = true;
    m_block.reserve(blockSize + 4096);
}

ServerTableWriter::~ServerTableWriter()
{
    if (!m_active)
        return;
    // Ending with an error message makes the server fail the COPY rather than keep its rows. The
    // results are then drained so the connection leaves copy mode.
    PQputCopyEnd(m_connection, "the copy was abandoned");
    while (PGresult* result = PQgetResult(m_connection))
        PQclear(result);
}

void ServerTableWriter::write(const CopyRow& row)
{
    for (int i = 0; i < row.size(); ++i) {
        if (i > 0)
            m_block.append('\t');
        // \N is the null marker, apart from an empty text, which writes nothing between the tabs;
        // a real backslash before N is doubled by appendEscaped.
        if (row[i].null)
            m_block.append("\\N", 2);
        else
            appendEscaped(m_block, row[i].data, row[i].size);
    }
    m_block.append('\n');
    const CopyCell& key = row[m_keyIndex];
    // Keys are kept in send order, so COPY line N is m_keys[N-1]; a null key is stored as an empty
    // array.
    m_keys.push_back(key.null ? QByteArray() : QByteArray(key.data, key.size));
    if (m_block.size() >= blockSize)
        send();
}

void ServerTableWriter::send()
{
    if (m_block.isEmpty())
        return;
    // Anything but 1 (queued) is treated as failure.
    if (PQputCopyData(m_connection, m_block.constData(), int(m_block.size())) != 1)
        fail(QString::fromUtf8(PQerrorMessage(m_connection)).trimmed());
    if (m_limit)
        m_limit->stillAnswering();
    m_block.clear();
}

void ServerTableWriter::finish()
{
    send();
    if (PQputCopyEnd(m_connection, nullptr) != 1)
        fail(QString::fromUtf8(PQerrorMessage(m_connection)).trimmed());
    // Cleared before the results are read, so a throw below does not make the destructor end the
    // COPY a second time.
    m_active = false;
    PGresult* failed = nullptr;
    // Every result is drained so the connection is idle again; only the first failing one is kept
    // for the message.
    while (PGresult* result = PQgetResult(m_connection)) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK && !failed)
            failed = result;
        else
            PQclear(result);
    }
    if (failed)
        fail(QString(), failed);
}

void ServerTableWriter::fail(const QString& what, PGresult* result)
{
    // On a lost connection m_active is cleared, so the destructor does not talk to a dead
    // connection.
    const bool lost = PQstatus(m_connection) == CONNECTION_BAD;
    if (lost)
        m_active = false;
    QString text = what;
    QString where = QStringLiteral("table %1").arg(m_table.name);
    if (result) {
        text = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
        if (text.isEmpty())
            text = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
        // "COPY paziresh, line 12, column moshtariname: ..." names the row by its line.
        static const QRegularExpression context(QStringLiteral("line (\\d+)(, column (\\w+))?"));
        const auto match = context.match(QString::fromUtf8(PQresultErrorField(result, PG_DIAG_CONTEXT)));
        const qsizetype line = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        if (line > 0 && size_t(line) <= m_keys.size()) {
            const QString key = QString::fromUtf8(m_keys[size_t(line - 1)]);
            where = m_table.name == QLatin1String("PAZIRESH")
                ? QStringLiteral("receipt %1 (table PAZIRESH)").arg(key)
                : QStringLiteral("%1 %2 of table %3").arg(m_table.keyColumn, key, m_table.name);
            if (!match.captured(3).isEmpty()) {
                // The table's own spelling of the column is preferred; an unknown name is shown as
                // the server gave it.
                const ColumnInfo* column = m_table.column(match.captured(3));
                where += QStringLiteral(", column ") + (column ? column->name : match.captured(3));
            }
        }
        // fail() owns the result and clears it, so callers never do.
        PQclear(result);
    }
    // Kind::Connection lets callers tell a lost connection from refused data.
    throw CopyFailed(QStringLiteral("writing %1 to the server: %2").arg(where, text),
                     lost ? CopyFailed::Kind::Connection : CopyFailed::Kind::Other);
}

} // namespace orv
