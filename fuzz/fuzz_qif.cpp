// Feeds arbitrary bytes to the QIF reader as the lines of a statement file, with every
// callback set, then writes each reported record back out through the QIF writer. The
// first byte also decides whether the load callback stops reading early.
#include "formats/qif_parser.h"
#include "formats/qif_targets.h"
#include "model/parsed_account.h"
#include "model/parsed_category.h"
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
    std::vector<TParsedCategory*> categories;
    TLoadCallback load = [&](int mode, int) { return mode != 1 || stopAfter < 0 || progressCalls++ < stopAfter; };
    TImportItemCallback item = [&](TParsedTransaction* t) { received.push_back(t); };
    TImportCategoryItemCallback category = [&](TParsedCategory* c) { categories.push_back(c); };
    TQIFParser::ParseStrings(lines, QStringLiteral("fuzz.qif"), load, item, category, item, {}, QString(),
                             QString());
    const auto target = static_cast<quint8>(size > 1 ? data[1] % 15 : 0);
    for (TParsedTransaction* t : received) {
        QStringList record;
        TQIFParser::TransactionToQIF(t, record, size > 2 && (data[2] & 1), 2, 4, false, target);
    }
    for (TParsedTransaction* t : received)
        delete t;
    for (TParsedCategory* c : categories)
        delete c;
    resetModelForTests();
    return 0;
}
