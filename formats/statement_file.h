#pragma once

// Reading a statement file into text for the readers, and the few rules the window
// applies to a file before it reads it.
//
// Text encodings met in the wild: UTF-8 and UTF-16 (either byte order) with a byte-order
// mark, UTF-8 without one (files saved on Linux and macOS), and the Windows ANSI code page
// (most bank downloads); an OFX file of a bank elsewhere is written in the code page its
// header names (CHARSET:1255 in Israel, CHARSET:1251 in Russia, encoding="Shift_JIS" in
// Japan), and a few labelled UTF-8 are Windows-1252 throughout or UTF-8 with a damaged
// byte. Line ends may be CR LF, LF or a lone CR (old Mac exports), also mixed within one
// file.
//
// A statement of a year runs to a few megabytes; a file of hundreds of megabytes is a
// wrong pick (a disk image, a database dump) and would take several times its size in
// memory once decoded, so files over kSizeLimit are refused before a byte is read.

#include "platform/file_problem.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

class TStatementFile {
public:
    TStatementFile() = delete;

    // The largest statement file read: 512 MB.
    static constexpr qint64 kSizeLimit = qint64(512) * 1024 * 1024;

    // The whole text of the file (decodeText of its bytes, *strayBytes as it says). Nothing
    // when the file cannot be read; *problem then says why (see unreadableProblem).
    static std::optional<QString> readText(const QString& path, platform::FileProblem* problem = nullptr,
                                           int* strayBytes = nullptr);

    // The text of a statement file's bytes: UTF-8 when they are valid UTF-8 (a byte-order
    // mark dropped); otherwise the encoding their byte-order mark names (UTF-16 in either
    // byte order among them); without one the code page that an OFX header at their start
    // declares (ofxheader::declaredCodePage), and else the system ANSI code page. A file
    // declared UTF-8 whose characters beyond ASCII are mostly valid UTF-8 is read as UTF-8
    // all the same, each stray byte as U+FFFD: *strayBytes counts them (0 for every other
    // file), so that the user can be told which text is damaged. QIF files declare nothing.
    static QString decodeText(const QByteArray& bytes, int* strayBytes = nullptr);

    // The file's bytes, under the same checks as readText; nothing when they cannot be read.
    static std::optional<QByteArray> readBytes(const QString& path, platform::FileProblem* problem = nullptr);

    // Why the file cannot be read (missing, a folder, no regular file, over kSizeLimit, the
    // system's reason); None when it can be opened for reading. A pipe or device is refused
    // because reading it could wait for ever.
    static platform::FileProblem unreadableProblem(const QString& path);

    // Whether a file of this many bytes is over the size limit.
    static bool exceedsSizeLimit(qint64 size) { return size > kSizeLimit; }

    // The window loads only an existing file whose extension, A to Z upper-cased as the
    // reader dispatch takes it, is ".QBO", ".QIF", ".OFX" or ".QFX".
    static bool isSupported(const QString& path);
    // Whether the name alone has one of those extensions, the file aside.
    static bool hasStatementExtension(const QString& path);
};
