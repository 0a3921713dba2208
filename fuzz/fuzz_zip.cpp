// Fuzz target: any bytes opened as a zip archive, every entry looked up by name and read.
// Only EZipError may come out of the reader.
#include "services/zip_archive.h"
#include "services/zip_error.h"

#include <QByteArray>

#include <cstdint>

namespace {

// Bounds the work per entry: a crafted directory may claim gigabytes of output.
constexpr qint64 kReadLimit = 1 << 20;

void readEntry(TZipArchive& archive, TStream& input, TZipEntry& entry)
{
    archive.ZipEntries()->EntriesByName(entry.FileName().toUpper());
    std::unique_ptr<TStream> data = entry.GetStream(&input);
    char buffer[4096];
    qint64 total = 0;
    while (total < kReadLimit) {
        const qint64 got = data->Read(buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0 || got > qint64(sizeof buffer))
            __builtin_trap();
        total += got;
    }
    if (total > entry.UncompressedSize())
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TBytesStream input(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    TZipArchive archive;
    try {
        archive.OpenArchive(&input);
    } catch (const EZipError&) {
        return 0;
    }
    for (int i = 0; i < archive.ZipEntries()->Count(); ++i) {
        try {
            readEntry(archive, input, *archive.ZipEntries()->Entries(i));
        } catch (const EZipError&) {
        }
    }
    return 0;
}
