#pragma once

#include <QList>
#include <QString>

namespace orv {

// The places of this system a drive selector offers, where Linux and Windows differ: Linux has one root
// ("/") with the volumes mounted inside it (USB sticks, other disks; not the system's own pseudo file
// systems); Windows has a root for every drive ("C:", "D:" with its label) and nothing mounted inside.
class StoragePlaces
{
public:
    struct Volume
    {
        QString name; // short text for the selector
        QString root; // absolute, "/"-separated; a root ends in '/' ("/", "C:/"), a folder does not
    };

    static QList<Volume> roots();
    static QList<Volume> mountedVolumes();

    // How the user's home folder is named in the selector.
    static QString homeName(const QString& home);

    // How help texts name the user's data and configuration folders, as a user of this system writes them
    // ("~/.local/share", "%LOCALAPPDATA%").
    static QString userDataShown();
    static QString userConfigShown();

    // Whether `folder` is `root` or lies inside it, as this system compares names.
    static bool contains(const QString& root, const QString& folder);
};

} // namespace orv
