/*
 * Checks the OFX text that TOFXWriter produces, line for line, using the StatementTest fixture's
 * helpers to build accounts and transactions, choose a target and read lines back. Small worked
 * examples pin the exact header, footer and statement blocks. Parameterized suites cover the
 * header lines each encoding name produces, how long NAME and MEMO may be, how letters spelled out
 * in ASCII count toward those lengths, and that a surrogate pair is never half written. A
 * golden-file test builds a four-account document by calling the writer's type, account,
 * transaction, footer and securities methods in nesting order. The last suite puts non-ASCII text
 * into every field to see what each encoding lets through.
 */
#include "model/security.h"
#include "qfx_test_support.h"
#include "support/test_environment.h"
#include "support/case_printer.h"
#include "support/whole_files.h"

#include <QFile>

#include <algorithm>

namespace {

using qfxtest::StatementTest;

class WorkedExample : public StatementTest {};

// statement(checking) must equal one whole bank message set holding one statement. With a single
// transaction, DTSTART, DTEND, DTPOSTED and DTASOF all carry the same timestamp, and LEDGERBAL is
// 0.00. NAME and MEMO both hold the payee because no memo was set.
TEST_F(WorkedExample, OneCheckingTransactionLineForLine)
{
    chooseQFXTarget("Quicken 2018");
    TParsedAccount* checking = account(kAccountTypeBank);
    // The amount -12.50 shows up below as TRNTYPE DEBIT and TRNAMT -12.50, and the reference 123
    // becomes the FITID.
    transaction(checking, -12.50, "ACME STORE", "123");
    const QStringList want{
        "<BANKMSGSRSV1>", "<STMTTRNRS>", "<TRNUID>0", "<STATUS>", "<CODE>0", "<SEVERITY>INFO", "<MESSAGE>OK",
        "</STATUS>", "<STMTRS>", "<CURDEF>USD", "<BANKACCTFROM>", "<BANKID>122000661", "<ACCTID>10000001",
        "<ACCTTYPE>CHECKING", "</BANKACCTFROM>", "<BANKTRANLIST>", "<DTSTART>20240115130000.000[-5]",
        "<DTEND>20240115130000.000[-5]", "<STMTTRN>", "<TRNTYPE>DEBIT", "<DTPOSTED>20240115130000.000[-5]",
        "<TRNAMT>-12.50", "<FITID>123", "<NAME>ACME STORE", "<MEMO>ACME STORE", "</STMTTRN>", "</BANKTRANLIST>",
        "<LEDGERBAL>", "<BALAMT>0.00", "<DTASOF>20240115130000.000[-5]", "</LEDGERBAL>", "</STMTRS>",
        "</STMTTRNRS>", "</BANKMSGSRSV1>"};
    EXPECT_EQ(statement(checking), want);
}

// AddOFXHeader writes nine header lines, a blank line and the whole sign-on block. AddOFXFooter
// adds only the closing OFX tag, so the two together make a document with no message sets.
TEST_F(WorkedExample, HeaderAndFooter)
{
    QStringList lines;
    // The bid is passed with spaces around it and must come out trimmed as INTU.BID 3000.
    TOFXWriter::AddOFXHeader(lines, " 3000 ");
    TOFXWriter::AddOFXFooter(lines);
    const QStringList want{
        "OFXHEADER:100", "DATA:OFXSGML", "VERSION:102", "SECURITY:NONE", "ENCODING:USASCII", "CHARSET:1252",
        "COMPRESSION:NONE", "OLDFILEUID:NONE", "NEWFILEUID:NONE", "", "<OFX>", "<SIGNONMSGSRSV1>", "<SONRS>",
        "<STATUS>", "<CODE>0", "<SEVERITY>INFO", "<MESSAGE>OK", "</STATUS>", "<DTSERVER>20240115130000.000[-5]",
        "<LANGUAGE>ENG", "<INTU.BID>3000", "</SONRS>", "</SIGNONMSGSRSV1>", "</OFX>"};
    EXPECT_EQ(lines, want);
}

TEST_F(WorkedExample, BlankIntuBidLeavesTheElementOut)
{
    QStringList lines;
    // A bid of spaces alone trims to nothing, and then the INTU.BID element is left out rather
    // than written empty. The header still ends with the closed sign-on set.
    TOFXWriter::AddOFXHeader(lines, "  ");
    EXPECT_FALSE(has(lines, "INTU.BID"));
    EXPECT_EQ(lines.last(), "</SIGNONMSGSRSV1>");
}

// One row of the encoding table: the name given to SetEncoding and the ENCODING and CHARSET lines
// it must produce.
struct EncodingCase {
    const char* encoding;
    const char* encodingLine;
    const char* charsetLine;
};

void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << c.encoding;
}

