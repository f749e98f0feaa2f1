/*
 * Builds the list of backup places in a fixed order from StoragePlaces, adding the home folder and
 * the daily folder only when they exist as folders. placeOf then maps a folder back to the most
 * specific place in that list.
 */
#include "core/backup/BackupPlaces.h"

#include "core/platform/StoragePlaces.h"

#include <QDir>
#include <QFileInfo>

namespace orv {

namespace {

QString clean(const QString& path)
{
    return QDir::cleanPath(path);
}

} // namespace

bool BackupPlaces::contains(const QString& root, const QString& folder)
{
    return StoragePlaces::contains(root, folder);
}

QList<BackupPlaces::Place> BackupPlaces::list(const QString& dailyFolder)
{
    QList<Place> places;
    for (const StoragePlaces::Volume& root : StoragePlaces::roots())
        places << Place{Kind::Root, root.name, root.root};
    const QString home = clean(QDir::homePath());
    // The home folder is left out when it is itself a root, since it would repeat a root already
    // listed.
    if (!QDir(home).isRoot() && QFileInfo(home).isDir())
        places << Place{Kind::Home, StoragePlaces::homeName(home), home};
    if (!dailyFolder.isEmpty() && QFileInfo(dailyFolder).isDir())
        places << Place{Kind::Daily, QStringLiteral("پشتیبان روزانه"), clean(dailyFolder)}; // daily backups
    for (const StoragePlaces::Volume& volume : StoragePlaces::mountedVolumes())
        places << Place{Kind::Volume, volume.name, volume.root};
    return places;
}

int BackupPlaces::placeOf(const QList<Place>& places, const QString& folder)
{
    int best = -1;
    for (int i = 0; i < places.size(); ++i) {
        // The longest matching root wins. For example, "/media/usb/backups" lies in both "/" and
        // "/media/usb", and the volume is chosen. On a tie, the earlier place stays.
        if (contains(places[i].root, folder) && (best < 0 || places[i].root.size() > places[best].root.size()))
            best = i;
    }
    return best;
}

} // namespace orv
