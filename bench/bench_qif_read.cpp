// Reading a generated QIF statement of 25,000 and 100,000 records, some joined to the next
// record's date line ("^D...") and some split: the time per record should stay the same as
// the file grows.
#include "bench_support.h"
#include "formats/qif_parser.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QStringList>

#include <vector>

namespace {

QString dateText(int i)
{
    return QStringLiteral("%1/%2/2024").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0'));
}

// Bank records with a fixed seed, so the text is the same on every run.
QStringList generateStatement(int records)
{
    QRandomGenerator random(424242);
    QStringList lines{QStringLiteral("!Account"), QStringLiteral("NChecking"), QStringLiteral("TBank"),
                      QStringLiteral("^"), QStringLiteral("!Type:Bank"), QLatin1Char('D') + dateText(0)};
    lines.reserve(records * 8);
    for (int i = 0; i < records; ++i) {
        const int cents = static_cast<int>(random.bounded(200000)) - 100000;
        lines << QStringLiteral("T%1.%2").arg(cents / 100).arg(std::abs(cents % 100), 2, 10, QLatin1Char('0'))
              << QStringLiteral("PPayee %1").arg(random.bounded(500))
              << QStringLiteral("MMemo text %1").arg(random.generate()) << QStringLiteral("LFood:Groceries");
        if (i % 10 == 0)
            lines << QStringLiteral("SFood") << QStringLiteral("$-1.00") << QStringLiteral("SHousehold")
                  << QStringLiteral("EBatteries") << QStringLiteral("$-2.00");
        // Every other record is closed with the next date joined to its "^".
        const QString next = QLatin1Char('D') + dateText(i + 1);
        if (i % 2 == 0)
            lines << QLatin1Char('^') + next;
        else
            lines << QStringLiteral("^") << next;
    }
    lines << QStringLiteral("^");
    return lines;
}

void BM_QifRead(benchmark::State& state)
{
    const QStringList generated = generateStatement(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QStringList lines = generated;  // the reader rewrites joined lines in the list
        std::vector<TParsedTransaction*> received;
        received.reserve(static_cast<size_t>(state.range(0)) + 1);
        state.ResumeTiming();
        const int count = TQIFParser::ParseStrings(
            lines, QStringLiteral("bench.qif"), [](int, int) { return true; },
            [&](TParsedTransaction* t) { received.push_back(t); }, {}, {}, {}, QString(), QString());
        benchmark::DoNotOptimize(count);
        benchsupport::discardUntimed(state, received);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same statement as the window hands it over: the file's whole text, read without a
// list of lines.
void BM_QifReadText(benchmark::State& state)
{
    const QString text = generateStatement(static_cast<int>(state.range(0))).join(QStringLiteral("\r\n"));
    for (auto _ : state) {
        std::vector<TParsedTransaction*> received;
        received.reserve(static_cast<size_t>(state.range(0)) + 1);
        const int count = TQIFParser::ParseText(
            text, QStringLiteral("bench.qif"), [](int, int) { return true; },
            [&](TParsedTransaction* t) { received.push_back(t); }, {}, {}, {}, QString(), QString());
        benchmark::DoNotOptimize(count);
        benchsupport::discardUntimed(state, received);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_QifRead)->Arg(25'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QifReadText)->Arg(25'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
