/*
 * Lists the places a drive selector offers on Linux: the single root "/" and the mounted volumes a
 * user could store into. mountedVolumes filters Qt's list of mounts by file system type and by
 * mount point, using contains to test whether a mount lies inside a system folder. Results are
 * sorted by path.
 */
#include "core/platform/StoragePlaces.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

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
    // Removable media mount under /run/media, which would otherwise be dropped as part of /run.
    if (root.startsWith(QLatin1String("/run/media/")))
        return false;
    for (const char* folder : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap", "/etc", "/usr", "/var"}) {
        if (StoragePlaces::contains(QLatin1String(folder), root))
            return true;
    }
    return false;
}

} // namespace

QList<StoragePlaces::Volume> StoragePlaces::roots()
{
    return {{QStringLiteral("/"), QStringLiteral("/")}};
}

QList<StoragePlaces::Volume> StoragePlaces::mountedVolumes()
{
    const QString home = QDir::cleanPath(QDir::homePath());
    QList<Volume> volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = QDir::cleanPath(volume.rootPath());
        // "/" is already given by roots() and the home folder is skipped too; mounts that are not
        // ready or not a folder are dropped.
        if (!volume.isValid() || !volume.isReady() || root == QLatin1String("/") || root == home
            || isPseudoFileSystem(volume.fileSystemType()) || isSystemFolder(root) || !QFileInfo(root).isDir())
            continue;
        QString name = volume.name();
        // A volume without a label is named after its mount folder: "/mnt/backup" gives "backup".
        if (name.isEmpty())
            name = QFileInfo(root).fileName();
        volumes << Volume{name, root};
    }
    std::sort(volumes.begin(), volumes.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return volumes;
}

QString StoragePlaces::homeName(const QString&)
{
    return QStringLiteral("~");
}

bool StoragePlaces::contains(const QString& root, const QString& folder)
{
    // A root ending in '/' serves as a prefix as it stands, so contains("/", "/home") is true;
    // otherwise a slash is added, so "/run" covers "/run/x" but not "/runner".
    if (root.endsWith(QLatin1Char('/')))
        return folder.startsWith(root) || folder + QLatin1Char('/') == root;
    return folder == root || folder.startsWith(root + QLatin1Char('/'));
}

QString StoragePlaces::userDataShown()
{
    return QStringLiteral("~/.local/share");
}

QString StoragePlaces::userConfigShown()
{
    return QStringLiteral("~/.config");
}

} // namespace orv
