#pragma once

#include <QString>

namespace orv {

// The live database file and SQLite's files beside it (-wal, -shm, -journal). Nothing but SQLite may open
// them: a file written over one of them destroys the register, and closing any other descriptor of them
// drops the locks SQLite holds.
class DatabaseFiles
{
public:
    // Whether `path` names the database at `databasePath` or one of its companions (links resolved).
    static bool contains(const QString& databasePath, const QString& path);

    // Whether `path` is the name of SQLite's -wal, -shm or -journal beside an existing file (any database,
    // not only the program's own): a file written there is taken for that database's log and removed, or
    // worse, read into it, the next time the database opens. Never a place to write a file of ours.
    static bool isCompanionName(const QString& path);
};

} // namespace orv
