// Detecting and reading a generated CSV statement of 25,000 and 100,000 rows: the time per
// row should stay the same as the file grows.
#include "formats/csv_detect.h"
#include "formats/csv_reader.h"
#include "model/date_helper.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QRandomGenerator>
#include <QStringList>

namespace {

// A bank export with a quoted description and separate debit and credit columns; a fixed
// seed keeps the text the same on every run.
QStringList generateStatement(int rows)
{
    QRandomGenerator random(424242);
    QStringList lines{QStringLiteral("Date,Description,Check Number,Debit,Credit,Balance")};
    lines.reserve(rows + 1);
    for (int i = 0; i < rows; ++i) {
        const int cents = static_cast<int>(random.bounded(200000)) - 100000;
        const QString amount = QStringLiteral("%1.%2").arg(std::abs(cents) / 100).arg(std::abs(cents) % 100, 2, 10,
                                                                                        QLatin1Char('0'));
        lines << QStringLiteral("%1/%2/2024,\"PAYEE %3, CITY\",%4,%5,%6,%7")
                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(random.bounded(500))
                     .arg(i % 50 == 0 ? QString::number(1000 + i) : QString())
                     .arg(cents < 0 ? amount : QString(), cents < 0 ? QString() : amount)
                     .arg(random.bounded(100000));
    }
    return lines;
}

void BM_CsvDetectAndRead(benchmark::State& state)
{
    const QStringList lines = generateStatement(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TCSVConfig config;
        AutoDetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), config);
        QStringList copy = lines;
        QList<TParsedTransaction*> transactions;
        const int count = ParseCSVLines(copy, config, nullptr, QStringLiteral("bench.csv"), nullptr, nullptr,
                                        &transactions);
        benchmark::DoNotOptimize(count);
        state.PauseTiming();
        qDeleteAll(transactions);
        resetModelForTests();
        TDateHelper::resetStateForTests();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_CsvDetectAndRead)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
