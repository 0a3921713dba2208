// Loading a generated statement into the review list and writing it back out as QFX, at
// growing sizes, so that the time per transaction can be compared across sizes; and the
// review list's own rebuild (numbering the rows, mapping the payees through no rules or 50)
// on statements of 25,000 to 400,000 transactions.

#include "formats/ofx_writer_settings.h"
#include "formats/reader_dispatch.h"
#include "formats/transaction_view.h"
#include "model/loaded_transactions.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "support/qfx_document.h"
#include "ui/review_list_model.h"

#include "bench_statements.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Builds an OFX statement as lines from a fixed seed, so every run parses the same text. Each
// transaction takes seven lines and its sign picks DEBIT or CREDIT; for example, -1234 cents gives
// "<TRNAMT>-12.34". Payee names repeat every 997 transactions, so one wildcard rule matches many
// rows.
QStringList generatedStatement(int count)
{
    std::mt19937 random(20240115);
    std::uniform_int_distribution<int> cents(-50000, 50000);
    std::uniform_int_distribution<int> day(1, 28);
    QStringList lines{"OFXHEADER:100", "DATA:OFXSGML", "VERSION:102", "", "<OFX>", "<BANKMSGSRSV1>", "<STMTTRNRS>",
                      "<STMTRS>", "<CURDEF>USD", "<BANKACCTFROM>", "<BANKID>021000021", "<ACCTID>000123456789",
                      "<ACCTTYPE>CHECKING", "</BANKACCTFROM>", "<BANKTRANLIST>"};
    for (int i = 0; i < count; ++i) {
        const int amount = cents(random);
        // The month cycles with i, and the day stays within 1 to 28, so every date exists in every
        // month.
        lines << "<STMTTRN>" << (amount < 0 ? "<TRNTYPE>DEBIT" : "<TRNTYPE>CREDIT")
              << QStringLiteral("<DTPOSTED>2023%1%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(day(random), 2, 10, QLatin1Char('0'))
              << QStringLiteral("<TRNAMT>%1.%2").arg(amount / 100).arg(std::abs(amount % 100), 2, 10, QLatin1Char('0'))
              << QStringLiteral("<FITID>F%1").arg(i) << QStringLiteral("<NAME>MERCHANT %1").arg(i % 997)
              << "</STMTTRN>";
    }
    lines << "</BANKTRANLIST>" << "</STMTRS>" << "</STMTTRNRS>" << "</BANKMSGSRSV1>" << "</OFX>";
    return lines;
}

// Each pass times the whole road: parse, rebuild the review list with one payee rule, build the
// QFX document and encode it. The teardown at the end of the loop is timed too, so every pass
// starts from an empty model.
void LoadReviewAndWrite(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QStringList statement = generatedStatement(count);
    const QStringList rules{QStringLiteral("*MERCHANT 1*=Merchant one")};
    for (auto _ : state) {
        TLoadedTransactions transactions;
        // The copy sits inside the loop, so its cost is part of each timed pass.
        QStringList lines = statement;
        ParseStringsByExtension(
            lines, QStringLiteral("bench.qfx"), [](int, int) { return true; },
            [&transactions](TParsedTransaction* t) { transactions.adopt(t); }, nullptr, nullptr, nullptr, QString(),
            QString());
        TReviewListModel model;
        model.setPayeeRules(rules);
        model.rebuild(transactions);
        const QStringList document = qfxdocument::buildDocument(transactions.list(), QStringLiteral("3000"));
        const QByteArray bytes = qfxdocument::encodeDocument(document, QStringLiteral("Western"));
        benchmark::DoNotOptimize(bytes.size());
        // The model's rows are removed before the transactions they were built from are cleared.
        model.removeAll();
        transactions.clear();
        resetModelForTests();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Parsing and rule setup happen once, before the loop, so only rebuild is timed; range(1) is the
// number of payee rules.
void ReviewRebuild(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QStringList lines = QString::fromLatin1(benchstatements::checkingOfx(count)).split(QStringLiteral("\r\n"));
    TLoadedTransactions transactions;
    ParseStringsByExtension(
        lines, QStringLiteral("bench.qfx"), [](int, int) { return true; },
        [&transactions](TParsedTransaction* t) { transactions.adopt(t); }, nullptr, nullptr, nullptr, QString(),
        QString());
    TReviewListModel model;
    // With 50 rules, three of them match merchants in the generated statement.
    model.setPayeeRules(benchstatements::payeeRules(static_cast<int>(state.range(1))));
    for (auto _ : state)
        model.rebuild(transactions);
    state.SetItemsProcessed(state.iterations() * count);
    model.removeAll();
    transactions.clear();
    resetModelForTests();
}

// ArgsProduct runs each of the three sizes both without rules and with 50 rules, six runs in all.
BENCHMARK(ReviewRebuild)
    ->ArgsProduct({{25'000, 100'000, 400'000}, {0, 50}})
    ->ArgNames({"transactions", "rules"})
    ->Unit(benchmark::kMillisecond);

// The sizes double each step, so a steady time per item shows linear growth.
BENCHMARK(LoadReviewAndWrite)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
