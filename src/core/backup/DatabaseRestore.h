#pragma once

#include "core/backup/BackupContents.h"
#include "core/backup/RestoreResult.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace orv {

class LockedTemporaryFile;
class Progress;

// Puts a backup back in place of what the program's database holds.
//
// prepare() copies the backup into a copy of its own, beside the database's backups, and checks that copy:
// a file that is no SQLite database, is not the program's (tables or columns missing), is damaged (SQLite's
// quick check) or is the live database itself is refused, and nothing is touched. contents() is then what
// the clerk confirms, and what run() restores, whatever happens to the chosen file meanwhile.
//
// run() first backs the database up as it is (a backup of its own name, which no daily backup replaces),
// then writes the checked copy into it through the program's own open connection with SQLite's online
// backup. That is one write transaction of the database's own: the file is never replaced, the program's
// connection stays valid and reads the restored receipts at once, and every other connection to the file
// (another running copy of the program) keeps what it was reading until its transaction ends and then
// reads the restored database, or, cut short, the database as it was. Numbering goes on after the highest
// number the database had given out, so that a number printed on a receipt or a label since the backup
// is never given to another device. A server takes a backup only into an empty database, as copy-db does.
class DatabaseRestore
{
public:
    // `databasePath`: the live database, a file or a server URI.
    explicit DatabaseRestore(const QString& databasePath);
    ~DatabaseRestore();
    DatabaseRestore(const DatabaseRestore&) = delete;
    DatabaseRestore& operator=(const DatabaseRestore&) = delete;

    // Reads the backup at `backupPath` into the checked copy. False with the reason when it is refused or
    // cannot be read, or (wasCancelled()) when `progress` asked to stop. What SQLite found wrong with the
    // file is the `detail`: its words are about the backup, never the program's database.
    bool prepare(const QString& backupPath, Progress* progress, QString* error, QString* detail = nullptr);
    bool wasCancelled() const { return m_cancelled; }
    // What the prepared backup holds.
    const BackupContents& contents() const { return m_contents; }

    // Why the database of `live` takes no backup at all (a server's that holds receipts, colours or models,
    // a file removed or replaced under the program, a connection that is not open); empty when it takes one. run() asks it too; a caller asks it before
    // the clerk is asked.
    static QString refusal(const QSqlDatabase& live, QString* detail = nullptr);

    // Backs the database of `live` (the program's open connection) up as it is, at `now`, then restores the
    // prepared backup into it. `progress` follows the backup of the database as it was, which may still be
    // cancelled; past that, the restore is one step that either happens whole or not at all.
    RestoreResult run(const QSqlDatabase& live, const QDateTime& now, Progress* progress = nullptr);

    // Where the copy and the backup of the database as it was go: the database's own backups folder.
    QString folder() const { return m_folder; }

    // What names the backup of the database as it was: "ORV-<stamp>-پیش-از-بازگرداندن.db" ("before restoring").
    static QString keptMark();

private:
    enum class Step { Done, Failed, ChangedMeanwhile };

    bool copyBackup(const QString& backupPath, Progress* progress, QString* error, QString* detail);
    bool checkCopy(const QString& backupPath, QString* error, QString* detail);
    // ChangedMeanwhile: another connection saved since `versionBefore` (SQLite's data_version), and nothing
    // was written.
    Step restoreIntoFile(const QSqlDatabase& live, qint64 versionBefore, RestoreResult& result);
    void restoreOntoServer(const QSqlDatabase& live, RestoreResult& result, Progress* progress);

    QString m_databasePath;
    QString m_folder;
    std::unique_ptr<LockedTemporaryFile> m_copy;
    BackupContents m_contents;
    bool m_prepared = false;
    bool m_cancelled = false;
};

} // namespace orv
