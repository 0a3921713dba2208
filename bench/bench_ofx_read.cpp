// Reading a generated OFX statement of 25,000 and 100,000 transactions: the time per
// transaction should stay the same as the file grows.
#include "bench_support.h"
#include "formats/ofx_parser.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QStringList>

#include <vector>

namespace {

// SGML lines of one bank statement; a fixed seed keeps the text the same on every run.
QStringList generateStatement(int transactions)
{
    // The same seed is used on every run, so the statement text never changes between runs.
    QRandomGenerator random(424242);
    // The header and one checking account come first, and the transactions follow inside
    // BANKTRANLIST. Tags such as CURDEF are left unclosed.
    QStringList lines{QStringLiteral("OFXHEADER:100"), QStringLiteral("DATA:OFXSGML"), QStringLiteral(""),
                      QStringLiteral("<OFX>"), QStringLiteral("<BANKMSGSRSV1><STMTTRNRS><STMTRS>"),
                      QStringLiteral("<CURDEF>USD"), QStringLiteral("<BANKACCTFROM><BANKID>021000021"),
                      QStringLiteral("<ACCTID>000123456789<ACCTTYPE>CHECKING</BANKACCTFROM>"),
                      QStringLiteral("<BANKTRANLIST>")};
    // Each transaction takes eight lines. The random draws go in order: amount, payee number, memo
    // number.
    for (int i = 0; i < transactions; ++i) {
        // This gives cents from -100000 to 99999, that is -1000.00 to 999.99.
        const int cents = static_cast<int>(random.bounded(200000)) - 100000;
        // A negative amount is typed DEBIT. Month and day are zero-padded: i = 13 gives month 02
        // and day 14, so DTPOSTED reads 20240214120000. FITID is i, so every transaction has its
        // own reference.
        lines << QStringLiteral("<STMTTRN>") << QStringLiteral("<TRNTYPE>%1").arg(cents < 0 ? "DEBIT" : "CREDIT")
              << QStringLiteral("<DTPOSTED>2024%1%2120000.000[-5:EST]")
                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
              << QStringLiteral("<TRNAMT>%1.%2").arg(cents / 100).arg(std::abs(cents % 100), 2, 10, QLatin1Char('0'))
              << QStringLiteral("<FITID>%1").arg(i) << QStringLiteral("<NAME>Payee %1 &amp; Co").arg(random.bounded(500))
              << QStringLiteral("<MEMO>Memo text %1").arg(random.generate()) << QStringLiteral("</STMTTRN>");
    }
    // The transaction list is closed, then a ledger balance is added and the open aggregates are
    // closed in reverse order.
    lines << QStringLiteral("</BANKTRANLIST>") << QStringLiteral("<LEDGERBAL><BALAMT>1000.00<DTASOF>20241231")
          << QStringLiteral("</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>");
    return lines;
}

// Reads the list of lines through ParseStrings. Each delivered transaction is collected and then
// handed to discardUntimed.
void BM_OfxRead(benchmark::State& state)
{
    const QStringList lines = generateStatement(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<TParsedTransaction*> received;
        // Reserving the full count keeps vector growth out of the timed read.
        received.reserve(static_cast<size_t>(state.range(0)));
        const int count = TOFXParser::ParseStrings(
            lines, QStringLiteral("bench.ofx"), [](int, int) { return true; },
            [&](TParsedTransaction* t) { received.push_back(t); });
        benchmark::DoNotOptimize(count);
        benchsupport::discardUntimed(state, received);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same statement as the window hands it over: the file's whole text, read without a
// list of lines.
void BM_OfxReadText(benchmark::State& state)
{
    // The lines are joined with CRLF into one string. ParseText therefore gets the same content as
    // one text.
    const QString text = generateStatement(static_cast<int>(state.range(0))).join(QStringLiteral("\r\n"));
    for (auto _ : state) {
        std::vector<TParsedTransaction*> received;
        received.reserve(static_cast<size_t>(state.range(0)));
        const int count = TOFXParser::ParseText(
            text, QStringLiteral("bench.ofx"), [](int, int) { return true; },
            [&](TParsedTransaction* t) { received.push_back(t); });
        benchmark::DoNotOptimize(count);
        benchsupport::discardUntimed(state, received);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Two sizes four times apart. A per-item rate that holds steady shows the read stays linear.
BENCHMARK(BM_OfxRead)->Arg(25'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OfxReadText)->Arg(25'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
