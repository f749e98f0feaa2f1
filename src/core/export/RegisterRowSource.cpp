/*
 * Hands out the register's rows for export through one of two readers, chosen on first use. On
 * SQLite a native prepared statement is stepped directly and yields UTF-8 bytes; elsewhere a
 * forward-only QSqlQuery is used, and on a server the statement timeout is lifted for the read and
 * restored when it ends. Values take the grid's form through DataSet::displayForm, with null kept
 * apart from empty. next() and nextUtf8() both start the read lazily, while count() runs its own
 * statement and starts nothing. Once m_error is set, every later call returns false.
 */
#include "core/export/RegisterRowSource.h"

#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/data/ServerTimeLimit.h"
#include "core/data/SqliteHandle.h"
#include "core/register/RegisterStatement.h"

#include <QSqlError>

#include <cstring>

namespace orv {

namespace {

// A value as Qt's driver would have given it, for the forms only the data layer knows.
QVariant variantOf(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default:
        // Null and any other storage class become an invalid QVariant.
        return {};
    }
}

} // namespace

void RegisterRowSource::StatementDeleter::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

RegisterRowSource::RegisterRowSource(const QSqlDatabase& db, const QString& keyStatement,
                                     const QVariantList& values)
    : m_db(db), m_keyStatement(keyStatement), m_values(values)
{
}

RegisterRowSource::~RegisterRowSource()
{
    // Restores the server's timeout when the read is abandoned midway.
    endServerRead();
}

void RegisterRowSource::endServerRead()
{
    // This only runs when the SET succeeded, so a second call (after stepQuery() has ended the
    // read) does nothing.
    if (!m_limitLifted)
        return;
    m_query.finish();
    QSqlQuery(m_db).exec(QStringLiteral("RESET statement_timeout"));
    m_limitLifted = false;
    m_limit.reset();
}

bool RegisterRowSource::prepare(QSqlQuery& query, const QString& statement)
{
    if (!m_db.isOpen()) {
        m_error = QStringLiteral("The database is not open.");
        return false;
    }
    if (statement.isEmpty()) {
        m_error = QStringLiteral("Not a register statement: %1").arg(m_keyStatement);
        return false;
    }
    // Forward-only: rows already read are not kept, so memory stays flat for any register size.
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        m_error = query.lastError().text();
        return false;
    }
    // Values are bound by position, in the order the key statement takes them.
    for (const QVariant& value : std::as_const(m_values))
        query.addBindValue(value);
    if (!query.exec()) {
        m_error = query.lastError().text();
        return false;
    }
    return true;
}

bool RegisterRowSource::prepareNative(const QString& statement)
{
    sqlite3* handle = sqliteHandle(m_db);
    if (statement.isEmpty()) {
        m_error = QStringLiteral("Not a register statement: %1").arg(m_keyStatement);
        return false;
    }
    const QByteArray sql = statement.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &prepared, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(handle));
        return false;
    }
    m_native.reset(prepared);
    // Parameters are bound in the same positional order as prepare() uses, counting from 1.
    for (qsizetype i = 0; i < m_values.size(); ++i)
        bindSqlite(prepared, int(i) + 1, m_values[i]);
    return true;
}

qint64 RegisterRowSource::count()
{
    QSqlQuery query(m_db);
    if (!prepare(query, RegisterStatement::countStatement(m_keyStatement)) || !query.next()) {
        m_error.clear(); // the rows may still be readable; only the total is unknown
        return -1;
    }
    return query.value(0).toLongLong();
}

bool RegisterRowSource::start()
{
    // Set before trying, so a failed start is not retried; its message in m_error stops later
    // calls.
    m_started = true;
    const QString statement = RegisterStatement::rowStatement(m_keyStatement);
    // A raw SQLite handle selects the native path; any other database goes through QSqlQuery.
    if (sqliteHandle(m_db))
        return prepareNative(statement);
    m_query = QSqlQuery(m_db);
    if (Database::isServer(m_db)) {
        m_limit = std::make_unique<ServerTimeLimit>(m_db);
        // m_limitLifted is true only if the SET worked, and endServerRead() undoes only that case.
        m_limitLifted = QSqlQuery(m_db).exec(QStringLiteral("SET statement_timeout = 0"));
    }
    return prepare(m_query, statement);
}