class EncodingHeaders : public StatementTest, public testing::WithParamInterface<EncodingCase> {};

TEST_P(EncodingHeaders, HeaderNamesTheEncoding)
{
    TOFXWriter::SetEncoding(GetParam().encoding);
    QStringList lines;
    TOFXWriter::AddOFXHeader(lines, "3000");
    // Indices 4 to 6 of the header are ENCODING, CHARSET and COMPRESSION. The fixed COMPRESSION
    // line shows that nothing before it moved.
    EXPECT_EQ(lines.mid(4, 3), (QStringList{GetParam().encodingLine, GetParam().charsetLine, "COMPRESSION:NONE"}));
}

// Names the writer does not know, such as Polish or a lower-case unicode, fall back to the Western
// pair USASCII and 1252. Unicode and UTF8 both give UTF-8 with CSUNICODE.
INSTANTIATE_TEST_SUITE_P(
    EveryEncoding, EncodingHeaders,
    testing::Values(EncodingCase{"Western", "ENCODING:USASCII", "CHARSET:1252"},
                    EncodingCase{"Unicode", "ENCODING:UTF-8", "CHARSET:CSUNICODE"},
                    EncodingCase{"UTF8", "ENCODING:UTF-8", "CHARSET:CSUNICODE"},
                    EncodingCase{"Hebrew", "ENCODING:USASCII", "CHARSET:1255"},
                    EncodingCase{"Japanese", "ENCODING:USASCII", "CHARSET:932"},
                    EncodingCase{"Polish", "ENCODING:USASCII", "CHARSET:1252"},
                    EncodingCase{"unicode", "ENCODING:USASCII", "CHARSET:1252"}));  // letter case counts

// A target to choose and the NAME length that target allows.
struct TargetCase {
    const char* target;  // empty: none chosen
    int nameLength;
};

void PrintTo(const TargetCase& c, std::ostream* os)
{
    caseprint::fields(os, c.target, c.nameLength);
}

class NameLengths : public StatementTest, public testing::WithParamInterface<TargetCase> {};

TEST_P(NameLengths, NameIsCutForTheTarget)
{
    // An empty target skips chooseQFXTarget, so that case measures the fixture's default.
    if (*GetParam().target)
        chooseQFXTarget(GetParam().target);
    // Two runs of letters make the cut visible. A cut at 60 keeps 40 P's and 20 Q's, and a cut at
    // 32 keeps only P's.
    const QString payee = QString(40, 'P') + QString(30, 'Q');  // 70 characters
    const QStringList lines = transactionLines(transaction(account(kAccountTypeBank), -1, payee, "1"));
    EXPECT_EQ(value(lines, "NAME"), payee.left(GetParam().nameLength));
    // MEMO has its own limit of 63 whatever the target, so the 70 characters become 63 in every
    // case.
    EXPECT_EQ(value(lines, "MEMO"), payee.left(63));
}

// The four dated targets allow 60 characters and the fifth allows 70, which is the whole payee
// here. The regular-QFX target, and no target at all, allow 32.
INSTANTIATE_TEST_SUITE_P(EveryTarget, NameLengths,
                         testing::Values(TargetCase{"Quicken 2018", 60}, TargetCase{"Quicken 2017", 60},
                                         TargetCase{"Quicken 2016", 60}, TargetCase{"Quicken 2015", 60},
                                         TargetCase{"YNAB", 70}, TargetCase{"As regular QFX", 32},
                                         TargetCase{"", 32}));

// In the table, 70 was only the length of the payee, not this target's limit. A 300-character
// payee shows that the limit is 255.
TEST_F(NameLengths, YnabTakes255)
{
    chooseQFXTarget("YNAB");
    const QString payee(300, 'x');
    EXPECT_EQ(value(transactionLines(transaction(account(kAccountTypeBank), -1, payee, "1")), "NAME").size(), 255);
}

// In the Western encoding a letter can be spelled with more than one (ß as ss, … as ...):
// the name and the memo stay within their lengths once spelled, and a text that fits
// spelled out is kept whole.
struct SpelledOutCase {
    const char* name;
    int leading;  // plain letters before the one spelled with two or three
    const char* letter;
    const char* spelled;
    // NAME length the case expects; MEMO is always checked against 63 in this test.
    int limit;
};

void PrintTo(const SpelledOutCase& c, std::ostream* os)
{
    caseprint::fields(os, c.name, c.leading, c.limit);
}

class SpelledOutLetters : public StatementTest, public testing::WithParamInterface<SpelledOutCase> {};

