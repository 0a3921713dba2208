// Feeds arbitrary bytes to the OFX reader as the lines of a statement file. The first byte
// also decides whether the load callback stops reading early, so that path is covered too.
#include "formats/ofx_parser.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r')) {
            lines.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    lines.append(text.mid(start));

    const int stopAfter = size > 0 && (data[0] & 1) ? data[0] : -1;
    int progressCalls = 0;
    std::vector<TParsedTransaction*> received;
    TLoadCallback load = [&](int mode, int) { return mode != 1 || stopAfter < 0 || progressCalls++ < stopAfter; };
    TImportItemCallback item = [&](TParsedTransaction* t) { received.push_back(t); };
    TOFXParser::ParseStrings(lines, QStringLiteral("fuzz.ofx"), load, item);
    for (TParsedTransaction* t : received)
        delete t;
    if (!lines.isEmpty())
        TOFXParser::OFXStrToDate(lines.first());
    resetModelForTests();
    return 0;
}
