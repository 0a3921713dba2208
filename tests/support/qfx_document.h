#pragma once

// A QFX document as a list of lines, and lines saved as a conversion saves them. A
// conversion writes the bytes of its file straight (TQfxExport::documentBytes); tests that
// look at the document line by line, and the benchmarks that compare the two ways, make it
// here.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TParsedTransaction;

namespace qfxdocument {

// The whole document that TQfxExport::writeDocument writes for rows, one entry a line.
QStringList buildDocument(const QList<TParsedTransaction*>& rows, const QString& intuBid);

// The lines, each followed by CR LF, in the encoding named: "Japanese" (code page 932),
// "Hebrew" (1255), "Unicode" (UTF-8 with a byte-order mark), else the system ANSI code page.
QByteArray encodeDocument(const QStringList& lines, const QString& encoding);

}  // namespace qfxdocument
