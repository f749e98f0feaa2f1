#pragma once

#include "core/platform/FileIdentity.h"

#include <QString>

#include <optional>

class QFileDevice;

namespace orv {

// What the program needs of the operating system's file system beyond Qt, where Linux and Windows
// differ: forcing data onto the disk, putting a finished file in place without ever replacing another,
// and telling which file a name leads to. One implementation each, in posix/ and windows/.
class FileSystem
{
public:
    enum class Move { Done, TargetExists, Failed };
    enum class Existing { Keep, Replace };

    // Forces what was written through `file` (open) onto the disk.
    static bool flush(QFileDevice& file, QString* error);

    // Renames the finished file `from` to `to` in the same folder, durably (the rename itself reaches the
    // disk before this returns). A file already at `to` is kept (TargetExists; both files stay as they
    // are) unless `existing` says to replace it, in one step.
    static Move moveIntoPlace(const QString& from, const QString& to, QString* error,
                              Existing existing = Existing::Keep);

    // The identity of the file at `path`, or nothing when there is none. Never disturbs what another
    // part of this process holds on that file (Linux: no descriptor is opened at all).
    static std::optional<FileIdentity> identity(const QString& path);

    // Whether the two absolute paths name the same place, compared as this system compares file names
    // (Windows ignores letter case). Neither needs to exist.
    static bool samePlace(const QString& a, const QString& b);
};

} // namespace orv
