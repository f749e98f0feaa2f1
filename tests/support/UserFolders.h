#pragma once

#include "SystemPlaces.h"

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace orv::test {

// The user's data and configuration folders of a test, never the user's own: on Linux folders of the
// test's own ($XDG_DATA_HOME, $XDG_CONFIG_HOME), on Windows, whose folders no variable moves, Qt's test
// folders (AppData\Local\qttest), emptied of the program's files before and after. The tests that use
// them run one at a time there (a CTest resource lock).
class UserFolders
{
public:
    UserFolders()
        : m_dataBefore(qgetenv("XDG_DATA_HOME")), m_configBefore(qgetenv("XDG_CONFIG_HOME"))
    {
        if (SystemPlaces::onWindows()) {
            QStandardPaths::setTestModeEnabled(true);
            clearProgramFolders();
            return;
        }
        qputenv("XDG_DATA_HOME", data().toUtf8());
        qputenv("XDG_CONFIG_HOME", config().toUtf8());
    }
    ~UserFolders()
    {
        if (SystemPlaces::onWindows()) {
            clearProgramFolders();
            return;
        }
        restore("XDG_DATA_HOME", m_dataBefore);
        restore("XDG_CONFIG_HOME", m_configBefore);
    }
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    // The folders themselves (the program keeps its files in "orv" inside them).
    QString data() const
    {
        return SystemPlaces::onWindows() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                         : m_home.filePath(QStringLiteral("data"));
    }
    QString config() const
    {
        return SystemPlaces::onWindows() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                         : m_home.filePath(QStringLiteral("config"));
    }

private:
    void clearProgramFolders() const
    {
        QDir(data() + QStringLiteral("/orv")).removeRecursively();
        QDir(config() + QStringLiteral("/orv")).removeRecursively();
    }
    static void restore(const char* name, const QByteArray& before)
    {
        if (before.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, before);
    }

    QTemporaryDir m_home;
    QByteArray m_dataBefore;
    QByteArray m_configBefore;
};

} // namespace orv::test
