#include "core/data/DatabaseLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace orv {

bool DatabaseLocation::isPortable(const QString& programFolder)
{
    const QString folder = QDir::cleanPath(QDir(programFolder).absolutePath());
    static const QStringList systemFolders{QStringLiteral("/usr"), QStringLiteral("/opt"), QStringLiteral("/bin"),
                                           QStringLiteral("/sbin"), QStringLiteral("/snap")};
    for (const QString& system : systemFolders) {
        if (folder == system || folder.startsWith(system + QLatin1Char('/')))
            return false;
    }
    return QFileInfo(folder).isWritable();
}

QString DatabaseLocation::userDataFolder()
{
    // GenericDataLocation follows $XDG_DATA_HOME and falls back to ~/.local/share.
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
    return configured.isEmpty() ? programDatabase(programFolder) : configured;
}

bool DatabaseLocation::needsFirstStartChoice(const QString& programFolder)
{
    return qEnvironmentVariableIsEmpty("ORV_DATABASE") && !isPortable(programFolder)
        && !QFileInfo::exists(programDatabase(programFolder));
}

} // namespace orv
