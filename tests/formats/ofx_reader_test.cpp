// Behaviour of the OFX reader on small inline statements, read as the window reads a file
// that holds them: statement and transaction boundaries, dates, amounts, balances,
// callbacks, and the faults it must not have; and ParseStrings on a list of lines.
#include "ofx_reader_test_support.h"

#include "model/parsed_transaction.h"
#include "model/security.h"
#include "platform/clock.h"
#include "support/case_printer.h"
#include "support/test_environment.h"

#include <QRandomGenerator>

#include <stdexcept>

namespace {

using statementdump::CallbackRecorder;

QString accountsSummary()
{
    QStringList out;
    for (const TParsedAccount* a : AccountRegistry()) {
        QStringList rows;
        for (const TParsedTransaction* t : a->Transactions())
            rows << QString::number(t->Amount());
        out << QStringLiteral("%1/%2[%3]").arg(a->GetAccountID()).arg(a->AccountType()).arg(rows.join(QLatin1Char(' ')));
    }
    return out.join(QStringLiteral(", "));
}

TEST_F(OfxReaderTest, BankTransferTargetDoesNotChangeStatementAccount)
{
    CallbackRecorder recorder;
    const QStringList lines{QStringLiteral("<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD"),
                            QStringLiteral("<BANKACCTFROM><BANKID>111000025<BRANCHID>01<ACCTID>555-1<ACCTTYPE>CHECKING"),
                            QStringLiteral("</BANKACCTFROM><BANKTRANLIST>"),
                            QStringLiteral("<STMTTRN><TRNTYPE>XFER<DTPOSTED>20240201<TRNAMT>-200<NAME>To credit line"),
                            QStringLiteral("<BANKACCTTO><BANKID>999000111<BRANCHID>77<ACCTID>777-9"),
                            QStringLiteral("<ACCTTYPE>CREDITLINE</BANKACCTTO></STMTTRN>"),
                            QStringLiteral("<STMTTRN><TRNAMT>-5<NAME>Fee</STMTTRN>"),
                            QStringLiteral("</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>")};
    ASSERT_EQ(read(lines, recorder), 2);
    ASSERT_EQ(AccountRegistry().size(), 1);
    const TParsedAccount* account = AccountRegistry().first();
    EXPECT_EQ(account->AccountID(), QStringLiteral("555-1"));
    EXPECT_EQ(account->BankID(), QStringLiteral("111000025"));
    EXPECT_EQ(account->BranchID(), QStringLiteral("01"));
    EXPECT_EQ(account->AccountRawType(), QStringLiteral("CHECKING"));
    EXPECT_EQ(account->AccountType(), kAccountTypeBank) << "the output would go to the credit-line message set";
    EXPECT_EQ(account->Transactions().size(), 2);
}

TEST_F(OfxReaderTest, CardTransferTargetsDoNotSplitTheStatement)
{
    // A checking statement paying two cards: the card numbers name the other side of each
    // payment, not the statement's account; tests/data/ofx/checking_card_payments.ofx.
    CallbackRecorder recorder;
    const QString path = testenv::dataPath(QStringLiteral("ofx/checking_card_payments.ofx"));
    ASSERT_EQ(statementroad::readFile(path, {recorder.load, recorder.item}), 5);
    ASSERT_EQ(AccountRegistry().size(), 1);
    const TParsedAccount* account = AccountRegistry().first();
    EXPECT_EQ(account->AccountID(), QStringLiteral("1200-77"));
    EXPECT_EQ(account->SubAccountID(), QString());
    EXPECT_EQ(account->AccountType(), kAccountTypeBank);
    EXPECT_DOUBLE_EQ(account->Balance(), 3024.91) << "the ledger balance as the bank wrote it";
    EXPECT_EQ(account->Transactions().size(), 5);
}

TEST_F(OfxReaderTest, NothingInsideCardTransferTargetChangesTheAccount)
{
    CallbackRecorder recorder;
    const QStringList body{QStringLiteral("<STMTTRN><TRNAMT>-1<CCACCTTO><BANKID>9<ACCTID>4111<ACCTTYPE>SAVINGS"),
                           QStringLiteral("</CCACCTTO><MEMO>after</STMTTRN>"),
                           QStringLiteral("<STMTTRN><TRNAMT>-2<CCACCTTO><ACCTID>6011</CCACCTTO></STMTTRN>")};
    ASSERT_EQ(read(bankStatement(body), recorder), 2);
    ASSERT_EQ(AccountRegistry().size(), 1);
    const TParsedAccount* account = AccountRegistry().first();
    EXPECT_EQ(account->AccountID(), QStringLiteral("123"));
    EXPECT_EQ(account->BankID(), QString());
    EXPECT_EQ(account->AccountType(), kAccountTypeBank);
    EXPECT_EQ(recorder.items()[0]->Memo(), QStringLiteral("after"));
}

TEST_F(OfxReaderTest, MillisecondsAreReadWithPointUnderDecimalComma)
{
    platform::ScopedRegionalSettings german(platform::RegionalSettings::forLocaleName(QStringLiteral("de-DE")));
    ASSERT_EQ(platform::regionalSettings().decimalSeparator, QLatin1Char(','));
    int h, m, s, ms;
    platform::decodeTime(TOFXParser::OFXStrToDate(QStringLiteral("20240115123045.5[-5:EST]")), h, m, s, ms);
    EXPECT_EQ(ms, 500);
    EXPECT_EQ(s, 45);
}

TEST_F(OfxReaderTest, EmptyTagNameNeverMatchesInvestmentList)
{
    // "<>" would open a transaction and "<Q>" (nothing between "</" and ">") close one if an
    // empty name counted as found in the aggregate list. (Q is in no aggregate name.)
    CallbackRecorder recorder;
    const int count = read(bankStatement({QStringLiteral("<STMTTRN><TRNAMT>-1<>x<Q>y<MEMO>kept</STMTTRN>")}), recorder);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(recorder.items()[0]->Memo(), QStringLiteral("kept"));
    EXPECT_EQ(recorder.items()[0]->Amount(), -1);
}

// Investment transaction aggregates open and close a transaction by their whole name only.
// A tag that is a piece of one name (or of two names and the comma between them) is an
// unknown tag like any other.
struct AggregateNameCase {
    const char* name;
    const char* tag;    // stands inside the first transaction, before its memo
    int count;          // transactions read
    const char* memo;   // the first transaction's memo
};

void PrintTo(const AggregateNameCase& c, std::ostream* os)
{
    *os << c.tag;
}

class InvestmentAggregateNames : public OfxReaderTest, public testing::WithParamInterface<AggregateNameCase> {};

TEST_P(InvestmentAggregateNames, OpenAndCloseOnlyByWholeName)
{
    CallbackRecorder recorder;
    const QString first = QStringLiteral("<STMTTRN><TRNAMT>-1") + QLatin1String(GetParam().tag)
        + QStringLiteral("<MEMO>kept</STMTTRN>");
    const int count = read(bankStatement({first, QStringLiteral("<STMTTRN><TRNAMT>-2</STMTTRN>")}), recorder);
    EXPECT_EQ(count, GetParam().count);
    ASSERT_FALSE(recorder.items().empty());
    EXPECT_EQ(recorder.items()[0]->Memo(), QLatin1String(GetParam().memo));
}

INSTANTIATE_TEST_SUITE_P(
    Table, InvestmentAggregateNames,
    testing::Values(AggregateNameCase{"PieceA", "<A>", 2, "kept"}, AggregateNameCase{"PieceSec", "<SEC>", 2, "kept"},
                    AggregateNameCase{"PieceFund", "<FUND>", 2, "kept"},
                    AggregateNameCase{"PieceBuy", "<BUY>", 2, "kept"},
                    AggregateNameCase{"PieceInterest", "<INTEREST>", 2, "kept"},
                    AggregateNameCase{"PieceOfLastName", "<TRANSFE>", 2, "kept"},
                    AggregateNameCase{"AcrossComma", "<MF,BUYOPT>", 2, "kept"},
                    AggregateNameCase{"PieceCloser", "</BUY>", 2, "kept"},
                    AggregateNameCase{"PieceCloserSell", "</SELL>", 2, "kept"},
                    // Whole names: the opener completes the first transaction and opens a third;
                    // the closer ends the first before its memo.
                    AggregateNameCase{"WholeOpener", "<BUYMF>", 3, ""},
                    AggregateNameCase{"WholeLastName", "<TRANSFER>", 3, ""},
                    AggregateNameCase{"WholeCloser", "</BUYMF>", 2, ""}),
    [](const testing::TestParamInfo<AggregateNameCase>& info) { return std::string(info.param.name); });

struct DateCase {
    const char* text;
    int year, month, day, hour, minute, second, ms;  // all 0: no date
};

void PrintTo(const DateCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text);
}

