// Files written by the QFX writer, saved the way the window saves them, must be accepted by
// two independent OFX readers: libofx's ofxdump and Python's ofxparse.

#include "formats/ofx_parser.h"
#include "formats/qfx_export.h"
#include "model/security.h"
#include "platform/code_page.h"
#include "qfx_test_support.h"
#include "statement_dump.h"
#include "support/run_program.h"
#include "support/statement_road.h"
#include "support/test_environment.h"
#include "support/case_printer.h"
#include "support/whole_files.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using qfxtest::StatementTest;
using testenv::ProcessResult;
using testenv::runProgram;

// One writer encoding case: the texts written under it and the texts each reader should get back.
struct EncodingCase {
    const char* name;     // the writer's encoding setting
    int codePage;         // how the file is saved
    const char* payee;    // written on the first bank and credit-card transactions
    const char* memo;
    const char* security; // name of the second security
    const char* wantPayee;  // as a reader gets it back
    const char* wantMemo;
};

// gtest prints a parameter through this overload; only the name and code page are shown, because
// the other fields are non-ASCII text.
void PrintTo(const EncodingCase& c, std::ostream* os)
{
    caseprint::fields(os, c.name, c.codePage);
}

// What one transaction should read back as.
struct Expected {
    // Amount as text with two decimals, and date as "YYYY-MM-DD HH:MM:SS", as read_back.py reports
    // them.
    QString amount;
    QString date;
    QString payee;
    QString memo;
    QString id;
};

// Writes bank, card and investment statements under one encoding, saves them in that encoding's
// code page, and has ofxdump and ofxparse read them back.
class IndependentReaders : public StatementTest, public testing::WithParamInterface<EncodingCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The writer's settings are process-wide, so the encoding is chosen per case before
        // anything is written; the WriterTest constructor has already reset them.
        TOFXWriter::SetEncoding(GetParam().name);
        chooseQFXTarget("Quicken 2018");
    }

    // A transaction at 13:00 on the given day of January 2024. Because 13/24 of a day is 13:00,
    // day 3 reads back as "2024-01-03 13:00:00".
    TParsedTransaction* dated(TParsedAccount* A, int day, double amount, const QString& payee, const QString& memo,
                              const QString& reference)
    {
        TParsedTransaction* T = transaction(A, amount, payee, reference);
        T->setMemo(memo);
        T->setDate(platform::encodeDate(2024, 1, day) + 13.0 / 24.0);
        return T;
    }

    // The document as the window writes it: header, one message set per group, footer.
    QStringList document(const QList<TParsedAccount*>& accounts, const QList<TSecurity*>& securities)
    {
        QStringList lines;
        TOFXWriter::AddOFXHeader(lines, "3000");
        for (TParsedAccount* A : accounts) {
            QStringList block = statement(A);
            lines += block;
            // The securities list follows only an investment statement.
            if (A->AccountType() == kAccountTypeInvestment)
                TOFXWriter::OFXSecurities(lines, securities);
        }
        TOFXWriter::AddOFXFooter(lines);
        return lines;
    }

    QString save(const QStringList& lines)
    {
        const QString path = m_folder.filePath(QStringLiteral("statement.qfx"));
        // The byte order mark for the case's code page comes first. The text follows, encoded in
        // that code page, with CRLF after every line, the last one included.
        QByteArray bytes = platform::byteOrderMark(GetParam().codePage);
        bytes += platform::encodeText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), GetParam().codePage);
        testenv::writeAll(path, bytes);
        return path;
    }

    // The temporary folder is removed with the fixture, and the saved file with it.
    QTemporaryDir m_folder;
};

