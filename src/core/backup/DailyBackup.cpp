#include "core/backup/DailyBackup.h"

#include "core/backup/DatabaseBackup.h"
#include "core/backup/ServerBackupDay.h"
#include "core/data/Database.h"
#include "core/data/DatabaseLocation.h"
#include "core/data/ServerAddress.h"
#include "core/platform/FileSystem.h"
#include "core/text/LeftToRight.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace orv {

namespace {

bool isBackupName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^ORV-\\d+-\\d+(-\\d+)?\\.db$"));
    return pattern.match(name).hasMatch();
}

// A copy found damaged (DatabaseBackup::damagedMark()): never one of the backups kept.
bool isDamagedCopyName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^ORV-\\d+-\\d+(-\\d+)?")
                                            + QRegularExpression::escape(DatabaseBackup::damagedMark())
                                            + QStringLiteral("(-\\d+)?\\.db$"));
    return pattern.match(name).hasMatch();
}

QFileInfoList backupFiles(const QString& folder, bool (*named)(const QString&) = isBackupName)
{
    QFileInfoList files;
    const QFileInfoList all =
        QDir(folder).entryInfoList({QStringLiteral("ORV-*.db")}, QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo& file : all) {
        if (named(file.fileName()))
            files << file;
    }
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified(), tb = b.lastModified();
        return ta != tb ? ta > tb : a.fileName() > b.fileName();
    });
    return files;
}

// A folder name made of the text: letters, digits, '.', '-' and '_' stay, anything else (a slash of a socket
// folder, a colon, a space) becomes '_'.
QString safeName(const QString& text)
{
    QString name;
    for (const QChar c : text)
        name += c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_' ? c : QChar(u'_');
    return name;
}

} // namespace

QString DailyBackup::folderFor(const QString& databasePath)
{
    // Each database has a folder of its own: its backups are counted, kept and listed apart from any other
    // database's, and one database's backup of the day never stands for another's.
    if (ServerAddress::isServerUri(databasePath)) {
        const auto address = ServerAddress::parse(databasePath);
        QString server = address ? address->host() : QString();
        if (server.isEmpty())
            server = QStringLiteral("local"); // libpq's default: the server of this machine
        if (address && address->port() > 0 && address->port() != 5432)
            server += QLatin1Char('-') + QString::number(address->port());
        const QString database = address ? address->databaseName() : QString();
        return DatabaseLocation::userDataFolder() + QStringLiteral("/backups-")
            + safeName(server + QLatin1Char('-') + database);
    }
    // The program's own orv.db keeps the plain "backups" beside it; another database file in the same
    // folder gets one named after it.
    const QFileInfo file(databasePath);
    const QString folder = QDir::cleanPath(file.absolutePath());
    if (FileSystem::samePlace(file.absoluteFilePath(), folder + QStringLiteral("/orv.db")))
        return folder + QStringLiteral("/backups");
    return folder + QStringLiteral("/backups-") + safeName(file.completeBaseName());
}

QStringList DailyBackup::backups(const QString& folder)
{
    QStringList paths;
    for (const QFileInfo& file : backupFiles(folder))
        paths << file.absoluteFilePath();
    return paths;
}

bool DailyBackup::hasBackupOf(const QString& folder, QDate day)
{
    const QFileInfoList files = backupFiles(folder);
    return std::any_of(files.begin(), files.end(),
                       [day](const QFileInfo& file) { return file.lastModified().date() == day; });
}

BackupResult DailyBackup::run(const QSqlDatabase& db, const QString& folder, const QDateTime& now,
                              Progress* progress)
{
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        // the folder of the automatic backups cannot be made
        BackupResult result;
        result.error = QStringLiteral("پوشه پشتیبان های خودکار ساخته نشد: ")
                       + LeftToRight::isolate(QDir::toNativeSeparators(folder));
        return result;
    }
    const QDate day = now.toLocalTime().date();
    // On a server the shop's mark decides; where it cannot be kept, this counter's own folder does.
    ServerBackupDay::Claim claim = ServerBackupDay::Claim::Unavailable;
    if (Database::isServer(db) && db.isOpen())
        claim = ServerBackupDay::claim(db, day);
    if (claim == ServerBackupDay::Claim::Done || claim == ServerBackupDay::Claim::BeingMade)
        return {};
    if (claim == ServerBackupDay::Claim::Unavailable && hasBackupOf(folder, day))
        return {};
    BackupResult result = DatabaseBackup::run(db, folder, now, progress);
    if (claim == ServerBackupDay::Claim::Ours) {
        QString error;
        if (result.ok() && !ServerBackupDay::markDone(db, day, &error))
            result.detail = error; // made all the same; another counter may make one more that day
        ServerBackupDay::release(db);
    }
    if (!result.ok() && !result.damaged)
        return result;
    // A damaged copy pushes out no good backup: each kind keeps its own latest kKept.
    const QFileInfoList files = backupFiles(folder, result.damaged ? isDamagedCopyName : isBackupName);
    for (qsizetype i = kKept; i < files.size(); ++i)
        QFile::remove(files[i].absoluteFilePath());
    return result;
}

} // namespace orv
