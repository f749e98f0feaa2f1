#pragma once

#include "core/backup/BackupResult.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace orv {

class Progress;

// Copies the live database into a folder as "ORV-<stamp>.db".
//
// The copy is taken page by page through the program's own open connection
// (SQLite's online backup), inside one read transaction, so it is a
// consistent snapshot even while another connection writes. It is written
// under a temporary name, forced to disk and renamed into place only when
// complete: a failed or cancelled backup leaves nothing behind.
class DatabaseBackup
{
public:
    // Gregorian local date and time without leading zeros, date part and time
    // part joined by "-": 2024-03-05 09:07:04 gives "202435-974".
    static QString timeStamp(const QDateTime &moment);

    // A copy that SQLite's check finds damaged is kept as "ORV-<stamp>-خراب.db" ("damaged"): not a name of a
    // backup, so nothing counts it as one, and the copy stays for whoever repairs the database.
    static QString damagedMark();

    // folder + "/ORV-" + stamp + ".db". The folder text is kept as given, so
    // a folder ending in "/" (the root) gives "//", which names the same place.
    static QString targetPath(const QString &folder, const QDateTime &moment);

    // The confirmation shown after a successful backup to `path`.
    static QString successMessage(const QString &path);

    // Writes the backup taken at `moment` into `folder`.
    //
    // The stamp has no leading zeros, so different moments can share a name
    // (2024-01-11 01:15:03 and 2024-11-01 11:05:03 are both "2024111-1153").
    // A backup therefore replaces an existing file only if that file was made
    // in the same second; otherwise the older file is kept and the new one is
    // written as "ORV-<stamp>-2.db" (or -3, ...). The backup file's
    // modification time is set to `moment`, which is what identifies it.
    // `progress` is told the bytes copied; when it asks to stop, nothing is
    // written and the result says it was cancelled. Every copy is checked
    // (SQLite's quick check) before it is put in place; a damaged one is kept
    // under the damaged name and reported (BackupResult::damaged).
    //
    // `nameMark`, when given, follows the stamp ("ORV-<stamp><mark>.db"): a copy made for a purpose of its
    // own (the database as it was before a restore), which is no daily backup and is never removed as one.
    static BackupResult run(const QSqlDatabase &db, const QString &folder, const QDateTime &moment,
                            Progress *progress = nullptr, const QString &nameMark = QString());

private:
    static QString freePath(const QString &folder, const QDateTime &moment, const QString &nameMark);
    static QString freeDamagedPath(const QString &target);
};

} // namespace orv