bool RegisterRowSource::stepNative(QByteArrayList& fields)
{
    sqlite3_stmt* statement = m_native.get();
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW) {
        // SQLITE_DONE ends without an error; any other code leaves SQLite's message in m_error.
        if (rc != SQLITE_DONE)
            m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement)));
        m_native.reset(); // ends the read at once, not when this source goes
        return false;
    }
    // The column count comes from the register's field list, not from the statement.
    const QList<ColumnInfo>& columns = RegisterStatement::fields();
    const int count = int(columns.size());
    fields.resize(count);
    for (int i = 0; i < count; ++i) {
        QByteArray& field = fields[i];
        const int type = sqlite3_column_type(statement, i);
        const bool text = columns[i].kind == ColumnKind::Text;
        if (type == SQLITE_NULL) {
            // A null array, which next() turns into a null QString.
            field = QByteArray();
        } else if ((type == SQLITE_TEXT && text) || (type == SQLITE_INTEGER && !text)) {
            // Already in the grid's form: a text, or a whole number's digits.
            const char* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            const int size = sqlite3_column_bytes(statement, i);
            if (size == 0) {
                field = QByteArray(""); // empty, not null
            } else {
                // Copied, because the statement's buffer changes at the next step.
                field.resize(size);
                std::memcpy(field.data(), data, size_t(size));
            }
        } else {
            // Other pairs, such as a float amount or a number stored in a text column, go through
            // variantOf() and displayForm().
            field = DataSet::displayForm(variantOf(statement, i), columns[i]).toUtf8();
        }
    }
    return true;
}

bool RegisterRowSource::stepQuery(QStringList& fields)
{
    if (!m_query.next()) {
        if (m_query.lastError().isValid())
            m_error = m_query.lastError().text();
        m_query.finish(); // ends the read at once, not when this source goes
        endServerRead();
        return false;
    }
    // Every row read reports to the time limit that the server is still sending.
    if (m_limit)
        m_limit->stillAnswering();
    // As the grid shows it (amounts in their exact plain form); null stays apart from "".
    const QList<ColumnInfo>& columns = RegisterStatement::fields();
    const int count = int(columns.size());
    fields.resize(count);
    for (int i = 0; i < count; ++i) {
        const QVariant value = m_query.value(i);
        // A null QVariant becomes a null QString, apart from the "" of an empty text.
        fields[i] = value.isNull() ? QString() : DataSet::displayForm(value, columns[i]);
    }
    return true;
}

bool RegisterRowSource::nextUtf8(QByteArrayList& fields)
{
    if (!m_error.isEmpty())
        return false;
    if (!m_started && !start())
        return false;
    // On the query path the base class calls next(), which also counts the row, so it is not
    // counted again here.
    if (!m_native)
        return m_query.isActive() && RowSource::nextUtf8(fields);
    if (!stepNative(fields))
        return false;
    // Only native rows are counted here.
    ++m_rowsRead;
    return true;
}

bool RegisterRowSource::next(QStringList& fields)
{
    if (!m_error.isEmpty())
        return false;
    if (!m_started && !start())
        return false;
    if (m_native) {
        // This reads and counts the row through the UTF-8 path, then converts it.
        if (!nextUtf8(m_bytes))
            return false;
        fields.resize(m_bytes.size());
        for (qsizetype i = 0; i < m_bytes.size(); ++i)
            fields[i] = m_bytes[i].isNull()    ? QString()
                      : m_bytes[i].isEmpty() ? QStringLiteral("")
                                             : QString::fromUtf8(m_bytes[i]);
        return true;
    }
    // After the read has ended the query is inactive, so later calls return false at once.
    if (!m_query.isActive() || !stepQuery(fields))
        return false;
    ++m_rowsRead;
    return true;
}

} // namespace orv
