#pragma once

// A stream over a file opened by name. The mode word keeps the layout of the Windows file
// API the archive code was shaped around: kFmCreate creates or empties the file for reading
// and writing; any other value opens an existing file with the access in bits 0-1 (0 read,
// 1 write, 2 read and write, 3 refused) and a sharing mode in bits 4-7. This platform has no
// mandatory file locks, so the sharing mode is checked for range (0 to 4) and otherwise
// ignored: other processes may open the file while the stream holds it.

#include "services/zip_stream.h"

#include <QString>

#include <memory>

class TWFileStream : public TStream {
public:
    static constexpr int kFmCreate = 0xFF00;
    static constexpr int kFmOpenRead = 0x0000;
    static constexpr int kFmOpenWrite = 0x0001;
    static constexpr int kFmOpenReadWrite = 0x0002;

    // Raises EFCreateError "Cannot create file %s" or EFOpenError "Cannot open file %s".
    TWFileStream(const QString& fileName, int mode);
    ~TWFileStream() override;

    // A file that does not exist yet, for reading and writing, open to its owner only:
    // never an existing file and never through a link, so nothing planted at the name is
    // written. Raises EFCreateError "Cannot create file %s: " and the system's reason.
    static std::unique_ptr<TWFileStream> CreateNew(const QString& fileName);

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;

    QString FileName() const { return m_fileName; }

private:
    struct NewFile {};
    TWFileStream(const QString& fileName, NewFile);

    QString m_fileName;
    int m_handle = -1;
};
