// Feeds arbitrary bytes to the QIF reader as the lines of a statement file, with every
// callback set, then writes each reported record back out through the QIF writer. The
// first byte also decides whether the load callback stops reading early. The bytes are
// then read as the window reads a file, as one whole text, which must give exactly what
// the list of its lines gives.
#include "formats/qif_parser.h"
#include "formats/qif_targets.h"
#include "model/parsed_account.h"
#include "model/parsed_category.h"
#include "model/parsed_transaction.h"
#include "platform/text_file.h"
#include "statement_input.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList lines = fuzzinput::statementLines(data, size);
    int progressCalls = 0;
    const TLoadCallback load = fuzzinput::stoppingLoadCallback(data, size, progressCalls);
    std::vector<TParsedTransaction*> received;
    std::vector<TParsedCategory*> categories;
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

    const QString text = fuzzinput::statementText(data, size);
    const QString fromLines = fuzzinput::readOutcome([&](const TLoadCallback& l, const TImportItemCallback& i) {
        QStringList split = platform::splitLines(text);
        return TQIFParser::ParseStrings(split, QStringLiteral("fuzz.qif"), l, i, {}, i, {}, QString(), QString());
    });
    const QString fromText = fuzzinput::readOutcome([&](const TLoadCallback& l, const TImportItemCallback& i) {
        return TQIFParser::ParseText(text, QStringLiteral("fuzz.qif"), l, i, {}, i, {}, QString(), QString());
    });
    if (fromLines != fromText)
        std::abort();
    return 0;
}
