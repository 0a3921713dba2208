#pragma once

// Reading OFX-family statements: OFX 1.x (SGML), OFX 2.x (XML), and the same content under
// the extensions QFX (Quicken), QBO (QuickBooks), OFC (the older Microsoft format) and ASO.
//
// TOFXParser holds class-level operations only and is never instantiated. The reader keeps
// nothing between calls except what it leaves in the process-wide account and securities
// registries. The writing half (QFX output) comes from TOFXWriter.

#include "formats/ofx_writer.h"
#include "model/import_callbacks.h"

#include <QString>
#include <QStringList>

class TOFXParser : public TOFXWriter {
public:
    TOFXParser() = delete;

    // Reads the lines of a statement file into accounts (one per statement, registered and
    // named after the file without its folder) and transactions, and hands every kept
    // transaction to ViewCallback; the receiver owns it from then on.
    //
    // LoadCallback gets mode 0 with 0 first, mode 1 with the count so far at every step of
    // reading (false stops reading; what was read is still reported), mode 1 with the
    // index within its account after each reported transaction (false skips the rest of
    // that account), and mode 2 with 0 last, also when an exception leaves the reader.
    // Returns the number of transactions made.
    static int ParseStrings(const QStringList& list, const QString& filename, const TLoadCallback& LoadCallback,
                            const TImportItemCallback& ViewCallback);

    // The same for the whole text of a file, read as the lines it splits into at CR LF, LF
    // or CR; the text is never split into a list of lines.
    static int ParseText(const QString& text, const QString& filename, const TLoadCallback& LoadCallback,
                         const TImportItemCallback& ViewCallback);

    // Reads the file as UTF-8 (a byte-order mark is dropped); when that fails or gives no
    // lines, again in the code page its header declares (as TStatementFile::decodeText
    // reads it), else in the system ANSI code page; then ParseStrings. Throws
    // std::runtime_error when the file cannot be read at all.
    static int ParseFile(const QString& filename, const TLoadCallback& LoadCallback,
                         const TImportItemCallback& ViewCallback);

    // An OFX date-time "YYYYMMDDHHMMSS.XXX[gmt offset:tz name]" as a day number; the time
    // zone is not applied. 0 when the text is no valid date.
    static double OFXStrToDate(const QString& s);
};
