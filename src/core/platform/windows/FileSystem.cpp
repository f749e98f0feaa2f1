#include "core/platform/FileSystem.h"

#include <QDir>
#include <QFileDevice>

#include <io.h>
#include <windows.h>

namespace orv {

namespace {

std::wstring native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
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

bool FileSystem::flush(QFileDevice& file, QString* error)
{
    if (!file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (handle == INVALID_HANDLE_VALUE || !FlushFileBuffers(handle)) {
        if (error)
            *error = systemError(GetLastError());
        return false;
    }
    return true;
}

FileSystem::Move FileSystem::moveIntoPlace(const QString& from, const QString& to, QString* error,
                                           Existing existing)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists; write-through returns
    // only when the move has reached the disk.
    DWORD flags = MOVEFILE_WRITE_THROUGH;
    if (existing == Existing::Replace)
        flags |= MOVEFILE_REPLACE_EXISTING;
    if (MoveFileExW(native(from).c_str(), native(to).c_str(), flags))
        return Move::Done;
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS)
        return Move::TargetExists;
    if (error)
        *error = systemError(code);
    return Move::Failed;
}

std::optional<FileIdentity> FileSystem::identity(const QString& path)
{
    // A handle with no access rights at all reads the file's identity; Windows locks belong to the handle
    // that took them, so this one disturbs nothing that SQLite holds.
    const HANDLE handle = CreateFileW(native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info {};
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber, 0,
                        (quint64(info.nFileIndexHigh) << 32) | quint64(info.nFileIndexLow)};
}

QByteArray FileSystem::libraryFileName(const QString& path)
{
    return QDir::toNativeSeparators(path).toUtf8();
}

bool FileSystem::mayWrite(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(native(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // A folder's read-only attribute only marks it as customised (Documents has it): files are made in it all
    // the same. A file's means what it says.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return true;
    return !(attributes & FILE_ATTRIBUTE_READONLY);
}

QString FileSystem::errorText(int code)
{
    return systemError(DWORD(code));
}

bool FileSystem::canCreateFilesIn(const QString& folder)
{
    const std::wstring probe = native(QDir(folder).filePath(
        QStringLiteral(".orv-write-test-%1").arg(GetCurrentProcessId())));
    const HANDLE handle = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                                      nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS; // a probe of this very process, left there: it could write
    CloseHandle(handle);
    return true;
}

bool FileSystem::isInstalledProgramsFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "SystemRoot"}) {
        const QString place = QDir::cleanPath(QDir::fromNativeSeparators(qEnvironmentVariable(variable)));
        if (place.isEmpty())
            continue;
        if (samePlace(clean, place) || clean.startsWith(place + QLatin1Char('/'), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool FileSystem::samePlace(const QString& a, const QString& b)
{
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

} // namespace orv
