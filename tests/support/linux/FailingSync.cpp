/*
 * Replaces fsync() and fdatasync() for the process: each call goes to the C library first and,
 * when it succeeded on a descriptor whose file path starts with the chosen prefix, is turned into
 * a failure with the chosen errno and counted. The prefix and errno sit behind one mutex, since
 * the replaced calls can come from any thread.
 */
#include "FailingSync.h"

#include <QByteArray>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include <dlfcn.h>
#include <unistd.h>

namespace {

std::mutex lock;
QByteArray failingPrefix;
int failingError = 0;
std::atomic<int> failed{0};

bool shouldFail(int fd)
{
    std::lock_guard<std::mutex> guard(lock);
    if (failingPrefix.isEmpty())
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    // readlink() writes no terminating null, so only `length` bytes are used.
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    return length > 0 && QByteArray(target, int(length)).startsWith(failingPrefix);
}

} // namespace

// The C library's call, then the failure asked for.
static int syncFailing(const char* name, int fd)
{
    using Sync = int (*)(int);
    // RTLD_NEXT finds the next definition of `name` after this one, the C library's.
    const auto next = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, name));
    const int result = next(fd);
    // The real sync ran first, so the data is handed over either way; only a successful call is
    // turned into a failure.
    if (result == 0 && shouldFail(fd)) {
        ++failed;
        errno = failingError;
        return -1;
    }
    return result;
}

extern "C" int fsync(int fd)
{
    return syncFailing("fsync", fd);
}

extern "C" int fdatasync(int fd)
{
    return syncFailing("fdatasync", fd);
}

namespace orv {

void FailingSync::failUnder(const QString& prefix, int error)
{
    std::lock_guard<std::mutex> guard(lock);
    failingPrefix = QFile::encodeName(prefix);
    failingError = error;
    // Restarts the count that failures() returns.
    failed = 0;
}

void FailingSync::stop()
{
    std::lock_guard<std::mutex> guard(lock);
    failingPrefix.clear();
}

int FailingSync::failures()
{
    return failed;
}

} // namespace orv
