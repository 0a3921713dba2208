#pragma once

// Reading a statement file into lines for the readers, and the few rules the window
// applies to a file before it reads it. No widgets here.
//
// Text encodings met in the wild: UTF-8 and UTF-16 (either byte order) with a byte-order
// mark, UTF-8 without one (files saved on Linux and macOS), and the Windows ANSI code page
// (most bank downloads). Line ends may be CR LF, LF or a lone CR (old Mac exports), also
// mixed within one file.

#include <QString>
#include <QStringList>

#include <optional>

class TStatementFile {
public:
    TStatementFile() = delete;

    // The lines of the file: the encoding named by its byte-order mark; without one UTF-8
    // when the bytes are valid UTF-8, else the system ANSI code page. A line end right
    // before the end of the file does not make an empty last line. Nothing when the file
    // cannot be read.
    static std::optional<QStringList> readLines(const QString& path);


    // The window loads only an existing file whose extension, upper-cased, is ".QBO",
    // ".QIF", ".OFX" or ".QFX".
    static bool isSupported(const QString& path);
};
