/*
 * Writes one new entry's data into an archive. TZipOutputStream feeds each Write through zlib's
 * raw deflate and hands every filled output chunk to a TZipOutputSubStream, which appends it to
 * the archive stream and counts the compressed bytes. Close flushes the deflater, then passes the
 * CRC-32 of the uncompressed input and both sizes to TZipEntry::UpdateSizes. Neither stream reads,
 * and neither moves its position by seeking.
 */
#include "services/zip_output_stream.h"

#include "services/zip_entries.h"
#include "services/zip_error.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr qint64 kChunk = 16 * 1024;

[[noreturn]] void unsupportedRead() { throw EZipError(QStringLiteral("Read: Unsupported feature")); }
[[noreturn]] void unsupportedSeek() { throw EZipError(QStringLiteral("Unsupported feature")); }

// Only seeks that keep the position are allowed, such as offset 0 from the current position or the
// current position from the start.
bool staysAt(qint64 position, qint64 offset, TSeekOrigin origin)
{
    return (origin == TSeekOrigin::soCurrent && offset == 0) ||
           (origin == TSeekOrigin::soBeginning && offset == position);
}

}  // namespace

TZipOutputSubStream::TZipOutputSubStream(TStream* baseStream)
    : FBaseStream(baseStream), FOffset(baseStream->Position())
{
}

qint64 TZipOutputSubStream::Read(void*, qint64) { unsupportedRead(); }

qint64 TZipOutputSubStream::Write(const void* buffer, qint64 count)
{
    FBaseStream->WriteBuffer(buffer, count);
    FCrc32 = static_cast<quint32>(::crc32(FCrc32, static_cast<const Bytef*>(buffer), static_cast<uInt>(count)));
    FPosition += count;
    // FSize is the compressed size handed to UpdateSizes on close.
    FSize += count;
    return count;
}

qint64 TZipOutputSubStream::Seek(qint64 offset, TSeekOrigin origin)
{
    if (!staysAt(FPosition, offset, origin))
        unsupportedSeek();
    return FPosition;
}

// ready is set only after deflateInit2 succeeds, and only then does the destructor call
// deflateEnd.
struct TZipOutputStream::Deflater {
    z_stream z{};
    QByteArray output = QByteArray(kChunk, '\0');
    bool ready = false;
};

TZipOutputStream::TZipOutputStream(TStream* baseStream, TZipEntry* entry)
    : FBaseStream(baseStream), FSubStream(std::make_unique<TZipOutputSubStream>(baseStream)),
      FStartOffset(baseStream->Position()), FZipEntry(entry), FZLibStream(std::make_unique<Deflater>())
{
    // Raw deflate (window bits -15) at zlib's default level.
    if (deflateInit2(&FZLibStream->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EZipError(QStringLiteral("Compression error"));
    FZLibStream->ready = true;
}

TZipOutputStream::~TZipOutputStream()
{
    try {
        Close();
    } catch (const EZipError&) {
        // Nothing can be reported from a destructor; Close() is the checked path.
    }
    // deflateEnd comes after Close, which still needs the deflater.
    if (FZLibStream->ready)
        deflateEnd(&FZLibStream->z);
}

void TZipOutputStream::deflateChunk(int flush)
{
    z_stream& z = FZLibStream->z;
    int result = Z_OK;
    // A completely filled output buffer may leave output pending, so the loop repeats; when
    // finishing, it also repeats until zlib reports the stream end.
    do {
        z.next_out = reinterpret_cast<Bytef*>(FZLibStream->output.data());
        z.avail_out = static_cast<uInt>(FZLibStream->output.size());
        result = deflate(&z, flush);
        if (result == Z_STREAM_ERROR)
            throw EZipError(QStringLiteral("Compression error"));
        const qint64 produced = FZLibStream->output.size() - z.avail_out;
        if (produced > 0)
            FSubStream->Write(FZLibStream->output.constData(), produced);
    } while (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
}

qint64 TZipOutputStream::Read(void*, qint64) { unsupportedRead(); }

qint64 TZipOutputStream::Write(const void* buffer, qint64 count)
{
    if (m_closed)
        throw EZipError(QStringLiteral("Invalid operation!"));
    const auto* data = static_cast<const Bytef*>(buffer);
    qint64 left = count;
    while (left > 0) {
        // avail_in is a 32-bit count, so input goes in pieces of at most 1 GiB; each pass consumes
        // all its input because deflateChunk loops until the output buffer is no longer full.
        const auto n = static_cast<uInt>(std::min<qint64>(left, 1 << 30));
        FZLibStream->z.next_in = const_cast<Bytef*>(data);
        FZLibStream->z.avail_in = n;
        deflateChunk(Z_NO_FLUSH);
        FCrc32 = static_cast<quint32>(::crc32(FCrc32, data, n));
        data += n;
        left -= n;
    }
    FPosition += count;
    return count;
}

qint64 TZipOutputStream::Seek(qint64 offset, TSeekOrigin origin)
{
    if (!staysAt(FPosition, offset, origin))
        unsupportedSeek();
    return FPosition;
}

void TZipOutputStream::Close()
{
    if (m_closed)
        return;
    // Marked closed before deflating, so a throw here is not retried by the destructor and later
    // writes raise.
    m_closed = true;
    FZLibStream->z.next_in = nullptr;
    FZLibStream->z.avail_in = 0;
    deflateChunk(Z_FINISH);
    // The compressed size is what the sub stream wrote; the uncompressed size is the total
    // accepted by Write.
    FZipEntry->UpdateSizes(*FBaseStream, FCrc32, static_cast<quint32>(FSubStream->BytesWritten()),
                           static_cast<quint32>(FPosition));
}
