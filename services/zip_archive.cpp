/*
 * Opens a zip archive by parsing its central directory from a stream, or builds a new one entry by
 * entry and writes that directory at the end. The file-name overloads create a file stream, give
 * it to m_ownedStream and then call the stream overloads, which keep only a raw pointer. FMode and
 * m_finished gate the writer: CreateFile and CreateFolder raise outside create mode or after
 * FinishArchive.
 */
#include "services/zip_archive.h"

#include "services/zip_error.h"
#include "services/zip_file_stream.h"
#include "services/zip_output_stream.h"

TZipArchive::TZipArchive() = default;

TZipArchive::~TZipArchive()
{
    try {
        Close();
    } catch (const EZipError&) {
        // Nothing can be reported from a destructor; Close() is the checked path.
    }
}

void TZipArchive::OpenArchive(const QString& fileName)
{
    auto file = std::make_unique<TWFileStream>(fileName, TWFileStream::kFmOpenRead);
    // The raw pointer is taken before the move, since the moved-from unique_ptr is empty
    // afterwards.
    TStream* stream = file.get();
    m_ownedStream = std::move(file);
    OpenArchive(stream);
}

void TZipArchive::OpenArchive(TStream* stream)
{
    FInputStream = stream;
    Fcd = std::make_unique<TCentralDirectory>();
    FMode = TArchiveMode::ArchiveModeOpen;
    int result = -1;
    try {
        result = Fcd->Parse(*stream);
    } catch (const EStreamError&) {
        // A record cut short by the end of the file: a truncated archive.
        result = -1;
    }
    // Any Parse result other than 1 is refused, including the -1 set for a truncated record.
    if (result != 1)
        throw EZipError(QStringLiteral("Can't open zip archive"));
}

std::unique_ptr<TStream> TZipArchive::OpenFile(const QString& fileName)
{
    // Before any OpenArchive there is nothing to read, so this gives null, as for a missing entry.
    if (!Fcd || !FInputStream)
        return nullptr;
    return Fcd->ZipEntries()->OpenFile(fileName, FInputStream);
}

void TZipArchive::CreateArchive(const QString& fileName)
{
    auto file = std::make_unique<TWFileStream>(fileName, TWFileStream::kFmCreate);
    TStream* stream = file.get();
    m_ownedStream = std::move(file);
    CreateArchive(stream);
}

void TZipArchive::CreateArchive(TStream* stream)
{
    FOutputStream = stream;
    Fcd = std::make_unique<TCentralDirectory>();
    FMode = TArchiveMode::ArchiveModeCreate;
    // A new create clears m_finished so the writer calls work again.
    m_finished = false;
}

void TZipArchive::requireCreateMode() const
{
    if (FMode != TArchiveMode::ArchiveModeCreate || m_finished)
        throw EZipError(QStringLiteral("Invalid operation!"));
}

std::unique_ptr<TZipOutputStream> TZipArchive::CreateFile(const QString& fileName)
{
    requireCreateMode();
    TZipEntry* entry = Fcd->CreateFile(fileName, *FOutputStream);
    return std::make_unique<TZipOutputStream>(FOutputStream, entry);
}

void TZipArchive::CreateFolder(const QString& folderName)
{
    requireCreateMode();
    Fcd->CreateFolder(folderName, *FOutputStream);
}

void TZipArchive::FinishArchive()
{
    if (FMode != TArchiveMode::ArchiveModeCreate || m_finished)
        return;
    // Marked finished before writing, so if Write raises, the destructor's Close does not try to
    // write the directory a second time.
    m_finished = true;
    Fcd->Write(*FOutputStream);
}
