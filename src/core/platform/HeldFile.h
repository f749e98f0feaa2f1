#pragma once

#include <QString>

#include <cstdint>

namespace orv {

// A file this process creates and holds for as long as the object lives, so that another process can
// tell a file still being written from one left behind by a process that was killed: the hold ends with
// the process, however it ends. Linux holds it with flock() on our own descriptor, Windows with a
// byte-range lock far past any data; neither touches a byte that SQLite or a writer uses, and the file
// stays open to others for reading, writing and renaming.
class HeldFile
{
public:
    enum class Created { Yes, NameTaken, Failed };

    HeldFile() = default;
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Creates `path`, which must not exist, empty, and holds it.
    Created create(const QString& path, QString* error);
    bool isHeld() const { return m_handle != kNone; }
    // Removes the file while it is still held (nobody ever sees it free), then lets it go.
    void removeAndRelease();
    // Lets the file go and leaves it where it is (a kept file that was renamed into place).
    void release();

    // Removes the file at `path` if it is a regular file that no process holds; true when removed.
    static bool removeIfFree(const QString& path);

private:
    static constexpr std::intptr_t kNone = -1;
    QString m_path;
    std::intptr_t m_handle = kNone;
};

} // namespace orv
