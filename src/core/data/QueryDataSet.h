#pragma once

#include "core/data/DataSet.h"

namespace orv {

// A read-only data set over a statement with bound values.
//
// Whole: every row is read when it opens (small results: a receipt by number, the settings row).
// Keyed: only the keys are read, in the statement's order; row contents come on demand by key, so a
// result of 100,000 receipts opens fast and holds little memory.
class QueryDataSet : public DataSet
{
    Q_OBJECT

public:
    explicit QueryDataSet(const QString& connectionName, QObject* parent = nullptr);

    // Sets the statement; an open data set is closed first. Fields are named by the result's columns,
    // and take the kind of the table column of that name.
    void setStatement(const QString& statement, const QVariantList& values = {});

    // keyStatement yields one key per row, in order; rows are read with rowSelect + " WHERE keyColumn IN
    // (...)", whose first column is the key. `fields` describes rowSelect's columns. On a server, opening
    // reads the first `firstPage` keys only (0: all); the rest follow when something needs them.
    void setKeyedStatement(const QString& keyStatement, const QVariantList& values, const QString& rowSelect,
                           const QString& keyColumn, const QList<ColumnInfo>& fields, int firstPage = 0);

    QString statement() const { return m_statement; }
    QVariantList boundValues() const { return m_values; }

private:
    QString m_statement;
    QVariantList m_values;
};

} // namespace orv
