#pragma once

#include <QString>

namespace orv {

// Outcome of one backup: the file written, or why nothing was written.
struct BackupResult
{
    QString path;  // the backup file, empty when the backup failed
    QString error; // a message for the user, empty when the backup succeeded
    QString detail; // the technical words behind it (the server's, the copy's), for whoever helps
    bool cancelled = false; // stopped on request: nothing was written, nothing to report
    // The copy was written but SQLite's check found it damaged: `path` is that copy, kept under a name that
    // says so, and `error` tells the clerk. It is no backup to restore from.
    bool damaged = false;

    bool ok() const { return error.isEmpty() && !cancelled; }
};

} // namespace orv
