#pragma once

#include <QList>
#include <QString>

namespace orv {

// The places a user backs up to, in the order a drive selector lists them: the system's roots (Linux's
// "/", Windows' drives), the home folder, the folder of the automatic daily backups, then volumes mounted
// inside a root such as USB sticks and other disks on Linux (not the system's own pseudo file systems).
class BackupPlaces
{
public:
    enum class Kind { Root, Home, Daily, Volume };

    struct Place
    {
        Kind kind;
        QString name; // short text for the selector
        QString root; // absolute path, without a trailing '/' except for a root ("/", "C:/")
    };

    // `dailyFolder`: the daily backups' folder, listed when it exists.
    static QList<Place> list(const QString& dailyFolder = {});

    // The place whose root is the longest leading part of `folder`; -1 when none is.
    static int placeOf(const QList<Place>& places, const QString& folder);

    // Whether `folder` is `root` or lies inside it.
    static bool contains(const QString& root, const QString& folder);
};

} // namespace orv
