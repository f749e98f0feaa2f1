#include "core/backup/DatabaseBackup.h"

#include "core/backup/SqliteCopy.h"
#include "core/data/Database.h"
#include "core/data/SqliteHandle.h"
#include "core/data/ServerTimeLimit.h"
#include "core/data/StoreCopy.h"
#include "core/files/LockedTemporaryFile.h"
#include "core/platform/FileSystem.h"
#include "core/progress/Progress.h"
#include "core/progress/StopNotingProgress.h"
#include "core/text/LeftToRight.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace orv {

namespace {

// Messages are written in English, as the commands print them; the windows show them in Persian
// (PersianMessages translates them).
QString translated(const char* source)
{
    return QCoreApplication::translate("DatabaseBackup", source);
}

const QString kPartPrefix = QStringLiteral(".ORV-backup-");
const QString kPartSuffix = QStringLiteral(".part");

const QString kFailed = QStringLiteral("فایل پشتیبان ساخته نشد"); // the backup file was not made

BackupResult failure(const QString &detail)
{
    return {QString(), kFailed + QStringLiteral(":\n") + detail, QString()};
}

// Only a file made in the same second may be replaced by a new backup.
bool madeAt(const QFileInfo &file, const QDateTime &moment)
{
    return file.isFile()
           && file.lastModified().toSecsSinceEpoch() == moment.toSecsSinceEpoch();
}

// Gives the finished copy the backup's moment as its modification time and
// forces it to disk before it is renamed into place.
bool finishCopy(const QString &path, const QDateTime &moment, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        *error = file.errorString();
        return false;
    }
    if (!file.setFileTime(moment, QFileDevice::FileModificationTime)) {
        *error = file.errorString();
        return false;
    }
    if (!FileSystem::flush(file, error))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                        | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

// A server's shop, copied through a connection of its own: the program's stays free for its windows
// (which may repaint while the progress shows), and a copy cut short leaves it as it was.
BackupResult copyServer(const QSqlDatabase &db, const QString &part, const QString &target, Progress *progress,
                        bool *cancelled)
{
    static QAtomicInt copies;
    const QString connection = QStringLiteral("orv-backup-copy-%1").arg(copies.fetchAndAddOrdered(1));
    BackupResult result;
    {
        QSqlDatabase copy = QSqlDatabase::cloneDatabase(db, connection);
        QString error;
        StopNotingProgress watched(progress);
        if (!copy.open()) {
            result = failure(QDir::toNativeSeparators(target) + QLatin1Char('\n') + Database::lostConnectionMessage());
            result.detail = copy.lastError().databaseText().trimmed();
        } else if (!StoreCopy::snapshotToFile(copy, part, &error, &watched)) {
            *cancelled = watched.stopped();
            // A lost or silent server is said in the clerk's words; the copy's own account is the detail.
            const bool timedOut = ServerTimeLimit::lastActionExpired(copy);
            const bool lost = Database::connectionLost(copy);
            result = failure(QDir::toNativeSeparators(target) + QLatin1Char('\n')
                             + (timedOut ? Database::noAnswerMessage()
                                : lost   ? Database::lostConnectionMessage()
                                         : QStringLiteral("پایگاه داده روی سرور خوانده نشد."))); // not read
            result.detail = error;
        }
    }
    Database::close(connection);
    return result;
}

} // namespace

QString DatabaseBackup::timeStamp(const QDateTime &moment)
{
    const QDateTime local = moment.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    return QString::number(date.year()) + QString::number(date.month()) + QString::number(date.day())
           + QLatin1Char('-')
           + QString::number(time.hour()) + QString::number(time.minute()) + QString::number(time.second());
}

QString DatabaseBackup::targetPath(const QString &folder, const QDateTime &moment)
{
    return folder + QStringLiteral("/ORV-") + timeStamp(moment) + QStringLiteral(".db");
}

QString DatabaseBackup::successMessage(const QString &path)
{
    return QStringLiteral("بدرستی ذخیره گردید ") + QDir::toNativeSeparators(path) + QStringLiteral("فایل پشتیبان در مسیر ");
}

QString DatabaseBackup::damagedMark()
{
    return QStringLiteral("-خراب");
}

QString DatabaseBackup::freeDamagedPath(const QString &target)
{
    const QString stem = target.chopped(3) + damagedMark(); // without ".db"
    QString path = stem + QStringLiteral(".db");
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = stem + QLatin1Char('-') + QString::number(copy) + QStringLiteral(".db");
    return path;
}

