#include "platform/whole_file.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString sizeText(qint64 bytes)
{
    constexpr qint64 kKilobyte = 1024;
    if (bytes > 0 && bytes % (kKilobyte * kKilobyte) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (kKilobyte * kKilobyte));
    if (bytes > 0 && bytes % kKilobyte == 0)
        return QStringLiteral("%1 KB").arg(bytes / kKilobyte);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// Why an opened file is not read, from what it turned out to be; empty when it may be.
QString refusalOf(const struct stat& info, qint64 maxBytes)
{
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("it is a folder");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("not a regular file");
    if (info.st_size > maxBytes)
        return QStringLiteral("larger than %1").arg(sizeText(maxBytes));
    return QString();
}

// Reads the opened file to its end into bytes, expecting about expected bytes; the reason
// when a read fails or the file holds more than maxBytes (it may have grown since fstat).
QString readUpTo(int handle, qint64 expected, qint64 maxBytes, QByteArray& bytes)
{
    qint64 filled = 0;
    bytes.resize(expected + 1);
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxBytes)
                return QStringLiteral("larger than %1").arg(sizeText(maxBytes));
            bytes.resize(qMin(filled * 2, maxBytes + 1));
        }
        const ssize_t got = ::read(handle, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got == 0)
            break;
        if (got < 0 && errno != EINTR)
            return qt_error_string(errno);
        if (got > 0)
            filled += got;
    }
    bytes.resize(filled);
    return QString();
}

}  // namespace

std::optional<QByteArray> readFileBytes(const QString& path, QString* reason, qint64 limit)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = limit < 0 ? file.readAll() : file.read(limit);
    // readAll and read stop at the first failing read and keep what came before it; only
    // the device's error tells a short read from the end of the file.
    if (file.isOpen() && file.error() == QFileDevice::NoError)
        return bytes;
    if (reason)
        *reason = file.errorString();
    return std::nullopt;
}

std::optional<QByteArray> readRegularFileBytes(const QString& path, qint64 maxBytes, QString* reason)
{
    // Opened without waiting (a pipe would otherwise wait here for a writer) and judged by
    // what was opened, so nothing put in the file's place after a look at its name slips by.
    QString why;
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info = {};
    if (handle < 0)
        why = errno == ENOENT ? QStringLiteral("no such file") : qt_error_string(errno);
    else if (::fstat(handle, &info) != 0)
        why = qt_error_string(errno);
    else
        why = refusalOf(info, maxBytes);
    QByteArray bytes;
    if (why.isEmpty())
        why = readUpTo(handle, qMin<qint64>(info.st_size, maxBytes), maxBytes, bytes);
    if (handle >= 0)
        ::close(handle);
    if (why.isEmpty())
        return bytes;
    if (reason)
        *reason = why;
    return std::nullopt;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason)
{
    QSaveFile file(path);
    // commit() flushes what is still buffered but puts the file in place even when the
    // disk took only part of it; a short file would then replace a complete one. So the
    // buffer is flushed, and checked, first.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    if (reason)
        *reason = file.errorString();
    file.cancelWriting();
    return false;
}

}  // namespace platform
