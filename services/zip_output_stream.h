#pragma once

// Streams that write a new entry's data into an archive being created: TZipOutputStream
// deflates what the caller writes into a TZipOutputSubStream, which appends the compressed
// bytes to the archive stream. Closing (or freeing) the output stream completes the deflate
// data and records the CRC-32 and sizes in the entry's headers. One entry is written at a time.

#include "services/zip_stream.h"

#include <memory>

class TZipEntry;

class TZipOutputSubStream : public TStream {
public:
    explicit TZipOutputSubStream(TStream* baseStream);

    qint64 Read(void* buffer, qint64 count) override;  // raises "Read: Unsupported feature"
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;  // only to the current position

    qint64 BytesWritten() const { return FSize; }

private:
    TStream* FBaseStream;
    qint64 FOffset;
    qint64 FPosition = 0;
    qint64 FSize = 0;
    quint32 FCrc32 = 0;
};

class TZipOutputStream : public TStream {
public:
    TZipOutputStream(TStream* baseStream, TZipEntry* entry);
    // Closes when Close() was not called; errors at that point are lost, so call Close().
    ~TZipOutputStream() override;

    qint64 Read(void* buffer, qint64 count) override;  // raises "Read: Unsupported feature"
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;  // only to the current position

    // Finishes the deflate data and writes CRC-32 and sizes into the entry's headers.
    void Close();

private:
    struct Deflater;
    void deflateChunk(int flush);

    TStream* FBaseStream;
    std::unique_ptr<TZipOutputSubStream> FSubStream;
    qint64 FPosition = 0;  // uncompressed bytes written
    qint64 FStartOffset;
    quint32 FCrc32 = 0;
    TZipEntry* FZipEntry;
    std::unique_ptr<Deflater> FZLibStream;
    bool m_closed = false;
};
