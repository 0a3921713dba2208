/*
 * Reads and writes the three fixed zip records over a TStream. Local and central records are
 * parsed at the stream's position: the fixed part is read into a byte array, fields are taken
 * little-endian from fixed offsets, then the name is read and any variable fields are skipped. The
 * end record is found by scanning backwards from the stream's end. Each writer builds its record
 * in a RecordWriter and sends it to the stream in one call, with empty extra fields and comments.
 */
#include "services/zip_records.h"

#include "platform/clock.h"
#include "platform/text_file.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<uchar, 4> kLocalSignature{'P', 'K', 3, 4};
constexpr std::array<uchar, 4> kCentralSignature{'P', 'K', 1, 2};
constexpr std::array<uchar, 4> kEndSignature{'P', 'K', 5, 6};

// Little-endian: the lowest byte comes first, so the bytes 0x34 0x12 read as 0x1234. Each decoder
// needs two or four readable bytes at p.
quint16 u16(const uchar* p) { return static_cast<quint16>(p[0] | (p[1] << 8)); }
quint32 u32(const uchar* p) { return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }

bool hasSignature(const uchar* p, const std::array<uchar, 4>& signature)
{
    return std::equal(signature.begin(), signature.end(), p);
}

// Little-endian record builder for the writer.
class RecordWriter {
public:
    void bytes(const std::array<uchar, 4>& b) { m_out.append(reinterpret_cast<const char*>(b.data()), 4); }
    void u16(quint16 v) { m_out.append(char(v & 0xFF)).append(char(v >> 8)); }
    void u32(quint32 v) { u16(quint16(v & 0xFFFF)); u16(quint16(v >> 16)); }
    void raw(const QByteArray& b) { m_out.append(b); }
    // Nothing reaches the stream before this call. The whole record then goes out through one
    // WriteBuffer, which raises on a short write.
    void writeTo(TStream& stream) const { stream.WriteBuffer(m_out.constData(), m_out.size()); }

private:
    QByteArray m_out;
};

QString readName(TStream& stream, int length)
{
    QByteArray name(length, '\0');
    stream.ReadBuffer(name.data(), length);
    return decodeZipName(name);
}

}  // namespace

QString decodeZipName(const QByteArray& bytes)
{
    return platform::decodeUtf8OrLatin1(bytes);
}

QByteArray encodeZipName(const QString& name) { return name.toUtf8(); }

// Packs the date as (year - 1980) in bits 9 to 15, month in bits 5 to 8 and day in bits 0 to 4,
// and packs the time the same way in hours, minutes and two-second units. For example, 13:45:31
// gives (13 << 11) | (45 << 5) | 15 = 28079.
quint32 currentDosDateTime()
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    const double now = platform::clock().now();
    platform::decodeDate(now, year, month, day);
    platform::decodeTime(now, hour, minute, second, ms);
    // Any year before 1980 gives month 1, day 1 of 1980 at time 0.
    if (year < 1980)  // the earliest MS-DOS date
        return quint32((1 << 5) | 1) << 16;
    // The year offset has seven bits, so 2107 (offset 127) is the last year that fits, and later
    // years are clamped to it.
    year = std::min(year, 2107);
    const quint32 date = quint32(((year - 1980) << 9) | (month << 5) | day);
    const quint32 time = quint32((hour << 11) | (minute << 5) | (second / 2));
    return (date << 16) | time;
}

// Reads the 30 fixed bytes, then the name, and sets FOffset to the position after the extra field,
// where the entry's data begins. On a wrong signature it returns -1 with only FHeaderOffset set
// and the stream already 30 bytes further on.
int TLocalFile::Parse(TStream& stream)
{
    FHeaderOffset = stream.Position();
    uchar h[FMinSize];
    stream.ReadBuffer(h, FMinSize);
    if (!hasSignature(h, kLocalSignature))
        return -1;
    FVersionNeededToExtract = u16(h + 4);
    FGeneralPurposeBitFlags = u16(h + 6);
    FCompressionMethod = u16(h + 8);
    FLastModFileTimeDate = u32(h + 10);
    FCrc32 = u32(h + 14);
    FCompressedSize = u32(h + 18);
    FUncompressedSize = u32(h + 22);
    FFilenameLength = u16(h + 26);
    FExtrafieldLength = u16(h + 28);
    FFileName = readName(stream, FFilenameLength);
    FOffset = stream.Seek(FExtrafieldLength, TSeekOrigin::soCurrent);
    return 1;
}

