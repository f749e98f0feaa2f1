#include "core/data/DatabaseLocation.h"

#include "core/data/DatabaseChoice.h"
#include "core/platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace orv {

bool DatabaseLocation::isPortable(const QString& programFolder)
{
    const QString folder = QDir::cleanPath(QDir(programFolder).absolutePath());
    return !FileSystem::isInstalledProgramsFolder(folder) && QFileInfo(folder).isDir()
        && FileSystem::canCreateFilesIn(folder);
}

QString DatabaseLocation::userDataFolder()
{
    // GenericDataLocation follows $XDG_DATA_HOME and falls back to ~/.local/share; on Windows it is the
    // user's AppData\Local.
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           + QStringLiteral("/orv"));
}

QString DatabaseLocation::programDatabase(const QString& programFolder)
{
    const QString folder = isPortable(programFolder) ? QDir::cleanPath(programFolder) : userDataFolder();
    return folder + QStringLiteral("/orv.db");
}

QString DatabaseLocation::defaultPath(const QString& programFolder)
{
    const QString configured = qEnvironmentVariable("ORV_DATABASE");
    if (!configured.isEmpty())
        return configured;
    if (!isPortable(programFolder)) {
        const QString chosen = DatabaseChoice::remembered();
        if (!chosen.isEmpty())
            return chosen;
    }
    return programDatabase(programFolder);
}

bool DatabaseLocation::needsFirstStartChoice(const QString& programFolder)
{
    if (!qEnvironmentVariableIsEmpty("ORV_DATABASE") || isPortable(programFolder))
        return false;
    // Another file chosen before is asked about again only when it is gone (a stick not plugged in, a
    // file moved or deleted).
    if (!DatabaseChoice::remembered().isEmpty())
        return !DatabaseChoice::rememberedIsThere();
    return !QFileInfo::exists(programDatabase(programFolder));
}

} // namespace orv
