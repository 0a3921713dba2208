#include "platform/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The system follows at most this many links in one name; a longer chain fails to open
// with ELOOP, which then names the fault.
constexpr int kLinkHops = 40;
// Replacement files that collide with an existing name before one is free.
constexpr int kTemporaryNameAttempts = 100;
// New files get what the user's umask leaves of this.
constexpr mode_t kNewFileMode = 0666;
// A replaced file keeps its permissions, never a set-user or set-group bit.
constexpr mode_t kKeptModeBits = 0777;

QString kindReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("not a regular file but a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("not a regular file but a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("not a regular file but a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("not a regular file but a socket");
    return QStringLiteral("not a regular file");
}

// The file a save replaces: the name itself, or the end of the chain of links that starts
// there, so the links stay links (as QSaveFile kept them).
QString followLinks(const QString& path)
{
    QString current = path;
    for (int hop = 0; hop < kLinkHops; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            break;
        current = info.symLinkTarget();
    }
    return current;
}

// Writes all bytes; the error number of the failing call, 0 when all went out. A full disk
// takes part of a write before it refuses the rest, so the loop goes on to the call that
// fails and keeps its reason.
int writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

// A new file beside target, created exclusively (never an existing file, never through a
// link); its descriptor, or -1 with errno set.
int createBeside(const QByteArray& target, QByteArray* name)
{
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        *name = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Puts the bytes in place of target by way of a file beside it; empty on success, else the
// reason. keepMode: the permissions of the file replaced, when there is one.
QString replaceWith(const QByteArray& target, const QByteArray& bytes, std::optional<mode_t> keepMode)
{
    QByteArray temporary;
    const int fd = createBeside(target, &temporary);
    if (fd < 0)
        return systemErrorText(errno);
    int error = writeAll(fd, bytes);
    if (error == 0 && keepMode && ::fchmod(fd, *keepMode) != 0)
        error = errno;
    // The data reaches the disk before the name does, so a crash never leaves an empty file.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return systemErrorText(error);
    }
    return QString();
}

// Truncates the opened file and writes the bytes into it; empty on success, else the reason.
QString rewriteOpened(int fd, const QByteArray& bytes)
{
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return systemErrorText(errno);
    if (!S_ISREG(opened.st_mode))
        return kindReason(opened.st_mode);
    int error = ::ftruncate(fd, 0) != 0 ? errno : writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    return error == 0 ? QString() : systemErrorText(error);
}

// True when there is no failure; otherwise false with the failure in *reason.
bool succeeded(const QString& failure, QString* reason)
{
    if (failure.isEmpty())
        return true;
    if (reason)
        *reason = failure;
    return false;
}

// Looks at what stands at name, links followed: false when nothing is there, else true with
// its status in *existing. *problem: why it is no file to write there (a loop of links, which
// ends at no file, or a FIFO, a device, a socket, a folder); left empty when it is one.
bool lookAtTarget(const QByteArray& name, struct stat* existing, QString* problem)
{
    if (::stat(name.constData(), existing) != 0) {
        if (errno != ELOOP)
            return false;
        *problem = systemErrorText(ELOOP);
        return true;
    }
    if (!S_ISREG(existing->st_mode))
        *problem = kindReason(existing->st_mode);
    return true;
}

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
            return systemErrorText(errno);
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

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString notRegularFileReason(const QString& path)
{
    struct stat existing {};
    QString problem;
    lookAtTarget(QFile::encodeName(path), &existing, &problem);
    return problem;
}

std::optional<QByteArray> readRegularFileBytes(const QString& path, qint64 maxBytes, QString* reason)
{
    // Opened without waiting (a pipe would otherwise wait here for a writer) and judged by
    // what was opened, so nothing put in the file's place after a look at its name slips by.
    QString why;
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info = {};
    if (handle < 0)
        why = errno == ENOENT ? QStringLiteral("no such file") : systemErrorText(errno);
    else if (::fstat(handle, &info) != 0)
        why = systemErrorText(errno);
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
    const QByteArray target = QFile::encodeName(followLinks(path));
    struct stat existing {};
    // A loop of links ends at no file, and renaming over its name would swap the link for a
    // regular file; a FIFO, a device, a socket or a folder is never replaced either.
    QString failure;
    const bool exists = lookAtTarget(target, &existing, &failure);
    if (!failure.isEmpty())
        return succeeded(failure, reason);
    // Renaming over it would succeed in a folder the user may write; a file the user made
    // read-only stays as it is.
    if (exists && ::access(target.constData(), W_OK) != 0)
        failure = systemErrorText(errno);
    else
        failure = replaceWith(target, bytes,
                              exists ? std::optional<mode_t>(existing.st_mode & kKeptModeBits) : std::nullopt);
    return succeeded(failure, reason);
}

bool rewriteFileInPlace(const QString& path, const QByteArray& bytes, QString* reason)
{
    if (const QString kind = notRegularFileReason(path); !kind.isEmpty())
        return succeeded(kind, reason);
    // Without blocking all the same: a FIFO put in the file's place meanwhile would hold the
    // open until a reader came. The opened file is checked again.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    QString failure = fd < 0 ? systemErrorText(errno) : rewriteOpened(fd, bytes);
    if (fd >= 0 && ::close(fd) != 0 && failure.isEmpty())
        failure = systemErrorText(errno);
    return succeeded(failure, reason);
}

}  // namespace platform
