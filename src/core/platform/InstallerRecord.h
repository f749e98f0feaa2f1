#pragma once

#include <QString>

namespace orv {

// What the installer left for the program to read. On Windows the setup program records the folder it was
// run from (where a shop usually keeps the old program and its orv.mdb) under
// HKEY_LOCAL_MACHINE\Software\ORV, value SourceFolder; a Linux package records nothing.
class InstallerRecord
{
public:
    // The folder the installer was run from, "/"-separated; empty when there is none.
    static QString sourceFolder();
};

} // namespace orv
