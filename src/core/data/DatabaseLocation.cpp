#include "core/data/DatabaseLocation.h"

#include "core/data/DatabaseChoice.h"
#include "core/import/LegacyFileSearch.h"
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
    // A copy in a folder of its own uses the orv.db beside it whenever there is one; another file chosen at
    // its first start only while there is none.
    const QString own = programDatabase(programFolder);
    if (!isPortable(programFolder) || !QFileInfo::exists(own)) {
        const QString chosen = DatabaseChoice::remembered();
        if (!chosen.isEmpty())
            return chosen;
    }
    return own;
}

bool DatabaseLocation::needsFirstStartChoice(const QString& programFolder)
{
    if (!qEnvironmentVariableIsEmpty("ORV_DATABASE"))
        return false;
    // A copy in a folder of its own asks only while that folder holds neither its orv.db nor the old
    // program's orv.mdb, which comes across by itself at the start.
    if (isPortable(programFolder)
        && (QFileInfo::exists(programDatabase(programFolder))
            || !LegacyFileSearch::findIn({QDir::cleanPath(programFolder)}).isEmpty()))
        return false;
    // Another file chosen before is asked about again only when it is gone (a stick not plugged in, a
    // file moved or deleted).
    if (!DatabaseChoice::remembered().isEmpty())
        return !DatabaseChoice::rememberedIsThere();
    return !QFileInfo::exists(programDatabase(programFolder));
}

} // namespace orv
