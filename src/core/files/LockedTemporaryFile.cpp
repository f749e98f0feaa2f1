#include "core/files/LockedTemporaryFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

// What SQLite writes beside a database file while it works on it.
const char* const companions[] = {"-journal", "-wal", "-shm"};

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

constexpr int randomLength = 6;

QString randomPart()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString text;
    for (int i = 0; i < randomLength; ++i)
        text += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)]);
    return text;
}

// Whether `fd` is still the file at `path` (not replaced or removed meanwhile).
bool isFileAt(int fd, const QString& path)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(native(path).constData(), &named) == 0
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void removeWithCompanions(const QString& path)
{
    ::unlink(native(path).constData());
    for (const char* suffix : companions)
        ::unlink(native(path + QLatin1String(suffix)).constData());
}

// Locks the temporary at `path` if no one holds it, and removes it with its companions. A file that
// is locked belongs to a running process and is left alone.
bool removeIfUnlocked(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    bool removed = false;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && isFileAt(fd, path)) {
        removeWithCompanions(path);
        removed = true;
    }
    ::close(fd);
    return removed;
}

} // namespace

LockedTemporaryFile::LockedTemporaryFile(const QString& folder, const QString& prefix, const QString& suffix)
    : m_folder(folder), m_prefix(prefix), m_suffix(suffix)
{
}

LockedTemporaryFile::~LockedTemporaryFile()
{
    if (m_fd < 0)
        return;
    // Removed while still locked, so that no other process ever sees it unlocked.
    if (!m_keep)
        removeWithCompanions(m_path);
    ::close(m_fd);
}

bool LockedTemporaryFile::create(QString* error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir(m_folder).filePath(m_prefix + randomPart() + m_suffix);
        const int fd = ::open(native(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        // Another process cleaning up may have taken the new, still unlocked file for a stale one and
        // removed it between the open and the lock: then start again under another name. Where the file
        // system has no locks at all, the file is used unlocked; no cleanup can lock it to remove it.
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool noLocksHere = !locked && errno != EWOULDBLOCK;
        if ((locked || noLocksHere) && isFileAt(fd, path)) {
            ::fchmod(fd, 0644);
            m_path = path;
            m_fd = fd;
            return true;
        }
        ::close(fd);
    }
    if (error)
        *error = QStringLiteral("No free temporary name in %1").arg(m_folder);
    return false;
}

QStringList LockedTemporaryFile::removeStale(const QString& folder, const QString& prefix, const QString& suffix)
{
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    const qsizetype mainLength = prefix.size() + randomLength + suffix.size();
    const auto isMain = [&](const QString& name) {
        return name.size() == mainLength && name.startsWith(prefix) && name.endsWith(suffix);
    };
    QStringList removed;
    for (const QString& name : names) {
        if (isMain(name)) {
            if (removeIfUnlocked(dir.filePath(name)))
                removed << name;
            continue;
        }
        // A journal or WAL whose temporary is gone was left by a cleanup that was interrupted: SQLite
        // makes them only while the temporary exists and removes them before it is renamed.
        for (const char* companion : companions) {
            const QLatin1String ending(companion);
            if (name.size() <= ending.size() || !name.endsWith(ending))
                continue;
            const QString main = name.chopped(ending.size());
            if (isMain(main) && !dir.exists(main) && ::unlink(native(dir.filePath(name)).constData()) == 0)
                removed << name;
        }
    }
    return removed;
}

} // namespace orv
