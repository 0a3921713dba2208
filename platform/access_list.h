#pragma once

// A file's access-control list, as the system keeps it: the attribute
// "system.posix_acl_access" (a version and entries of a kind, rights and an id, in
// little-endian order). A file made in another's place takes that file's list along with
// its mode and owner: the mode's group bits are the list's mask, so the mode alone would
// give the owning group what the list gives only a named user (user:ann:rw-, group::r--,
// mask::rw- would come out as group::rw-, and ann would lose her access).
//
// An empty list stands for none: the file has only its mode (the system keeps no list for
// a file whose rights the mode says whole, and some file systems keep none at all).

#include <QByteArray>

namespace platform {

// The list of the opened file, or of the file at name (links followed); empty when it has
// none. False with the error number in *error when it cannot be read.
bool readAccessList(int fd, QByteArray* list, int* error);
bool readAccessList(const QByteArray& name, QByteArray* list, int* error);

// The list with the owning group's entry ("group::") giving nothing, for a file that could
// not keep its group: the rights went to another group.
QByteArray withoutOwningGroupRights(QByteArray list);

// Gives the opened file the list, which sets the mode's permission bits too; an empty list
// removes any the file has (one it took from its folder's default). 0 or the error number.
int applyAccessList(int fd, const QByteArray& list);

}  // namespace platform
