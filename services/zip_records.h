#pragma once

// The three fixed records of a PKZIP archive: the local file header before each entry's data,
// the central directory record of each entry and the end of central directory record. All
// numbers are little-endian. Single-disk archives with 32-bit sizes only: no ZIP64 records.
// Parse functions answer 1 on success, -1 for a missing end record or a bad local signature,
// -2 for a bad central signature; a short read raises EStreamError.

#include "services/zip_hash.h"
#include "services/zip_stream.h"

#include <QByteArray>
#include <QString>

// Entry names are kept as text. This platform's 8-bit code page is UTF-8, which is what zip
// tools on it write; names that are not valid UTF-8 (old DOS or Windows archives) are read
// one byte per character so that they still have a stable, distinct name.
QString decodeZipName(const QByteArray& bytes);
QByteArray encodeZipName(const QString& name);
// The current local date and time in MS-DOS form: time in the low word, date in the high word.
quint32 currentDosDateTime();

class TLocalFile : public TObjectBase {
public:
    static constexpr int FMinSize = 30;

    int Parse(TStream& stream);  // at the stream's position
    void Write(TStream& stream);  // at the stream's position; sets HeaderOffset

    qint64 DataOffset() const { return FOffset; }
    quint32 CompressedSize() const { return FCompressedSize; }
    QString FileName() const { return FFileName; }

    quint16 FVersionNeededToExtract = 20;
    quint16 FGeneralPurposeBitFlags = 0;
    quint16 FCompressionMethod = 0;
    quint32 FLastModFileTimeDate = 0;
    quint32 FCrc32 = 0;
    quint32 FCompressedSize = 0;
    quint32 FUncompressedSize = 0;
    quint16 FFilenameLength = 0;
    quint16 FExtrafieldLength = 0;
    QString FFileName;
    qint64 FOffset = 0;        // where the entry's data starts
    qint64 FHeaderOffset = 0;  // where the header itself starts
};

class TCentralDirectoryFile : public TObjectBase {
public:
    static constexpr int FMinSize = 46;
    static constexpr quint32 FfaDirectory = 0x10;
    static constexpr quint32 FfaArchive = 0x20;

    int Parse(TStream& stream);  // at the stream's position; leaves it after the record
    void Write(TStream& stream);

    quint16 CompressionMethod() const { return FCompressionMethod; }
    quint32 LocalFileHeaderOffset() const { return FRelativeOffsetOfLocalHeader; }
    QString FileName() const { return FFileName; }
    bool IsFolder() const { return (FExternalFileAttributes & FfaDirectory) != 0; }
    quint32 UnCompressedSize() const { return FUnCompressedSize; }

    quint16 FVersionMadeBy = 20;
    quint16 FVersionNeededToExtract = 20;
    quint16 FGeneralPurposeBitFlags = 0;
    quint16 FCompressionMethod = 0;
    quint32 FLastmodFileTimeDate = 0;
    quint32 FCrc32 = 0;
    quint32 FCompressedSize = 0;
    quint32 FUnCompressedSize = 0;
    quint16 FFileNameLength = 0;
    quint16 FExtraFieldLength = 0;
    quint16 FFileCommentLength = 0;
    quint16 FDiscNumberStart = 0;
    quint16 FInternalFileAttributes = 0;
    quint32 FExternalFileAttributes = 0;
    quint32 FRelativeOffsetOfLocalHeader = 0;
    QString FFileName;
};

class TEndOfCentralDirectoryRecord {
public:
    static constexpr int FMinSize = 22;
    static constexpr int FMaxSize = 22 + 65535;

    // Searches backwards from the end for the signature nearest to the end; the record's
    // offset, or -1 when there is none.
    qint64 Locate(TStream& stream);
    // Writes the record at the stream's position (no comment).
    void Write(TStream& stream);

    quint32 OffsetOfStartCD() const { return FOffsetOfStartCD; }
    quint16 TotalEntries() const { return FTotalEntries; }

    quint16 FDiskNumber = 0;
    quint16 FStartDisk = 0;
    quint16 FThisDiskEntries = 0;
    quint16 FTotalEntries = 0;
    quint32 FSizeOfCD = 0;
    quint32 FOffsetOfStartCD = 0;
    quint16 FCommentLen = 0;
    qint64 FOffsetEOCD = -1;

private:
    void takeFields(const uchar* record);
    qint64 scanChunk(TStream& stream, const QByteArray& chunk, qint64 chunkStart, qint64 size);
};
