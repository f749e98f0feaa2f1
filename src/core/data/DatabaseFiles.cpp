/*
 * Tells by name whether a path is the database file or one of SQLite's companion files. contains()
 * resolves both sides before comparing: existing files by canonical path, following links, and
 * others by absolute path. isCompanionName() needs a companion suffix, in any case, and an
 * existing file under the name without it.
 */
#include "core/data/DatabaseFiles.h"

#include <QFileInfo>

namespace orv {

namespace {

QString resolved(const QString& path)
{
    const QFileInfo info(path);
    // canonicalFilePath() is empty for a missing file. So an absent /db/orv.db-wal still compares
    // as its absolute path.
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

} // namespace

bool DatabaseFiles::contains(const QString& databasePath, const QString& path)
{
    if (databasePath.isEmpty() || path.isEmpty())
        return false;
    const QString target = resolved(path);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        if (target == resolved(databasePath + QLatin1String(suffix)))
            return true;
    }
    return false;
}

bool DatabaseFiles::isCompanionName(const QString& path)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QLatin1String companion(suffix);
        // Example: "/x/shop.db-WAL" is true when /x/shop.db is a file. "notes-wal" with no file
        // named "notes" is false.
        if (path.endsWith(companion, Qt::CaseInsensitive) && QFileInfo(path.chopped(companion.size())).isFile())
            return true;
    }
    return false;
}

} // namespace orv
