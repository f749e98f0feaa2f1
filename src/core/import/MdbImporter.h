#pragma once

#include "core/import/ImportReport.h"

#include <QString>

namespace orv {

class Progress;

// Brings the receipts, colours, models and settings of the old program's Access file (orv.mdb) into a new
// database of this program. Receipt numbers and colour IDs stay as they were, gaps included, and later
// receipts are numbered after the highest one; texts, amounts and the difference between no value and
// an empty text come across unchanged.
class MdbImporter
{
public:
    // Writes a new database at `targetPath` holding every row of PAZIRESH, Colors, Models and Setting
    // of `mdbPath`. All or nothing: the database is written under a temporary name beside the target and
    // put in place only when complete; on failure no file is left behind and `error` says why. An existing
    // target is refused and left as it is. The old file is only read. `progress` is told the rows
    // copied out of all the old tables' rows; when it asks to stop, nothing is left behind either.
    static bool import(const QString& mdbPath, const QString& targetPath, ImportReport* report, QString* error,
                       Progress* progress = nullptr);

    // At start: when `folder` holds orv.mdb but no orv.db, imports the one into the other and returns the
    // message to show (how many receipts came across, or why nothing did; `ok` tells which). Returns an
    // empty text, with `ok` true, when there is nothing to import. A cancelled import leaves orv.mdb for
    // the next start and says so.
    static QString importAtStartup(const QString& folder, bool* ok = nullptr, Progress* progress = nullptr);
};

} // namespace orv
