// Writing a file whole and copying one over another, by way of a file beside the target
// (see whole_file.h).

#include "platform/whole_file.h"

#include "platform/access_list.h"
#include "platform/link_path.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Replacement files that collide with an existing name before one is free.
constexpr int kTemporaryNameAttempts = 100;
// New files get what the user's umask leaves of this.
constexpr mode_t kNewFileMode = 0666;
// A replaced file keeps its permissions, never a set-user or set-group bit.
constexpr mode_t kKeptModeBits = 0777;
// The most a file beside its target allows while it is made: its maker's reading and
// writing.
constexpr mode_t kPrivateMode = 0600;
// Data goes out, and a copy is read, a piece of this size at a time.
constexpr qsizetype kPiece = 64 * 1024;

// The owner, group, permission bits and access-control list (empty: none) a file made in
// another's place takes.
struct Identity {
    mode_t mode;
    uid_t owner;
    gid_t group;
    QByteArray accessList;
};

Identity identityOf(const struct stat& status, const QByteArray& accessList)
{
    return {status.st_mode & kKeptModeBits, status.st_uid, status.st_gid, accessList};
}

// What a save finds in place of a regular file.
FileProblem notRegular(mode_t mode)
{
    using Type = FileProblem::Type;
    if (S_ISDIR(mode))
        return FileProblem::notRegular(Type::Folder);
    if (S_ISFIFO(mode))
        return FileProblem::notRegular(Type::Fifo);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileProblem::notRegular(Type::Device);
    if (S_ISSOCK(mode))
        return FileProblem::notRegular(Type::Socket);
    return FileProblem::notRegular(Type::Untold);
}

// Looks at what stands at name, links followed: false when nothing is there, else true with
// its status in *existing. *problem: why it is no file to write there (a loop of links, which
// ends at no file, or a FIFO, a device, a socket, a folder); left None when it is one.
bool lookAtTarget(const QByteArray& name, struct stat* existing, FileProblem* problem)
{
    if (::stat(name.constData(), existing) != 0) {
        if (errno != ELOOP)
            return false;
        *problem = FileProblem::system(ELOOP);
        return true;
    }
    if (!S_ISREG(existing->st_mode))
        *problem = notRegular(existing->st_mode);
    return true;
}

// The umask as the kernel tells it in the process's status ("Umask:\t0022"), or nothing
// where it does not (kernels before 4.7).
std::optional<mode_t> umaskFromStatus()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray status(4096, '\0');
    const ssize_t got = ::read(fd, status.data(), static_cast<size_t>(status.size()));
    ::close(fd);
    status.resize(got > 0 ? got : 0);
    const qsizetype at = status.indexOf("\nUmask:");
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + qsizetype(sizeof("\nUmask:")) - 1;
    bool ok = false;
    const uint mask = status.mid(start, status.indexOf('\n', start) - start).trimmed().toUInt(&ok, 8);
    return ok ? std::optional<mode_t>(static_cast<mode_t>(mask)) : std::nullopt;
}

// The mode the umask gives a new file. Only where the kernel does not tell the umask is it
// read by setting it, which changes it for an instant.
mode_t newFileMode()
{
    if (const std::optional<mode_t> mask = umaskFromStatus())
        return kNewFileMode & ~*mask;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return kNewFileMode & ~mask;
}

void observeWriting(const QByteArray& beside, qint64 written)
{
    if (const auto& hook = wholeFileHooks().whileWriting)
        hook(QFile::decodeName(beside), written);
}

// Writes all bytes, a piece at a time; the error number of the failing call, 0 when all went
// out. A full disk takes part of a write before it refuses the rest, so the loop goes on to
// the call that fails and keeps its reason.
int writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= written;
    }
    return 0;
}

