/*
 * Gives TStream helpers built on its three virtual calls, and gives TBytesStream an in-memory
 * implementation that grows on write and can be positioned past its end.
 */
#include "services/zip_stream.h"

#include "services/zip_error.h"

#include <algorithm>
#include <cstring>

qint64 TStream::Size()
{
    const qint64 saved = Position();
    const qint64 size = Seek(0, TSeekOrigin::soEnd);
    Seek(saved, TSeekOrigin::soBeginning);
    return size;
}

// Loops because Read may return fewer bytes than asked. A return of 0 or less before count is
// reached raises, so a partly filled buffer always comes with an error.
void TStream::ReadBuffer(void* buffer, qint64 count)
{
    char* out = static_cast<char*>(buffer);
    qint64 done = 0;
    while (done < count) {
        const qint64 got = Read(out + done, count - done);
        if (got <= 0)
            throw EStreamError(QStringLiteral("Stream read error"));
        done += got;
    }
}

void TStream::WriteBuffer(const void* buffer, qint64 count)
{
    if (count > 0 && Write(buffer, count) != count)
        throw EStreamError(QStringLiteral("Stream write error"));
}

qint64 TStream::CopyFrom(TStream& source, qint64 count)
{
    constexpr qint64 kChunk = 64 * 1024;
    // The buffer holds at most 64 KiB and at least one byte, even when count is 0; in that case
    // nothing is copied.
    QByteArray buffer(static_cast<qsizetype>(std::min(std::max<qint64>(count, 1), kChunk)), '\0');
    qint64 left = count;
    while (left > 0) {
        const qint64 n = std::min<qint64>(left, buffer.size());
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.constData(), n);
        left -= n;
    }
    return count;
}

qint64 TBytesStream::Read(void* buffer, qint64 count)
{
    // Reading at or past the end returns 0: with 10 bytes and position 12, the clamp turns -2 into
    // 0.
    const qint64 n = std::clamp<qint64>(m_bytes.size() - m_position, 0, std::max<qint64>(count, 0));
    if (n > 0)
        std::memcpy(buffer, m_bytes.constData() + m_position, static_cast<size_t>(n));
    m_position += n;
    return n;
}

qint64 TBytesStream::Write(const void* buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    const qint64 end = m_position + count;
    // Writing past the end fills the gap with zero bytes.
    if (end > m_bytes.size())
        m_bytes.resize(static_cast<qsizetype>(end), '\0');
    std::memcpy(m_bytes.data() + m_position, buffer, static_cast<size_t>(count));
    m_position = end;
    return count;
}

qint64 TBytesStream::Seek(qint64 offset, TSeekOrigin origin)
{
    qint64 base = 0;
    if (origin == TSeekOrigin::soCurrent)
        base = m_position;
    else if (origin == TSeekOrigin::soEnd)
        base = m_bytes.size();
    const qint64 target = base + offset;
    if (target < 0)
        throw EStreamError(QStringLiteral("Stream seek error"));
    m_position = target;
    return m_position;
}
