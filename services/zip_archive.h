#pragma once

// PKZIP archive reader (stored and deflated entries, raw deflate through zlib) and a small
// writer. Single-disk archives below 2 GiB with 32-bit sizes; no ZIP64, no encryption. The
// general-purpose flags are not examined: an entry written with a trailing data descriptor
// has zero sizes in its local header, so its data window is empty and reading it fails.
// Entry data is checked against the CRC-32 and size in the central directory when read to
// its end; a mismatch raises instead of handing out damaged bytes.
//
// Typical use, unpacking one file:
//     TZipArchive archive;
//     archive.OpenArchive(packagePath);                  // EZipError when not an archive
//     std::unique_ptr<TStream> data = archive.OpenFile("setup.exe");  // null when missing
//     TWFileStream target(targetPath, TWFileStream::kFmCreate);
//     target.CopyFrom(*data, archive.ZipEntries()->GetUncompressedSize("setup.exe"));
// Every failure raises EZipError (file errors: EFOpenError, EFCreateError, EStreamError).
// Entry streams read the archive's stream: free them before the archive.

#include "services/zip_central_directory.h"
#include "services/zip_output_stream.h"
#include "services/zip_stream.h"

#include <memory>

enum class TArchiveMode { ArchiveModeNone = 0, ArchiveModeOpen = 1, ArchiveModeCreate = 2 };

class TZipArchive {
public:
    TZipArchive();
    // A created archive gets its central directory written here unless Close() ran; errors at
    // that point are lost, so writers call Close().
    ~TZipArchive();
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    // Opens the file for reading and keeps it open until the archive is freed. Raises
    // EFOpenError "Cannot open file %s" or EZipError "Can't open zip archive".
    void OpenArchive(const QString& fileName);
    // The same on a caller's stream, which the archive does not own.
    void OpenArchive(TStream* stream);

    // The data of the entry with that name, or null when there is none. The caller owns it.
    std::unique_ptr<TStream> OpenFile(const QString& fileName);
    TZipEntries* ZipEntries() { return Fcd ? Fcd->ZipEntries() : nullptr; }
    TArchiveMode Mode() const { return FMode; }

    // Writer: a new archive in a file (created anew, owned) or on a caller's stream.
    void CreateArchive(const QString& fileName);
    void CreateArchive(TStream* stream);
    // Writer: the stream for a new entry's data; close it before creating the next entry.
    // Raises "Invalid operation!" outside create mode.
    std::unique_ptr<TZipOutputStream> CreateFile(const QString& fileName);
    void CreateFolder(const QString& folderName);
    // Writer: writes the central directory (once).
    void FinishArchive();
    void Close() { if (FMode == TArchiveMode::ArchiveModeCreate) FinishArchive(); }

private:
    void requireCreateMode() const;

    TStream* FInputStream = nullptr;
    TStream* FOutputStream = nullptr;
    std::unique_ptr<TStream> m_ownedStream;
    std::unique_ptr<TCentralDirectory> Fcd;
    TArchiveMode FMode = TArchiveMode::ArchiveModeNone;
    bool m_finished = false;
};
