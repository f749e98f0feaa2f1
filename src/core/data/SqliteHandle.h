#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

struct sqlite3;

namespace orv {

// The SQLite handle of an open connection of Qt's SQLite driver (which uses the system's SQLite, so the
// handle works with its interface); null for any other connection. For the work Qt's interface makes
// slow or cannot do: copying a database page by page, importing rows without converting their texts.
inline sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace orv
