#include "core/platform/InstallerRecord.h"

#include <QDir>
#include <QSettings>

namespace orv {

QString InstallerRecord::sourceFolder()
{
    // The installer writes the machine's 64-bit view; a per-user install, if one ever comes, the user's.
    for (const char* key : {"HKEY_LOCAL_MACHINE\\Software\\ORV", "HKEY_CURRENT_USER\\Software\\ORV"}) {
        const QSettings record(QString::fromLatin1(key), QSettings::Registry64Format);
        const QString folder = record.value(QStringLiteral("SourceFolder")).toString();
        if (!folder.isEmpty())
            return QDir::fromNativeSeparators(folder);
    }
    return {};
}

} // namespace orv
