// Keyword matching as the OFX reader uses it: every kept transaction goes through the
// generic-payee clean-up, which matches payee and memo against one constant keyword list.
// The time per transaction should not depend on how many came before.
#include "model/match_helper.h"
#include "model/parsed_transaction.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QStringList>

#include <memory>
#include <vector>

namespace {

const QString kGenericPayees = QStringLiteral(
    R"("DEBIT PURCHASE","DEBIT CARD PURCHASE","Mobile Purchase Sign Based","DEBIT PIN PURCHASE",)"
    R"("POS PURCHASE","BILL PAYMENT","ACH ELECTRONIC CREDIT","OTHER DECREASE","INCOMING WIRE TRANSFER")");

// Payee and memo pairs in the shapes banks write: generic payees with the merchant in the
// memo, merchants with a generic memo, and plain ones. A fixed seed keeps them the same.
std::vector<std::unique_ptr<TParsedTransaction>> generateTransactions(int count)
{
    QRandomGenerator random(515151);
    const QStringList generic{QStringLiteral("POS PURCHASE"), QStringLiteral("DEBIT CARD PURCHASE 0412"),
                              QStringLiteral("BILL PAYMENT"), QStringLiteral("INCOMING WIRE TRANSFER")};
    std::vector<std::unique_ptr<TParsedTransaction>> list;
    list.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto t = std::make_unique<TParsedTransaction>();
        const QString merchant = QStringLiteral("MERCHANT %1 STORE #%2").arg(random.bounded(500)).arg(i);
        const QString& other = generic.at(static_cast<int>(random.bounded(generic.size())));
        switch (i % 3) {
        case 0: t->setPayee(other); t->setMemo(merchant); break;
        case 1: t->setPayee(merchant); t->setMemo(other); break;
        default: t->setPayee(merchant); t->setMemo(QStringLiteral("Memo  text %1").arg(random.generate())); break;
        }
        list.push_back(std::move(t));
    }
    return list;
}

void BM_EnhanceMemo(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto transactions = generateTransactions(count);
        state.ResumeTiming();
        for (auto& t : transactions)
            t->EnhanceMemo();
        benchmark::DoNotOptimize(transactions.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MatchGenericPayees(benchmark::State& state)
{
    QRandomGenerator random(626262);
    QStringList texts;
    for (int i = 0; i < state.range(0); ++i)
        texts << QStringLiteral("POS PURCHASE %1 SHOP").arg(random.bounded(100000));
    for (auto _ : state) {
        int hits = 0;
        for (const QString& text : texts)
            hits += TMatchHelper::Match(text, kGenericPayees, false, true) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_EnhanceMemo)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchGenericPayees)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