TEST_P(SpelledOutLetters, StayWithinTheFieldLength)
{
    const SpelledOutCase& c = GetParam();
    // text is what the payee holds. spelled is what should be written, with one letter replaced by
    // two or three ASCII characters, so the limits apply to this longer form.
    const QString text = QString(c.leading, QLatin1Char('a')) + QString::fromUtf8(c.letter);
    const QString spelled = QString(c.leading, QLatin1Char('a')) + QString::fromUtf8(c.spelled);
    const QStringList lines = transactionLines(transaction(account(kAccountTypeBank), -1, text, "1"));
    // Worked example: SharpSOneOver has 31 a's plus ß, which is 33 characters once spelled, so
    // NAME is cut to 32: 31 a's and a single s.
    EXPECT_EQ(value(lines, "NAME"), spelled.left(c.limit));
    EXPECT_EQ(value(lines, "MEMO"), spelled.left(63));
}

// The memo cases use 61 or 62 leading letters, so NAME is cut to 32 a's in both. MEMO lands
// exactly on 63 (61 a's + ss) or one past it, giving 62 a's and one s.
INSTANTIATE_TEST_SUITE_P(WesternNames, SpelledOutLetters,
                         testing::Values(SpelledOutCase{"SharpSFitsJustInside", 30, "\u00df", "ss",
                                                        32},  // 32 once spelled
                                         SpelledOutCase{"SharpSOneOver", 31, "\u00df", "ss", 32},  // 33 once spelled
                                         SpelledOutCase{"EllipsisOneOver", 30, "\u2026", "...", 32},  // 33 once spelled
                                         SpelledOutCase{"MemoSharpSInside", 61, "\u00df", "ss", 32},  // memo: 63
                                         SpelledOutCase{"MemoSharpSOneOver", 62, "\u00df", "ss", 32}));  // memo: 64

// Under Unicode the emoji takes two UTF-16 units, at positions 31 and 32. With no target chosen
// the limit is 32, so keeping the first unit alone would split the pair. The whole pair goes, and
// NAME holds only the 31 a's.
TEST_F(NameLengths, SurrogatePairIsNotCutInHalf)
{
    TOFXWriter::SetEncoding("Unicode");
    const QString payee = QString(31, 'a') + QString::fromUtf8("\U0001F600");  // the pair straddles 32
    EXPECT_EQ(value(transactionLines(transaction(account(kAccountTypeBank), -1, payee, "1")), "NAME"),
              QString(31, 'a'));
}

}  // namespace

namespace {

// The whole document for two bank accounts, a credit card and an investment account,
// compared with tests/data/qfx/four_accounts.expected; UPDATE_GOLDEN=1 rewrites the file.
class WholeDocument : public StatementTest {};

// Checking and savings share the bank-like group, so four accounts give three message sets. The
// card payee holds angle brackets and the payroll row has a memo, so the golden file also fixes
// how these are written.
TEST_F(WholeDocument, MatchesTheGoldenFile)
{
    chooseQFXTarget("Quicken 2018");
    TParsedAccount* checking = account(kAccountTypeBank, "111-222");
    TParsedAccount* savings = account(kAccountTypeSavings, "333");
    TParsedAccount* card = account(kAccountTypeCreditCard, "4111111111111111");
    TParsedAccount* broker = account(kAccountTypeInvestment, "777");
    transaction(checking, -12.5, "ACME STORE", "123");
    transaction(checking, 1500, "PAYROLL", "124")->setMemo("January");
    transaction(savings, 0.37, "Interest", "S1");
    transaction(card, -60.99, "Hotel <Paris>", "C1");
    transaction(broker, -4.95, "Account fee", "I1");
    // The four strings are, in order, the unique ID, its type, the name and the ticker, as the
    // UNIQUEID, UNIQUEIDTYPE, SECNAME and TICKER checks in StatementTexts show.
    TSecurity fund{"1", "INTERNAL", "World Equity", "WEQ"};

    QStringList lines;
    TOFXWriter::AddOFXHeader(lines, "3000");
    // Each group is named by one of its accounts. The message set opens from that account, then
    // takes every account that maps to it, each written as header, transactions and footer, and
    // then it closes.
    for (TParsedAccount* group : {checking, card, broker}) {
        TOFXWriter::AddAccountTypeHeader(lines, group);
        for (TParsedAccount* A : {checking, savings, card, broker}) {
            // Because savings is mapped to checking here, the bank group takes checking and then
            // savings in that order. The card and broker groups take only themselves.
            if ((A == savings ? checking : A) != group)  // savings goes with the bank-like group
                continue;
            TOFXWriter::AddAccountHeader(lines, A);
            for (TParsedTransaction* T : A->Transactions())
                TOFXWriter::AddTransaction(lines, T);
            TOFXWriter::AddAccountFooter(lines, A);
        }
        TOFXWriter::AddAccountTypeFooter(lines, group);
    }
    // The securities list follows every message set and comes before the closing OFX tag.
    TOFXWriter::OFXSecurities(lines, {&fund});
    TOFXWriter::AddOFXFooter(lines);

    const QString path = testenv::dataPath("qfx/four_accounts.expected");
    // Joined with a single LF and ending with one: this is the form the golden file is written and
    // compared in.
    const QString text = lines.join('\n') + '\n';
    // With UPDATE_GOLDEN set, the file is rewritten first and then read back, so the comparison
    // still runs. A failed write stops the test.
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
        ASSERT_TRUE(testenv::writeAll(path, text.toUtf8()));
    }
    QFile golden(path);
    // A missing golden file fails here and names its path, instead of showing up as a text
    // mismatch.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(text, QString::fromUtf8(golden.readAll()));
}

}  // namespace

