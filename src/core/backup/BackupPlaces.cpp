#include "core/backup/BackupPlaces.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace orv {

namespace {

bool isPseudoFileSystem(const QByteArray& type)
{
    static const QList<QByteArray> pseudo{
        "proc",     "sysfs",     "devtmpfs", "devpts",   "tmpfs",       "ramfs",    "cgroup",   "cgroup2",
        "securityfs", "debugfs", "tracefs",  "pstore",   "bpf",         "mqueue",   "hugetlbfs", "configfs",
        "fusectl",  "autofs",    "binfmt_misc", "efivarfs", "nsfs",     "rpc_pipefs", "squashfs", "overlay",
        "fuse.portal", "fuse.gvfsd-fuse", "nfsd"};
    return pseudo.contains(type);
}

// Mount points of the system itself, never a place for a user's backup.
bool isSystemFolder(const QString& root)
{
    if (root.startsWith(QLatin1String("/run/media/")))
        return false;
    static const QStringList system{QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
                                    QStringLiteral("/run"),  QStringLiteral("/boot"), QStringLiteral("/snap"),
                                    QStringLiteral("/etc"),  QStringLiteral("/usr"), QStringLiteral("/var")};
    for (const QString& folder : system) {
        if (BackupPlaces::contains(folder, root))
            return true;
    }
    return false;
}

QString clean(const QString& path)
{
    return QDir::cleanPath(path);
}

} // namespace

bool BackupPlaces::contains(const QString& root, const QString& folder)
{
    if (root == QLatin1String("/"))
        return folder.startsWith(QLatin1Char('/'));
    return folder == root || folder.startsWith(root + QLatin1Char('/'));
}

QList<BackupPlaces::Place> BackupPlaces::list(const QString& dailyFolder)
{
    QList<Place> places{{Kind::Root, QStringLiteral("/"), QStringLiteral("/")}};
    const QString home = clean(QDir::homePath());
    if (home != QLatin1String("/") && QFileInfo(home).isDir())
        places << Place{Kind::Home, QStringLiteral("~"), home};
    if (!dailyFolder.isEmpty() && QFileInfo(dailyFolder).isDir())
        places << Place{Kind::Daily, QStringLiteral("پشتیبان روزانه"), clean(dailyFolder)}; // daily backups

    QList<Place> volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = clean(volume.rootPath());
        if (!volume.isValid() || !volume.isReady() || root == QLatin1String("/") || root == home
            || isPseudoFileSystem(volume.fileSystemType()) || isSystemFolder(root) || !QFileInfo(root).isDir())
            continue;
        QString name = volume.name();
        if (name.isEmpty())
            name = QFileInfo(root).fileName();
        volumes << Place{Kind::Volume, name, root};
    }
    std::sort(volumes.begin(), volumes.end(), [](const Place& a, const Place& b) { return a.root < b.root; });
    return places + volumes;
}

int BackupPlaces::placeOf(const QList<Place>& places, const QString& folder)
{
    int best = -1;
    for (int i = 0; i < places.size(); ++i) {
        if (contains(places[i].root, folder) && (best < 0 || places[i].root.size() > places[best].root.size()))
            best = i;
    }
    return best;
}

} // namespace orv
