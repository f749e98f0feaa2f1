#pragma once

#include <QByteArray>
#include <QStringList>

namespace orv {

// The command line and terminal a program runs from, where Linux and Windows differ: its arguments,
// whether it can show windows at all, whether a stream is a terminal, writing to it, and Ctrl+C, which a
// long job catches to stop cleanly instead of being killed.
class Console
{
public:
    // The program's arguments as the user typed them, file names with Persian letters included (Windows
    // passes main() only the system code page's rendering of them).
    static QStringList arguments(int argc, char* argv[]);

    // Whether windows can be shown: Linux needs an X or Wayland display (or a Qt platform named in
    // QT_QPA_PLATFORM); Windows always has its desktop.
    static bool hasDisplay();

    // A program built as a windowed Windows program has no console of its own: this attaches it to the
    // one it was started from (cmd.exe), so that the commands' output and errors reach it. Elsewhere it
    // does nothing.
    static void attachToParent();

    static bool isTerminal(int fd);
    // Writes all of `bytes` to the stream, which understands the terminal's line controls ("\r", "\x1b[K").
    static void write(int fd, const QByteArray& bytes);

    // From catchInterrupt() to releaseInterrupt(), Ctrl+C only sets wasInterrupted().
    static bool catchInterrupt();
    static void releaseInterrupt();
    static bool wasInterrupted();
};

} // namespace orv
