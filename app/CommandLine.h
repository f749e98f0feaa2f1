#pragma once

#include <QStringList>

namespace orv {

// The program's commands besides the windows: `orv init-db`, `orv --help` and the others.
class CommandLine
{
public:
    // Whether the arguments name a command (rather than starting the windows).
    static bool isCommand(const QStringList& arguments);
    // Whether the command draws receipts (and so needs fonts); the others run without them.
    static bool drawsReceipts(const QStringList& arguments);
    // Runs the command; returns the process's exit code.
    static int run(const QStringList& arguments);
    static QString usage();
};

} // namespace orv
