#pragma once

#include <QString>

namespace orv {

// Why the program's database could not be opened: the cause, a Persian sentence for the clerk that names
// it and what to do, and the technical detail (the server's or the file system's own words, never a
// password) for whoever helps.
struct OpenFailure
{
    enum class Cause {
        None,
        FileMissing,        // no file at that path
        NotADatabase,       // a file that is no database SQLite can open
        NotProgramDatabase, // a database without the program's tables
        ReadOnly,           // the file, its -wal/-shm or its folder may not be written
        PasswordRefused,
        PasswordMissing,
        UnknownUser,
        NotLetIn,           // the server's access rules (pg_hba.conf) do not let this computer or user in
        ServerUnreachable,  // down, unknown host, network away, no answer in time
        DatabaseMissing,    // the server has no database of that name
        NoTables,           // a server database without the register: orv init-db
        NoRights,           // the server user may not read and write the register's tables
        Other,
    };

    Cause cause = Cause::None;
    QString location; // as it may be shown: a file path, or a server address without its password
    QString role;     // the server user
    QString tables;   // the tables concerned (NotProgramDatabase, NoRights)
    QString detail;

    bool failed() const { return cause != Cause::None; }
    // The sentence the clerk reads.
    QString message() const;

    // The sentence for a database that is not opened because `place` may not be written.
    static QString readOnlyMessage(const QString& place);

    // The cause of a failed connection to a server, from libpq's words.
    static Cause ofConnectionText(const QString& text);
};

} // namespace orv
