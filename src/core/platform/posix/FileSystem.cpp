/*
 * Does file system work on POSIX: flushing a file to disk, moving a file into place with or
 * without replacing, reading a file's device and inode, and testing write access and system
 * folders. Paths become bytes through QFile::encodeName, and errors become text through strerror.
 * A successful move ends by syncing the target's folder, so that the new name itself reaches the
 * disk.
 */
#include "core/platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

void syncFolder(const QString& folder)
{
    // A folder's entries reach the disk only when the folder is synced; an open failure is
    // ignored, since the move has already happened.
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// rename() that fails with EEXIST instead of replacing; 0 or an errno.
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL, ENOSYS and ENOTSUP mean this rename or its flag is unsupported here; any other
    // error, EEXIST included, is the real outcome.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    // A file system without that rename: a second name, then the first removed; link() never replaces.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return errno;
    // No hard links either (FAT on a USB stick): the best left is to look first.
    struct stat existing {};
    if (::lstat(to.constData(), &existing) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

} // namespace

bool FileSystem::flush(QFileDevice& file, QString* error)
{
    // QFile's buffer goes to the kernel first, then fsync pushes the kernel's copy to the disk.
    if (!file.flush() || ::fsync(file.handle()) != 0) {
        if (error)
            *error = file.error() != QFileDevice::NoError ? file.errorString() : systemError(errno);
        return false;
    }
    return true;
}

FileSystem::Move FileSystem::moveIntoPlace(const QString& from, const QString& to, QString* error,
                                           Existing existing)
{
    // Replace uses plain rename(), which swaps the target atomically; otherwise renameNoReplace
    // reports an existing target as EEXIST.
    const int failure = existing == Existing::Replace
        ? (::rename(native(from).constData(), native(to).constData()) == 0 ? 0 : errno)
        : renameNoReplace(native(from), native(to));
    if (failure == EEXIST)
        return Move::TargetExists;
    if (failure != 0) {
        if (error)
            *error = systemError(failure);
        return Move::Failed;
    }
    syncFolder(QFileInfo(to).absolutePath());
    return Move::Done;
}

std::optional<FileIdentity> FileSystem::identity(const QString& path)
{
    struct stat info {};
    if (::stat(native(path).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{quint64(info.st_dev), 0, quint64(info.st_ino)};
}

QByteArray FileSystem::libraryFileName(const QString& path)
{
    return native(path);
}

bool FileSystem::mayWrite(const QString& path)
{
    return ::access(native(path).constData(), W_OK) == 0;
}

QString FileSystem::errorText(int code)
{
    return systemError(code);
}

bool FileSystem::canCreateFilesIn(const QString& folder)
{
    return ::access(native(folder).constData(), W_OK | X_OK) == 0;
}

bool FileSystem::isInstalledProgramsFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    // Whole path components are matched: "/usr" and "/usr/lib" count, "/usrlocal" does not.
    for (const char* system : {"/usr", "/opt", "/bin", "/sbin", "/snap"}) {
        const QString place = QLatin1String(system);
        if (clean == place || clean.startsWith(place + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool FileSystem::samePlace(const QString& a, const QString& b)
{
    // Names alone are compared: cleaned but not resolved, so a link and its target count as
    // different places.
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace orv
