#pragma once

#include "core/export/RowSource.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

#include <memory>

struct sqlite3_stmt;

namespace orv {

class ServerTimeLimit;

// Every row of the register for one of its key statements (a search or show-all, with its sort order),
// in that order, under the register's 22 columns, each value as the grid shows it. One statement reads
// the rows front to back, straight from the database: a register of any size costs little memory, and
// the rows are one consistent snapshot even while others write. It runs on its own statement, so the
// register's data set and the grid over it are never moved. On SQLite the values come as UTF-8 straight
// from the database (nextUtf8()), without a detour through UTF-16.
class RegisterRowSource : public RowSource
{
public:
    RegisterRowSource(const QSqlDatabase& db, const QString& keyStatement, const QVariantList& values);
    ~RegisterRowSource() override;

    // How many rows the statement yields now (one quick count, before reading); -1 when it cannot tell.
    qint64 count() override;

    bool next(QStringList& fields) override;
    bool nextUtf8(QByteArrayList& fields) override;
    QString errorText() const override { return m_error; }

    // Rows delivered so far.
    int rowsRead() const { return m_rowsRead; }

private:
    struct StatementDeleter
    {
        void operator()(sqlite3_stmt* statement) const;
    };

    bool start();
    bool prepare(QSqlQuery& query, const QString& statement);
    bool prepareNative(const QString& statement);
    bool stepNative(QByteArrayList& fields);
    bool stepQuery(QStringList& fields);
    void endServerRead();

    QSqlDatabase m_db;
    QString m_keyStatement;
    QVariantList m_values;
    QSqlQuery m_query;
    std::unique_ptr<sqlite3_stmt, StatementDeleter> m_native;
    // On a server: a read of the whole register may run past the statement limit of ordinary actions, so
    // it is lifted for the read; only a server that stops sending ends it.
    std::unique_ptr<ServerTimeLimit> m_limit;
    bool m_limitLifted = false;
    QByteArrayList m_bytes;
    bool m_started = false;
    int m_rowsRead = 0;
    QString m_error;
};

} // namespace orv
