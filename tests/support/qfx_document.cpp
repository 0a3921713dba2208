/*
 * Builds a QFX document as lines through the export's own writer, and turns lines into file bytes
 * through the byte output.
 */
#include "support/qfx_document.h"

#include "formats/qfx_export.h"
#include "formats/qfx_output.h"

namespace qfxdocument {

QStringList buildDocument(const QList<TParsedTransaction*>& rows, const QString& intuBid)
{
    QStringList lines;
    QfxLineOutput out(lines);
    TQfxExport::writeDocument(out, rows, intuBid);
    return lines;
}

QByteArray encodeDocument(const QStringList& lines, const QString& encoding)
{
    QfxByteOutput out(encoding);
    // One line per call, so the byte output ends each with CR LF.
    for (const QString& line : lines)
        out.line({line});
    return out.takeBytes();
}

}  // namespace qfxdocument
