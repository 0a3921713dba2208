// Writing a QFX document from generated statements of growing size, up to 100,000
// transactions: one checking account and one credit-card account, payees with accents,
// some checks, some transactions without a bank reference.

#include "formats/ofx_writer.h"
#include "formats/qfx_output.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "platform/clock.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <memory>
#include <random>

namespace {

// Holds the two accounts that all generated transactions are made with. writeAccount later lists
// them back through Transactions().
struct Statement {
    std::unique_ptr<TParsedAccount> checking = std::make_unique<TParsedAccount>();
    std::unique_ptr<TParsedAccount> card = std::make_unique<TParsedAccount>();
};

// Each transaction goes to checking when pick < 70, otherwise to the card. It gets an amount from
// -2500.00 to 1500.00 and one of five payees. It has a reference when pick < 80, a check number
// when pick < 10 and a memo when pick < 30. Each test is a separate draw.
std::unique_ptr<Statement> generate(int count)
{
    static const char* const kPayees[] = {"ACME STORE #1234", "Caf\u00e9 Cr\u00e8me", "Gas & Go 77",
                                          "Online Payment Thank You", "M\u00fcller Supermarkt GmbH"};
    auto statement = std::make_unique<Statement>();
    statement->checking->setAccountType(kAccountTypeBank);
    statement->checking->setAccountID("12-3456");
    statement->card->setAccountType(kAccountTypeCreditCard);
    statement->card->setAccountID("4111111111111111");
    std::mt19937 random(20240115);
    std::uniform_int_distribution<int> cents(-250000, 150000);
    std::uniform_int_distribution<int> pick(0, 99);
    const double firstDay = platform::encodeDate(2024, 1, 1);
    for (int i = 0; i < count; ++i) {
        TParsedAccount* account = pick(random) < 70 ? statement->checking.get() : statement->card.get();
        auto* T = new TParsedTransaction(account);
        // For example, i = 650 gives day 2, which is 3 January at 13:00. 13.0 / 24.0 is the
        // fraction of a day for that hour.
        const int day = i / 300;  // 300 transactions a day, each at 13:00
        T->setDate(firstDay + day + 13.0 / 24.0);
        // Dividing by 100.0 turns cents into an amount: -12345 becomes -123.45.
        T->setAmount(cents(random) / 100.0);
        // pick % 5 picks one of the five payees, some of them with non-ASCII letters.
        T->setPayee(QString::fromUtf8(kPayees[pick(random) % 5]));
        if (pick(random) < 80)
            T->setReference(QStringLiteral("FIT%1").arg(i));
        if (pick(random) < 10)
            T->setCheckNum(QString::number(1000 + i));
        if (pick(random) < 30)
            T->setMemo(QStringLiteral("POS PURCHASE %1").arg(i));
    }
    return statement;
}

// One account's message set, to a list of lines or to an output of bytes.
template <typename Output>
void writeAccount(Output& out, TParsedAccount* A)
{
    // The calls run in a fixed order: type header, account header, each transaction, then the
    // footers in reverse. The template lets a QStringList and a QfxByteOutput go through the same
    // sequence.
    TOFXWriter::AddAccountTypeHeader(out, A);
    TOFXWriter::AddAccountHeader(out, A);
    for (TParsedTransaction* T : A->Transactions())
        TOFXWriter::AddTransaction(out, T);
    TOFXWriter::AddAccountFooter(out, A);
    TOFXWriter::AddAccountTypeFooter(out, A);
}

template <typename Output, typename Statement>
void writeDocument(Output& out, const Statement& statement)
{
    // The document header comes first, then the checking account, then the card, and the footer
    // last.
    TOFXWriter::AddOFXHeader(out, QStringLiteral("3000"));
    writeAccount(out, statement.checking.get());
    writeAccount(out, statement.card.get());
    TOFXWriter::AddOFXFooter(out);
}

// The version list is filled and index 0 is chosen before the timed loop, so every iteration
// writes the same version.
void BM_WriteQFX(benchmark::State& state)
{
    const auto statement = generate(static_cast<int>(state.range(0)));
    QStringList targets;
    TOFXWriter::FillQFXVersions(targets);
    TOFXWriter::SetQFXVersion(0);
    qsizetype lineCount = 0;
    for (auto _ : state) {
        QStringList lines;
        writeDocument(lines, *statement);
        // The line count of the last iteration is the one reported.
        lineCount = lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lineCount);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same document as a conversion writes it: straight into the bytes of the file.
void BM_WriteQFXBytes(benchmark::State& state)
{
    const auto statement = generate(static_cast<int>(state.range(0)));
    QStringList targets;
    TOFXWriter::FillQFXVersions(targets);
    TOFXWriter::SetQFXVersion(0);
    qsizetype size = 0;
    for (auto _ : state) {
        // The second argument is 192 per transaction, for example 19,200,000 for 100,000.
        QfxByteOutput out(QStringLiteral("Western"), state.range(0) * 192);
        writeDocument(out, *statement);
        // takeBytes gives the finished document. Its size from the last iteration goes into the
        // bytes counter.
        const QByteArray bytes = out.takeBytes();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["bytes"] = static_cast<double>(size);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Three sizes a factor of ten apart, for the list of lines and for the byte output.
BENCHMARK(BM_WriteQFX)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteQFXBytes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
