/*
 * Lists Windows drives as the selector's roots, each named by its letter and, when ready, its
 * label; mountedVolumes stays empty. Paths are compared without regard to case.
 */
#include "core/platform/StoragePlaces.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace orv {

QList<StoragePlaces::Volume> StoragePlaces::roots()
{
    // Every drive, as the old program's drive list showed them: "C: [label]".
    QList<Volume> drives;
    for (const QFileInfo& drive : QDir::drives()) {
        const QString root = QDir::fromNativeSeparators(drive.absoluteFilePath()); // "C:/"
        const QStorageInfo volume(root);
        // The first two characters of "C:/" give "c:"; a ready drive labelled "System" becomes "c:
        // [System]".
        QString name = root.left(2).toLower();
        if (volume.isValid() && volume.isReady() && !volume.name().isEmpty())
            name += QStringLiteral(" [") + volume.name() + QLatin1Char(']');
        drives << Volume{name, root};
    }
    // Sorting by root puts drives in letter order.
    std::sort(drives.begin(), drives.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return drives;
}

QList<StoragePlaces::Volume> StoragePlaces::mountedVolumes()
{
    return {}; // a Windows drive is a root of its own
}

QString StoragePlaces::homeName(const QString& home)
{
    // The home folder is shown by its last component: "C:/Users/shop" gives "shop".
    return QDir(home).dirName();
}

bool StoragePlaces::contains(const QString& root, const QString& folder)
{
    // The rule is the Linux one made case-insensitive: contains("C:/", "c:/Data") is true, and
    // "C:/Data" covers "c:/data/x" but not "C:/Database".
    if (root.endsWith(QLatin1Char('/')))
        return folder.startsWith(root, Qt::CaseInsensitive)
            || (folder + QLatin1Char('/')).compare(root, Qt::CaseInsensitive) == 0;
    return folder.compare(root, Qt::CaseInsensitive) == 0
        || folder.startsWith(root + QLatin1Char('/'), Qt::CaseInsensitive);
}

QString StoragePlaces::userDataShown()
{
    return QStringLiteral("%LOCALAPPDATA%");
}

QString StoragePlaces::userConfigShown()
{
    return QStringLiteral("%LOCALAPPDATA%");
}

} // namespace orv