TEST_P(IndependentReaders, BankCardAndInvestmentStatementsReadBack)
{
    const EncodingCase& c = GetParam();
    const QString payee = QString::fromUtf8(c.payee);
    const QString memo = QString::fromUtf8(c.memo);
    // The dash is dropped, so the reader sees "123456".
    TParsedAccount* bank = account(kAccountTypeBank, "12-3456");
    dated(bank, 3, -12.5, payee, memo, "B1");
    dated(bank, 4, 1000, "Salary", "", "B2");
    // This transaction has no payee, only a check number; it reads back with the payee "CHECK
    // 1005" and an empty memo.
    dated(bank, 5, -45, "", "", "B3")->setCheckNum("1005");
    TParsedAccount* card = account(kAccountTypeCreditCard, "4111111111111111");
    dated(card, 6, -20.25, payee, memo, "C1");
    // This transaction has no reference, so the writer makes an id. The expected id carries the
    // fixed clock's 2024-01-15 13:00, not the transaction's own date.
    dated(card, 7, 5, "Refund", "", "");
    TParsedAccount* investment = account(kAccountTypeInvestment, "98765");
    dated(investment, 8, -9.99, "Fee", "", "I1");
    // The "&" in a security name survives; the test at the end expects "Growth & Income" back
    // unchanged.
    TSecurity growth{"1", "INTERNAL", "Growth & Income", "GRW"};
    TSecurity local{"2", "INTERNAL", QString::fromUtf8(c.security), ""};

    const QString path = save(document({bank, card, investment}, {&growth, &local}));

    const ProcessResult dump = runProgram(QStringLiteral("ofxdump"), {path});
    EXPECT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    EXPECT_FALSE(dump.out.contains("LibOFX ERROR") || dump.err.contains("LibOFX ERROR")) << dump.err.toStdString();
    // Six transactions (three bank, two card, one investment) and two securities must each reach a
    // libofx callback.
    EXPECT_EQ(dump.out.count(QStringLiteral("ofx_proc_transaction():")), 6);
    EXPECT_EQ(dump.out.count(QStringLiteral("ofx_proc_security():")), 2);

    // The script prints JSON with "accounts" and "securities" arrays, in the order they appear in
    // the file.
    const ProcessResult parsed = runProgram(QStringLiteral("/usr/bin/python3"), {testenv::dataPath("qfx/read_back.py"), path});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(parsed.out.toUtf8()).object();
    const QJsonArray accounts = root["accounts"].toArray();
    ASSERT_EQ(accounts.size(), 3);

    const QString wantPayee = QString::fromUtf8(c.wantPayee);
    const QString wantMemo = QString::fromUtf8(c.wantMemo);
    // When the memo is empty, the payee is repeated as the memo ("Salary"/"Salary"), except for
    // the check, which has no payee.
    const QList<QList<Expected>> want{
        {{"-12.50", "2024-01-03 13:00:00", wantPayee, wantMemo, "B1"},
         {"1000.00", "2024-01-04 13:00:00", "Salary", "Salary", "B2"},
         {"-45.00", "2024-01-05 13:00:00", "CHECK 1005", "", "B3"}},
        {{"-20.25", "2024-01-06 13:00:00", wantPayee, wantMemo, "C1"},
         {"5.00", "2024-01-07 13:00:00", "Refund", "Refund", "R202401151300000001"}},
        {{"-9.99", "2024-01-08 13:00:00", "Fee", "Fee", "I1"}}};
    // The investment account "98765" is expected back with a leading zero, as "098765".
    const QStringList wantIds{"123456", "4111111111111111", "098765"};
    for (qsizetype a = 0; a < accounts.size(); ++a) {
        const QJsonObject account = accounts[a].toObject();
        EXPECT_EQ(account["id"].toString(), wantIds[a]);
        const QJsonArray transactions = account["transactions"].toArray();
        ASSERT_EQ(transactions.size(), want[a].size()) << "account " << a;
        for (qsizetype t = 0; t < transactions.size(); ++t) {
            const QJsonObject got = transactions[t].toObject();
            const Expected& w = want[a][t];
            EXPECT_EQ(got["amount"].toString(), w.amount);
            EXPECT_EQ(got["date"].toString(), w.date);
            EXPECT_EQ(got["payee"].toString(), w.payee);
            EXPECT_EQ(got["memo"].toString(), w.memo);
            EXPECT_EQ(got["id"].toString(), w.id);
        }
    }
    const QJsonArray securities = root["securities"].toArray();
    ASSERT_EQ(securities.size(), 2);
    EXPECT_EQ(securities[0].toObject()["name"].toString(), "Growth & Income");
    EXPECT_EQ(securities[1].toObject()["name"].toString(), QString::fromUtf8(c.security));
}

