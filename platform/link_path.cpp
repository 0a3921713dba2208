// Following the links on a save's path as the kernel does (see link_path.h).

#include "platform/link_path.h"

#include <QList>

#include <cerrno>
#include <climits>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The system follows at most this many links in one name; a longer chain fails with ELOOP,
// which then names the fault.
constexpr int kLinkHops = 40;

// The names of path, last first, so that the next one to walk is taken from the end.
QList<QByteArray> namesLastFirst(const QByteArray& path)
{
    QList<QByteArray> names;
    for (const QByteArray& name : path.split('/')) {
        if (!name.isEmpty() && name != ".")
            names.prepend(name);
    }
    return names;
}

// A folder reached so far is kept without its trailing separator; the root is empty.
QByteArray folderName(const QByteArray& folder)
{
    return folder.isEmpty() ? QByteArray("/") : folder;
}

// The absolute name of the working folder, or nothing with errno set.
bool workingFolder(QByteArray* folder)
{
    QByteArray buffer(PATH_MAX + 1, '\0');
    if (::getcwd(buffer.data(), static_cast<size_t>(buffer.size())) == nullptr)
        return false;
    buffer.truncate(qsizetype(qstrlen(buffer.constData())));
    if (buffer == "/")
        buffer.clear();
    *folder = buffer;
    return true;
}

// Linux's protected links: in a folder that is sticky and that anyone may write, a link is
// followed only for the user who owns it, or when the folder's owner owns it too.
bool mayFollowLink(const struct stat& link, const QByteArray& folder)
{
    if (link.st_uid == ::geteuid())
        return true;
    struct stat folderStatus {};
    if (::stat(folderName(folder).constData(), &folderStatus) != 0)
        return true;
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    return (folderStatus.st_mode & kShared) != kShared || folderStatus.st_uid == link.st_uid;
}

// What a link holds, or nothing with errno set.
bool readLink(const QByteArray& link, off_t size, QByteArray* target)
{
    // A link's size is its target's length; proc-like links say 0, so leave room.
    QByteArray buffer(qMax<qsizetype>(qsizetype(size) + 1, PATH_MAX), '\0');
    const ssize_t length = ::readlink(link.constData(), buffer.data(), static_cast<size_t>(buffer.size()));
    if (length < 0)
        return false;
    buffer.truncate(qsizetype(length));
    *target = buffer;
    return true;
}

// The walk's result once it cannot go on: what it reached, then the names not walked.
LinkPath stopAt(const QByteArray& reached, QList<QByteArray> rest, bool trailingSeparator)
{
    LinkPath out;
    out.name = reached;
    while (!rest.isEmpty())
        out.name += '/' + rest.takeLast();
    if (out.name.isEmpty() || trailingSeparator)
        out.name += '/';
    return out;
}

}  // namespace

LinkPath followLinksOnThePath(const QByteArray& path)
{
    if (path.isEmpty())
        return {};
    QByteArray reached;
    if (!path.startsWith('/') && !workingFolder(&reached))
        return {path, false, errno};
    const bool trailingSeparator = path.endsWith('/');
    QList<QByteArray> pending = namesLastFirst(path);
    int hops = 0;
    while (!pending.isEmpty()) {
        const QByteArray name = pending.takeLast();
        if (name == "..") {
            reached.truncate(qMax<qsizetype>(reached.lastIndexOf('/'), 0));
            continue;
        }
        const QByteArray candidate = reached + '/' + name;
        struct stat status {};
        if (::lstat(candidate.constData(), &status) != 0) {
            pending.append(name);
            return stopAt(reached, pending, trailingSeparator);
        }
        if (!S_ISLNK(status.st_mode)) {
            reached = candidate;
            continue;
        }
        if (++hops > kLinkHops)
            return {candidate, false, ELOOP};
        if (!mayFollowLink(status, reached))
            return {candidate, true, 0};
        QByteArray target;
        if (!readLink(candidate, status.st_size, &target))
            return {candidate, false, errno};
        if (target.startsWith('/'))
            reached.clear();
        pending.append(namesLastFirst(target));
    }
    return stopAt(reached, {}, trailingSeparator);
}

}  // namespace platform
