#pragma once

#include <QString>

namespace orv {

// Another program on the same database file: the test executable started again with
// "--peer PATH STATEMENT". It opens the database (plain SQLite, as any other program would), runs one
// statement, prints its first value and closes the database. Closing is what matters: the last program to
// close a database removes its write-ahead log, and one whose locks were dropped no longer counts.
class DatabasePeer
{
public:
    // What the other program reads; "<peer failed ...>" when it could not.
    static QString reads(const QString& path, const QString& statement);

    // In a test's main(): whether this run is the other program, and running it.
    static bool isPeerRun(int argc, char* argv[]);
    static int run(int argc, char* argv[]);
};

} // namespace orv
