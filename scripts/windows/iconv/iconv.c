/* See iconv.h. */
#include "iconv.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

/* These values are negative, so they never collide with positive code page numbers or with 0,
   which encoding_of returns for an unknown name. */
enum { UTF8 = -1, UTF16LE = -2 };

/* An iconv_t points at one of these, allocated by iconv_open and freed by iconv_close. */
struct converter {
    int from;
    int to;
};

/* The encoding a name stands for: UTF8, UTF16LE, a Windows code page number, or 0 when unknown. */
static int encoding_of(const char* name)
{
    char upper[32];
    size_t i;
    /* The name is copied in upper case into a 32-byte buffer, so only its first 31 characters are
       compared. */
    for (i = 0; name[i] && i + 1 < sizeof upper; ++i)
        upper[i] = (char)(name[i] >= 'a' && name[i] <= 'z' ? name[i] - 'a' + 'A' : name[i]);
    upper[i] = 0;
    if (!strcmp(upper, "UTF-8") || !strcmp(upper, "UTF8"))
        return UTF8;
    if (!strcmp(upper, "UCS-2LE") || !strcmp(upper, "UTF-16LE") || !strcmp(upper, "UCS-2"))
        return UTF16LE;
    if (!strncmp(upper, "CP", 2) || !strncmp(upper, "WINDOWS-", 8)) {
        /* "CP1256" gives 1256 and "WINDOWS-1252" gives 1252. Page 65001 is UTF-8's code page, so
           it maps to UTF8, and a page Windows does not know gives 0. */
        const int page = atoi(upper + (upper[0] == 'C' ? 2 : 8));
        return page == 65001 ? UTF8 : (IsValidCodePage((UINT)page) ? page : 0);
    }
    if (!strcmp(upper, "ISO-8859-1") || !strcmp(upper, "LATIN1"))
        return 28591;
    if (!strcmp(upper, "ASCII") || !strcmp(upper, "US-ASCII"))
        return 20127;
    return 0;
}

iconv_t iconv_open(const char* tocode, const char* fromcode)
{
    const int to = encoding_of(tocode), from = encoding_of(fromcode);
    struct converter* c;
    /* Like the POSIX iconv_open, an unknown name sets EINVAL and returns (iconv_t)-1. */
    if (!to || !from) {
        errno = EINVAL;
        return (iconv_t)-1;
    }
    c = malloc(sizeof *c);
    if (!c) {
        errno = ENOMEM;
        return (iconv_t)-1;
    }
    c->from = from;
    c->to = to;
    return c;
}

int iconv_close(iconv_t cd)
{
    free(cd);
    return 0;
}

/* Reads one character; returns the bytes it took, 0 when the input ends inside it, -1 when invalid. */
static int decode(int encoding, const unsigned char* in, size_t left, unsigned long* point)
{
    if (encoding == UTF8) {
        int length, i;
        unsigned long value;
        if (in[0] < 0x80) { *point = in[0]; return 1; }
        /* The lead byte fixes the length. For example, 0xD8 0xB9 has length 2 and gives (0x18 <<
           6) | 0x39 = 0x639. */
        if ((in[0] & 0xe0) == 0xc0) { length = 2; value = in[0] & 0x1f; }
        else if ((in[0] & 0xf0) == 0xe0) { length = 3; value = in[0] & 0x0f; }
        else if ((in[0] & 0xf8) == 0xf0) { length = 4; value = in[0] & 0x07; }
        else return -1;
        /* The length is checked before any continuation byte is read, so a character cut off at
           the end of the input reports 0 instead of reading past it. */
        if (left < (size_t)length)
            return 0;
        for (i = 1; i < length; ++i) {
            if ((in[i] & 0xc0) != 0x80)
                return -1;
            value = (value << 6) | (in[i] & 0x3f);
        }
        *point = value;
        return length;
    }
    if (encoding == UTF16LE) {
        unsigned long unit;
        if (left < 2)
            return 0;
        unit = in[0] | (in[1] << 8);
        /* A high surrogate must be followed by a low one. For example, D83D DE00 gives 0x10000 +
           (0x3D << 10) + 0x200 = 0x1F600. */
        if (unit >= 0xd800 && unit < 0xdc00) {
            unsigned long low;
            if (left < 4)
                return 0;
            low = in[2] | (in[3] << 8);
            if (low < 0xdc00 || low > 0xdfff)
                return -1;
            *point = 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00);
            return 4;
        }
        *point = unit;
        return 2;
    }
    {
        /* Single-byte code pages, which is what Access files of the Jet 3 kind use. */
        wchar_t wide[2];
        /* Each character is exactly one byte. MB_ERR_INVALID_CHARS makes a byte the code page
           leaves undefined fail instead of mapping to a default character. */
        if (MultiByteToWideChar((UINT)encoding, MB_ERR_INVALID_CHARS, (const char*)in, 1, wide, 2) != 1)
            return -1;
        *point = wide[0];
        return 1;
    }
}

