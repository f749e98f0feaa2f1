#include "core/export/RegisterRowSource.h"

#include "core/data/DataSet.h"
#include "core/register/RegisterStatement.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace orv {

RegisterRowSource::RegisterRowSource(const QSqlDatabase& db, const QString& keyStatement,
                                     const QVariantList& values, int blockSize)
    : m_db(db), m_keyStatement(keyStatement), m_values(values), m_blockSize(qMax(1, blockSize))
{
}

bool RegisterRowSource::readKeys()
{
    m_keysRead = true;
    if (!m_db.isOpen()) {
        m_error = QStringLiteral("The database is not open.");
        return false;
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(m_keyStatement)) {
        m_error = query.lastError().text();
        return false;
    }
    for (const QVariant& value : std::as_const(m_values))
        query.addBindValue(value);
    if (!query.exec()) {
        m_error = query.lastError().text();
        return false;
    }
    while (query.next())
        m_keys << query.value(0);
    if (query.lastError().isValid()) {
        m_error = query.lastError().text();
        return false;
    }
    return true;
}

bool RegisterRowSource::readBlock()
{
    m_block.clear();
    m_nextInBlock = 0;
    while (m_block.isEmpty() && m_nextKey < m_keys.size()) {
        const QList<QVariant> keys = m_keys.mid(m_nextKey, m_blockSize);
        m_nextKey += keys.size();

        QStringList marks;
        marks.fill(QStringLiteral("?"), keys.size());
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        const QString statement = RegisterStatement::rowSelect() + QStringLiteral(" WHERE ")
                                + RegisterStatement::keyColumn() + QStringLiteral(" IN (")
                                + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        if (!query.prepare(statement)) {
            m_error = query.lastError().text();
            return false;
        }
        for (const QVariant& key : keys)
            query.addBindValue(key);
        if (!query.exec()) {
            m_error = query.lastError().text();
            return false;
        }
        QHash<qint64, QStringList> rows;
        while (query.next()) {
            QStringList fields;
            const int count = query.record().count();
            fields.reserve(count);
            const QList<ColumnInfo>& columns = RegisterStatement::fields();
            for (int i = 0; i < count; ++i) {
                // As the grid shows it (amounts in their exact plain form); null stays apart from "".
                const QVariant value = query.value(i);
                fields << (value.isNull() ? QString() : DataSet::displayForm(value, columns.value(i)));
            }
            rows.insert(query.value(0).toLongLong(), fields);
        }
        if (query.lastError().isValid()) {
            m_error = query.lastError().text();
            return false;
        }
        // In the key statement's order.
        for (const QVariant& key : keys) {
            const auto found = rows.constFind(key.toLongLong());
            if (found != rows.constEnd())
                m_block << *found;
        }
    }
    return !m_block.isEmpty();
}

bool RegisterRowSource::next(QStringList& fields)
{
    if (!m_error.isEmpty())
        return false;
    if (!m_keysRead && !readKeys())
        return false;
    if (m_nextInBlock >= m_block.size() && !readBlock())
        return false;
    fields = m_block.at(m_nextInBlock++);
    ++m_rowsRead;
    return true;
}

} // namespace orv
