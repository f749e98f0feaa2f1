#pragma once

#include <QString>

namespace orv {

// Outcome of a restore: the receipts the database now holds and where the database as it was before is
// kept, or why nothing was restored.
struct RestoreResult
{
    int receipts = 0;
    // The backup of the database as it was, made first; empty when none was made.
    QString keptPath;
    // That backup was found damaged (kept, under a name that says so): the database was damaged already.
    bool keptDamaged = false;
    QString error;  // for the user; empty when the backup was restored
    QString detail; // the technical words behind it
    bool cancelled = false; // stopped on request before anything was changed

    bool ok() const { return error.isEmpty() && !cancelled; }
};

} // namespace orv
