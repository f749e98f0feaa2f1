#pragma once

#include <QtGlobal>

namespace orv {

// Which file a path leads to, whatever its name: the device and inode number on Linux, the volume serial
// number and file index on Windows. A file removed and made again under the same name, or another file
// moved there, has another identity.
struct FileIdentity
{
    quint64 volume = 0;
    quint64 fileHigh = 0;
    quint64 fileLow = 0;

    bool operator==(const FileIdentity&) const = default;
};

} // namespace orv