/* Writes one character; returns the bytes written, 0 when they do not fit, -1 when it has no form there. */
static int encode(int encoding, unsigned long point, unsigned char* out, size_t left)
{
    if (encoding == UTF8) {
        int length = point < 0x80 ? 1 : point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
        if (left < (size_t)length)
            return 0;
        switch (length) {
        case 1: out[0] = (unsigned char)point; break;
        case 2: out[0] = (unsigned char)(0xc0 | (point >> 6)); out[1] = (unsigned char)(0x80 | (point & 0x3f)); break;
        case 3: out[0] = (unsigned char)(0xe0 | (point >> 12)); out[1] = (unsigned char)(0x80 | ((point >> 6) & 0x3f));
                out[2] = (unsigned char)(0x80 | (point & 0x3f)); break;
        default: out[0] = (unsigned char)(0xf0 | (point >> 18)); out[1] = (unsigned char)(0x80 | ((point >> 12) & 0x3f));
                 out[2] = (unsigned char)(0x80 | ((point >> 6) & 0x3f)); out[3] = (unsigned char)(0x80 | (point & 0x3f));
        }
        return length;
    }
    if (encoding == UTF16LE) {
        if (point >= 0x10000) {
            /* This splits a point into a surrogate pair. For example, 0x1F600 gives v = 0xF600,
               high = 0xD83D and low = 0xDE00. */
            const unsigned long v = point - 0x10000, high = 0xd800 + (v >> 10), low = 0xdc00 + (v & 0x3ff);
            if (left < 4)
                return 0;
            out[0] = (unsigned char)high; out[1] = (unsigned char)(high >> 8);
            out[2] = (unsigned char)low; out[3] = (unsigned char)(low >> 8);
            return 4;
        }
        if (left < 2)
            return 0;
        out[0] = (unsigned char)point;
        out[1] = (unsigned char)(point >> 8);
        return 2;
    }
    {
        wchar_t wide = (wchar_t)point;
        char bytes[8];
        BOOL lossy = FALSE;
        int n;
        /* A single wchar_t holds only points below 0x10000, so larger points have no form in a
           code page here. */
        if (point >= 0x10000)
            return -1;
        /* WC_NO_BEST_FIT_CHARS together with the lossy flag makes a character without an exact
           form fail, instead of being written as a look-alike or the default character. */
        n = WideCharToMultiByte((UINT)encoding, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes, NULL, &lossy);
        if (n <= 0 || lossy)
            return -1;
        if (left < (size_t)n)
            return 0;
        memcpy(out, bytes, (size_t)n);
        return n;
    }
}

size_t iconv(iconv_t cd, char** inbuf, size_t* inbytesleft, char** outbuf, size_t* outbytesleft)
{
    const struct converter* c = cd;
    /* A call with no input is the POSIX reset call. There is no shift state, so it does nothing. */
    if (!inbuf || !*inbuf)
        return 0; /* no shift state to reset */
    /* The pointers advance only after both decode and encode succeed. On any error they therefore
       rest at the character that failed, and after E2BIG the caller can resume there with more
       room. The function returns 0, so it reports no irreversible conversions. */
    while (*inbytesleft > 0) {
        unsigned long point = 0;
        const int taken = decode(c->from, (const unsigned char*)*inbuf, *inbytesleft, &point);
        int written;
        if (taken < 0) { errno = EILSEQ; return (size_t)-1; }
        if (taken == 0) { errno = EINVAL; return (size_t)-1; }
        written = encode(c->to, point, (unsigned char*)*outbuf, *outbytesleft);
        if (written < 0) { errno = EILSEQ; return (size_t)-1; }
        if (written == 0) { errno = E2BIG; return (size_t)-1; }
        *inbuf += taken;
        *inbytesleft -= (size_t)taken;
        *outbuf += written;
        *outbytesleft -= (size_t)written;
    }
    return 0;
}
