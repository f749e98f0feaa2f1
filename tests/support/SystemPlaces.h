#pragma once

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace orv::test {

// Where a system keeps installed programs and a user's data, for tests that run on Linux and on Windows.
// Linux takes the user's folders from $XDG_DATA_HOME and $XDG_CONFIG_HOME, which a test can point into a
// temporary folder; Windows from the user's AppData\Local, which a test can only read.
struct SystemPlaces
{
    static bool onWindows()
    {
#ifdef Q_OS_WIN
        return true;
#else
        return false;
#endif
    }

    // Folders of installed programs, where a program keeps no database of its own.
    static QStringList installedProgramFolders()
    {
        if (onWindows()) {
            const QString programs = QDir::fromNativeSeparators(qEnvironmentVariable("ProgramFiles"));
            return {programs + QStringLiteral("/orv"), programs + QStringLiteral("/orv/"),
                    QDir::fromNativeSeparators(qEnvironmentVariable("SystemRoot")) + QStringLiteral("/System32")};
        }
        return {QStringLiteral("/usr/bin/"), QStringLiteral("/usr/local/bin"), QStringLiteral("/opt/orv/bin")};
    }

    // The user's data folder once a test has set the Linux variables to `home`/data and `home`/config.
    static QString dataFolder(const QString& home)
    {
        return onWindows() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           : home + QStringLiteral("/data");
    }
    static QString configFolder(const QString& home)
    {
        return onWindows() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           : home + QStringLiteral("/config");
    }

    // An absolute path outside any test folder, as the system writes one.
    static QString absolute(const QString& unixPath)
    {
        return onWindows() ? QStringLiteral("C:") + unixPath : unixPath;
    }
};

} // namespace orv::test