QString DatabaseBackup::freePath(const QString &folder, const QDateTime &moment, const QString &nameMark)
{
    const QString stem = folder + QStringLiteral("/ORV-") + timeStamp(moment) + nameMark;
    QString path = stem + QStringLiteral(".db");
    for (int copy = 2; QFileInfo::exists(path) && !madeAt(QFileInfo(path), moment); ++copy)
        path = stem + QLatin1Char('-') + QString::number(copy) + QStringLiteral(".db");
    return path;
}

BackupResult DatabaseBackup::run(const QSqlDatabase &db, const QString &folder, const QDateTime &moment,
                                 Progress *progress, const QString &nameMark)
{
    if (!db.isOpen())
        return failure(QStringLiteral("پایگاه داده باز نیست.")); // the database is not open
    // Not the program's database (an empty file, another program's): nothing to back up.
    if (const QStringList missing = Database::missingTables(db); !missing.isEmpty())
        return failure(QStringLiteral("این فایل پایگاه داده این برنامه نیست؛ این جدول‌ها را ندارد: ")
                       + missing.join(QStringLiteral(", ")));
    if (!moment.isValid())
        return failure(QStringLiteral("زمان پشتیبان گیری نامعتبر است.")); // the backup time is invalid
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return failure(QStringLiteral("پوشه پیدا نشد: ") + LeftToRight::isolate(folder)); // folder not found
    const bool server = Database::isServer(db);
    sqlite3 *source = server ? nullptr : sqliteHandle(db);
    if (!server && !source)
        return failure(translated("This database cannot be copied into a file."));

    // Copies left by a backup that was killed are removed; those of a backup still running are locked.
    LockedTemporaryFile::removeStale(folder, kPartPrefix, kPartSuffix);

    QString target = freePath(folder, moment, nameMark);

    // An empty file reserves a unique name beside the target; SQLite takes an
    // empty file for an empty database and copies the pages into it.
    LockedTemporaryFile part(folder, kPartPrefix, kPartSuffix);
    QString createError;
    if (!part.create(&createError))
        return failure(QDir::toNativeSeparators(target) + QLatin1Char('\n') + createError);

    QString error;
    if (server) {
        // A server's shop is written into the same kind of database file, from one snapshot.
        bool cancelled = false;
        const BackupResult copied = copyServer(db, part.path(), target, progress, &cancelled);
        if (cancelled)
            return {QString(), QString(), QString(), true};
        if (!copied.ok())
            return copied;
    } else {
        const SqliteCopy::Outcome copied = SqliteCopy::copy(source, part.path(), progress, &error);
        if (copied == SqliteCopy::Outcome::Cancelled)
            return {QString(), QString(), QString(), true};
        if (copied == SqliteCopy::Outcome::Failed)
            return failure(QDir::toNativeSeparators(target) + QLatin1Char('\n') + error);
    }

    QStringList problems;
    const bool damaged = !SqliteCopy::quickCheck(part.path(), &problems);
    if (damaged)
        target = freeDamagedPath(target);

    if (!finishCopy(part.path(), moment, &error))
        return failure(QDir::toNativeSeparators(target) + QLatin1Char('\n') + error);

    // Only a backup made in the same second is replaced; a file that appeared meanwhile is kept.
    const auto existing = !damaged && madeAt(QFileInfo(target), moment) ? FileSystem::Existing::Replace
                                                                        : FileSystem::Existing::Keep;
    switch (FileSystem::moveIntoPlace(part.path(), target, &error, existing)) {
    case FileSystem::Move::Done:
        break;
    case FileSystem::Move::TargetExists:
        return failure(QDir::toNativeSeparators(target) + QLatin1Char('\n') + QStringLiteral("یک فایل با همین نام در این میان ساخته شد.")); // a file of that name appeared meanwhile
    case FileSystem::Move::Failed:
        return failure(QDir::toNativeSeparators(target) + QLatin1Char('\n') + error);
    }
    part.keep();

    if (damaged) {
        // "The database is damaged: SQLite's check found faults in its copy. The copy was kept as PATH, but it
        // is no sound backup, and earlier backups are not removed for it. Get help to repair the database
        // before working on."
        BackupResult result{target, QStringLiteral("پایگاه داده خراب است: بررسی SQLite در رونوشت آن ایراد یافت. "
                                                   "رونوشت با نام زیر نگه داشته شد، اما پشتیبان سالمی نیست و "
                                                   "پشتیبان‌های سالم پیشین به خاطر آن پاک نمی‌شوند. پیش از ادامه کار "
                                                   "برای تعمیر پایگاه داده کمک بگیرید.\n")
                                        + QDir::toNativeSeparators(target) + QStringLiteral("\n\n") + problems.mid(0, 5).join(QLatin1Char('\n')),
                            QString()};
        result.damaged = true;
        return result;
    }
    return {target, QString(), QString()};
}

} // namespace orv
