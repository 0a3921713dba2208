/*
 * Reads an archive's central directory into a TZipEntries list, and builds one while an archive is
 * written. Parse locates the end record, reads the central records from its start offset, then
 * reads each local header. Writing appends a local header per entry at the stream's position
 * through addEntry, and Write finally appends every central record and the end record.
 */
#include "services/zip_central_directory.h"

#include "platform/path_parts.h"
#include "services/zip_error.h"

TCentralDirectory::TCentralDirectory()
    : FEOCD(std::make_unique<TEndOfCentralDirectoryRecord>()), FZes(std::make_unique<TZipEntries>())
{
}

TCentralDirectory::~TCentralDirectory() = default;

int TCentralDirectory::Parse(TStream& stream)
{
    if (FEOCD->Locate(stream) < 0)
        return -1;
    // The directory size is not needed: records are read one after the other.
    stream.Seek(FEOCD->OffsetOfStartCD(), TSeekOrigin::soBeginning);
    // Each record is parsed before Add because Add keys the entry by its name; on a failure the
    // unique_ptr frees the entry.
    for (int i = 0; i < FEOCD->TotalEntries(); ++i) {
        auto entry = std::make_unique<TZipEntry>();
        const int result = entry->FCdFile->Parse(stream);
        if (result != 1)
            return result;
        FZes->Add(entry.release());
    }
    // Local headers come last because ParseLocalHeader seeks away, which would lose the place in
    // the central records.
    return FZes->ParseLocalHeaders(stream);
}

TZipEntry* TCentralDirectory::addEntry(const QString& name, bool folder, TStream& stream)
{
    auto entry = std::make_unique<TZipEntry>();
    TLocalFile& local = *entry->FLFile;
    TCentralDirectoryFile& central = *entry->FCdFile;
    const quint32 stamp = currentDosDateTime();
    // Folders are stored (0); files use deflate (8), which is what TZipOutputStream writes.
    const quint16 method = folder ? 0 : 8;
    local.FCompressionMethod = central.FCompressionMethod = method;
    local.FLastModFileTimeDate = central.FLastmodFileTimeDate = stamp;
    local.FFileName = central.FFileName = name;
    // The local header precedes the entry's data; its CRC-32 and sizes are patched afterwards by
    // UpdateSizes.
    local.Write(stream);
    central.FExternalFileAttributes = folder ? TCentralDirectoryFile::FfaDirectory : TCentralDirectoryFile::FfaArchive;
    central.FRelativeOffsetOfLocalHeader = static_cast<quint32>(local.FHeaderOffset);
    TZipEntry* added = entry.get();
    FZes->Add(entry.release());
    ++FEOCD->FTotalEntries;
    ++FEOCD->FThisDiskEntries;
    return added;
}

void TCentralDirectory::CreateFolder(const QString& folderName, TStream& stream)
{
    const QString path = NormalizeZipName(folderName);
    qsizetype from = 0;
    // Example: "a/b" and "a/b/" both give the levels "a/" then "a/b/"; a trailing slash adds no
    // empty level.
    while (from < path.size()) {
        qsizetype slash = path.indexOf(QLatin1Char('/'), from);
        const QString level = slash < 0 ? path + QLatin1Char('/') : path.left(slash + 1);
        if (!FZes->Exists(level))
            addEntry(level, true, stream);
        if (slash < 0)
            break;
        from = slash + 1;
    }
}

TZipEntry* TCentralDirectory::CreateFile(const QString& fileName, TStream& stream)
{
    const QString trimmed = fileName.trimmed();
    if (trimmed.isEmpty())
        throw EZipError(QStringLiteral("Invalid file name"));
    const QString name = NormalizeZipName(trimmed);
    const QString folder = platform::folderOf(name);
    if (!folder.isEmpty()) {
        if (platform::fileNameOf(name).trimmed().isEmpty())
            throw EZipError(QStringLiteral("Invalid file name"));
        CreateFolder(folder, stream);
    }
    // Normalising can empty a name: "/" becomes "".
    if (name.isEmpty())
        throw EZipError(QStringLiteral("Invalid file name"));
    if (FZes->Exists(name))
        throw EZipError(QStringLiteral("file already exist"));
    return addEntry(name, false, stream);
}

void TCentralDirectory::Write(TStream& stream)
{
    const qint64 start = stream.Position();
    for (int i = 0; i < FZes->Count(); ++i)
        FZes->Entries(i)->FCdFile->Write(stream);
    // The counts kept by addEntry are replaced by the list's count, and offset and size are
    // measured around the records just written.
    FEOCD->FDiskNumber = 0;
    FEOCD->FStartDisk = 0;
    FEOCD->FThisDiskEntries = static_cast<quint16>(FZes->Count());
    FEOCD->FTotalEntries = static_cast<quint16>(FZes->Count());
    FEOCD->FOffsetOfStartCD = static_cast<quint32>(start);
    FEOCD->FSizeOfCD = static_cast<quint32>(stream.Position() - start);
    FEOCD->Write(stream);
}
