#pragma once

#include "core/data/copy/TableReader.h"

#include <libpq-fe.h>

namespace orv {

class ServerTimeLimit;

// The rows of one table of a server, through COPY ... TO STDOUT in text form, in the order they lie on
// the server: the server streams them as fast as the network goes, with none of a statement's per-row
// round trips or conversions. Runs on the connection's current transaction (the copy's snapshot).
// Amounts come in their canonical form ("12500.5", not "12500.5000").
class ServerTableReader : public TableReader
{
public:
    // Starts the COPY; throws CopyFailed when the server refuses it or is lost.
    ServerTableReader(PGconn* connection, const TableInfo& table, ServerTimeLimit* limit);
    // A COPY not read to its end is cancelled and drained, so the connection can go on (or roll back).
    ~ServerTableReader() override;
    ServerTableReader(const ServerTableReader&) = delete;
    ServerTableReader& operator=(const ServerTableReader&) = delete;

    bool next(CopyRow& row) override;

private:
    void finish();
    [[noreturn]] void fail(const QString& what);

    PGconn* m_connection;
    const TableInfo& m_table;
    ServerTimeLimit* m_limit;
    char* m_line = nullptr;
    bool m_active = false;
    QVarLengthArray<bool, 24> m_isAmount;
};

} // namespace orv
