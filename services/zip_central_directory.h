#pragma once

// The central directory of an archive: its end record and its entries. Reading parses the
// end record, the central records and each entry's local header; writing adds entries at the
// archive stream's position and writes the directory when the archive is finished.

#include "services/zip_entries.h"
#include "services/zip_records.h"

class TCentralDirectory {
public:
    TCentralDirectory();
    ~TCentralDirectory();
    TCentralDirectory(const TCentralDirectory&) = delete;
    TCentralDirectory& operator=(const TCentralDirectory&) = delete;

    // 1 success, -1 no end record or a bad local signature, -2 a bad central signature.
    // A short read raises EStreamError.
    int Parse(TStream& stream);

    // Writer: a new file entry whose local header is written at the stream's position, its
    // folders first. Raises "Invalid file name" and "file already exist".
    TZipEntry* CreateFile(const QString& fileName, TStream& stream);
    // Writer: a folder entry for every level of the path that has none yet.
    void CreateFolder(const QString& folderName, TStream& stream);
    // Writer: the central records and the end record at the stream's position.
    void Write(TStream& stream);

    TZipEntries* ZipEntries() { return FZes.get(); }
    TEndOfCentralDirectoryRecord* EndRecord() { return FEOCD.get(); }

private:
    TZipEntry* addEntry(const QString& name, bool folder, TStream& stream);

    std::unique_ptr<TEndOfCentralDirectoryRecord> FEOCD;
    std::unique_ptr<TZipEntries> FZes;
};