class OfxDateText : public testing::TestWithParam<DateCase> {};

TEST_P(OfxDateText, ConvertsToDayNumber)
{
    const DateCase c = GetParam();
    const double got = TOFXParser::OFXStrToDate(QString::fromLatin1(c.text));
    if (c.year == 0) {
        EXPECT_EQ(got, 0) << c.text;
        return;
    }
    double want = 0, time = 0;
    ASSERT_TRUE(platform::tryEncodeDate(c.year, c.month, c.day, want));
    ASSERT_TRUE(platform::tryEncodeTime(c.hour, c.minute, c.second, c.ms, time));
    EXPECT_DOUBLE_EQ(got, want + time) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OfxDateText,
    testing::Values(DateCase{"20240115", 2024, 1, 15, 0, 0, 0, 0},
                    DateCase{"20240115123045.5[-5:EST]", 2024, 1, 15, 12, 30, 45, 500},
                    DateCase{"20240115123045.123456", 2024, 1, 15, 12, 30, 45, 123},  // cut, not rounded
                    DateCase{"20240115123045[+9:JST]", 2024, 1, 15, 12, 30, 45, 0},   // zone not applied
                    DateCase{"202401151230", 2024, 1, 15, 12, 30, 0, 0},
                    DateCase{"20240115123045.x", 2024, 1, 15, 12, 30, 45, 0},  // fraction no number
                    DateCase{"2024", 0, 0, 0, 0, 0, 0, 0},                     // month 0
                    DateCase{"20241315", 0, 0, 0, 0, 0, 0, 0},                 // month 13
                    DateCase{"20230229", 0, 0, 0, 0, 0, 0, 0},                 // no leap day
                    DateCase{"20240115240000", 0, 0, 0, 0, 0, 0, 0},           // hour 24
                    DateCase{"2024AB15", 0, 0, 0, 0, 0, 0, 0},
                    DateCase{"", 0, 0, 0, 0, 0, 0, 0}, DateCase{"[0:GMT]", 0, 0, 0, 0, 0, 0, 0}));

