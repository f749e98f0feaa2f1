#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// Where a shop moving from the old program keeps its orv.mdb: beside the program file (the old program ran
// from one folder holding both), and in the folder the installer was run from (the shop copies the setup
// program into the old program's folder, or runs it from the stick that holds both).
class LegacyFileSearch
{
public:
    // The folders to look in, the likeliest first, each once.
    static QStringList usualFolders(const QString& programFolder);

    // The first orv.mdb in `folders`, its name compared without regard to case (the old program's file
    // often comes across as ORV.MDB); only the folders themselves are looked in, not below them. Empty when
    // there is none.
    static QString findIn(const QStringList& folders);
};

} // namespace orv
