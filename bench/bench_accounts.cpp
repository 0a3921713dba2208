// A CSV export of many accounts against one of a single account, rows read through a
// profile with an account and a balance column, the QFX bytes written, then the rows and
// the accounts freed as the end of a conversion frees them. 8,000 rows of 8,000 accounts
// should take at most three times as long as 8,000 rows of one; the pairs at 8,000 and
// 16,000 rows show whether any step grows with rows times accounts (the ratio would double).

#include "formats/csv_config.h"
#include "formats/csv_lines.h"
#include "formats/csv_reader.h"
#include "formats/qfx_export.h"
#include "model/date_helper.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "platform/process_state.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QRandomGenerator>
#include <QStringList>

#include <cstdlib>

namespace {

// Rows in accounts "ACC00001" ... round the accounts, as an export of a whole household's
// or firm's accounts lists them by date; a fixed seed keeps the text the same every run.
QStringList generateExport(int rows, int accounts)
{
    QRandomGenerator random(424242);
    QStringList lines{QStringLiteral("Date,Description,Account,Amount,Balance")};
    lines.reserve(rows + 1);
    for (int i = 0; i < rows; ++i) {
        const int cents = static_cast<int>(random.bounded(200000)) - 100000;
        lines << QStringLiteral("%1/%2/2024,PAYEE %3,ACC%4,%5%6.%7,%8.00")
                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(random.bounded(500))
                     .arg(i % accounts, 5, 10, QLatin1Char('0'))
                     .arg(cents < 0 ? QStringLiteral("-") : QString())
                     .arg(std::abs(cents) / 100)
                     .arg(std::abs(cents) % 100, 2, 10, QLatin1Char('0'))
                     .arg(random.bounded(100000));
    }
    return lines;
}

TCSVConfig profile()
{
    TCSVConfig config;
    LoadCSVConfig(QStringLiteral("DATE=Date\nNAME=Description\nACCOUNT=Account\nAMOUNT=Amount\nBALANCE=Balance\n"
                                 "HASHEADER=1\nSTARTLINE=1\nFIELDSEPARATOR=,")
                      .split(QLatin1Char('\n')),
                  config);
    config.CDateFormat = QStringLiteral("m/d/y");
    return config;
}

void BM_CsvAccountsRoad(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const int accounts = static_cast<int>(state.range(1));
    const QStringList text = generateExport(rows, accounts);
    const TCSVConfig config = profile();
    qsizetype bytes = 0;
    for (auto _ : state) {
        QStringList lines = text;
        QList<TParsedTransaction*> read;
        ParseCSVLines(lines, config, nullptr, QStringLiteral("export.csv"), nullptr, nullptr, &read);
        const QByteArray file = TQfxExport::documentBytes(read, QStringLiteral("3000"), QStringLiteral("Western"));
        bytes = file.size();
        benchmark::DoNotOptimize(file.constData());
        qDeleteAll(read);
        resetModelForTests();
        state.PauseTiming();
        TDateHelper::resetStateForTests();
        state.ResumeTiming();
    }
    state.counters["accounts"] = accounts;
    state.counters["output_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(BM_CsvAccountsRoad)
    ->Args({8000, 1})
    ->Args({8000, 8000})
    ->Args({16000, 1})
    ->Args({16000, 16000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
