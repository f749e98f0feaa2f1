#pragma once

#include "core/export/RowSource.h"

#include <QList>
#include <QSqlDatabase>
#include <QVariantList>

namespace orv {

// Every row of the register for one of its key statements (a search or show-all, with its sort order),
// in that order, under the register's 22 columns. It reads on its own queries, so the register's data
// set and the grid over it are never moved. The keys are read first, then the rows in blocks by key: a
// register of any size costs little memory. Receipts deleted since the keys were read are left out.
class RegisterRowSource : public RowSource
{
public:
    RegisterRowSource(const QSqlDatabase& db, const QString& keyStatement, const QVariantList& values,
                      int blockSize = 500);

    bool next(QStringList& fields) override;
    QString errorText() const override { return m_error; }

    // Rows delivered so far.
    int rowsRead() const { return m_rowsRead; }

private:
    bool readKeys();
    bool readBlock();

    QSqlDatabase m_db;
    QString m_keyStatement;
    QVariantList m_values;
    int m_blockSize;
    bool m_keysRead = false;
    QList<QVariant> m_keys;
    qsizetype m_nextKey = 0;
    QList<QStringList> m_block;
    qsizetype m_nextInBlock = 0;
    int m_rowsRead = 0;
    QString m_error;
};

} // namespace orv
