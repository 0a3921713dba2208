// Feeds arbitrary bytes to the OFX reader as the lines of a statement file. The first byte
// also decides whether the load callback stops reading early, so that path is covered too.
// The bytes are then read as the window reads a file, as one whole text, which must give
// exactly what the list of its lines gives; and decoded as the window decodes a file (the
// code page its header declares) and read once more.
#include "formats/ofx_parser.h"
#include "formats/statement_file.h"
#include "model/parsed_account.h"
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
    TImportItemCallback item = [&](TParsedTransaction* t) { received.push_back(t); };
    TOFXParser::ParseStrings(lines, QStringLiteral("fuzz.ofx"), load, item);
    for (TParsedTransaction* t : received)
        delete t;
    if (!lines.isEmpty())
        TOFXParser::OFXStrToDate(lines.first());
    resetModelForTests();

    const QString text = fuzzinput::statementText(data, size);
    const QStringList split = platform::splitLines(text);
    const QString fromLines = fuzzinput::readOutcome([&](const TLoadCallback& l, const TImportItemCallback& i) {
        return TOFXParser::ParseStrings(split, QStringLiteral("fuzz.ofx"), l, i);
    });
    const QString fromText = fuzzinput::readOutcome([&](const TLoadCallback& l, const TImportItemCallback& i) {
        return TOFXParser::ParseText(text, QStringLiteral("fuzz.ofx"), l, i);
    });
    if (fromLines != fromText)
        std::abort();

    const QString decoded = TStatementFile::decodeText(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    fuzzinput::readOutcome([&](const TLoadCallback& l, const TImportItemCallback& i) {
        return TOFXParser::ParseText(decoded, QStringLiteral("fuzz.ofx"), l, i);
    });
    return 0;
}
