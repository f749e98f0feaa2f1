#include "core/export/RegisterRowSource.h"

#include "core/data/DataSet.h"
#include "core/register/RegisterStatement.h"

#include <QSqlError>

namespace orv {

RegisterRowSource::RegisterRowSource(const QSqlDatabase& db, const QString& keyStatement,
                                     const QVariantList& values)
    : m_db(db), m_keyStatement(keyStatement), m_values(values)
{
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
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        m_error = query.lastError().text();
        return false;
    }
    for (const QVariant& value : std::as_const(m_values))
        query.addBindValue(value);
    if (!query.exec()) {
        m_error = query.lastError().text();
        return false;
    }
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
    m_started = true;
    m_query = QSqlQuery(m_db);
    return prepare(m_query, RegisterStatement::rowStatement(m_keyStatement));
}

bool RegisterRowSource::next(QStringList& fields)
{
    if (!m_error.isEmpty())
        return false;
    if (!m_started && !start())
        return false;
    if (!m_query.next()) {
        if (m_query.lastError().isValid())
            m_error = m_query.lastError().text();
        m_query.finish(); // ends the read at once, not when this source goes
        return false;
    }
    // As the grid shows it (amounts in their exact plain form); null stays apart from "".
    const QList<ColumnInfo>& columns = RegisterStatement::fields();
    const int count = int(columns.size());
    fields.resize(count);
    for (int i = 0; i < count; ++i) {
        const QVariant value = m_query.value(i);
        fields[i] = value.isNull() ? QString() : DataSet::displayForm(value, columns[i]);
    }
    ++m_rowsRead;
    return true;
}

} // namespace orv
