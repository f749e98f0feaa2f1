#include "core/platform/Console.h"

#include <cstdio>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

namespace orv {

namespace {

volatile LONG interrupted = 0;
bool handlerInstalled = false;

BOOL WINAPI onControl(DWORD kind)
{
    if (kind != CTRL_C_EVENT && kind != CTRL_BREAK_EVENT)
        return FALSE;
    InterlockedExchange(&interrupted, 1);
    return TRUE;
}

HANDLE handleOf(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// Points a C stream that leads nowhere at the console; one redirected to a file or a pipe by the
// caller is left as it is.
void reopen(FILE* stream, const char* device, const char* mode)
{
    const int fd = _fileno(stream);
    if (fd >= 0 && _get_osfhandle(fd) >= 0)
        return;
    FILE* ignored = nullptr;
    freopen_s(&ignored, device, mode, stream);
}

} // namespace

QStringList Console::arguments(int, char*[])
{
    QStringList list;
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            list << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
    return list;
}

bool Console::hasDisplay()
{
    return true;
}

void Console::attachToParent()
{
    // A windowed program starts with no console. Started from cmd.exe, it takes that console so that the
    // commands' output and errors appear there.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    reopen(stdin, "CONIN$", "r");
    reopen(stdout, "CONOUT$", "w");
    reopen(stderr, "CONOUT$", "w");
    // The commands write UTF-8.
    SetConsoleOutputCP(CP_UTF8);
}

bool Console::isTerminal(int fd)
{
    DWORD mode = 0;
    const HANDLE handle = handleOf(fd);
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

void Console::write(int fd, const QByteArray& bytes)
{
    const HANDLE handle = handleOf(fd);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode))
        SetConsoleMode(handle, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    qsizetype written = 0;
    while (written < bytes.size()) {
        DWORD n = 0;
        if (!WriteFile(handle, bytes.constData() + written, DWORD(bytes.size() - written), &n, nullptr) || n == 0)
            return;
        written += n;
    }
}

bool Console::catchInterrupt()
{
    InterlockedExchange(&interrupted, 0);
    handlerInstalled = SetConsoleCtrlHandler(onControl, TRUE);
    return handlerInstalled;
}

void Console::releaseInterrupt()
{
    if (handlerInstalled)
        SetConsoleCtrlHandler(onControl, FALSE);
    handlerInstalled = false;
}

bool Console::wasInterrupted()
{
    return InterlockedCompareExchange(&interrupted, 0, 0) != 0;
}

} // namespace orv