// This is a separate suite, so the Shift-JIS lead-byte texts never reach the ofxdump checks of the
// test above.
class ShiftJisText : public IndependentReaders {};

TEST_P(ShiftJisText, ShiftJisReadsBackWhole)
{
    TParsedAccount* bank = account(kAccountTypeBank, "1");
    // These characters put Shift-JIS bytes on the Windows-1252 holes that make libofx report
    // errors, so only ofxparse reads this file.
    const QString payee = QString::fromUtf8("\u65b0\u5bbf\u5e97 \u6295\u8cc7\u4fe1\u8a17");  // lead bytes 0x90, 0x8F
    const QString memo = QString::fromUtf8("\u5927\u962a\u652f\u5e97\u30fc\u30fb");           // 0x8D, 0x81
    dated(bank, 3, -1, payee, memo, "J1");
    const QString path = save(document({bank}, {}));
    const ProcessResult parsed = runProgram(QStringLiteral("/usr/bin/python3"), {testenv::dataPath("qfx/read_back.py"), path});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.err.toStdString();
    const QJsonObject got = QJsonDocument::fromJson(parsed.out.toUtf8())
                                .object()["accounts"].toArray()[0].toObject()["transactions"].toArray()[0].toObject();
    EXPECT_EQ(got["payee"].toString(), payee);
    EXPECT_EQ(got["memo"].toString(), memo);
}

// Only the name and code page of this case are used; its text fields stay empty.
INSTANTIATE_TEST_SUITE_P(Japanese, ShiftJisText,
                         testing::Values(EncodingCase{"Japanese", platform::kCodePageShiftJis, "", "", "", "", ""}));

// A statement's own money-market or CD type was written as the default type (CHECKING):
// neither has a code in the account type list. Read from the bank's file and converted as
// the window converts, the statement keeps its type, also with another default chosen.
struct OwnTypeCase {
    const char* fixture;  // in tests/data/ofx
    const char* defaultType;  // chosen in the output panel
    const char* acctType;  // ACCTTYPE written
    const char* dumpedType;  // libofx's name of the type; empty: it knows none (CD)
};

void PrintTo(const OwnTypeCase& c, std::ostream* os)
{
    caseprint::fields(os, c.fixture, c.defaultType);
}

// The rows come from a bank's file rather than from built accounts, so the plain writer fixture is
// enough.
class StatementOwnBankType : public qfxtest::WriterTest, public testing::WithParamInterface<OwnTypeCase> {};

