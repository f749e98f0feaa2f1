#pragma once

#include <QString>

namespace orv {

// Outcome of one backup: the file written, or why nothing was written.
struct BackupResult
{
    QString path;  // the backup file, empty when the backup failed
    QString error; // a message for the user, empty when the backup succeeded

    bool ok() const { return error.isEmpty(); }
};

} // namespace orv
