#pragma once

// Reading and writing a user's file whole (statements, settings, profiles, language files,
// the QFX output), and copying a program over an installed one.
//
// A file is read only as what it turned out to be once opened: it is opened without
// waiting (a FIFO put in its place would otherwise hold the open until a writer came) and
// read only when it is a regular file within its bound, so nothing swapped in after a look
// at its name slips by. A file that cannot be opened or read to its end is an error with
// the reason, never an empty or shortened content: a language file or a statement that
// reads as empty would otherwise be taken for one without lines.
//
// A file is written beside its place and put there only once complete, so a write that
// fails half-way (a full disk, a quota) leaves the old file as it was. The file beside it
// is made open to its maker only (0600, or less when the file it replaces allows less)
// and takes the owner, mode and access-control list (platform/access_list.h) of the file it
// replaces before any data goes in; a new file gets the mode the umask gives new files once
// it is complete. A save killed part-way thus leaves nothing that others may read but what
// the old file let them read. Where the owning group cannot be kept, its rights are not
// given to the group the file gets instead.
//
// A name that leads through symbolic links writes the file at the end of the chain and
// keeps the links, as far as the kernel would follow them for this user: every link on the
// way, a folder's as well as the file's own, that lies in a folder that is sticky and that
// anyone may write (/tmp, a shared folder) is followed only when it belongs to this user or
// to the folder's owner (Linux's protected links), and a ".." goes up from where the link
// before it led (platform/link_path.h). Another account's link there could otherwise send
// root's save over any file, or into a folder only root may write. What stands at the
// end must be a regular file the user may write: a FIFO, a device, a socket or a folder of
// that name is never replaced (a FIFO would otherwise be swapped for a regular file under
// its reader, a device node replaced). Every failure says why (platform/file_problem.h):
// what stands there, or the system's reason, the text of the failing call's error number
// ("No space left on device", "Permission denied").

#include "platform/file_problem.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace platform {

// What reading a file whole gave: its bytes, or why it was not read (FileProblem: Missing,
// Folder, NotRegular without its type, TooLarge or the system's reason).
struct FileRead {
    std::optional<QByteArray> bytes;
    FileProblem problem;
};

// What a read does with a file longer than its bound: refuses it, or keeps its start.
enum class Oversize { Refuse, KeepStart };

// The bytes of a regular file (symbolic links followed) of at most maxBytes bytes (no
// bound when maxBytes is negative).
FileRead readWholeFile(const QString& path, qint64 maxBytes, Oversize oversize = Oversize::Refuse);
// What readWholeFile would refuse the file for, without reading it; None when it would
// read it.
FileProblem readProblem(const QString& path, qint64 maxBytes);

// The file's bytes, or nothing with the reason in *problem. With a limit, at most that
// many bytes from the start (for files of which only the first line counts). The program's
// own resources (":/...") are read as well.
std::optional<QByteArray> readFileBytes(const QString& path, FileProblem* problem = nullptr, qint64 limit = -1);
// The bytes of a regular file of at most maxBytes bytes, or nothing with the reason in
// *problem. For small files a user writes by hand, read where anyone may have left
// something else under their name.
std::optional<QByteArray> readRegularFileBytes(const QString& path, qint64 maxBytes, FileProblem* problem = nullptr);

// The system's own text of an error number ("No space left on device").
QString systemErrorText(int error);

// Why what stands at path (links followed as a save follows them) is no file to write: no
// regular file (a FIFO, a device, a socket, a folder: its type told), another account's
// link in a shared folder, or the system's reason for a loop of links; None when it is a
// regular file or nothing is there.
FileProblem saveTargetProblem(const QString& path);

// Replaces the file (or creates it) with the bytes; false with the reason in *problem
// when that did not happen, and then the file is untouched.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, FileProblem* problem = nullptr);

// Rewrites an existing regular file where it stands, for a folder that takes no new file
// (no replacement beside it is possible there). Not atomic: a failure part-way leaves the
// file shortened. False with the reason in *problem when it was not written.
bool rewriteFileInPlace(const QString& path, const QByteArray& bytes, FileProblem* problem = nullptr);

// Copies source over target by way of a file beside target, read and written a piece at a
// time: target is replaced only once the copy is complete. The copy keeps the owner, mode
// and access-control list of the file it replaces, or, when there is none, those of
// source; until it takes target's place only its maker may use it. Whatever stands at
// target is replaced, a link included (never followed). False with the system's reason in
// *problem when target is as it was.
bool copyFileOver(const QString& source, const QString& target, FileProblem* problem = nullptr);

// What tests look at or change while a file is read or written; empty in the program.
struct WholeFileHooks {
    // Right before a file is opened for reading or to be rewritten in place: after whatever
    // look at its name the caller, or the rewrite, took.
    std::function<void(const QString& path)> beforeOpening;
    // While a file is written beside its target: once it is made (written 0), and after
    // each piece of data that went into it.
    std::function<void(const QString& beside, qint64 written)> whileWriting;
    // The name to make the file beside target under, at each attempt (from 0), for a test
    // that plants something there first; the random name where it answers "".
    std::function<QString(const QString& target, int attempt)> besideName;
};
WholeFileHooks& wholeFileHooks();

}  // namespace platform