// Names and memos carry entities in any letter case, anywhere in the value, each decoded
// once. Only "&amp;" was decoded: a French bank's "D&apos;EVRY" was written "D apos;EVRY".
struct EntityCase {
    const char* value;
    const char* want;
};

void PrintTo(const EntityCase& c, std::ostream* os)
{
    caseprint::fields(os, c.value);
}

class OfxNameAndMemoEntities : public OfxReaderTest, public testing::WithParamInterface<EntityCase> {};

TEST_P(OfxNameAndMemoEntities, AreDecodedOnce)
{
    CallbackRecorder recorder;
    const QString value = QString::fromUtf8(GetParam().value);
    const QString body = QStringLiteral("<STMTTRN><TRNAMT>-1<NAME>%1<MEMO>%1</STMTTRN>").arg(value);
    ASSERT_EQ(read(bankStatement({body}), recorder), 1);
    EXPECT_EQ(recorder.items()[0]->Payee(), QString::fromUtf8(GetParam().want));
    EXPECT_EQ(recorder.items()[0]->Memo(), QString::fromUtf8(GetParam().want));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OfxNameAndMemoEntities,
    testing::Values(EntityCase{"A &amp; B", "A & B"},  //
                    EntityCase{"A &amp;", "A &"},  // at the very end
                    EntityCase{"A &amp", "A &amp"},  // one short: no entity
                    EntityCase{"&AmP;", "&"},  // alone, any case
                    EntityCase{"A &amp;amp;", "A &amp;"},  // once
                    EntityCase{"A &amp;lt;B", "A &lt;B"},  // once, not "<"
                    EntityCase{"A &lt;B&gt; &", "A <B> &"},
                    EntityCase{"C.P.A.M. D&apos;EVRY", "C.P.A.M. D'EVRY"},  // a French bank's memo
                    EntityCase{"&QUOT;Q&quot; &Apos;", "\"Q\" '"},
                    EntityCase{"A&nbsp;B&NBSP;C", "A B C"},  // a blank, not U+00A0
                    EntityCase{"N&#39;s", "N's"},  // decimal
                    EntityCase{"N&#x27;s N&#X27;s", "N's N's"},  // hexadecimal, "x" in either case
                    EntityCase{"&#xe9;t&#XC9;", "\u00e9t\u00c9"},  // hexadecimal digits in either case
                    EntityCase{"&#x1F600;&#128512;", "\U0001F600\U0001F600"},  // beyond the BMP
                    EntityCase{"A&#10;B&#x9;C", "A B C"},  // a line break or tab reads as a blank
                    EntityCase{"&#x10FFFF;|&#x110000;", "\U0010FFFF|&#x110000;"},  // the last character; past it
                    EntityCase{"&#1114111;|&#1114112;", "\U0010FFFF|&#1114112;"},  // the same in decimal
                    EntityCase{"&#00000039;|&#000000039;", "'|&#000000039;"},  // eight digits at most
                    EntityCase{"&#x00000027;|&#x000000027;", "'|&#x000000027;"},
                    EntityCase{"&#0;|&#xD800;|&#;|&#x;|&#xG1;|&#1a;", "&#0;|&#xD800;|&#;|&#x;|&#xG1;|&#1a;"},  // no character
                    EntityCase{"A &eacute; &copy; &;", "A &eacute; &copy; &;"}));  // unknown names stay

