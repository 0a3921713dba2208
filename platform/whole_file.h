#pragma once

// Reading and writing a user's file whole (statements, settings, profiles, language files,
// the QFX output).
//
// A file that cannot be opened or read to its end is an error with the system's reason,
// never an empty or shortened content: a language file or a statement that reads as empty
// would otherwise be taken for one without lines.
//
// A file is written beside its place and put there only once complete, so a write that
// fails half-way (a full disk, a quota) leaves the old file as it was.

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The file's bytes, or nothing with the reason in *reason. With a limit, at most that many
// bytes from the start (for files of which only the first line counts).
std::optional<QByteArray> readFileBytes(const QString& path, QString* reason = nullptr, qint64 limit = -1);

// The bytes of a regular file (symbolic links followed) of at most maxBytes bytes, or
// nothing with the reason in *reason: "no such file", "it is a folder", "not a regular
// file" (a pipe would wait for a writer, a device such as /dev/zero never ends), "larger
// than <maxBytes>" or the system's reason. For small files a user writes by hand, read
// where anyone may have left something else under their name.
std::optional<QByteArray> readRegularFileBytes(const QString& path, qint64 maxBytes, QString* reason = nullptr);

// Replaces the file (or creates it) with the bytes; false with the reason in *reason when
// that did not happen, and then the file is untouched.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

}  // namespace platform
