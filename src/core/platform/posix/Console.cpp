/*
 * Gives the console commands their POSIX side: arguments decoded from the locale's encoding, a
 * display judged from environment variables, complete writes to a descriptor, and Ctrl+C turned
 * into a flag. catchInterrupt saves the previous SIGINT handler, wasInterrupted reads the flag,
 * releaseInterrupt restores the saved handler.
 */
#include "core/platform/Console.h"

#include <QtGlobal>

#include <csignal>
#include <unistd.h>

namespace orv {

namespace {

// The signal handler writes it, so it must be a volatile sig_atomic_t.
volatile std::sig_atomic_t interrupted = 0;
struct sigaction previousInterrupt;
bool handlerInstalled = false;

extern "C" void onInterrupt(int)
{
    interrupted = 1;
}

} // namespace

QStringList Console::arguments(int argc, char* argv[])
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

bool Console::hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void Console::attachToParent()
{
}

bool Console::isTerminal(int fd)
{
    return ::isatty(fd) == 1;
}

void Console::write(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    // write() may take fewer bytes than asked; the loop resumes at the first unwritten byte and
    // stops silently on an error or a zero.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            return;
        written += n;
    }
}

bool Console::catchInterrupt()
{
    interrupted = 0;
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // The old handler is kept only when installing succeeds.
    handlerInstalled = ::sigaction(SIGINT, &action, &previousInterrupt) == 0;
    return handlerInstalled;
}

void Console::releaseInterrupt()
{
    if (handlerInstalled)
        ::sigaction(SIGINT, &previousInterrupt, nullptr);
    handlerInstalled = false;
}

bool Console::wasInterrupted()
{
    return interrupted != 0;
}

} // namespace orv
