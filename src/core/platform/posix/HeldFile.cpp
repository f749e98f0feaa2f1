#include "core/platform/HeldFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Whether `fd` is still the file at `path` (not replaced or removed meanwhile).
bool isFileAt(int fd, const QString& path)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(native(path).constData(), &named) == 0
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

HeldFile::~HeldFile()
{
    release();
}

HeldFile::Created HeldFile::create(const QString& path, QString* error)
{
    release();
    const int fd = ::open(native(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return Created::NameTaken;
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return Created::Failed;
    }
    // Another process cleaning up may have taken the new, still free file for a stale one and removed
    // it between the open and the lock: the caller then tries another name. Where the file system has
    // no locks at all, the file is used unheld; no cleanup can lock it to remove it either.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool noLocksHere = !locked && errno != EWOULDBLOCK;
    if (!(locked || noLocksHere) || !isFileAt(fd, path)) {
        ::close(fd);
        return Created::NameTaken;
    }
    ::fchmod(fd, 0644); // whatever the umask: readable by all, writable by the owner
    m_path = path;
    m_handle = fd;
    return Created::Yes;
}

void HeldFile::removeAndRelease()
{
    if (m_handle == kNone)
        return;
    ::unlink(native(m_path).constData());
    release();
}

void HeldFile::release()
{
    if (m_handle == kNone)
        return;
    ::close(int(m_handle));
    m_handle = kNone;
}

bool HeldFile::removeIfFree(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    bool removed = false;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && isFileAt(fd, path))
        removed = ::unlink(native(path).constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace orv
