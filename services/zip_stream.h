#pragma once

// The byte streams the zip classes read from and write to: an abstract stream with read,
// write and seek, and an in-memory stream. A stream that cannot do something raises EZipError.

#include <QByteArray>
#include <QtGlobal>

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    // Up to count bytes; fewer only at the end of the data. Returns the bytes read.
    virtual qint64 Read(void* buffer, qint64 count) = 0;
    // Returns the bytes written.
    virtual qint64 Write(const void* buffer, qint64 count) = 0;
    // Returns the new position.
    virtual qint64 Seek(qint64 offset, TSeekOrigin origin) = 0;

    qint64 Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(qint64 position) { Seek(position, TSeekOrigin::soBeginning); }
    // The length, found by seeking to the end and back.
    virtual qint64 Size();

    // Exactly count bytes, else EStreamError ("Stream read error"): a short read never
    // leaves stale bytes in the buffer for the caller to use.
    void ReadBuffer(void* buffer, qint64 count);
    // Exactly count bytes, else EStreamError ("Stream write error").
    void WriteBuffer(const void* buffer, qint64 count);
    // Copies exactly count bytes from source at its position; a short read raises.
    qint64 CopyFrom(TStream& source, qint64 count);
};

// A stream over bytes in memory; writing past the end grows it.
class TBytesStream : public TStream {
public:
    TBytesStream() = default;
    explicit TBytesStream(const QByteArray& bytes) : m_bytes(bytes) {}

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() override { return m_bytes.size(); }

    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    qint64 m_position = 0;
};
