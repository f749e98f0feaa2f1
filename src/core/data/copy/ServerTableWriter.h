#pragma once

#include "core/data/copy/TableWriter.h"

#include <QByteArray>

#include <libpq-fe.h>
#include <vector>

namespace orv {

class ServerTimeLimit;

// Rows into one table of a server, through COPY ... FROM STDIN in text form, sent in large blocks, inside
// the connection's current transaction. A row the server refuses is named by its key in the message.
class ServerTableWriter : public TableWriter
{
public:
    // Starts the COPY; throws CopyFailed when the server refuses it or is lost.
    ServerTableWriter(PGconn* connection, const TableInfo& table, ServerTimeLimit* limit);
    // A COPY not finished is ended as failed, so the transaction can be rolled back.
    ~ServerTableWriter() override;
    ServerTableWriter(const ServerTableWriter&) = delete;
    ServerTableWriter& operator=(const ServerTableWriter&) = delete;

    void write(const CopyRow& row) override;
    void finish() override;

private:
    void send();
    [[noreturn]] void fail(const QString& what, PGresult* result = nullptr);

    PGconn* m_connection;
    const TableInfo& m_table;
    ServerTimeLimit* m_limit;
    QByteArray m_block;
    std::vector<QByteArray> m_keys; // the key of every row sent, by line, to name a refused one
    int m_keyIndex = -1;
    bool m_active = false;
};

} // namespace orv
