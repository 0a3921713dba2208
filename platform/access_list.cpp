// A file's access-control list as an extended attribute (see access_list.h).

#include "platform/access_list.h"

#include <QtEndian>

#include <cerrno>

#include <sys/xattr.h>

namespace platform {
namespace {

constexpr char kAccessListName[] = "system.posix_acl_access";
// The attribute: a 4-byte version, then entries of a 2-byte kind, 2-byte rights and a
// 4-byte id.
constexpr qsizetype kHeaderSize = 4;
constexpr qsizetype kEntrySize = 8;
constexpr quint16 kOwningGroupEntry = 0x04;

// The system keeps no list: the file has none, or its file system none at all.
bool noList(int error)
{
    return error == ENODATA || error == ENOTSUP || error == EOPNOTSUPP;
}

// Reads the attribute through get(buffer, size): its size first, then its bytes, again
// when it grew in between.
template <class Get>
bool readAttribute(const Get& get, QByteArray* list, int* error)
{
    for (;;) {
        ssize_t got = get(nullptr, 0);
        if (got >= 0) {
            list->resize(qsizetype(got));
            got = get(list->data(), static_cast<size_t>(list->size()));
        }
        if (got >= 0) {
            list->resize(qsizetype(got));
            return true;
        }
        if (errno == ERANGE)
            continue;
        if (noList(errno)) {
            list->clear();
            return true;
        }
        *error = errno;
        return false;
    }
}

}  // namespace

bool readAccessList(int fd, QByteArray* list, int* error)
{
    return readAttribute([fd](char* buffer, size_t size) { return ::fgetxattr(fd, kAccessListName, buffer, size); },
                         list, error);
}

bool readAccessList(const QByteArray& name, QByteArray* list, int* error)
{
    return readAttribute(
        [&name](char* buffer, size_t size) { return ::getxattr(name.constData(), kAccessListName, buffer, size); },
        list, error);
}

QByteArray withoutOwningGroupRights(QByteArray list)
{
    for (qsizetype at = kHeaderSize; at + kEntrySize <= list.size(); at += kEntrySize) {
        char* entry = list.data() + at;
        if (qFromLittleEndian<quint16>(entry) == kOwningGroupEntry)
            qToLittleEndian<quint16>(0, entry + 2);
    }
    return list;
}

int applyAccessList(int fd, const QByteArray& list)
{
    if (list.isEmpty())
        return ::fremovexattr(fd, kAccessListName) == 0 || noList(errno) ? 0 : errno;
    return ::fsetxattr(fd, kAccessListName, list.constData(), static_cast<size_t>(list.size()), 0) == 0 ? 0 : errno;
}

}  // namespace platform
