/* Included into libmdb's file.c for the Windows build: file names arrive in UTF-8, as SQLite and
 * libxlsxwriter take them there, and are opened through Windows' wide-character functions; the narrow
 * ones would read them in the ANSI code page and miss every name with Persian letters. */
#ifndef ORV_UTF8_FILE_NAMES_H
#define ORV_UTF8_FILE_NAMES_H
#ifdef _WIN32

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <windows.h>

static wchar_t *orv_wide_name(const char *name)
{
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, NULL, 0);
    wchar_t *wide = length > 0 ? malloc((size_t)length * sizeof(wchar_t)) : NULL;
    if (wide && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, wide, length) != length) {
        free(wide);
        wide = NULL;
    }
    return wide;
}

static FILE *orv_fopen_utf8(const char *name, const char *mode)
{
    wchar_t *wide = orv_wide_name(name), *wide_mode = orv_wide_name(mode);
    FILE *file = wide && wide_mode ? _wfopen(wide, wide_mode) : NULL;
    free(wide);
    free(wide_mode);
    return file;
}

/* libmdb asks stat() only whether the file is there. */
static int orv_exists_utf8(const char *name)
{
    wchar_t *wide = orv_wide_name(name);
    const DWORD attributes = wide ? GetFileAttributesW(wide) : INVALID_FILE_ATTRIBUTES;
    free(wide);
    return attributes != INVALID_FILE_ATTRIBUTES ? 0 : -1;
}

#define fopen(name, mode) orv_fopen_utf8(name, mode)
#define stat(name, status) orv_exists_utf8(name)

#endif
#endif
