/*
 * Feeds an executed query to the export one row at a time as text fields, always starting from its
 * first row. The constructor records where the query stands, next() moves to the first row on its
 * first call and steps forward after that, and the destructor seeks a scrollable query back to the
 * recorded row. An error sticks: once set, next() keeps returning false.
 */
#include "core/export/SqlQueryRowSource.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

namespace orv {

SqlQueryRowSource::SqlQueryRowSource(QSqlQuery &query)
    : m_query(query)
    , m_startRow(m_query.at())
{
}

SqlQueryRowSource::~SqlQueryRowSource()
{
    // Nothing to restore if no row was read, and a forward-only query cannot seek back.
    if (!m_started || m_query.isForwardOnly() || !m_query.isActive())
        return;
    if (m_startRow >= 0)
        m_query.seek(m_startRow);
    else if (m_startRow == QSql::AfterLastRow && m_query.last())
        m_query.next();
    else
        m_query.seek(QSql::BeforeFirstRow);
}

QStringList SqlQueryRowSource::fieldNames() const
{
    QStringList names;
    const QSqlRecord record = m_query.record();
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

bool SqlQueryRowSource::next(QStringList &fields)
{
    if (!m_error.isEmpty())
        return false;
    bool onRow = false;
    if (!m_started) {
        m_started = true;
        if (!m_query.isActive()) {
            m_error = QStringLiteral("The query has not been run.");
            return false;
        }
        // A forward-only query cannot go back, so it must still stand before its first row.
        if (m_query.isForwardOnly() && m_query.at() != QSql::BeforeFirstRow) {
            m_error = QStringLiteral("The query has already been read and cannot go back to its first row.");
            return false;
        }
        onRow = m_query.isForwardOnly() ? m_query.next() : m_query.first();
    } else {
        onRow = m_query.next();
    }
    if (!onRow) {
        if (m_query.lastError().isValid())
            m_error = m_query.lastError().text();
        return false;
    }

    const QSqlRecord record = m_query.record();
    fields.clear();
    fields.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QVariant value = record.value(i);
        // A NULL becomes a null QString.
        fields << (value.isNull() ? QString() : value.toString());
    }
    return true;
}

QString SqlQueryRowSource::errorText() const
{
    return m_error;
}

} // namespace orv
