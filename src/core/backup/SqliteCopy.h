#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace orv {

class Progress;

// Copies an open SQLite database, page by page, into a file (SQLite's online backup). The copy holds one
// read transaction on the source from the first page to the last, so it is one consistent snapshot
// even while other connections write, and nothing waits for it but a checkpoint.
class SqliteCopy
{
public:
    enum class Outcome { Copied, Cancelled, Failed };

    // Writes the database of `source` into the file `path`, which must be empty or absent. The file gets
    // no journal and is not synced: it is a temporary that the caller syncs and puts in place. `progress`
    // is told the bytes copied. On cancel or failure the file may hold a partial copy: remove it.
    static Outcome copy(sqlite3* source, const QString& path, Progress* progress, QString* error);

    // SQLite's quick check of a finished copy (a file of ours, never the live database): true when it
    // finds nothing wrong. Otherwise `problems` holds what it found (or why the file could not be read).
    static bool quickCheck(const QString& path, QStringList* problems);
};

} // namespace orv
