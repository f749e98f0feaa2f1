#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>

namespace orv {

// The libpq connection of an open connection of Qt's PostgreSQL driver; null for any other connection.
// Only the copy of a whole shop and the client's time limit use it: the first for COPY, which Qt's
// interface cannot do, the second to find the connection's socket. Plain libpq, as on every platform.
inline PGconn* serverHandle(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

} // namespace orv
