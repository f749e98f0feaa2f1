#include "core/platform/HeldFile.h"

#include <QDir>

#include <windows.h>

namespace orv {

namespace {

// The held byte lies far past the end of any file we write, where neither SQLite (its locks sit at one
// gigabyte) nor a reader ever looks; Windows lets a range past the end be locked.
constexpr DWORD kHeldOffsetHigh = 0x7fff0000;

std::wstring native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

HANDLE openShared(const QString& path, DWORD disposition)
{
    return CreateFileW(native(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool lockHeldByte(HANDLE handle)
{
    OVERLAPPED at {};
    at.OffsetHigh = kHeldOffsetHigh;
    return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
}

QString systemError(DWORD code)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString message = length ? QString::fromWCharArray(text, int(length)).trimmed()
                             : QStringLiteral("Windows error %1").arg(code);
    if (text)
        LocalFree(text);
    return message;
}

} // namespace

HeldFile::~HeldFile()
{
    release();
}

HeldFile::Created HeldFile::create(const QString& path, QString* error)
{
    release();
    const HANDLE handle = openShared(path, CREATE_NEW);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS)
            return Created::NameTaken;
        if (error)
            *error = systemError(code);
        return Created::Failed;
    }
    // A cleanup in another process may have found the new file free between its creation and the lock
    // and removed it (the name is then gone, or another file took it): try another name.
    if (!lockHeldByte(handle)) {
        CloseHandle(handle);
        return Created::NameTaken;
    }
    m_path = path;
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    return Created::Yes;
}

void HeldFile::removeAndRelease()
{
    if (m_handle == kNone)
        return;
    // Our handle shares deletion: the name goes now, the file when the handle closes.
    DeleteFileW(native(m_path).c_str());
    release();
}

void HeldFile::release()
{
    if (m_handle == kNone)
        return;
    CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    m_handle = kNone;
}

bool HeldFile::removeIfFree(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(native(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES
        || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return false;
    const HANDLE handle = openShared(path, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    bool removed = false;
    if (lockHeldByte(handle))
        removed = DeleteFileW(native(path).c_str()) != 0;
    CloseHandle(handle);
    return removed;
}

} // namespace orv
