#pragma once

// Reading and writing a user's file whole (statements, settings, profiles, language files,
// the QFX output).
//
// A file that cannot be opened or read to its end is an error with the system's reason,
// never an empty or shortened content: a language file or a statement that reads as empty
// would otherwise be taken for one without lines.
//
// A file is written beside its place and put there only once complete, so a write that
// fails half-way (a full disk, a quota) leaves the old file as it was. A name that leads
// through symbolic links writes the file at the end of the chain and keeps the links. What
// stands there already must be a regular file the user may write: a FIFO, a device, a
// socket or a folder of that name is never replaced (a FIFO would otherwise be swapped for
// a regular file under its reader, a device node replaced). Every failure says why in the
// system's own words, the text of the failing call's error number ("No space left on
// device", "Permission denied").

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The file's bytes, or nothing with the reason in *reason. With a limit, at most that many
// bytes from the start (for files of which only the first line counts).
std::optional<QByteArray> readFileBytes(const QString& path, QString* reason = nullptr, qint64 limit = -1);

// The system's own text of an error number ("No space left on device").
QString systemErrorText(int error);

// Why what stands at path (links followed) is no file to write: "not a regular file but a
// FIFO" (a device, a socket, a folder), or the system's reason for a loop of links; empty
// when it is a regular file or nothing is there.
QString notRegularFileReason(const QString& path);
// The bytes of a regular file (symbolic links followed) of at most maxBytes bytes, or
// nothing with the reason in *reason: "no such file", "it is a folder", "not a regular
// file" (a pipe would wait for a writer, a device such as /dev/zero never ends), "larger
// than <maxBytes>" or the system's reason. For small files a user writes by hand, read
// where anyone may have left something else under their name.
std::optional<QByteArray> readRegularFileBytes(const QString& path, qint64 maxBytes, QString* reason = nullptr);

// Replaces the file (or creates it) with the bytes; false with the reason in *reason when
// that did not happen, and then the file is untouched.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// Rewrites an existing regular file where it stands, for a folder that takes no new file
// (no replacement beside it is possible there). Not atomic: a failure part-way leaves the
// file shortened. False with the reason in *reason when it was not written.
bool rewriteFileInPlace(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

}  // namespace platform
