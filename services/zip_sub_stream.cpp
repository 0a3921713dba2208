/*
 * Serves an entry's bytes out of an archive stream and checks them against the central directory.
 * TZipSubStream reads a window of the base stream and feeds a running CRC-32, comparing CRC and
 * size on the read that reaches the window's end. TZipInflateStream pulls compressed bytes from
 * such a window and inflates them with zlib. It keeps its own CRC and byte count, checked once the
 * recorded size is reached or the deflate stream ends. A failed check there is kept, so every
 * later Read raises the same error.
 */
#include "services/zip_sub_stream.h"

#include "services/zip_error.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr qint64 kChunk = 16 * 1024;
// zlib counts in 32-bit units; larger requests are served in pieces.
constexpr qint64 kMaxZlibCount = 1 << 30;

// Starts from a previous CRC so that calls can be chained. A count over 1 GiB is fed in pieces, so
// 3 GiB takes three calls.
quint32 crcOf(quint32 crc, const char* data, qint64 count)
{
    while (count > 0) {
        const auto n = static_cast<uInt>(std::min(count, kMaxZlibCount));
        crc = static_cast<quint32>(::crc32(crc, reinterpret_cast<const Bytef*>(data), n));
        data += n;
        count -= n;
    }
    return crc;
}

}  // namespace

QString zipCrcMismatchText(const QString& fileName)
{
    return QStringLiteral("CRC-32 mismatch in zip entry %1").arg(fileName);
}

QString zipSizeMismatchText(const QString& fileName)
{
    return QStringLiteral("Size mismatch in zip entry %1").arg(fileName);
}

TZipSubStream::TZipSubStream(TStream* baseStream, qint64 offset, qint64 size,
                             std::optional<TZipDataCheck> check)
    : FBaseStream(baseStream), FOffset(offset), FSize(std::max<qint64>(size, 0)), m_check(std::move(check))
{
}

// Seeks before each read, so the base stream's position is never relied on between calls.
void TZipSubStream::readAt(qint64 position, char* out, qint64 count)
{
    FBaseStream->Seek(FOffset + position, TSeekOrigin::soBeginning);
    FBaseStream->ReadBuffer(out, count);
}

// Extends the running CRC to `end`; `fresh` holds the bytes just read from freshStart, and
// bytes skipped by a forward seek are read here so the whole window is covered.
void TZipSubStream::verifyUpTo(qint64 end, const char* fresh, qint64 freshStart)
{
    if (!m_check || m_verified)
        return;
    // After a forward seek, the bytes between the checked prefix and this read are fetched here in
    // pieces of up to 16 KiB, so no byte escapes the CRC.
    if (m_verifiedUpTo < freshStart) {
        QByteArray gap(static_cast<qsizetype>(std::min(kChunk, freshStart - m_verifiedUpTo)), '\0');
        while (m_verifiedUpTo < freshStart) {
            const qint64 n = std::min<qint64>(gap.size(), freshStart - m_verifiedUpTo);
            readAt(m_verifiedUpTo, gap.data(), n);
            m_crc = crcOf(m_crc, gap.constData(), n);
            m_verifiedUpTo += n;
        }
    }
    // Only bytes past the checked prefix are added, so re-reading after a backward seek counts
    // nothing twice. With 100 bytes checked and 50 read from 80, the 30 bytes from fresh + 20 are
    // added.
    if (end > m_verifiedUpTo) {
        m_crc = crcOf(m_crc, fresh + (m_verifiedUpTo - freshStart), end - m_verifiedUpTo);
        m_verifiedUpTo = end;
    }
    if (m_verifiedUpTo < FSize)
        return;
    // The window's length must equal the recorded uncompressed size, as it does for a stored
    // entry.
    if (FSize != m_check->Size)
        throw EZipError(zipSizeMismatchText(m_check->FileName));
    if (m_crc != m_check->Crc32)
        throw EZipError(zipCrcMismatchText(m_check->FileName));
    m_verified = true;
}

qint64 TZipSubStream::Read(void* buffer, qint64 count)
{
    // A request past the window's end is cut to what remains. A zero-byte read at the end still
    // runs the check, so seeking to the end and reading verifies the whole window.
    const qint64 n = std::clamp<qint64>(FSize - FPosition, 0, std::max<qint64>(count, 0));
    char* out = static_cast<char*>(buffer);
    if (n > 0)
        readAt(FPosition, out, n);
    // The read that reaches the end is checked before its bytes count as delivered.
    verifyUpTo(FPosition + n, out, FPosition);
    FPosition += n;
    return n;
}

qint64 TZipSubStream::Write(const void*, qint64)
{
    throw EZipError(QStringLiteral("Unsupported feature"));
}

qint64 TZipSubStream::Seek(qint64 offset, TSeekOrigin origin)
{
    qint64 position = FPosition;
    if (origin == TSeekOrigin::soBeginning)
        position = offset;
    else if (origin == TSeekOrigin::soCurrent)
        position = FPosition + offset;
    else if (origin == TSeekOrigin::soEnd)
        position = FSize + offset;
    if (position < 0)
        throw EZipError(QStringLiteral("negative position"));
    if (position > FSize)
        throw EZipError(QStringLiteral("invalid position"));
    FPosition = position;
    return FPosition;
}