// The name of the file beside target at an attempt to make it: the target's name and a
// random ending no one can know beforehand.
QByteArray besideName(const QByteArray& target, int attempt)
{
    if (const auto& hook = wholeFileHooks().besideName) {
        if (const QString chosen = hook(QFile::decodeName(target), attempt); !chosen.isEmpty())
            return QFile::encodeName(chosen);
    }
    return target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

// A new file beside target, created exclusively (never an existing file, never through a
// link) with at most mode; its descriptor, or -1 with errno set.
int createBeside(const QByteArray& target, mode_t mode, QByteArray* name)
{
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        *name = besideName(target, attempt);
        const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Gives the opened file the identity's owner and group where the system allows it (root
// any, others a group of their own); whether the group is the identity's.
bool adoptOwner(int fd, const Identity& identity)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    if (made.st_uid == identity.owner && made.st_gid == identity.group)
        return true;
    if (::fchown(fd, identity.owner, identity.group) == 0)
        return true;
    return made.st_gid == identity.group || ::fchown(fd, static_cast<uid_t>(-1), identity.group) == 0;
}

// Gives the opened file the identity's rights: its access-control list, which sets the
// permission bits itself (the group's are the list's mask), or else its mode, and then no
// list (one the file took from its folder's default would give rights the replaced file
// did not). A group that could not be kept loses the rights the identity gives the owning
// group, which would go to another group. 0 or the error number.
int giveRights(int fd, const Identity& identity, bool groupKept)
{
    if (!identity.accessList.isEmpty())
        return applyAccessList(fd, groupKept ? identity.accessList : withoutOwningGroupRights(identity.accessList));
    if (const int error = applyAccessList(fd, {}); error != 0)
        return error;
    return ::fchmod(fd, groupKept ? identity.mode : identity.mode & ~S_IRWXG) == 0 ? 0 : errno;
}

// When the file beside a target takes its final rights: a save's, before any data (the data
// is no more open than the file it replaces); a program's, once complete (it never runs
// half copied).
enum class ModeTiming { BeforeData, AfterData };

// Fills the opened file; the error number of the failing call, 0 when all went in.
using Filler = std::function<int(int fd, const QByteArray& beside)>;

// Puts what fill writes in place of target by way of a file beside it; None on success,
// else the reason. keep: the identity the file takes (that of the file replaced); without
// it the file gets the mode the umask gives new files, once complete.
FileProblem replaceWith(const QByteArray& target, const std::optional<Identity>& keep, ModeTiming timing,
                        const Filler& fill)
{
    QByteArray temporary;
    const int fd = createBeside(target, keep ? kPrivateMode & keep->mode : kPrivateMode, &temporary);
    if (fd < 0)
        return FileProblem::system(errno);
    observeWriting(temporary, 0);
    const bool rightsFirst = keep && timing == ModeTiming::BeforeData;
    const bool groupKept = keep && adoptOwner(fd, *keep);
    const auto giveFinalRights = [&] {
        if (keep)
            return giveRights(fd, *keep, groupKept);
        return ::fchmod(fd, newFileMode()) == 0 ? 0 : errno;
    };
    int error = rightsFirst ? giveFinalRights() : 0;
    if (error == 0)
        error = fill(fd, temporary);
    if (error == 0 && !rightsFirst)
        error = giveFinalRights();
    // The data reaches the disk before the name does, so a crash never leaves an empty file.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return FileProblem::system(error);
    }
    return {};
}

// Writes bytes a piece at a time, telling the hook after each.
Filler bytesFiller(const QByteArray& bytes)
{
    return [&bytes](int fd, const QByteArray& beside) {
        for (qsizetype done = 0; done < bytes.size();) {
            const qsizetype piece = qMin(kPiece, bytes.size() - done);
            if (const int error = writeAll(fd, bytes.constData() + done, piece); error != 0)
                return error;
            done += piece;
            observeWriting(beside, done);
        }
        return 0;
    };
}

// Copies the opened source a piece at a time.
Filler copyFiller(int source)
{
    return [source](int fd, const QByteArray& beside) {
        QByteArray piece(kPiece, '\0');
        qint64 done = 0;
        for (;;) {
            const ssize_t got = ::read(source, piece.data(), static_cast<size_t>(piece.size()));
            if (got == 0)
                return 0;
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (const int error = writeAll(fd, piece.constData(), got); error != 0)
                return error;
            done += got;
            observeWriting(beside, done);
        }
    };
}

