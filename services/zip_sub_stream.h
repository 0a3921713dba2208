#pragma once

// Read streams over an entry's data inside an archive stream: TZipSubStream is a window of
// bytes at a fixed offset (stored entries, and the compressed bytes of deflated ones);
// TZipInflateStream inflates raw deflate data from such a window.
//
// Entry data is checked against the central directory: the read that reaches the end of the
// data raises when the bytes do not match the recorded CRC-32 and uncompressed size, so a
// damaged package is never handed out as good. Output never exceeds the recorded size,
// whatever the compressed bytes would expand to.

#include "services/zip_stream.h"

#include <QString>

#include <memory>
#include <optional>

struct TZipDataCheck {
    QString FileName;
    quint32 Crc32 = 0;
    qint64 Size = 0;  // uncompressed size from the central directory
};

class TZipSubStream : public TStream {
public:
    // Does not own the base stream. With a check, the window is verified when read to its end.
    TZipSubStream(TStream* baseStream, qint64 offset, qint64 size,
                  std::optional<TZipDataCheck> check = std::nullopt);

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;  // raises "Unsupported feature"
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() override { return FSize; }

private:
    void readAt(qint64 position, char* out, qint64 count);
    void verifyUpTo(qint64 end, const char* fresh, qint64 freshStart);

    TStream* FBaseStream;
    qint64 FOffset;
    qint64 FSize;
    qint64 FPosition = 0;
    std::optional<TZipDataCheck> m_check;
    qint64 m_verifiedUpTo = 0;  // bytes [0, m_verifiedUpTo) are in m_crc
    quint32 m_crc = 0;
    bool m_verified = false;
};

class TZipInflateStream : public TStream {
public:
    TZipInflateStream(std::unique_ptr<TZipSubStream> compressed, TZipDataCheck check);
    ~TZipInflateStream() override;

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;  // raises
    // Only to the current position: the data has no length until it is inflated.
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;

private:
    struct Inflater;
    qint64 inflateInto(char* out, qint64 count);
    void finish();
    [[noreturn]] void fail(const QString& text);

    std::unique_ptr<TZipSubStream> m_compressed;
    std::unique_ptr<Inflater> m_inflater;
    TZipDataCheck m_check;
    qint64 m_produced = 0;
    quint32 m_crc = 0;
    bool m_streamEnded = false;
    bool m_finished = false;
    QString m_failure;
};

// Error texts of entry data that does not match its central directory record.
QString zipCrcMismatchText(const QString& fileName);
QString zipSizeMismatchText(const QString& fileName);