// A "<" that opens no tag ended the name and swallowed the element after it: the amount of
// "<NAME>PRICE < 5 STORE<TRNAMT>-12.50" became 0.00, the memo after "<NAME>PRICE < 5" was
// lost. libofx and ofxparse read the name, the amount and the memo.
TEST_F(OfxReaderTest, LessThanThatOpensNoTagKeepsTheAmountAndMemo)
{
    CallbackRecorder recorder;
    const QStringList body{QStringLiteral("<STMTTRN><DTPOSTED>20240103<NAME>PRICE < 5 STORE<TRNAMT>-12.50</STMTTRN>"),
                           QStringLiteral("<STMTTRN><DTPOSTED>20240104<TRNAMT>-3<NAME>PRICE < 5<MEMO>X</STMTTRN>")};
    ASSERT_EQ(read(bankStatement(body), recorder), 2);
    const TParsedTransaction* first = recorder.items()[0];
    EXPECT_EQ(first->Payee(), QStringLiteral("PRICE < 5 STORE"));
    EXPECT_EQ(first->AmountOut(), 12.5);
    EXPECT_FALSE(first->AmountMissing());
    const TParsedTransaction* second = recorder.items()[1];
    EXPECT_EQ(second->Payee(), QStringLiteral("PRICE < 5"));
    EXPECT_EQ(second->Memo(), QStringLiteral("X"));
    EXPECT_EQ(second->AmountOut(), 3);
}

// An OFX 2 name in a CDATA section was lost (the conversion wrote "No Payee"): the section
// is its text, "&" included as written.
TEST_F(OfxReaderTest, NameInACdataSectionIsItsText)
{
    CallbackRecorder recorder;
    const QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), QStringLiteral("<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>"),
        QStringLiteral("<BANKACCTFROM><ACCTID>123</ACCTID></BANKACCTFROM><BANKTRANLIST>"),
        QStringLiteral("<STMTTRN><DTPOSTED>20240103</DTPOSTED><TRNAMT>-1</TRNAMT>"),
        QStringLiteral("<NAME><![CDATA[Caf<e> & Co]]></NAME><MEMO><![CDATA[A &amp; B]]></MEMO></STMTTRN>"),
        QStringLiteral("</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>")};
    ASSERT_EQ(read(lines, recorder), 1);
    EXPECT_EQ(recorder.items()[0]->Payee(), QStringLiteral("Caf<e> & Co"));
    EXPECT_EQ(recorder.items()[0]->Memo(), QStringLiteral("A &amp; B"));
}

// A value that runs over two lines read as one word ("ORDER 123-456SHIPPED TO HOME").
TEST_F(OfxReaderTest, ValueOverTwoLinesReadsWithABlankAtTheLineEnd)
{
    CallbackRecorder recorder;
    const QStringList body{QStringLiteral("<STMTTRN><DTPOSTED>20240103<TRNAMT>-1<NAME>AMAZON"),
                           QStringLiteral("<MEMO>ORDER 123-456"), QStringLiteral("   SHIPPED TO HOME"),
                           QStringLiteral("</STMTTRN>")};
    ASSERT_EQ(read(bankStatement(body), recorder), 1);
    EXPECT_EQ(recorder.items()[0]->Memo(), QStringLiteral("ORDER 123-456 SHIPPED TO HOME"));
    EXPECT_EQ(recorder.items()[0]->Payee(), QStringLiteral("AMAZON"));
}

TEST_F(OfxReaderTest, LowerCaseRootIsNotReadButLowerCaseTagsCount)
{
    CallbackRecorder lower;
    EXPECT_EQ(read({QStringLiteral("<ofx>"), QStringLiteral("<STMTRS><STMTTRN><TRNAMT>1</STMTTRN></STMTRS>")}, lower), 0);
    EXPECT_TRUE(AccountRegistry().isEmpty());
    EXPECT_EQ(lower.events().first(), QStringLiteral("load 0 0"));
    EXPECT_EQ(lower.events().last(), QStringLiteral("load 2 0"));

    CallbackRecorder mixed;
    EXPECT_EQ(read({QStringLiteral("<OFX>"), QStringLiteral("<stmtrs><stmttrn><trnamt>1</stmttrn></stmtrs>")}, mixed), 1);
}

struct BoundaryCase {
    const char* name;
    QStringList lines;
    int count;
    const char* accounts;  // id/type[amounts] per registered account
};

void PrintTo(const BoundaryCase& c, std::ostream* os)
{
    *os << c.name;
}

class OfxBoundaries : public OfxReaderTest, public testing::WithParamInterface<BoundaryCase> {};

