#pragma once

#include "core/export/RowSource.h"

#include <QList>

namespace orv {

// Rows already read into memory (a short list such as the call list), handed out for a workbook.
class ListRowSource : public RowSource
{
public:
    explicit ListRowSource(QList<QStringList> rows) : m_rows(std::move(rows)) {}

    bool next(QStringList& fields) override
    {
        if (m_next >= m_rows.size())
            return false;
        fields = m_rows.at(m_next++);
        return true;
    }
    qint64 count() override { return m_rows.size(); }

private:
    QList<QStringList> m_rows;
    qsizetype m_next = 0;
};

} // namespace orv
