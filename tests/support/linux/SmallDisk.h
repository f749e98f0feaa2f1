#pragma once

#include <QString>
#include <QTemporaryDir>

namespace orv {

// A small file system of its own (a 1 MB tmpfs) that a test fills up: a full disk or USB stick as a clerk
// meets it, with the system's own "No space left on device". Mounting needs root; where the test cannot
// mount, ORV_REQUIRE_SMALL_DISK skips it, and under CI (CI=true) fails it.
class SmallDisk
{
public:
    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_error; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Writes a filler file until the disk takes no more byte.
    void fill();
    // Removes the filler again.
    void makeRoom();
    // Mounts it again read-only, as a write-protected stick.
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_error;
};

} // namespace orv

#define ORV_REQUIRE_SMALL_DISK(disk)                                                                       \
    do {                                                                                                    \
        if (!(disk).isMounted()) {                                                                          \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                       \
                QFAIL(qPrintable(QStringLiteral("no small disk: ") + (disk).whyNot()));                    \
            QSKIP(qPrintable(QStringLiteral("no small disk (needs root): ") + (disk).whyNot()));           \
        }                                                                                                   \
    } while (false)
