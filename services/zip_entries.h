#pragma once

// The entries of a zip archive, indexed by position (central directory order) and by name.
// Lookups by name normalise the name first and fold only A-Z to lower case, so "SETUP.EXE"
// finds "setup.exe" while "ÜBER.TXT" does not find "über.txt". When two entries share a key
// the later one wins the lookup; both stay in the list.

#include "services/zip_hash.h"
#include "services/zip_records.h"
#include "services/zip_stream.h"

#include <QString>

#include <memory>

enum class TCompressionMethod : quint8 {
    cmStored = 0, cmShrunk = 1, cmReduced1 = 2, cmReduced2 = 3, cmReduced3 = 4, cmReduced4 = 5,
    cmImploded = 6, cmTokenizingReserved = 7, cmDeflated = 8, cmDeflated64 = 9,
    cmDCLImploding = 10, cmPKWAREReserved = 11,
};

// Both separators become "/" (a pair of backslashes counts as one separator), a drive prefix
// such as "C:/" is dropped, then one leading "/".
QString NormalizeZipName(const QString& name);
// The index key: the normalised name with A-Z folded to a-z, nothing else changed.
QString ZipNameKey(const QString& name);

class TZipEntry : public TObjectBase {
public:
    TZipEntry();
    ~TZipEntry() override;

    QString FileName() const { return FCdFile->FileName(); }
    QString ZipFileName() const { return NormalizeZipName(FileName()); }
    bool IsFolder() const { return FCdFile->IsFolder(); }
    // The method word's low byte is what chooses the decoder (264 reads as 8).
    TCompressionMethod CompressionMethod() const;
    quint32 UncompressedSize() const { return FCdFile->UnCompressedSize(); }

    // The entry's data as a stream the caller owns; it reads the archive stream, so the
    // caller frees it before the archive. Raises "Can't get the stream for folder" and
    // "Unsupported compression method".
    std::unique_ptr<TStream> GetStream(TStream* inputStream);
    int ParseLocalHeader(TStream& inputStream);
    // Writes CRC-32 and sizes into the local header and the central record (writer).
    void UpdateSizes(TStream& archiveStream, quint32 crc32, quint32 compressedSize, quint32 uncompressedSize);

    std::unique_ptr<TCentralDirectoryFile> FCdFile;
    std::unique_ptr<TLocalFile> FLFile;

private:
    std::unique_ptr<class TZipSubStream> GetDataStream(TStream* inputStream, bool checked);
};

class TZipEntries {
public:
    TZipEntries();
    ~TZipEntries();
    TZipEntries(const TZipEntries&) = delete;
    TZipEntries& operator=(const TZipEntries&) = delete;

    int Count() const { return FIndexItem.Count(); }
    TZipEntry* Entries(int index) const;
    TZipEntry* EntriesByName(const QString& fileName) const;  // none when missing
    bool Exists(const QString& fileName) const { return EntriesByName(fileName) != nullptr; }
    // None when no entry has the name.
    std::unique_ptr<TStream> OpenFile(const QString& fileName, TStream* inputStream) const;
    qint64 GetUncompressedSize(const QString& fileName) const;  // 0 when missing
    // Takes ownership; the entry gets the next index.
    void Add(TZipEntry* entry);
    int ParseLocalHeaders(TStream& inputStream);

private:
    THashInteger FNameIndex;
    TObjectArray FIndexItem{true};
};