namespace {

// Every text the writer takes from a statement goes through the encoding's conversion: under
// "Western" (CHARSET:1252, ENCODING:USASCII) nothing but plain ASCII may reach the file, or
// a reader's iconv stops at the first byte code page 1252 leaves undefined (0x9D).
class StatementTexts : public StatementTest {
protected:
    // Builds one document in which every text the writer reads ends in the same three characters.
    // These texts are the account ID, bank ID, currency, payee, FITID, memo, check number, branch
    // ID, INTU.BID and the four security strings. The document holds a bank statement and an
    // investment statement between the header and footer.
    QStringList document()
    {
        const QString odd = QString::fromUtf8("\u00e9\u009d\u05d0");  // a letter, a C1 byte, Hebrew
        TParsedAccount* checking = account(kAccountTypeBank, "42" + odd);
        checking->setBankID("0210" + odd);
        checking->setCurrency("US" + odd);
        TParsedTransaction* T = transaction(checking, -12.5, "Caf" + odd, "FIT" + odd);
        T->setMemo("Memo" + odd);
        T->setCheckNum("10" + odd);
        TParsedAccount* broker = account(kAccountTypeInvestment, "777");
        transaction(broker, -4.95, "Fee", "I1");
        TSecurity fund{"ID" + odd, "TYPE" + odd, "Fund" + odd, "TK" + odd};

        TOFXWriter::SetKeepAsInSource(true);
        TOFXWriter::SetBranchID("BR" + odd);
        QStringList lines;
        TOFXWriter::AddOFXHeader(lines, "3000" + odd);
        // Each statement() call adds one account's message set, so the document holds a bank set
        // followed by an investment set.
        lines += statement(checking);
        lines += statement(broker);
        TOFXWriter::OFXSecurities(lines, {&fund});
        TOFXWriter::AddOFXFooter(lines);
        return lines;
    }
};

TEST_F(StatementTexts, WesternWritesEveryTextAsPlainAscii)
{
    const QStringList lines = document();
    QStringList notAscii;
    for (const QString& line : lines) {
        // Any UTF-16 unit of 0x80 or above counts as non-ASCII, and the whole line is kept for the
        // failure message.
        if (std::any_of(line.begin(), line.end(), [](QChar c) { return c.unicode() >= 0x80; }))
            notAscii << line;
    }
    EXPECT_TRUE(notAscii.isEmpty()) << notAscii.join(' ').toStdString();
    // Under Western the three-character suffix becomes e, ?, ?: the accent is dropped, and the C1
    // byte and the Hebrew letter each become a question mark.
    EXPECT_EQ(value(lines, "CHECKNUM"), "10e??");
    EXPECT_EQ(value(lines, "FITID").left(5), "FITe?");
    EXPECT_EQ(value(lines, "BANKID"), "0210e??");
    EXPECT_EQ(value(lines, "BRANCHID"), "BRe??");
    EXPECT_EQ(value(lines, "CURDEF"), "USE??");
    EXPECT_EQ(value(lines, "ACCTID"), "000042");
    EXPECT_EQ(value(lines, "UNIQUEID"), "IDe??");
    EXPECT_EQ(value(lines, "UNIQUEIDTYPE"), "TYPEe??");
    EXPECT_EQ(value(lines, "SECNAME"), "Funde??");
    EXPECT_EQ(value(lines, "TICKER"), "TKe??");
    EXPECT_EQ(value(lines, "INTU.BID"), "3000e??");
}

// Every letter stays; the C1 control, no text in any encoding, is written as a blank.
TEST_F(StatementTexts, UnicodeKeepsTheTexts)
{
    // The encoding is set before document() so that every text is converted as Unicode.
    TOFXWriter::SetEncoding("Unicode");
    const QStringList lines = document();
    EXPECT_EQ(value(lines, "CHECKNUM"), QString::fromUtf8("10\u00e9 \u05d0"));
    EXPECT_EQ(value(lines, "SECNAME"), QString::fromUtf8("Fund\u00e9 \u05d0"));
    EXPECT_EQ(value(lines, "UNIQUEID"), QString::fromUtf8("ID\u00e9 \u05d0"));
}

}  // namespace