// The name length is recomputed from the encoded name and the extra field is dropped, so the
// header matches the bytes written. FOffset is derived rather than asked of the stream: a header
// at 1000 with a 9-byte name puts the data at 1000 + 30 + 9 = 1039.
void TLocalFile::Write(TStream& stream)
{
    const QByteArray name = encodeZipName(FFileName);
    FFilenameLength = static_cast<quint16>(name.size());
    FExtrafieldLength = 0;
    FHeaderOffset = stream.Position();
    RecordWriter w;
    w.bytes(kLocalSignature);
    w.u16(FVersionNeededToExtract);
    w.u16(FGeneralPurposeBitFlags);
    w.u16(FCompressionMethod);
    w.u32(FLastModFileTimeDate);
    w.u32(FCrc32);
    w.u32(FCompressedSize);
    w.u32(FUncompressedSize);
    w.u16(FFilenameLength);
    w.u16(FExtrafieldLength);
    w.raw(name);
    w.writeTo(stream);
    FOffset = FHeaderOffset + FMinSize + name.size();
}

// Uses the 46-byte central layout. The extra field and comment are skipped, not kept, so the
// stream ends right after the record, ready for the next one. A wrong signature returns -2 with
// the stream 46 bytes on.
int TCentralDirectoryFile::Parse(TStream& stream)
{
    uchar h[FMinSize];
    stream.ReadBuffer(h, FMinSize);
    if (!hasSignature(h, kCentralSignature))
        return -2;
    FVersionMadeBy = u16(h + 4);
    FVersionNeededToExtract = u16(h + 6);
    FGeneralPurposeBitFlags = u16(h + 8);
    FCompressionMethod = u16(h + 10);
    FLastmodFileTimeDate = u32(h + 12);
    FCrc32 = u32(h + 16);
    FCompressedSize = u32(h + 20);
    FUnCompressedSize = u32(h + 24);
    FFileNameLength = u16(h + 28);
    FExtraFieldLength = u16(h + 30);
    FFileCommentLength = u16(h + 32);
    FDiscNumberStart = u16(h + 34);
    FInternalFileAttributes = u16(h + 36);
    FExternalFileAttributes = u32(h + 38);
    FRelativeOffsetOfLocalHeader = u32(h + 42);
    FFileName = readName(stream, FFileNameLength);
    stream.Seek(qint64(FExtraFieldLength) + FFileCommentLength, TSeekOrigin::soCurrent);
    return 1;
}

// Zero extra and comment lengths are written whatever the parsed fields hold, because nothing
// follows the name.
void TCentralDirectoryFile::Write(TStream& stream)
{
    const QByteArray name = encodeZipName(FFileName);
    FFileNameLength = static_cast<quint16>(name.size());
    RecordWriter w;
    w.bytes(kCentralSignature);
    w.u16(FVersionMadeBy);
    w.u16(FVersionNeededToExtract);
    w.u16(FGeneralPurposeBitFlags);
    w.u16(FCompressionMethod);
    w.u32(FLastmodFileTimeDate);
    w.u32(FCrc32);
    w.u32(FCompressedSize);
    w.u32(FUnCompressedSize);
    w.u16(FFileNameLength);
    w.u16(0);  // extra field
    w.u16(0);  // comment
    w.u16(FDiscNumberStart);
    w.u16(FInternalFileAttributes);
    w.u32(FExternalFileAttributes);
    w.u32(FRelativeOffsetOfLocalHeader);
    w.raw(name);
    w.writeTo(stream);
}

