// The statement model at 25,000, 100,000 and 400,000 records: freeing what a QIF file of
// split records delivered, as the window's loaded transactions free it (in delivery order;
// the split parts stay on their account until it goes), and freeing an account with
// everything on it. Both should take time in proportion to the records. object_bytes is
// the size of one transaction without its texts; heap_bytes_per_transaction is what the transactions of a
// read statement (with their texts and accounts) hold on the heap once its lines are gone.

#include "bench_statements.h"
#include "formats/qif_parser.h"
#include "formats/reader_dispatch.h"
#include "model/loaded_transactions.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QStringList>

#include <malloc.h>

#include <cstdlib>
#include <vector>

namespace {

// Bank records with two split parts each, fixed seed.
QStringList splitStatement(int records)
{
    QRandomGenerator random(737373);
    QStringList lines{QStringLiteral("!Type:Bank")};
    lines.reserve(records * 11 + 1);
    for (int i = 0; i < records; ++i) {
        const int first = static_cast<int>(random.bounded(10000)) + 1;
        const int second = static_cast<int>(random.bounded(10000)) + 1;
        const auto money = [](int cents) {
            return QStringLiteral("-%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
        };
        lines << QStringLiteral("D%1/%2/2024").arg(1 + i % 12).arg(1 + i % 28) << QLatin1Char('T') + money(first + second)
              << QStringLiteral("PStore %1").arg(random.bounded(500)) << QStringLiteral("LHousehold")
              << QStringLiteral("SHousehold:Tools") << QLatin1Char('$') + money(first) << QStringLiteral("SFood")
              << QStringLiteral("EBread") << QLatin1Char('$') + money(second) << QStringLiteral("^");
    }
    return lines;
}

// Reads the statement and hands each delivered transaction to deliver.
void read(const QStringList& statement, const TImportItemCallback& deliver)
{
    QStringList lines = statement;
    TQIFParser::ParseStrings(
        lines, QStringLiteral("bench.qif"), [](int, int) { return true; }, deliver, {}, {}, {}, QString(), QString());
}

void FreeDeliveredSplitRecords(benchmark::State& state)
{
    const QStringList statement = splitStatement(static_cast<int>(state.range(0)));
    TLoadedTransactions received;
    for (auto _ : state) {
        state.PauseTiming();
        read(statement, [&received](TParsedTransaction* t) { received.adopt(t); });
        state.ResumeTiming();
        received.clear();
        state.PauseTiming();
        resetModelForTests();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["object_bytes"] = sizeof(TParsedTransaction);
}

void FreeAccountWithEverything(benchmark::State& state)
{
    const QStringList statement = splitStatement(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        read(statement, [](TParsedTransaction*) {});  // the parents as well as the parts stay on the account
        state.ResumeTiming();
        resetModelForTests();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

double heapInUse()
{
    return static_cast<double>(mallinfo2().uordblks);
}

// Reads a generated statement and counts the heap its transactions keep.
void HeldByReadTransactions(benchmark::State& state, const QString& fileName, const QStringList& statement)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<TParsedTransaction*> received;
        double before = 0;
        {
            QStringList lines = statement;
            lines.detach();
            before = heapInUse();
            state.ResumeTiming();
            ParseStringsByExtension(
                lines, fileName, [](int, int) { return true; }, [&](TParsedTransaction* t) { received.push_back(t); },
                nullptr, nullptr, nullptr, QString(), QString());
            state.PauseTiming();
        }
        // The lines copied for the read are gone; what is left is the transactions'.
        state.counters["heap_bytes_per_transaction"] =
            (heapInUse() - before + static_cast<double>(statement.size()) * sizeof(QString)) / received.size();
        for (TParsedTransaction* t : received)
            delete t;
        resetModelForTests();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void HeldAfterReadingOfx(benchmark::State& state)
{
    const QByteArray bytes = benchstatements::checkingOfx(static_cast<int>(state.range(0)));
    HeldByReadTransactions(state, QStringLiteral("bench.qfx"), QString::fromLatin1(bytes).split(QStringLiteral("\r\n")));
}

void HeldAfterReadingSplitQif(benchmark::State& state)
{
    HeldByReadTransactions(state, QStringLiteral("bench.qif"), splitStatement(static_cast<int>(state.range(0))));
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(25'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(FreeDeliveredSplitRecords)->Apply(sizes);
BENCHMARK(FreeAccountWithEverything)->Apply(sizes);
BENCHMARK(HeldAfterReadingOfx)->Apply(sizes);
BENCHMARK(HeldAfterReadingSplitQif)->Apply(sizes);

}  // namespace
