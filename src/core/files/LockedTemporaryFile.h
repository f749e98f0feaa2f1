#pragma once

#include "core/platform/HeldFile.h"

#include <QString>
#include <QStringList>

namespace orv {

// A file written under a temporary name beside its final place, e.g. ".ORV-backup-Ab3xYz.part", and
// held (HeldFile) for as long as this object lives. The hold is what tells a file being written
// from one left behind by a process that was killed: removeStale() deletes the latter only.
//
// The hold is on our own handle of the temporary, which is never the live database, so it cannot
// disturb the locks SQLite keeps on the files it opens.
class LockedTemporaryFile
{
public:
    // The file will be folder/<prefix><6 random characters><suffix>.
    LockedTemporaryFile(const QString& folder, const QString& prefix, const QString& suffix);
    // Removes the file (and what SQLite may have left beside it) unless keep() was called, then
    // releases the lock.
    ~LockedTemporaryFile();

    LockedTemporaryFile(const LockedTemporaryFile&) = delete;
    LockedTemporaryFile& operator=(const LockedTemporaryFile&) = delete;

    // Creates the file, empty, readable by all and writable by the owner, and holds it.
    bool create(QString* error);
    QString path() const { return m_path; }

    // The file was renamed into place: it is no longer removed. It is held until destruction.
    void keep() { m_keep = true; }

    // Removes the files of this kind in `folder` that no running process holds, with the
    // journal, WAL and shared-memory files beside them. Returns the names removed.
    static QStringList removeStale(const QString& folder, const QString& prefix, const QString& suffix);

private:
    QString m_folder;
    QString m_prefix;
    QString m_suffix;
    QString m_path;
    HeldFile m_file;
    bool m_keep = false;
};

} // namespace orv
