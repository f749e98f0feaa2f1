/*
 * Keeps one database location, as a string under database/location, in an INI settings file in the
 * user's configuration folder. remembered() reads it back trimmed. remember() makes the folder,
 * then writes and syncs the value. forget() removes the key. Both writers report failure through
 * written(). rememberedIsThere() counts any server URI as present, but a file only while it exists
 * as a regular file.
 */
#include "core/data/DatabaseChoice.h"

#include "core/data/ServerAddress.h"
#include "core/text/LeftToRight.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace orv {

namespace {

const QString kLocationKey = QStringLiteral("database/location");

bool written(QSettings& settings, QString* error)
{
    // sync() writes to disk now, so status() can show a failed write here rather than when the
    // object is destroyed, where nobody would report it.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    if (error) // "The program's settings file could not be written"
        *error = QStringLiteral("فایل تنظیمات برنامه نوشته نشد: ") + LeftToRight::isolate(settings.fileName());
    return false;
}

} // namespace

QString DatabaseChoice::settingsFile()
{
    // GenericConfigLocation follows $XDG_CONFIG_HOME (by default ~/.config); on Windows it is AppData\Local.
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/orv/orv.conf"));
}

QString DatabaseChoice::remembered()
{
    // Without the settings file nothing was remembered. A blank or whitespace-only value is also
    // empty once trimmed below.
    if (!QFileInfo::exists(settingsFile()))
        return {};
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(kLocationKey).toString().trimmed();
}

bool DatabaseChoice::rememberedIsThere()
{
    const QString location = remembered();
    // A folder standing at the remembered path fails isFile() and so counts as gone.
    return !location.isEmpty() && (ServerAddress::isServerUri(location) || QFileInfo(location).isFile());
}

bool DatabaseChoice::remember(const QString& location, QString* error)
{
    // The result of mkpath is not checked; written() reports whether the value actually reached
    // the file.
    QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(kLocationKey, location);
    return written(settings, error);
}

bool DatabaseChoice::forget(QString* error)
{
    // With no settings file there is nothing to forget, and none is made.
    if (!QFileInfo::exists(settingsFile()))
        return true;
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.remove(kLocationKey);
    return written(settings, error);
}

} // namespace orv
