/*
 * Wraps a POSIX file descriptor as a TStream. The constructors turn a mode word, or the create-new
 * request, into open(2) flags and raise EFOpenError or EFCreateError on failure. Read, Write and
 * Seek call read, write and lseek on the descriptor, and the destructor closes it. Interrupted
 * open, read and write calls are retried.
 */
#include "services/zip_file_stream.h"

#include "platform/whole_file.h"
#include "services/zip_error.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// open(2) flags for a mode word, or -1 when the word is refused.
int openFlags(int mode)
{
    // Checked before the bit fields, because 0xFF00 would otherwise read as access 0. Example:
    // kFmOpenRead | 0x20 gives sharing 2 and O_RDONLY, while 0x50 has sharing 5 and is refused.
    if (mode == TWFileStream::kFmCreate)
        return O_RDWR | O_CREAT | O_TRUNC;
    const int sharing = (mode >> 4) & 0x0F;
    if (sharing > 4)
        return -1;
    switch (mode & 0x03) {
    case 0: return O_RDONLY;
    case 1: return O_WRONLY;
    case 2: return O_RDWR;
    default: return -1;
    }
}

bool isRegularFile(int handle)
{
    struct stat info {};
    return ::fstat(handle, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

TWFileStream::TWFileStream(const QString& fileName, int mode) : m_fileName(fileName)
{
    const int flags = openFlags(mode);
    // A refused mode or an empty name leaves the handle at -1, which leads to the throw below.
    if (flags != -1 && !fileName.isEmpty()) {
        const QByteArray path = QFile::encodeName(fileName);
        do {
            m_handle = ::open(path.constData(), flags | O_CLOEXEC, 0666);
        } while (m_handle == -1 && errno == EINTR);
        // A folder opens for reading on this platform but is no file to stream.
        if (m_handle != -1 && !isRegularFile(m_handle)) {
            ::close(m_handle);
            m_handle = -1;
        }
    }
    if (m_handle != -1)
        return;
    // The error type follows the mode, not errno.
    if (mode == kFmCreate)
        throw EFCreateError(QStringLiteral("Cannot create file %1").arg(fileName));
    throw EFOpenError(QStringLiteral("Cannot open file %1").arg(fileName));
}

TWFileStream::TWFileStream(const QString& fileName, NewFile) : m_fileName(fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    do {
        // O_EXCL refuses any name that exists, a link included, even one that points nowhere.
        m_handle = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (m_handle == -1 && errno == EINTR);
    if (m_handle == -1) {
        // errno is saved before the text is built, since those calls may change it.
        const int reason = errno;
        throw EFCreateError(QStringLiteral("Cannot create file %1: %2").arg(fileName, platform::systemErrorText(reason)));
    }
}

std::unique_ptr<TWFileStream> TWFileStream::CreateNew(const QString& fileName)
{
    return std::unique_ptr<TWFileStream>(new TWFileStream(fileName, NewFile{}));
}

TWFileStream::~TWFileStream()
{
    if (m_handle != -1)
        ::close(m_handle);
}

qint64 TWFileStream::Read(void* buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    ssize_t got;
    do {
        got = ::read(m_handle, buffer, static_cast<size_t>(count));
    } while (got == -1 && errno == EINTR);
    // A short count, or 0 at end of file, is returned as is; only a failed call raises.
    if (got < 0)
        throw EStreamError(QStringLiteral("Stream read error"));
    return got;
}

qint64 TWFileStream::Write(const void* buffer, qint64 count)
{
    const char* data = static_cast<const char*>(buffer);
    qint64 done = 0;
    // Loops because write may accept only part of the buffer; count is returned only once every
    // byte is out.
    while (done < count) {
        const ssize_t put = ::write(m_handle, data + done, static_cast<size_t>(count - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            // A full disk is the common cause; its words tell the user what to do.
            const int reason = put < 0 ? errno : ENOSPC;
            throw EStreamError(QStringLiteral("Stream write error: %1").arg(platform::systemErrorText(reason)));
        }
        done += put;
    }
    return done;
}

qint64 TWFileStream::Seek(qint64 offset, TSeekOrigin origin)
{
    // Any origin other than the two named maps to SEEK_END; the new absolute position is returned.
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                       : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                          : SEEK_END;
    const off_t result = ::lseek(m_handle, static_cast<off_t>(offset), whence);
    if (result < 0)
        throw EStreamError(QStringLiteral("Stream seek error"));
    return result;
}