// Truncates the opened file and writes the bytes into it; None on success, else the reason.
FileProblem rewriteOpened(int fd, const QByteArray& bytes)
{
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return FileProblem::system(errno);
    if (!S_ISREG(opened.st_mode))
        return notRegular(opened.st_mode);
    int error = ::ftruncate(fd, 0) != 0 ? errno : writeAll(fd, bytes.constData(), bytes.size());
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    return error == 0 ? FileProblem{} : FileProblem::system(error);
}

// True when there is no failure; otherwise false with the failure in *problem.
bool succeeded(const FileProblem& failure, FileProblem* problem)
{
    if (failure.isNone())
        return true;
    if (problem)
        *problem = failure;
    return false;
}

// What a save would replace at path: the end of its links, its status when something is
// there, and why it must not be written (None when it may).
struct SaveTarget {
    QByteArray name;
    std::optional<struct stat> existing;
    FileProblem problem;
};

SaveTarget lookAtSaveTarget(const QString& path)
{
    SaveTarget target;
    const LinkPath followed = followLinksOnThePath(QFile::encodeName(path));
    target.name = followed.name;
    if (followed.linkRefused) {
        target.problem = FileProblem::of(FileProblem::Kind::LinkOfAnotherAccount);
        return target;
    }
    if (followed.error != 0) {
        target.problem = FileProblem::system(followed.error);
        return target;
    }
    struct stat existing {};
    if (lookAtTarget(target.name, &existing, &target.problem))
        target.existing = existing;
    return target;
}

}  // namespace

FileProblem saveTargetProblem(const QString& path)
{
    return lookAtSaveTarget(path).problem;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, FileProblem* problem)
{
    const SaveTarget target = lookAtSaveTarget(path);
    // A loop of links ends at no file, and renaming over its name would swap the link for a
    // regular file; a FIFO, a device, a socket or a folder is never replaced either.
    if (!target.problem.isNone())
        return succeeded(target.problem, problem);
    // Renaming over it would succeed in a folder the user may write; a file the user made
    // read-only stays as it is.
    if (target.existing && ::access(target.name.constData(), W_OK) != 0)
        return succeeded(FileProblem::system(errno), problem);
    std::optional<Identity> keep;
    if (target.existing) {
        QByteArray accessList;
        int error = 0;
        if (!readAccessList(target.name, &accessList, &error))
            return succeeded(FileProblem::system(error), problem);
        keep = identityOf(*target.existing, accessList);
    }
    return succeeded(replaceWith(target.name, keep, ModeTiming::BeforeData, bytesFiller(bytes)), problem);
}

bool rewriteFileInPlace(const QString& path, const QByteArray& bytes, FileProblem* problem)
{
    const SaveTarget target = lookAtSaveTarget(path);
    if (!target.problem.isNone())
        return succeeded(target.problem, problem);
    // Without blocking all the same: a FIFO put in the file's place meanwhile would hold the
    // open until a reader came. The opened file is checked again.
    if (const auto& hook = wholeFileHooks().beforeOpening)
        hook(path);
    const int fd = ::open(target.name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    FileProblem failure = fd < 0 ? FileProblem::system(errno) : rewriteOpened(fd, bytes);
    if (fd >= 0 && ::close(fd) != 0 && failure.isNone())
        failure = FileProblem::system(errno);
    return succeeded(failure, problem);
}

bool copyFileOver(const QString& source, const QString& target, FileProblem* problem)
{
    const int input = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    struct stat copied {};
    if (input < 0 || ::fstat(input, &copied) != 0) {
        const FileProblem failure = FileProblem::system(errno);
        if (input >= 0)
            ::close(input);
        return succeeded(failure, problem);
    }
    const QByteArray name = QFile::encodeName(target);
    struct stat replaced {};
    const bool replacing = ::lstat(name.constData(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    QByteArray accessList;
    int error = 0;
    const bool listRead =
        replacing ? readAccessList(name, &accessList, &error) : readAccessList(input, &accessList, &error);
    const FileProblem failure = listRead ? replaceWith(name, identityOf(replacing ? replaced : copied, accessList),
                                                       ModeTiming::AfterData, copyFiller(input))
                                         : FileProblem::system(error);
    ::close(input);
    return succeeded(failure, problem);
}

}  // namespace platform
