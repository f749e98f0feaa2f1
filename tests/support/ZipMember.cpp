/*
 * Finds one named member in a zip file held whole in memory: it locates the
 * end-of-central-directory record, walks the central directory entries by their fixed-size headers
 * and variable-length names, then follows the matching entry to its local header to find the data.
 * Stored members come back as they are, deflated ones through raw zlib inflation into a buffer of
 * the size the directory gives.
 */
#include "ZipMember.h"

#include <QFile>
#include <QtEndian>

#include <zlib.h>

namespace orv {

namespace {

quint16 u16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

QByteArray failed(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return {};
}

QByteArray inflateRaw(const QByteArray& packed, quint32 size, QString* error)
{
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    z_stream stream {};
    // Negative window bits select raw deflate without a zlib header, as zip members store it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return failed(error, QStringLiteral("inflateInit2 failed"));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    // One Z_FINISH call must end the stream and fill the buffer exactly; anything shorter or
    // unfinished is an error.
    if (result != Z_STREAM_END || stream.total_out != size)
        return failed(error, QStringLiteral("the member does not inflate"));
    return out;
}

} // namespace

QByteArray ZipMember::read(const QString& zipPath, const QString& member, QString* error)
{
    QFile file(zipPath);
    if (!file.open(QIODevice::ReadOnly))
        return failed(error, file.errorString());
    const QByteArray zip = file.readAll();
    // The end of the central directory: its signature within the last 64 KiB (a comment may follow it).
    qsizetype end = -1;
    // The record is at least 22 bytes and a comment of up to 65535 bytes may follow it, so the
    // search starts at size − 22 and goes back at most 65535 more bytes.
    for (qsizetype at = zip.size() - 22; at >= 0 && at >= zip.size() - 22 - 65535; --at) {
        if (u32(zip, at) == 0x06054b50) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return failed(error, QStringLiteral("not a zip file"));
    // The record's entry count at offset 10 and the directory's start offset at offset 16.
    const quint16 entries = u16(zip, end + 10);
    qsizetype entry = u32(zip, end + 16);
    const QByteArray wanted = member.toUtf8();
    // Each entry needs its 46-byte fixed part within the file before its fields are read.
    for (quint16 i = 0; i < entries && entry + 46 <= zip.size(); ++i) {
        if (u32(zip, entry) != 0x02014b50)
            return failed(error, QStringLiteral("a damaged central directory"));
        const quint16 method = u16(zip, entry + 10);
        const quint32 packedSize = u32(zip, entry + 20), size = u32(zip, entry + 24);
        const quint16 nameLength = u16(zip, entry + 28), extraLength = u16(zip, entry + 30),
                      commentLength = u16(zip, entry + 32);
        const quint32 local = u32(zip, entry + 42);
        // Names compare as exact UTF-8 bytes, so case and folder separators must match.
        if (zip.mid(entry + 46, nameLength) == wanted) {
            if (qsizetype(local) + 30 > zip.size() || u32(zip, local) != 0x04034b50)
                return failed(error, QStringLiteral("a damaged local header"));
            // The data follows the 30-byte local header and that header's own name and extra
            // lengths, which can differ from the directory entry's.
            const qsizetype data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
            const QByteArray packed = zip.mid(data, packedSize);
            // Method 0 is stored and method 8 deflated; any other method is reported by number.
            if (method == 0)
                return packed;
            if (method == 8)
                return inflateRaw(packed, size, error);
            return failed(error, QStringLiteral("compression method %1").arg(method));
        }
        // The next entry follows this one's fixed part, name, extra field and comment.
        entry += 46 + nameLength + extraLength + commentLength;
    }
    return failed(error, QStringLiteral("no member %1").arg(member));
}

} // namespace orv
