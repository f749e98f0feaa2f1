/*
 * Builds the short list of folders to search for the old program's database and returns the first
 * match found there. usualFolders() puts the program folder before the installer's source folder,
 * skipping empty paths and any folder that FileSystem::samePlace() finds already listed. findIn()
 * walks that list in order.
 */
#include "core/import/LegacyFileSearch.h"

#include "core/platform/FileSystem.h"
#include "core/platform/InstallerRecord.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace orv {

QStringList LegacyFileSearch::usualFolders(const QString& programFolder)
{
    QStringList folders;
    for (const QString& folder : {programFolder, InstallerRecord::sourceFolder()}) {
        if (folder.isEmpty())
            continue;
        // Absolute and cleaned, so the list never holds relative or dotted forms of a folder.
        const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
        const bool known = std::any_of(folders.cbegin(), folders.cend(),
                                       [&](const QString& seen) { return FileSystem::samePlace(seen, clean); });
        if (!known)
            folders << clean;
    }
    return folders;
}

QString LegacyFileSearch::findIn(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QFileInfoList found = QDir(folder).entryInfoList({QStringLiteral("orv.mdb")},
                                                               QDir::Files | QDir::Readable, QDir::Name);
        // QDir compares name filters without regard to case unless told otherwise.
        if (!found.isEmpty())
            return found.constFirst().absoluteFilePath();
    }
    return {};
}

} // namespace orv