void TEndOfCentralDirectoryRecord::takeFields(const uchar* record)
{
    FDiskNumber = u16(record + 4);
    FStartDisk = u16(record + 6);
    FThisDiskEntries = u16(record + 8);
    FTotalEntries = u16(record + 10);
    FSizeOfCD = u32(record + 12);
    FOffsetOfStartCD = u32(record + 16);
    FCommentLen = u16(record + 20);
}

// The offset of the signature nearest the chunk's end, -1 when the chunk holds none, or -2
// when the nearest one leaves no room for the record before the end of the stream.
qint64 TEndOfCentralDirectoryRecord::scanChunk(TStream& stream, const QByteArray& chunk,
                                               qint64 chunkStart, qint64 size)
{
    // Walks i down from the chunk's last byte, so the first match is the signature nearest the
    // end. Because i marks the signature's last byte, 3 is subtracted to get its start.
    const auto* buffer = reinterpret_cast<const uchar*>(chunk.constData());
    for (qint64 i = chunk.size() - 1; i >= 3; --i) {
        if (!hasSignature(buffer + i - 3, kEndSignature))
            continue;
        const qint64 offset = chunkStart + i - 3;
        // A record lying wholly inside the chunk is decoded from memory. One that runs past the
        // chunk is re-read from the stream.
        if (offset + FMinSize <= chunkStart + chunk.size()) {
            takeFields(buffer + i - 3);
        } else {
            // A signature in the last 21 bytes cannot start a whole record: the archive is
            // refused rather than read with made-up fields.
            if (offset + FMinSize > size)
                return -2;
            uchar record[FMinSize];
            stream.Seek(offset, TSeekOrigin::soBeginning);
            stream.ReadBuffer(record, FMinSize);
            takeFields(record);
        }
        return offset;
    }
    return -1;
}

// Reads the tail in chunks of up to 256 bytes, moving towards the start, and reaches back at most
// FMaxSize bytes: the record plus the longest comment a 16-bit length allows. For a 1000-byte
// stream the first chunk covers bytes 744 to 999 and the second covers 491 to 746.
qint64 TEndOfCentralDirectoryRecord::Locate(TStream& stream)
{
    FOffsetEOCD = -1;
    const qint64 size = stream.Size();
    // Sizes are 32-bit signed in this format's reader: 2 GiB and more is refused.
    if (size <= FMinSize || size > 0x7FFFFFFF)
        return -1;
    const qint64 window = std::min<qint64>(size, FMaxSize);
    const qint64 block = std::min<qint64>(256, window);
    QByteArray chunk;
    qint64 scanned = 0;
    while (scanned < window) {
        const qint64 chunkLength = std::min(block, window - scanned);
        const qint64 chunkStart = size - scanned - chunkLength;
        chunk.resize(chunkLength);
        stream.Seek(chunkStart, TSeekOrigin::soBeginning);
        stream.ReadBuffer(chunk.data(), chunkLength);
        const qint64 found = scanChunk(stream, chunk, chunkStart, size);
        if (found == -2)
            return -1;
        if (found >= 0) {
            FOffsetEOCD = found;
            return found;
        }
        // A chunk of three bytes or fewer would move scanned forward by zero or less, so the loop
        // would never end.
        if (chunkLength <= 3)
            return -1;
        scanned += chunkLength - 3;  // chunks overlap so a signature across a border is seen
    }
    return -1;
}

void TEndOfCentralDirectoryRecord::Write(TStream& stream)
{
    FOffsetEOCD = stream.Position();
    RecordWriter w;
    w.bytes(kEndSignature);
    w.u16(FDiskNumber);
    w.u16(FStartDisk);
    w.u16(FThisDiskEntries);
    w.u16(FTotalEntries);
    w.u32(FSizeOfCD);
    w.u32(FOffsetOfStartCD);
    w.u16(0);
    w.writeTo(stream);
}