TEST_P(OfxBoundaries, GiveExpectedAccounts)
{
    CallbackRecorder recorder;
    EXPECT_EQ(read(GetParam().lines, recorder), GetParam().count);
    EXPECT_EQ(accountsSummary(), QString::fromLatin1(GetParam().accounts));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OfxBoundaries,
    testing::Values(
        BoundaryCase{"TwoStatementsInFileOrder",
                     {"<OFX><STMTRS><ACCTID>1<STMTTRN><TRNAMT>-1</STMTTRN></STMTRS>",
                      "<CCSTMTRS><ACCTID>2<STMTTRN><TRNAMT>-2</STMTTRN><STMTTRN><TRNAMT>3</STMTTRN></CCSTMTRS></OFX>"},
                     3, "1/1[-1], 2/2[-2 3]"},
        BoundaryCase{"StatementWithoutTransactionsLeavesNoAccount",
                     {"<OFX><STMTRS><ACCTID>1</STMTRS><INVSTMTRS><ACCTID>2<INVTRANLIST></INVSTMTRS></OFX>"}, 0, ""},
        BoundaryCase{"TransactionOutsideStatementIsIgnored",
                     {"<OFX><STMTTRN><TRNAMT>-9</STMTTRN><STMTRS><ACCTID>1<STMTTRN><TRNAMT>-1</STMTTRN></STMTRS></OFX>"},
                     1, "1/1[-1]"},
        BoundaryCase{"TransactionListOutsideStatementOpensBankStatement",
                     {"<OFX><BANKTRANLIST><STMTTRN><TRNAMT>-4</STMTTRN></BANKTRANLIST></OFX>"}, 1, "/1[-4]"},
        BoundaryCase{"UnclosedTransactionIsCompletedByTheNext",
                     {"<OFX><STMTRS><ACCTID>1<STMTTRN><TRNAMT>-1<STMTTRN><TRNAMT>-2</STMTTRN></STMTRS></OFX>"}, 2,
                     "1/1[-1 -2]"},
        BoundaryCase{"UnclosedStatementIsClosedByTheNext",
                     {"<OFX><STMTRS><ACCTID>1<STMTTRN><TRNAMT>-1", "<CCSTMTRS><ACCTID>2<STMTTRN><TRNAMT>-2</STMTTRN></OFX>"},
                     2, "1/1[-1], 2/2[-2]"},
        BoundaryCase{"SecondCloserReopensTheSameAccount",
                     {"<OFX><STMTRS><ACCTID>1<STMTTRN><TRNAMT>-1</STMTTRN></STMTRS>",
                      "</STMTRS><STMTTRN><TRNAMT>-2</STMTTRN></OFX>"},
                     2, "1/1[-1 -2]"},
        BoundaryCase{"InvestmentAggregatesOpenAndClose",
                     {"<OFX><INVSTMTRS><ACCTID>9<INVTRANLIST><BUYMF><TOTAL>-10</BUYMF>",
                      "<INCOME><TOTAL>2</INCOME><SELLSTOCK><TOTAL>5</SELLSTOCK></INVSTMTRS></OFX>"},
                     3, "9/4[-10 2 5]"},
        // A record without any value made a 0.00 transaction without a date.
        BoundaryCase{"EmptyTransactionMakesNone", {"<OFX><STMTRS><ACCTID>1<STMTTRN></STMTTRN></STMTRS></OFX>"}, 0, ""},
        BoundaryCase{"EmptyInvestmentAggregateMakesNone",
                     {"<OFX><INVSTMTRS><ACCTID>9<INVTRANLIST><BUYMF></BUYMF><INCOME><TOTAL>2</INCOME></OFX>"}, 1,
                     "9/4[2]"},
        BoundaryCase{"OneValueMakesATransaction",
                     {"<OFX><STMTRS><ACCTID>1<STMTTRN><NAME>x</STMTTRN></STMTRS></OFX>"}, 1, "1/1[0]"}),
    [](const testing::TestParamInfo<BoundaryCase>& info) { return std::string(info.param.name); });

