// Feeds a mapping profile and a CSV statement, both from one input, to the reading a CSV
// load through a saved profile does: the ".csvmap" bytes become the mapping, the CSV bytes
// are read under it, and when that finds nothing the file's own layout is detected and read
// again. The input is the profile, a form feed, then the CSV (no form feed: a profile and no
// statement); the first byte picks the preferred date order. A profile that was read must
// also save and read back to the same lines.
#include "formats/csv_config.h"
#include "formats/csv_detect.h"
#include "formats/csv_lines.h"
#include "formats/csv_reader.h"
#include "model/date_helper.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"

#include <QList>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

int readUnder(QStringList& lines, const TCSVConfig& config)
{
    QList<TParsedTransaction*> transactions;
    QStringList header;
    qsizetype cells = 0;
    const int count = ParseCSVLines(
        lines, config, &header, QStringLiteral("fuzz.csv"),
        [&](quint32, const QStringList&, const QStringList& row, const TCSVConfig&, const QString&) {
            cells += row.size();
            return true;
        },
        [&](const QStringList& titles) { cells += titles.size(); }, &transactions);
    check(count == transactions.size() && cells >= 0);
    qDeleteAll(transactions);
    return count;
}

void checkProfileReadsBack(const TCSVConfig& config)
{
    QStringList saved;
    SaveCSVConfig(config, saved);
    // A lone surrogate (from a broken UTF-16 profile, or a separator that was half of an
    // emoji) has no bytes in any encoding; such a profile cannot read back the same.
    for (const QString& line : saved) {
        if (!line.isValidUtf16())
            return;
    }
    TCSVConfig reread;
    LoadCSVConfig(DecodeCSVProfile(EncodeCSVProfile(saved)), reread);
    QStringList again;
    SaveCSVConfig(reread, again);
    check(again == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const char* const kOrders[] = {"m/d/y", "d/m/y", "y/m/d"};
    TDateHelper::SetPreferredDateFormat(QString::fromLatin1(kOrders[size > 0 ? data[0] % 3 : 0]));

    const qsizetype split = bytes.indexOf('\f');
    TCSVConfig config;
    LoadCSVConfig(DecodeCSVProfile(split < 0 ? bytes : bytes.left(split)), config);
    checkProfileReadsBack(config);
    config.CDateFormat = TDateHelper::GetCurrentDateFormat();

    QStringList lines = DecodeCSVFile(split < 0 ? QByteArray() : bytes.mid(split + 1));
    if (readUnder(lines, config) == 0) {
        AutoDetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), config);
        readUnder(lines, config);
    }
    resetModelForTests();
    TDateHelper::resetStateForTests();
    resetSeparatorCandidatesForTests();
    return 0;
}
