// Feeds arbitrary bytes to the CSV layout detection and then to the row reader under the
// detected mapping, as a CSV load does; the first byte picks the preferred date order.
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList lines = DecodeCSVFile(bytes);
    static const char* const kOrders[] = {"m/d/y", "d/m/y", "y/m/d"};
    TDateHelper::SetPreferredDateFormat(QString::fromLatin1(kOrders[size > 0 ? data[0] % 3 : 0]));

    TCSVConfig config;
    AutoDetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), config);
    QList<TParsedTransaction*> transactions;
    QStringList header;
    qsizetype cells = 0;
    ParseCSVLines(
        lines, config, &header, QStringLiteral("fuzz.csv"),
        [&](quint32, const QStringList&, const QStringList& row, const TCSVConfig&, const QString&) {
            cells += row.size();
            return true;
        },
        nullptr, &transactions);
    qDeleteAll(transactions);
    resetModelForTests();
    TDateHelper::resetStateForTests();
    resetSeparatorCandidatesForTests();
    return cells < 0 ? 1 : 0;
}