// Where the text ends: a transaction it ends inside was lost in silence (a download cut
// off). It is kept, marked cut off, with what was read of it; a transaction closed, or
// completed by what follows it, is whole.
struct EndCase {
    const char* name;
    QStringList lines;
    const char* items;  // the amount of each transaction delivered, "!" behind one cut off
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

class OfxEndOfData : public OfxReaderTest, public testing::WithParamInterface<EndCase> {};

TEST_P(OfxEndOfData, KeepsTheTransactionItEndsInsideAsCutOff)
{
    CallbackRecorder recorder;
    read(GetParam().lines, recorder);
    QStringList items;
    for (const TParsedTransaction* t : recorder.items()) {
        items << QString::number(t->Amount()) + (t->CutOff() ? QStringLiteral("!") : QString());
        if (t->CutOff()) {
            ASSERT_NE(t->Origin(), nullptr);
            EXPECT_EQ(t->Origin()->record, static_cast<int>(recorder.items().size()));
        }
    }
    EXPECT_EQ(items.join(QLatin1Char(' ')), QString::fromLatin1(GetParam().items));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OfxEndOfData,
    testing::Values(
        EndCase{"XmlCutAfterTheAmount",
                {"<OFX><STMTRS><ACCTID>1<STMTTRN><TRNAMT>-1</TRNAMT></STMTTRN>",
                 "<STMTTRN><DTPOSTED>20240102</DTPOSTED><TRNAMT>-2</TRNAMT>"},
                "-1 -2!"},
        EndCase{"CutInsideATagOfIt", {"<OFX><STMTRS><ACCTID>1<STMTTRN><TRNAMT>-1</STMTTRN><STMTTRN><TRNAMT>-2<NA"},
                "-1 -2!"},
        EndCase{"CutRightAfterItsOpeningTag", {"<OFX><STMTRS><ACCTID>1<STMTTRN><TRNAMT>-1</STMTTRN><STMTTRN>"},
                "-1 0!"},
        EndCase{"CutInsideAnInvestmentAggregate", {"<OFX><INVSTMTRS><ACCTID>9<INVTRANLIST><BUYMF><TOTAL>-10"}, "-10!"},
        // Either side of the closing tag: the file ends right after it.
        EndCase{"EndsRightAfterTheClosingTag", {"<OFX><STMTRS><ACCTID>1<STMTTRN><TRNAMT>-1</STMTTRN>"}, "-1"},
        EndCase{"EndsRightBeforeTheClosingTag", {"<OFX><STMTRS><ACCTID>1<STMTTRN><TRNAMT>-1"}, "-1!"},
        // SGML that never closes its transactions: the statement's closer completes the last.
        EndCase{"StatementCloserCompletesIt", {"<OFX><STMTRS><ACCTID>1<STMTTRN><TRNAMT>-1</STMTRS>"}, "-1"}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(OfxReaderTest, TransactionFieldsAndDates)
{
    CallbackRecorder recorder;
    const QStringList body{
        QStringLiteral("<STMTTRN><DTUSER>20240103<TRNAMT>0.00<NAME>A &AMP; B &lt; C<MEMO>x&amp;y</STMTTRN>"),
        QStringLiteral("<STMTTRN><DTPOSTED>20240105<TRNAMT>-12.50<TOTAL>-13</STMTTRN>")};
    ASSERT_EQ(read(bankStatement(body), recorder), 2);
    const TParsedTransaction* first = recorder.items()[0];
    const TParsedTransaction* second = recorder.items()[1];
    EXPECT_EQ(first->Date(), platform::encodeDate(2024, 1, 3)) << "the user date stands in for the posted date";
    EXPECT_EQ(first->InitiatedDate(), platform::encodeDate(2024, 1, 3));
    EXPECT_EQ(first->AmountIn(), 0);
    EXPECT_EQ(first->AmountOut(), 0);
    EXPECT_FALSE(std::signbit(first->AmountOut()));
    EXPECT_EQ(first->Payee(), QStringLiteral("A & B < C"));
    EXPECT_EQ(first->Memo(), QStringLiteral("x&y"));
    EXPECT_EQ(second->InitiatedDate(), platform::encodeDate(2024, 1, 5)) << "the user date was cleared";
    EXPECT_EQ(second->AmountOut(), 13) << "the later of TRNAMT and TOTAL wins";
    EXPECT_EQ(second->Row(), 2);
}

// The ledger balance is an amount like TRNAMT: statements from Brazil, France and Germany
// write it with a decimal comma, a currency mark or "." grouping. Only the ledger balance's
// BALAMT counts; one that is no amount leaves the running balance to start from 0.
struct LedgerBalanceCase {
    const char* balamt;
    const char* locale;
    double want;
};

void PrintTo(const LedgerBalanceCase& c, std::ostream* os)
{
    caseprint::fields(os, c.balamt, c.locale);
}

class OfxLedgerBalance : public OfxReaderTest, public testing::WithParamInterface<LedgerBalanceCase> {};

TEST_P(OfxLedgerBalance, IsReadLikeTheAmounts)
{
    const LedgerBalanceCase c = GetParam();
    platform::ScopedRegionalSettings regional(platform::RegionalSettings::forLocaleName(QLatin1String(c.locale)));
    CallbackRecorder recorder;
    const QString balamt = QString::fromUtf8(c.balamt);
    const QStringList lines{QStringLiteral("<OFX><STMTRS><ACCTID>1<BANKTRANLIST><STMTTRN><TRNAMT>-11,76</STMTTRN>"),
                            QStringLiteral("</BANKTRANLIST><LEDGERBAL><BALAMT>") + balamt +
                                QStringLiteral("<DTASOF>20240101</LEDGERBAL>"),
                            QStringLiteral("<AVAILBAL><BALAMT>99.00</AVAILBAL></STMTRS></OFX>")};
    ASSERT_EQ(read(lines, recorder), 1);
    const TParsedAccount* account = AccountRegistry().first();
    EXPECT_EQ(account->RawBalance(), balamt) << "kept as written";
    EXPECT_DOUBLE_EQ(account->Balance(), c.want);
    EXPECT_DOUBLE_EQ(recorder.items()[0]->Balance(), c.want);
    EXPECT_DOUBLE_EQ(recorder.items()[0]->Amount(), -11.76);
}

INSTANTIATE_TEST_SUITE_P(Table, OfxLedgerBalance,
                         testing::Values(LedgerBalanceCase{"200,29", "en-US", 200.29},  //
                                         LedgerBalanceCase{"17071,23", "en-US", 17071.23},  //
                                         LedgerBalanceCase{"R$ 5.326,43", "pt-BR", 5326.43},  //
                                         LedgerBalanceCase{"1.234,56", "de-DE", 1234.56},  //
                                         LedgerBalanceCase{"1234.56", "de-DE", 1234.56},  // point, comma locale
                                         LedgerBalanceCase{"1234.56", "en-US", 1234.56},  //
                                         LedgerBalanceCase{"-0,01", "fr-FR", -0.01},  //
                                         LedgerBalanceCase{"n/a", "en-US", 0},  // no amount: from 0
                                         LedgerBalanceCase{"", "en-US", 0}));  //

TEST_F(OfxReaderTest, StopAtFirstProgressGivesNothing)
{
    CallbackRecorder recorder;
    recorder.stopAtProgressCall = 0;
    EXPECT_EQ(read(bankStatement({QStringLiteral("<STMTTRN><TRNAMT>-1</STMTTRN>")}), recorder), 0);
    EXPECT_TRUE(AccountRegistry().isEmpty());
    EXPECT_EQ(recorder.events(), QStringList({"load 0 0", "load 1 0", "load 2 0"}));
}

TEST_F(OfxReaderTest, StopWhileReadingReportsWhatWasReadAndDropsOpenTransaction)
{
    CallbackRecorder recorder;
    const QStringList lines{QStringLiteral("<OFX><STMTRS><ACCTID>1<STMTTRN><TRNAMT>-1</STMTTRN>"),
                            QStringLiteral("<STMTTRN><TRNAMT>-2<NAME>cut"), QStringLiteral("</STMTTRN></STMTRS></OFX>")};
    // Stop as soon as the first transaction is counted.
    TLoadCallback stopAfterFirst = [&](int mode, int progress) { return recorder.load(mode, progress) && !(mode == 1 && progress >= 1); };
    EXPECT_EQ(read(lines, stopAfterFirst, recorder.item), 1);
    EXPECT_EQ(recorder.items().size(), 1u);
    EXPECT_EQ(recorder.events().last(), QStringLiteral("load 2 0"));
}

TEST_F(OfxReaderTest, FalseDuringReportSkipsRestOfThatAccountOnly)
{
    CallbackRecorder recorder;
    bool reporting = false;
    TImportItemCallback item = [&](TParsedTransaction* t) { reporting = true; recorder.item(t); };
    TLoadCallback load = [&](int mode, int progress) { return recorder.load(mode, progress) && !reporting; };
    const QStringList lines{QStringLiteral("<OFX><STMTRS><ACCTID>1<STMTTRN><TRNAMT>-1</STMTTRN><STMTTRN><TRNAMT>-2</STMTTRN></STMTRS>"),
                            QStringLiteral("<STMTRS><ACCTID>2<STMTTRN><TRNAMT>-3</STMTTRN><STMTTRN><TRNAMT>-4</STMTTRN></STMTRS></OFX>")};
    EXPECT_EQ(read(lines, load, item), 4);
    const QStringList tail = recorder.events().mid(recorder.events().indexOf(QStringLiteral("item row 1")));
    EXPECT_EQ(tail, QStringList({"item row 1", "load 1 0", "item row 3", "load 1 0", "load 2 0"}));
}

TEST_F(OfxReaderTest, FailureInCallbackStillReportsEnd)
{
    CallbackRecorder recorder;
    TImportItemCallback throwing = [](TParsedTransaction*) { throw std::runtime_error("receiver failed"); };
    EXPECT_THROW(read(bankStatement({QStringLiteral("<STMTTRN><TRNAMT>-1</STMTTRN>")}), recorder.load, throwing),
                 std::runtime_error);
    EXPECT_EQ(recorder.events().last(), QStringLiteral("load 2 0"));
    // The transaction stays on its account, which the model frees (no leak).
    ASSERT_EQ(AccountRegistry().size(), 1);
    EXPECT_EQ(AccountRegistry().first()->Transactions().size(), 1);
}

// ParseStrings takes the lines as a list: each entry is one line, trimmed and joined to the
// one before, a value over two lines with one blank, as the window's reading of a file of
// the same lines joins them.
TEST_F(OfxReaderTest, ParseStringsReadsTheEntriesOfAListAsLines)
{
    const QStringList lines{QStringLiteral("<OFX><STMTRS><STMTTRN><TRNAMT>-1<NAME>ACME"),
                            QStringLiteral("  STORE #12\t"), QStringLiteral("</STMTTRN></STMTRS></OFX>")};
    CallbackRecorder fromList;
    ASSERT_EQ(
        TOFXParser::ParseStrings(lines, QStringLiteral("/some/folder/statement.ofx"), fromList.load, fromList.item), 1);
    EXPECT_EQ(fromList.items()[0]->Payee(), QStringLiteral("ACME STORE #12"));
    CallbackRecorder asTheWindowReads;
    ASSERT_EQ(read(lines, asTheWindowReads), 1);
    EXPECT_EQ(fromList.events(), asTheWindowReads.events());
    EXPECT_EQ(asTheWindowReads.items()[0]->Payee(), QStringLiteral("ACME STORE #12"));
}

TEST_F(OfxReaderTest, SecuritiesFillInvestmentTransactions)
{
    CallbackRecorder recorder;
    const QStringList lines{
        QStringLiteral("<OFX><INVSTMTRS><ACCTID>9<BUYSTOCK><SECID><UNIQUEID>X1<UNIQUEIDTYPE>TICKER</SECID>"),
        QStringLiteral("<UNITS>2<UNITPRICE>3.5<FEES>1<MARKUP>0.1<TOTAL>-8</BUYSTOCK></INVSTMTRS>"),
        QStringLiteral("<SECLIST><STOCKINFO><SECINFO><SECID><UNIQUEID>X1<UNIQUEIDTYPE>ticker</SECID>"),
        QStringLiteral("<SECNAME>Example Inc<TICKER>EXI</SECINFO></STOCKINFO>"),
        QStringLiteral("<SECINFO><SECID><UNIQUEIDTYPE>CUSIP</SECID><SECNAME>No id</SECINFO></SECLIST></OFX>")};
    ASSERT_EQ(read(lines, recorder), 1);
    const TParsedTransaction* t = recorder.items()[0];
    EXPECT_EQ(t->SecurityName(), QStringLiteral("Example Inc"));
    EXPECT_EQ(t->Ticker(), QStringLiteral("EXI"));
    EXPECT_EQ(t->InvestmentAction(), QStringLiteral("BUYSTOCK"));
    EXPECT_EQ(t->Quantity(), 2);
    EXPECT_EQ(t->Fees(), 1);
    EXPECT_DOUBLE_EQ(t->Markup(), 0.1);
    EXPECT_EQ(ExistingSecuritiesRegistry()->Count(), 1) << "a security without UNIQUEID is not registered";
}

// Input that is no statement at all: the reader must end, report the end and keep nothing.
struct BadInput {
    const char* name;
    QStringList lines;
};

QStringList randomLines(quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(64 * 1024, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random.bounded(256));
    bytes.prepend("<OFX>");
    return QString::fromLatin1(bytes).split(QLatin1Char('\n'));
}

void PrintTo(const BadInput& c, std::ostream* os)
{
    *os << c.name;  // not the lines: one of them is 10 MB
}

class OfxBadInput : public OfxReaderTest, public testing::WithParamInterface<BadInput> {};

TEST_P(OfxBadInput, EndsAndReportsEnd)
{
    CallbackRecorder recorder;
    read(GetParam().lines, recorder);
    ASSERT_FALSE(recorder.events().isEmpty());
    EXPECT_EQ(recorder.events().first(), QStringLiteral("load 0 0"));
    EXPECT_EQ(recorder.events().last(), QStringLiteral("load 2 0"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OfxBadInput,
    testing::Values(BadInput{"EmptyFile", {}}, BadInput{"OneEmptyLine", {""}},
                    BadInput{"CutInsideTag", {"<OFX><STMTRS><ACCTID>1<STMTTRN><TRNAMT>-1</STMTTRN><STMTTRN><TRNA"}},
                    BadInput{"CutInsideValue", {"<OFX><STMTRS><STMTTRN><NAME>abc"}},
                    BadInput{"OnlyBrackets", {"<OFX>", "<<<<>>>><><></>", "<", ">"}},
                    BadInput{"RandomBytes", randomLines(20240115)},
                    BadInput{"TenMegabyteLineWithoutCloser",
                             {"<OFX><STMTRS><STMTTRN>", QStringLiteral("<") + QString(10 * 1024 * 1024, QLatin1Char('a')),
                              "</STMTTRN>", "</OFX>"}}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
