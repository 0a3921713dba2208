// Reading a file whole: opened without waiting, judged by what was opened, read within its
// bound (see whole_file.h).

#include "platform/whole_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool bounded(qint64 maxBytes)
{
    return maxBytes >= 0;
}

// Judges what was opened; leaves read untouched when it may be read.
void judge(const struct stat& info, qint64 maxBytes, Oversize oversize, FileRead& read)
{
    // What else it is (a FIFO, a device) is not told: the file was to be read, not replaced.
    if (S_ISDIR(info.st_mode))
        read.problem = FileProblem::of(FileProblem::Kind::Folder);
    else if (!S_ISREG(info.st_mode))
        read.problem = FileProblem::notRegular(FileProblem::Type::Untold);
    else if (bounded(maxBytes) && oversize == Oversize::Refuse && info.st_size > maxBytes)
        read.problem = FileProblem::tooLarge(maxBytes);
}

// Reads the opened file to its end, or to maxBytes for KeepStart, expecting about expected
// bytes; a file that holds more than maxBytes (it may have grown since it was judged, or
// tell no size, as files of /proc do) is refused for Refuse.
void readOpened(int handle, qint64 expected, qint64 maxBytes, Oversize oversize, FileRead& read)
{
    const qint64 stopAt = !bounded(maxBytes) ? -1 : oversize == Oversize::KeepStart ? maxBytes : maxBytes + 1;
    QByteArray bytes;
    qint64 filled = 0;
    bytes.resize(stopAt < 0 ? expected + 1 : qMin(expected + 1, stopAt));
    for (;;) {
        if (filled == stopAt)
            break;
        if (filled == bytes.size())
            bytes.resize(stopAt < 0 ? filled * 2 : qMin(filled * 2, stopAt));
        const ssize_t got = ::read(handle, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got == 0)
            break;
        if (got < 0 && errno != EINTR) {
            read.problem = FileProblem::system(errno);
            return;
        }
        if (got > 0)
            filled += got;
    }
    if (oversize == Oversize::Refuse && bounded(maxBytes) && filled > maxBytes) {
        read.problem = FileProblem::tooLarge(maxBytes);
        return;
    }
    bytes.resize(filled);
    read.bytes = std::move(bytes);
}

// Opens without waiting for a writer (a FIFO) or taking a terminal; the descriptor and its
// status, or -1 with read refused.
int openAndJudge(const QString& path, qint64 maxBytes, Oversize oversize, struct stat& info, FileRead& read)
{
    if (const auto& hook = wholeFileHooks().beforeOpening)
        hook(path);
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        const int error = errno;
        // A name whose folder is a file names nothing, as one whose folder is missing.
        if (error == ENOENT || error == ENOTDIR)
            read.problem = FileProblem::of(FileProblem::Kind::Missing);
        else
            read.problem = FileProblem::system(error);
        return -1;
    }
    if (::fstat(handle, &info) != 0)
        read.problem = FileProblem::system(errno);
    else
        judge(info, maxBytes, oversize, read);
    if (read.problem.isNone())
        return handle;
    ::close(handle);
    return -1;
}

}  // namespace

WholeFileHooks& wholeFileHooks()
{
    static WholeFileHooks hooks;
    return hooks;
}

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileProblem FileProblem::system(int error)
{
    return {Kind::System, Type::Untold, 0, systemErrorText(error)};
}

FileRead readWholeFile(const QString& path, qint64 maxBytes, Oversize oversize)
{
    FileRead read;
    struct stat info {};
    const int handle = openAndJudge(path, maxBytes, oversize, info, read);
    if (handle < 0)
        return read;
    const qint64 expected = bounded(maxBytes) ? qMin<qint64>(info.st_size, maxBytes) : info.st_size;
    readOpened(handle, expected, maxBytes, oversize, read);
    ::close(handle);
    return read;
}

FileProblem readProblem(const QString& path, qint64 maxBytes)
{
    FileRead read;
    struct stat info {};
    const int handle = openAndJudge(path, maxBytes, Oversize::Refuse, info, read);
    if (handle >= 0)
        ::close(handle);
    return read.problem;
}

std::optional<QByteArray> readFileBytes(const QString& path, FileProblem* problem, qint64 limit)
{
    if (!path.startsWith(QLatin1Char(':'))) {
        FileRead read = readWholeFile(path, limit, Oversize::KeepStart);
        if (!read.bytes && problem)
            *problem = read.problem;
        return std::move(read.bytes);
    }
    // The program's own resources are no files of the system.
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = limit < 0 ? file.readAll() : file.read(limit);
    if (file.isOpen() && file.error() == QFileDevice::NoError)
        return bytes;
    if (problem)
        *problem = {FileProblem::Kind::System, FileProblem::Type::Untold, 0, file.errorString()};
    return std::nullopt;
}

std::optional<QByteArray> readRegularFileBytes(const QString& path, qint64 maxBytes, FileProblem* problem)
{
    FileRead read = readWholeFile(path, maxBytes);
    if (!read.bytes && problem)
        *problem = read.problem;
    return std::move(read.bytes);
}

}  // namespace platform
