#pragma once

#include "core/platform/FileIdentity.h"

#include <QByteArray>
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

    // A file name as the C libraries take it (SQLite, libxlsxwriter, libmdb): the file system's own bytes
    // on Linux; UTF-8 on Windows, where they open files through the wide-character functions.
    static QByteArray libraryFileName(const QString& path);

    // Whether this process may write the file at `path`, or make files in the folder at `path`, as far as the
    // system tells without trying (Linux: access(); Windows: the read-only attribute of a file, which a
    // folder's own attribute does not mean). Nothing is opened.
    static bool mayWrite(const QString& path);

    // The system's words for an error number it gave (errno on Linux, GetLastError() on Windows), as SQLite
    // reports it with sqlite3_system_errno().
    static QString errorText(int code);

    // Whether files can be made in `folder` by this user: tried for real on Windows, whose folder permissions
    // no attribute tells (a temporary that removes itself when closed), asked of access() on Linux.
    static bool canCreateFilesIn(const QString& folder);

    // Whether `folder` lies where installed programs live, which is no place for a user's data: /usr, /opt,
    // /bin, /sbin, /snap on Linux; Program Files and the Windows folder on Windows.
    static bool isInstalledProgramsFolder(const QString& folder);

    // Whether the two absolute paths name the same place, compared as this system compares file names
    // (Windows ignores letter case). Neither needs to exist.
    static bool samePlace(const QString& a, const QString& b);
};

} // namespace orv
