#pragma once

#include "core/export/RowSource.h"

#include <QSqlQuery>

namespace orv {

// The rows of an executed query, from its first row to its last, whatever
// row the query stands on when handed over (a grid's current row must not
// cut the export short). The query is borrowed, not copied: it must outlive
// this source, which puts it back on its starting row when destroyed if the
// query can scroll. A forward-only query must not have been read yet.
class SqlQueryRowSource : public RowSource
{
public:
    explicit SqlQueryRowSource(QSqlQuery &query);
    SqlQueryRowSource(const SqlQueryRowSource &) = delete;
    SqlQueryRowSource &operator=(const SqlQueryRowSource &) = delete;
    ~SqlQueryRowSource() override;

    // The query's column names (the register's captions are its aliases).
    QStringList fieldNames() const;

    bool next(QStringList &fields) override;
    QString errorText() const override;

private:
    QSqlQuery &m_query;
    int m_startRow = 0;
    bool m_started = false;
    QString m_error;
};

} // namespace orv
