/*
 * Mounts a 1 MB tmpfs over a temporary directory so tests can run out of space or lose write
 * access. fill and makeRoom create and delete one filler file, and the destructor unmounts before
 * the directory member is destroyed.
 */
#include "SmallDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace orv {

SmallDisk::SmallDisk()
{
    const QByteArray where = QFile::encodeName(m_dir.path());
    if (::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0777") == 0)
        m_mounted = true;
    else
        m_error = QString::fromLocal8Bit(std::strerror(errno));
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void SmallDisk::fill()
{
    const int fd = ::open(QFile::encodeName(filePath(QStringLiteral(".filler"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    static const char block[4096] = {};
    // The size halves after each failed write and stays the same after a successful one, so it
    // goes 4096, 2048, … 1. A failing 1-byte write leaves 0 and ends the loop.
    for (std::size_t size = sizeof block; size > 0;) {
        if (::write(fd, block, size) < 0)
            size /= 2; // the last pages, then the last bytes
    }
    ::close(fd);
}

void SmallDisk::makeRoom()
{
    QFile::remove(filePath(QStringLiteral(".filler")));
}

bool SmallDisk::makeReadOnly()
{
    return ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

} // namespace orv
