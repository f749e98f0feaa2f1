#pragma once

#include <QString>

namespace orv {

// Makes the disk fail as a dying one does: while switched on, every fsync() and fdatasync() of a file whose
// path starts with `prefix` fails with `error` (EIO), after the data was handed over. Only for a test
// executable that compiles FailingSync.cpp itself and exports its symbols (ENABLE_EXPORTS), so that SQLite
// and the rest of the program call these functions instead of the C library's.
class FailingSync
{
public:
    static void failUnder(const QString& prefix, int error);
    static void stop();
    static int failures(); // how many calls failed since failUnder()
};

} // namespace orv
