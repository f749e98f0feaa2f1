#include "core/files/LockedTemporaryFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace orv {

namespace {

// Messages are written in English, as the commands print them; the windows show them in Persian
// (PersianMessages translates them).
QString translated(const char* source)
{
    return QCoreApplication::translate("LockedTemporaryFile", source);
}

// What SQLite writes beside a database file while it works on it.
const char* const companions[] = {"-journal", "-wal", "-shm"};

constexpr int randomLength = 6;

QString randomPart()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString text;
    for (int i = 0; i < randomLength; ++i)
        text += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)]);
    return text;
}

void removeCompanions(const QString& path)
{
    for (const char* suffix : companions)
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

LockedTemporaryFile::LockedTemporaryFile(const QString& folder, const QString& prefix, const QString& suffix)
    : m_folder(folder), m_prefix(prefix), m_suffix(suffix)
{
}

LockedTemporaryFile::~LockedTemporaryFile()
{
    if (!m_file.isHeld())
        return;
    // Removed while still held, so that no other process ever sees it free.
    if (!m_keep) {
        removeCompanions(m_path);
        m_file.removeAndRelease();
    }
}

bool LockedTemporaryFile::create(QString* error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir(m_folder).filePath(m_prefix + randomPart() + m_suffix);
        switch (m_file.create(path, error)) {
        case HeldFile::Created::Yes:
            m_path = path;
            return true;
        case HeldFile::Created::NameTaken:
            continue;
        case HeldFile::Created::Failed:
            return false;
        }
    }
    if (error)
        *error = translated("No free temporary name in %1").arg(m_folder);
    return false;
}

QStringList LockedTemporaryFile::removeStale(const QString& folder, const QString& prefix, const QString& suffix)
{
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    const qsizetype mainLength = prefix.size() + randomLength + suffix.size();
    const auto isMain = [&](const QString& name) {
        return name.size() == mainLength && name.startsWith(prefix) && name.endsWith(suffix);
    };
    QStringList removed;
    for (const QString& name : names) {
        if (isMain(name)) {
            if (HeldFile::removeIfFree(dir.filePath(name))) {
                removeCompanions(dir.filePath(name));
                removed << name;
            }
            continue;
        }
        // A journal or WAL whose temporary is gone was left by a cleanup that was interrupted: SQLite
        // makes them only while the temporary exists and removes them before it is renamed.
        for (const char* companion : companions) {
            const QLatin1String ending(companion);
            if (name.size() <= ending.size() || !name.endsWith(ending))
                continue;
            const QString main = name.chopped(ending.size());
            if (isMain(main) && !dir.exists(main) && QFile::remove(dir.filePath(name)))
                removed << name;
        }
    }
    return removed;
}

} // namespace orv