TEST_P(StatementOwnBankType, IsWrittenAsReadAndReadBackByLibofx)
{
    const OwnTypeCase& c = GetParam();
    statementdump::CallbackRecorder recorder;
    const QString fixture = testenv::dataPath(QStringLiteral("ofx/") + QLatin1String(c.fixture));
    // The read must yield a count, and that count must be above zero; otherwise there would be no
    // rows to convert.
    ASSERT_GT(statementroad::readFile(fixture, {recorder.load, recorder.item}).value_or(0), 0);
    const QList<TParsedTransaction*> rows(recorder.items().begin(), recorder.items().end());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("statement.qfx"));
    TQfxOutputOptions options;
    // The panel's default differs from the statement's own type in every case. The expected
    // ACCTTYPE ignores the default.
    options.accountType = QString::fromLatin1(c.defaultType);
    ASSERT_TRUE(TQfxExport::writeFile(rows, options, path, QLatin1Char('.')).written());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Splitting on CRLF gives one entry per written line, so an exact line can be searched for.
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("<BANKMSGSRSV1>")));
    // There is exactly one ACCTTYPE line, and it carries the type read from the fixture.
    EXPECT_EQ(lines.filter(QStringLiteral("<ACCTTYPE>")), QStringList{QStringLiteral("<ACCTTYPE>") + c.acctType});

    const ProcessResult dump = runProgram(QStringLiteral("ofxdump"), {path});
    EXPECT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    EXPECT_FALSE(dump.out.contains("LibOFX ERROR") || dump.err.contains("LibOFX ERROR")) << dump.err.toStdString();
    // ofxdump must report one transaction callback for each row read from the fixture.
    EXPECT_EQ(dump.out.count(QStringLiteral("ofx_proc_transaction():")), static_cast<qsizetype>(rows.size()));
    if (*c.dumpedType) {
        EXPECT_TRUE(dump.out.contains(QStringLiteral("Account type: ") + c.dumpedType)) << dump.out.toStdString();
    }
}

// Each fixture runs with two different defaults, so a default that leaked into ACCTTYPE would fail
// at least one case.
INSTANTIATE_TEST_SUITE_P(Fixtures, StatementOwnBankType,
                         testing::Values(OwnTypeCase{"money_market.ofx", "CHECKING", "MONEYMRKT", "MONEYMRKT"},
                                         OwnTypeCase{"money_market.ofx", "CREDIT CARD", "MONEYMRKT", "MONEYMRKT"},
                                         OwnTypeCase{"certificate_of_deposit.ofx", "CHECKING", "CD", ""},
                                         OwnTypeCase{"certificate_of_deposit.ofx", "SAVINGS", "CD", ""}));

// Test names come from the encoding name, for example
// EveryEncoding/IndependentReaders.BankCardAndInvestmentStatementsReadBack/Western.
INSTANTIATE_TEST_SUITE_P(
    EveryEncoding, IndependentReaders,
    testing::Values(
        EncodingCase{"Western", platform::kCodePageWestern, "Caf\u00e9 Cr\u00e8me", "Z\u00fcrich & Co", "Fonds Europe",
                     "Cafe Creme", "Zurich   Co"},
        EncodingCase{"Unicode", platform::kCodePageUtf8, "Caf\u00e9 \u0141\u00f3d\u017a", "\u6771\u4eac \u20ac",
                     "\u00c9pargne \u20ac", "Caf\u00e9 \u0141\u00f3d\u017a", "\u6771\u4eac \u20ac"},
        EncodingCase{"Hebrew", platform::kCodePageHebrew, "\u05d7\u05e0\u05d5\u05ea \u05e1\u05e4\u05e8\u05d9\u05dd",
                     "\u05ea\u05dc \u05d0\u05d1\u05d9\u05d1", "\u05e7\u05e8\u05df",
                     "\u05d7\u05e0\u05d5\u05ea \u05e1\u05e4\u05e8\u05d9\u05dd", "\u05ea\u05dc \u05d0\u05d1\u05d9\u05d1"},
        // libofx decodes every charset but 1252 and 8859-1 as Windows-1252, so Shift-JIS bytes
        // on the five holes of that code page (0x81, 0x8D, 0x8F, 0x90, 0x9D) make it report a
        // conversion error; these texts avoid them. ShiftJisReadsBackWhole covers the rest.
        EncodingCase{"Japanese", platform::kCodePageShiftJis, "\u30b3\u30f3\u30d3\u30cb\u6771\u4eac",
                     "\u6a2a\u6d5c\u5e97", "\u65e5\u672c\u682a\u5f0f\u30d5\u30a1\u30f3\u30c9",
                     "\u30b3\u30f3\u30d3\u30cb\u6771\u4eac", "\u6a2a\u6d5c\u5e97"}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

}  // namespace
