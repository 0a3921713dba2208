/*
 * Normalises entry names, ties each entry's central record to its local header, and keeps the
 * entries in two tables: position to entry and name key to position. Reading parses the central
 * records first, then ParseLocalHeaders seeks to each local header, and data streams are cut from
 * the archive at the local header's data offset. On the writer side UpdateSizes patches an entry's
 * headers once its data is written.
 */
#include "services/zip_entries.h"

#include "platform/ascii_text.h"
#include "services/zip_error.h"
#include "services/zip_sub_stream.h"

#include <algorithm>

QString NormalizeZipName(const QString& name)
{
    QString result = name;
    // Archives made on Windows by some tools use backslashes; a doubled one is an escaped
    // separator. Both forms become "/".
    result.replace(QStringLiteral("\\\\"), QStringLiteral("/"));
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Example: "C:\dir\f.txt" becomes "C:/dir/f.txt", ":/" is found at 1, and "dir/f.txt" remains;
    // a ":/" at index 0 is kept.
    const qsizetype drive = result.indexOf(QStringLiteral(":/"));
    if (drive > 0)
        result.remove(0, drive + 2);
    // Only one leading slash goes, so "//x" becomes "/x".
    if (result.startsWith(QLatin1Char('/')))
        result.remove(0, 1);
    return result;
}

QString ZipNameKey(const QString& name)
{
    return platform::asciiLower(NormalizeZipName(name));
}

TZipEntry::TZipEntry()
    : FCdFile(std::make_unique<TCentralDirectoryFile>()), FLFile(std::make_unique<TLocalFile>())
{
}

TZipEntry::~TZipEntry() = default;

TCompressionMethod TZipEntry::CompressionMethod() const
{
    return static_cast<TCompressionMethod>(FCdFile->CompressionMethod() & 0xFF);
}

std::unique_ptr<TZipSubStream> TZipEntry::GetDataStream(TStream* inputStream, bool checked)
{
    std::optional<TZipDataCheck> check;
    qint64 size = FLFile->CompressedSize();
    // A stored entry's bytes are its uncompressed data, so the check applies here; deflated data
    // is read unchecked and the check goes to the inflater, since CRC-32 and size describe the
    // inflated bytes.
    if (checked) {
        check = TZipDataCheck{FileName(), FCdFile->FCrc32, FCdFile->UnCompressedSize()};
        size = std::min(size, check->Size);  // never more than the recorded size
    }
    return std::make_unique<TZipSubStream>(inputStream, FLFile->DataOffset(), size, check);
}

std::unique_ptr<TStream> TZipEntry::GetStream(TStream* inputStream)
{
    if (IsFolder())
        throw EZipError(QStringLiteral("Can't get the stream for folder"));
    switch (CompressionMethod()) {
    case TCompressionMethod::cmStored:
        return GetDataStream(inputStream, true);
    case TCompressionMethod::cmDeflated:
        return std::make_unique<TZipInflateStream>(
            GetDataStream(inputStream, false),
            TZipDataCheck{FileName(), FCdFile->FCrc32, FCdFile->UnCompressedSize()});
    default:
        throw EZipError(QStringLiteral("Unsupported compression method"));
    }
}

int TZipEntry::ParseLocalHeader(TStream& inputStream)
{
    // Needs the central record parsed first, because it supplies the offset.
    inputStream.Seek(FCdFile->LocalFileHeaderOffset(), TSeekOrigin::soBeginning);
    return FLFile->Parse(inputStream);
}

void TZipEntry::UpdateSizes(TStream& archiveStream, quint32 crc32, quint32 compressedSize,
                            quint32 uncompressedSize)
{
    FLFile->FCrc32 = FCdFile->FCrc32 = crc32;
    FLFile->FCompressedSize = FCdFile->FCompressedSize = compressedSize;
    FLFile->FUncompressedSize = FCdFile->FUnCompressedSize = uncompressedSize;
    // Little-endian, as zip headers store numbers; the three fields sit together at offset 14 of
    // the local header, after signature, version, flags, method, time and date.
    const uchar fields[12] = {
        uchar(crc32), uchar(crc32 >> 8), uchar(crc32 >> 16), uchar(crc32 >> 24),
        uchar(compressedSize), uchar(compressedSize >> 8), uchar(compressedSize >> 16), uchar(compressedSize >> 24),
        uchar(uncompressedSize), uchar(uncompressedSize >> 8), uchar(uncompressedSize >> 16), uchar(uncompressedSize >> 24),
    };
    // The position is restored so the next entry's header follows this entry's data.
    const qint64 saved = archiveStream.Position();
    archiveStream.Seek(FLFile->FHeaderOffset + 14, TSeekOrigin::soBeginning);
    archiveStream.WriteBuffer(fields, sizeof fields);
    archiveStream.Seek(saved, TSeekOrigin::soBeginning);
}

TZipEntries::TZipEntries() = default;
TZipEntries::~TZipEntries() = default;

TZipEntry* TZipEntries::Entries(int index) const
{
    return static_cast<TZipEntry*>(FIndexItem.GetValue(index));
}

TZipEntry* TZipEntries::EntriesByName(const QString& fileName) const
{
    const QString key = ZipNameKey(fileName);
    // KeyExists is checked first because GetValue gives 0 for a missing key, which is also the
    // first entry's index.
    if (!FNameIndex.KeyExists(key))
        return nullptr;
    return Entries(FNameIndex.GetValue(key));
}

std::unique_ptr<TStream> TZipEntries::OpenFile(const QString& fileName, TStream* inputStream) const
{
    TZipEntry* entry = EntriesByName(fileName);
    return entry ? entry->GetStream(inputStream) : nullptr;
}

qint64 TZipEntries::GetUncompressedSize(const QString& fileName) const
{
    const TZipEntry* entry = EntriesByName(fileName);
    return entry ? entry->UncompressedSize() : 0;
}

void TZipEntries::Add(TZipEntry* entry)
{
    // Indices run from 0 to Count()-1 with no gaps, so Count() is the next free one.
    const int index = Count();
    FIndexItem.SetValue(index, entry);
    FNameIndex.SetValue(ZipNameKey(entry->FileName()), index);
}

int TZipEntries::ParseLocalHeaders(TStream& inputStream)
{
    // Stops at the first header that does not return 1 and passes that code on.
    for (int i = 0; i < Count(); ++i) {
        const int result = Entries(i)->ParseLocalHeader(inputStream);
        if (result != 1)
            return result;
    }
    return 1;
}
