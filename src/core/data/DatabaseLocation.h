#pragma once

#include <QString>

namespace orv {

// Where the program keeps its database. A copy run from a folder of its own (or a stick) keeps orv.db beside
// the program file. A copy installed in a system folder keeps each user's orv.db in that user's data folder
// ($XDG_DATA_HOME/orv, by default ~/.local/share/orv), unless the user chose another database at the first
// start (DatabaseChoice). $ORV_DATABASE, when set, wins over all of them.
class DatabaseLocation
{
public:
    // True when the program's folder is its own and writable; false for a system folder (/usr, /opt...)
    // even when the user could write there, as root can.
    static bool isPortable(const QString& programFolder);

    // The user's data folder for the program, without a trailing '/'.
    static QString userDataFolder();

    // The program's own database for a program in that folder, ignoring $ORV_DATABASE.
    static QString programDatabase(const QString& programFolder);

    // The database the program opens: $ORV_DATABASE when set, else the one the user chose at the first
    // start (for a copy in a folder of its own, only while no orv.db stands beside it), else the program's
    // own database.
    static QString defaultPath(const QString& programFolder);

    // Whether the first start must ask the user what to do: $ORV_DATABASE is not set, and the user has no
    // database yet (for a copy in a folder of its own: no orv.db and no old orv.mdb beside it), or the other
    // file chosen before is gone. Nothing is ever made without asking.
    static bool needsFirstStartChoice(const QString& programFolder);
};

} // namespace orv
