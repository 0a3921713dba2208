// Setting INTU.BID (and optionally the currency) in the lines of an OFX file that exists
// already. Tags are found without regard to case; only the values are rewritten, so the
// rest of each line (names, memos) keeps its letters as the bank wrote them.

#include "formats/ofx_writer.h"
#include "formats/ofx_writer_rules.h"
#include "platform/ascii_text.h"

namespace {

const QString kOfx = QStringLiteral("<OFX>");
const QString kSonrs = QStringLiteral("<SONRS>");
const QString kSonrsEnd = QStringLiteral("</SONRS>");
const QString kIntuBid = QStringLiteral("<INTU.BID>");
const QString kCurdef = QStringLiteral("<CURDEF>");

// Replaces the value after the first occurrence of tag (up to the next "<" or the end of
// the line) by value. False when the line lacks the tag.
bool replaceValueAfter(QString& line, const QString& tag, const QString& value)
{
    const qsizetype tagAt = platform::asciiUpper(line).indexOf(tag);
    if (tagAt < 0)
        return false;
    const qsizetype valueAt = tagAt + tag.size();
    qsizetype valueEnd = line.indexOf(QLatin1Char('<'), valueAt);
    if (valueEnd < 0)
        valueEnd = line.size();
    line.replace(valueAt, valueEnd - valueAt, value);
    return true;
}

int firstLineWith(const QStringList& list, const QString& tag)
{
    for (int i = 0; i < list.size(); ++i) {
        if (platform::asciiUpper(list[i]).contains(tag))
            return i;
    }
    return -1;
}

}  // namespace

bool TOFXWriter::InjectIntuitID(QStringList& list, const QString& INTU_BID, bool ForceCurrency, const QString& Currency)
{
    const int ofxLine = firstLineWith(list, kOfx);
    if (ofxLine < 0)
        return false;

    int sonrsLine = -1;
    int bidLine = -1;
    for (int i = ofxLine; i < list.size(); ++i) {
        const QString upper = platform::asciiUpper(list[i]);
        if (sonrsLine < 0 && upper.contains(kSonrs))
            sonrsLine = i;
        if (bidLine < 0 && upper.contains(kIntuBid))
            bidLine = i;
        if (upper.contains(kSonrsEnd) || (sonrsLine >= 0 && bidLine >= 0))
            break;
    }

    const QString bid = platform::asciiUpper(INTU_BID);
    if (bidLine >= 0) {
        replaceValueAfter(list[bidLine], kIntuBid, bid);
    } else if (sonrsLine >= 0) {
        QString& line = list[sonrsLine];
        const qsizetype at = platform::asciiUpper(line).indexOf(kSonrs) + kSonrs.size();
        line.insert(at, kIntuBid + bid);
    }

    if (ForceCurrency) {
        const QString currency = platform::asciiUpper(Currency);
        for (int i = sonrsLine >= 0 ? sonrsLine : 0; i < list.size(); ++i)
            replaceValueAfter(list[i], kCurdef, currency);
    }
    return sonrsLine >= 0;
}