// ready becomes true only after inflateInit2 succeeds, so the destructor calls inflateEnd only on
// an initialised z_stream.
struct TZipInflateStream::Inflater {
    z_stream z{};
    QByteArray input = QByteArray(kChunk, '\0');
    bool inputEnded = false;
    bool ready = false;
};

TZipInflateStream::TZipInflateStream(std::unique_ptr<TZipSubStream> compressed, TZipDataCheck check)
    : m_compressed(std::move(compressed)), m_inflater(std::make_unique<Inflater>()), m_check(std::move(check))
{
    // Window bits -15: raw deflate data, no zlib header or trailer.
    if (inflateInit2(&m_inflater->z, -15) != Z_OK)
        throw EZipError(QStringLiteral("Decompression error in zip entry %1").arg(m_check.FileName));
    m_inflater->ready = true;
}

TZipInflateStream::~TZipInflateStream()
{
    if (m_inflater->ready)
        inflateEnd(&m_inflater->z);
}

void TZipInflateStream::fail(const QString& text)
{
    m_failure = text;
    throw EZipError(text);
}

// Inflates up to count bytes into out; stops early only at the end of the deflate stream.
qint64 TZipInflateStream::inflateInto(char* out, qint64 count)
{
    z_stream& z = m_inflater->z;
    qint64 have = 0;
    while (have < count && !m_streamEnded) {
        // Input is refilled only after zlib has used all of it. A read of 0 bytes marks the
        // compressed window as ended.
        if (z.avail_in == 0 && !m_inflater->inputEnded) {
            const qint64 got = m_compressed->Read(m_inflater->input.data(), m_inflater->input.size());
            m_inflater->inputEnded = got == 0;
            z.next_in = reinterpret_cast<Bytef*>(m_inflater->input.data());
            z.avail_in = static_cast<uInt>(got);
        }
        z.next_out = reinterpret_cast<Bytef*>(out + have);
        z.avail_out = static_cast<uInt>(std::min(count - have, kMaxZlibCount));
        const uInt before = z.avail_out;
        const int result = inflate(&z, Z_NO_FLUSH);
        have += before - z.avail_out;
        // Z_BUF_ERROR means no progress was possible. It is an error only when the input is spent
        // and no more can come; otherwise the loop refills and goes on.
        if (result == Z_STREAM_END)
            m_streamEnded = true;
        else if (result == Z_BUF_ERROR && z.avail_in == 0 && m_inflater->inputEnded)
            fail(QStringLiteral("Unexpected end of compressed data in zip entry %1").arg(m_check.FileName));
        else if (result != Z_OK && result != Z_BUF_ERROR)
            fail(QStringLiteral("Decompression error in zip entry %1: %2")
                     .arg(m_check.FileName, QString::fromLatin1(z.msg ? z.msg : "invalid data")));
    }
    return have;
}

// All recorded bytes are out: the deflate stream must end here and the CRC-32 must match.
void TZipInflateStream::finish()
{
    // One more byte is asked for: if the deflate stream still produces data, the entry is longer
    // than recorded. A stream that ended early leaves m_produced short of the size instead.
    char extra = 0;
    if (!m_streamEnded && inflateInto(&extra, 1) > 0)
        fail(zipSizeMismatchText(m_check.FileName));
    if (m_produced != m_check.Size)
        fail(zipSizeMismatchText(m_check.FileName));
    if (m_crc != m_check.Crc32)
        fail(zipCrcMismatchText(m_check.FileName));
    m_finished = true;
}

qint64 TZipInflateStream::Read(void* buffer, qint64 count)
{
    if (!m_failure.isEmpty())
        throw EZipError(m_failure);
    if (m_finished)
        return 0;
    // Output is capped at the recorded size. For a size of 0, want is 0, so the first Read goes
    // straight to finish.
    const qint64 want = std::clamp<qint64>(m_check.Size - m_produced, 0, std::max<qint64>(count, 0));
    char* out = static_cast<char*>(buffer);
    const qint64 have = inflateInto(out, want);
    m_produced += have;
    m_crc = crcOf(m_crc, out, have);
    if (m_produced == m_check.Size || m_streamEnded)
        finish();
    return have;
}

qint64 TZipInflateStream::Write(const void*, qint64)
{
    throw EZipError(QStringLiteral("Invalid stream operation"));
}

qint64 TZipInflateStream::Seek(qint64 offset, TSeekOrigin origin)
{
    // Position() seeks by 0 from the current position, so it still works; any real move raises.
    const bool stays = (origin == TSeekOrigin::soCurrent && offset == 0) ||
                       (origin == TSeekOrigin::soBeginning && offset == m_produced);
    if (!stays)
        throw EZipError(QStringLiteral("Invalid stream operation"));
    return m_produced;
}
