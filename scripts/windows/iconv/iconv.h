/* A small iconv for the Windows build of libmdb: UTF-8, UTF-16LE/UCS-2LE and the Windows code pages
 * ("CP1252", "CP1256", ...), converted character by character through the Win32 API. It is all libmdb
 * asks of iconv: the text of Access files (UCS-2LE, or a code page in Jet 3 files) to and from UTF-8. */
#ifndef ORV_ICONV_H
#define ORV_ICONV_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* iconv_t;

iconv_t iconv_open(const char* tocode, const char* fromcode);
size_t iconv(iconv_t cd, char** inbuf, size_t* inbytesleft, char** outbuf, size_t* outbytesleft);
int iconv_close(iconv_t cd);

#ifdef __cplusplus
}
#endif

#endif
