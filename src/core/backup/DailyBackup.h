#pragma once

#include "core/backup/BackupResult.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>

namespace orv {

class Progress;

// The backup the program makes by itself once a day, when the main window closes: a backup like the
// backup window's, in a folder of the database's own, of which the latest 14 are kept. On a server it is
// made once a day for the shop, not once per counter: the first counter to close makes it, and a mark
// on the server tells the others (ServerBackupDay).
class DailyBackup
{
public:
    static constexpr int kKept = 14;

    // The one place that decides where a database's daily backups go, a folder for each database:
    // "backups" beside the program's orv.db, "backups-NAME" beside another file NAME.db; for a database on
    // a server, "backups-SERVER-DATABASE" in the user's data folder (SERVER with its port when not 5432).
    static QString folderFor(const QString& databasePath);

    // The backups of the program in `folder` (ORV-<stamp>.db), newest first. Other files are not ours.
    static QStringList backups(const QString& folder);

    // Whether `folder` holds a backup made on `day` (by the files' modification time, the moment a
    // backup was taken).
    static bool hasBackupOf(const QString& folder, QDate day);

    // Makes the day's backup into `folder` (created if need be) unless there is one of that day already
    // (on a server: unless the server is marked as backed up that day, or another counter is making it),
    // then removes all but the latest kKept backups. An empty path with no error: nothing was needed. A copy
    // found damaged is reported, kept under its own name and neither counts as the day's backup nor pushes
    // a good one out (of those copies too only the latest kKept stay). `progress` follows the copy and may
    // cancel it (then no mark is made).
    static BackupResult run(const QSqlDatabase& db, const QString& folder, const QDateTime& now,
                            Progress* progress = nullptr);
};

} // namespace orv
