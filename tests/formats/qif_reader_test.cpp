// QIF reader behaviour: line splitting, headers and states, fields, split parts, callbacks,
// the list rewriting, remapping, dispatch and the faults mended in this reader.
#include "qif_test_support.h"

#include "model/parsed_category.h"
#include "model/security.h"
#include "model/parsed_transaction.h"
#include "support/test_environment.h"
#include "support/case_printer.h"
#include "support/whole_files.h"

#include <QTemporaryDir>

#include <stdexcept>

namespace {

using qiftest::QifRecorder;
using qiftest::QifTest;

// ---- SplitQIFLine ----

struct SplitCase {
    const char* text;
    const char* tag;
    const char* subTag;
    const char* value;
    // Everything after the tag, trimmed, including the sub tag and ":" for M and "!" lines.
    const char* fullValue;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << caseprint::show(c.text);
}

class SplitQifLine : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitQifLine, GivesTagSubTagAndValues)
{
    const SplitCase c = GetParam();
    TagValue v;
    // Tag starts with a stale value, so the rows without a tag show that SplitQIFLine clears it.
    v.Tag = QStringLiteral("stale");
    SplitQIFLine(QString::fromUtf8(c.text), v);
    EXPECT_EQ(v.Tag, QString::fromUtf8(c.tag));
    EXPECT_EQ(v.SubTag, QString::fromUtf8(c.subTag));
    EXPECT_EQ(v.Value, QString::fromUtf8(c.value));
    EXPECT_EQ(v.FullValue, QString::fromUtf8(c.fullValue));
}

// Surrounding blanks and quotes are stripped before the tag is taken, and "KC" keeps its kind
// letter inside the tag rather than in the value.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitQifLine,
    testing::Values(SplitCase{"!Type:Bank", "!", "Type", "Bank", "Type:Bank"},
                    SplitCase{"!Account", "!", "", "Account", "Account"},
                    SplitCase{"!Type : Cat ", "!", "Type", "Cat", "Type : Cat"},  // trimmed around ":"
                    SplitCase{"KC", "KC", "", "", ""},
                    SplitCase{"K", "K", "", "", ""},                      // "K" alone: no second character
                    SplitCase{"Mref: 12:30", "M", "ref", "12:30", "ref: 12:30"},  // memo keeps the whole
                    SplitCase{"PA: B", "P", "", "A: B", "A: B"},          // only M and ! split at ":"
                    SplitCase{"  T-12.50\t", "T", "", "-12.50", "-12.50"},
                    SplitCase{"\"PQuoted\"", "P", "", "Quoted", "Quoted"},
                    SplitCase{"\"", "", "", "", ""},                      // a lone quote is nothing
                    SplitCase{"\"PUnclosed", "P", "", "Unclosed", "Unclosed"},
                    SplitCase{"", "", "", "", ""},
                    SplitCase{" \t ", "", "", "", ""},
                    SplitCase{"^", "^", "", "", ""}));

// ---- headers and accounts ----

struct HeaderCase {
    const char* header;
    int typeCode;
    const char* name;  // also the raw type
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.header;
}

class QifTypeHeader : public QifTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(QifTypeHeader, NamesAndTypesTheAccount)
{
    const HeaderCase c = GetParam();
    QifRecorder recorder;
    // One record after the header gives exactly one item, whose account is then checked.
    ASSERT_EQ(read(QString::fromUtf8(c.header) + QStringLiteral("\nT-1\n^"), recorder), 1);
    const TParsedAccount* account = recorder.items().front()->Account();
    EXPECT_EQ(account->AccountType(), c.typeCode);
    EXPECT_EQ(account->AccountName(), QString::fromUtf8(c.name));
    EXPECT_EQ(account->AccountRawType(), QString::fromUtf8(c.name));
    // The read helper gives its text the file name statement.qif, and the account keeps that name.
    EXPECT_EQ(account->FileName(), QStringLiteral("statement.qif"));
}

INSTANTIATE_TEST_SUITE_P(Table, QifTypeHeader,
                         testing::Values(HeaderCase{"!Type:Bank", 1, "Bank"},
                                         HeaderCase{"!type:bank", 1, "bank"},  // keywords in any case
                                         HeaderCase{"!TYPE:CCard", 2, "CCard"},
                                         HeaderCase{"!Type:Cash", 3, "Cash"},
                                         HeaderCase{"!Type:Invst", 4, "Invst"},
                                         HeaderCase{"!Type:Oth A", 5, "Oth A"},
                                         HeaderCase{"!Type:Oth L", 6, "Oth L"},
                                         HeaderCase{"!Type:Savings", 0, "Savings"}));  // unknown type: code 0

TEST_F(QifTest, AccountRecordKeepsItsNameAndTypeUnderTypeHeader)
{
    QifRecorder recorder;
    // The !Account record names "Everyday" and sets type CCard (code 2). The later !Type:Bank
    // header opens that account's records without renaming or retyping it.
    read(QStringLiteral("!Account\nNEveryday\nTCCard\n^\n!Type:Bank\nT-1\n^"), recorder);
    ASSERT_EQ(recorder.items().size(), 1u);
    const TParsedAccount* account = recorder.items().front()->Account();
    EXPECT_EQ(account->AccountName(), QStringLiteral("Everyday"));
    EXPECT_EQ(account->AccountType(), 2);
}

TEST_F(QifTest, FileWithoutHeaderIsOneUnnamedAccount)
{
    QifRecorder recorder;
    // Without any header, both records go to one account with an empty name and type 0; the second
    // record, which has no date line, still counts.
    EXPECT_EQ(read(QStringLiteral("D01/02/2024\nT-1\n^\nT-2\n^"), recorder), 2);
    ASSERT_EQ(AccountRegistry().size(), 1);
    const TParsedAccount* account = AccountRegistry().front();
    EXPECT_EQ(account->AccountName(), QString());
    EXPECT_EQ(account->AccountType(), 0);
    EXPECT_EQ(account->Transactions().size(), 2);
}

TEST_F(QifTest, IgnoredSectionsReportNothing)
{
    QifRecorder recorder;
    const QString text = QStringLiteral(
        "!Type:Class\nNWork\n^\n!Type:Tag\nNTrip\n^\n!Type:Prices\n\"ACME\",10.5,\"1/2/24\"\n^\n"
        "!Type:Budget\nNFood\n^\n!Type:Invitem\nNAcme\n^\n!Type:Template\nT-1\n^\n!Clear:AutoSwitch\nT-1\n^");
    EXPECT_EQ(read(text, recorder), 0);
    EXPECT_TRUE(recorder.items().empty());
    EXPECT_TRUE(AccountRegistry().isEmpty()) << "an account that got nothing is freed";
}

// ---- fields ----

struct AmountCase {
    const char* lines;
    double in;
    double out;
    // Set only by a "$" line that follows a T line, with the "$" line's sign kept.
    double transferred;
};

void PrintTo(const AmountCase& c, std::ostream* os)
{
    *os << caseprint::show(c.lines);
}

class QifAmounts : public QifTest, public testing::WithParamInterface<AmountCase> {};

TEST_P(QifAmounts, SetInOutAndTransferred)
{
    QifRecorder recorder;
    // A payee line follows each row's amount lines, so every row yields one reported record.
    ASSERT_EQ(read(QString::fromUtf8(GetParam().lines) + QStringLiteral("\nPx\n^"), recorder), 1);
    const TParsedTransaction* t = recorder.items().front();
    EXPECT_DOUBLE_EQ(t->AmountIn(), GetParam().in);
    EXPECT_DOUBLE_EQ(t->AmountOut(), GetParam().out);
    EXPECT_DOUBLE_EQ(t->AmountTransferred(), GetParam().transferred);
}

// A negative amount goes to AmountOut as a positive number and a positive one to AmountIn, so
// "T-12.50" gives out 12.5; the thousands comma in "1,234.56" is accepted.
INSTANTIATE_TEST_SUITE_P(Table, QifAmounts,
                         testing::Values(AmountCase{"T-12.50", 0, 12.5, 0},  //
                                         AmountCase{"T1,234.56", 1234.56, 0, 0},
                                         AmountCase{"T0", 0, 0, 0},
                                         AmountCase{"Tabc", 0, 0, 0},           // no amount counts as 0
                                         AmountCase{"T-5\nU-7", 0, 5, 0},       // U after T ignored
                                         AmountCase{"U-7\nT-5", 0, 5, 0},       // T wins whatever the order
                                         AmountCase{"U8", 8, 0, 0},
                                         AmountCase{"$-9", 0, 9, 0},            // $ without split: the amount
                                         AmountCase{"T-5\n$-9", 0, 5, -9}));    // after T: transferred

// A record without an amount has none in every kind of account but an investment one,
// where an action moves no cash of its own without one (the README's list of what is left
// out names them all).
struct MissingAmountCase {
    const char* header;
    bool missing;
};

void PrintTo(const MissingAmountCase& c, std::ostream* os)
{
    caseprint::fields(os, c.header, c.missing);
}

class QifRecordWithoutAmount : public QifTest, public testing::WithParamInterface<MissingAmountCase> {};

TEST_P(QifRecordWithoutAmount, HasNoneButInAnInvestmentAccount)
{
    QifRecorder recorder;
    // The same dated, payee-only record is read under each header; only the investment header
    // leaves AmountMissing false.
    ASSERT_EQ(read(QString::fromUtf8(GetParam().header) + QStringLiteral("\nD01/04/2024\nPNo amount\n^"), recorder), 1);
    EXPECT_EQ(recorder.items().front()->AmountMissing(), GetParam().missing);
}

INSTANTIATE_TEST_SUITE_P(Table, QifRecordWithoutAmount,
                         testing::Values(MissingAmountCase{"!Type:Bank", true}, MissingAmountCase{"!Type:CCard", true},
                                         MissingAmountCase{"!Type:Cash", true}, MissingAmountCase{"!Type:Oth A", true},
                                         MissingAmountCase{"!Type:Oth L", true},
                                         MissingAmountCase{"!Type:Port", true},  // a type no list knows
                                         MissingAmountCase{"!Type:Invst", false}));

// "T12.50 DR" and "T3.00 CR" in one file were both debits: "CR" alone reads as a debit, but
// in a file whose amounts mark their debits too it is a credit, whichever comes first and
// whatever record, account or line form ("^T") carries the debit marker. Read from a text
// and from a list of lines alike.
struct MarkerFileCase {
    const char* name;
    const char* text;
    // In report order, each record's amount followed by the amounts of its split parts.
    QList<double> amounts;  // of the records reported, split amounts behind "/"
};

void PrintTo(const MarkerFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class QifDebitAndCreditMarkers : public QifTest, public testing::WithParamInterface<MarkerFileCase> {
protected:
    static QList<double> amounts(const QifRecorder& recorder)
    {
        // Flattens records and their parts in order, which is how the SplitAmounts row expects
        // 9.5, 12.5, -3.
        QList<double> out;
        for (const TParsedTransaction* t : recorder.items()) {
            out << t->Amount();
            for (const TParsedTransaction* part : t->Split())
                out << part->SplitAmount();
        }
        return out;
    }
};

TEST_P(QifDebitAndCreditMarkers, CrIsACreditBesideDr)
{
    const MarkerFileCase& c = GetParam();
    QifRecorder fromText;
    read(QString::fromUtf8(c.text), fromText);
    EXPECT_EQ(amounts(fromText), c.amounts);
    QifRecorder fromList;
    // readList takes a modifiable list because it may rewrite caret-joined lines such as "^T12.50
    // DR".
    QStringList lines = linesOf(QString::fromUtf8(c.text));
    readList(lines, fromList);
    EXPECT_EQ(amounts(fromList), c.amounts);
}

// In SplitAmounts "$12.50 CR" is a positive part and "$3.00 DR" a negative one, and the record's
// "T9.50 CR" is their sum. Without any DR in the file, as in CrOnly and MinusSignIsNoMarker,
// "T3.00 CR" reads as -3.
INSTANTIATE_TEST_SUITE_P(
    Table, QifDebitAndCreditMarkers,
    testing::Values(
        MarkerFileCase{"DrAndCr", "!Type:CCard\nT12.50 DR\nPA\n^\nT3.00 CR\nPB\n^", {-12.5, 3}},
        MarkerFileCase{"CrBeforeDr", "!Type:CCard\nT3.00 CR\nPA\n^\nT12.50 DR\nPB\n^", {3, -12.5}},
        MarkerFileCase{"DrInALaterAccount",
                       "!Type:Bank\nT3.00 CR\nPA\n^\n!Account\nNCard\n^\n!Type:CCard\nT12.50DR\nPB\n^",
                       {3, -12.5}},
        MarkerFileCase{"DrBehindACaret", "!Type:Bank\nT3.00 CR\nPA\n^T12.50 DR\nPB\n^", {3, -12.5}},
        MarkerFileCase{"DrInAULine", "!Type:Bank\nT3.00 CR\nPA\n^\nU12.50 DR\nPB\n^", {3, -12.5}},
        MarkerFileCase{"SplitAmounts", "!Type:Bank\nT9.50 CR\nPA\nSFood\n$12.50 CR\nSFee\n$3.00 DR\n^", {9.5, 12.5, -3}},
        // Without a debit marker in the file "CR" reads as it does alone.
        MarkerFileCase{"CrOnly", "!Type:CCard\nT12.50\nPA\n^\nT3.00 CR\nPB\n^", {12.5, -3}},
        MarkerFileCase{"MinusSignIsNoMarker", "!Type:CCard\nT-12.50\nPA\n^\nT3.00 CR\nPB\n^", {-12.5, -3}},
        MarkerFileCase{"DrOnly", "!Type:CCard\nT12.50 DR\nPA\n^\nT3.00\nPB\n^", {-12.5, 3}},
        // A word that ends in "D" on a line that is no amount marks nothing.
        MarkerFileCase{"SecurityTypeIsNoMarker", "!Type:Security\nNFund\nSFND\nTBond\n^\n!Type:Bank\nT3.00 CR\nPA\n^",
                       {-3}}),
    [](const testing::TestParamInfo<MarkerFileCase>& info) { return std::string(info.param.name); });

// A "D" line that is no date gave the record today's date, a day that looked real. The
// date now stays 0 and the record keeps the line to name it by: its "D" line, else its
// first line. The file's lines count, also when "^" and the next field share one.
struct DateLineCase {
    const char* name;
    const char* text;  // the last record's date decides
    double date;  // 0: no date
    int line;  // of the origin; 0: none kept
    const char* rawDate;
};

void PrintTo(const DateLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class QifDateLines : public QifTest, public testing::WithParamInterface<DateLineCase> {};

TEST_P(QifDateLines, NoDateStaysZeroAndKeepsItsLine)
{
    const DateLineCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    // Each row is read once from a list and once from a text, and both paths must give the same
    // date, raw date and origin.
    for (const bool fromText : {false, true}) {
        QifRecorder recorder;
        if (fromText) {
            read(text, recorder);
        } else {
            QStringList lines = linesOf(text);
            readList(lines, recorder);
        }
        ASSERT_FALSE(recorder.items().empty());
        // Only the last record is checked; in the rows with two records the first one only shifts
        // the line numbers.
        const TParsedTransaction* t = recorder.items().back();
        EXPECT_DOUBLE_EQ(t->Date(), c.date) << (fromText ? "text" : "list");
        EXPECT_EQ(t->RawDate(), QString::fromUtf8(c.rawDate));
        const TRecordOrigin* origin = t->Origin();
        ASSERT_EQ(origin != nullptr, c.line > 0) << (fromText ? "text" : "list");
        if (origin) {
            EXPECT_EQ(origin->file, QStringLiteral("statement.qif"));
            EXPECT_EQ(origin->line, c.line) << (fromText ? "text" : "list");
            EXPECT_EQ(origin->dateText, QString::fromUtf8(c.rawDate));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, QifDateLines,
    testing::Values(
        DateLineCase{"LastDayOfTheMonth", "!Type:Bank\nD12/31/2024\nT-1\n^",
                     platform::encodeDate(2024, 12, 31) + 13.0 / 24, 0, "12/31/2024"},
        DateLineCase{"DayPastTheMonth", "!Type:Bank\nD12/32/2024\nT-1\n^", 0, 2, "12/32/2024"},
        DateLineCase{"Words", "!Type:Bank\nT-1\nDnot a date\n^", 0, 3, "not a date"},
        DateLineCase{"EmptyDateLine", "!Type:Bank\nD\nT-1\n^", 0, 2, ""},
        DateLineCase{"NoDateLineNamesTheFirstLine", "!Type:Bank\nD01/02/2024\nT-1\n^\n\nT-2\nPNo date\n^", 0, 6, ""},
        DateLineCase{"FieldBehindTheCaret", "!Type:Bank\nD01/02/2024\nT-1\n^D01/32/2024\nT-2\n^", 0, 4, "01/32/2024"}),
    [](const testing::TestParamInfo<DateLineCase>& info) { return std::string(info.param.name); });

TEST_F(QifTest, CheckNumberLineIsTheActionInInvestmentAccounts)
{
    QifRecorder recorder;
    // In the bank account "N1234" is a check number; in the Invst account the same N letter
    // becomes the investment action, also kept as the raw action, and no check number is set.
    read(QStringLiteral("!Type:Bank\nN1234\nT-1\n^\n!Account\nNBroker\nTInvst\n^\n!Type:Invst\nNBuyX\nT-1\n^"),
         recorder);
    ASSERT_EQ(recorder.items().size(), 2u);
    EXPECT_EQ(recorder.items()[0]->CheckNum(), QStringLiteral("1234"));
    EXPECT_EQ(recorder.items()[0]->InvestmentAction(), QString());
    EXPECT_EQ(recorder.items()[1]->CheckNum(), QString());
    EXPECT_EQ(recorder.items()[1]->InvestmentAction(), QStringLiteral("BuyX"));
    EXPECT_EQ(recorder.items()[1]->RawInvestmentAction(), QStringLiteral("BuyX"));
}

TEST_F(QifTest, KindLinesSetTransactionType)
{
    QifRecorder recorder;
    read(QStringLiteral("KC\n^\nKD\n^\nKP\n^\nKI\n^\nKE\n^\nKX\nT-1\n^"), recorder);
    QStringList kinds;
    for (const TParsedTransaction* t : recorder.items())
        kinds << t->TransType();
    EXPECT_EQ(kinds, (QStringList{"Check transaction", "Deposit transaction", "Payment transaction",
                                  "Investment transaction", "Electronic payee transaction", ""}));
}

TEST_F(QifTest, RecordsThatHoldNothingAreNotReported)
{
    QifRecorder recorder;
    // Bare carets, an unknown field letter, an unknown "!" header and a blank line yield no record
    // and leave no account registered.
    EXPECT_EQ(read(QStringLiteral("!Type:Bank\n^\n^\nXunknown\n^\n!Weird\n^\n\n^"), recorder), 0);
    EXPECT_TRUE(recorder.items().empty());
    EXPECT_TRUE(AccountRegistry().isEmpty());
}

// ---- split parts ----

struct SplitPartsCase {
    const char* name;
    const char* lines;
    const char* parts;  // "category/memo/amount" per part, ";" between
};

void PrintTo(const SplitPartsCase& c, std::ostream* os)
{
    *os << c.name;
}

class QifSplitParts : public QifTest, public testing::WithParamInterface<SplitPartsCase> {};

TEST_P(QifSplitParts, BuildPartsInAnyLineOrder)
{
    QifRecorder recorder;
    // Every row is placed under one dated bank record for Shop with a total of -30, so each part
    // must take the parent's account, payee and date.
    ASSERT_EQ(read(QStringLiteral("!Type:Bank\nD03/01/2024\nPShop\nT-30\n") + QString::fromUtf8(GetParam().lines) +
                       QStringLiteral("\n^"),
                   recorder),
              1);
    const TParsedTransaction* t = recorder.items().front();
    QStringList parts;
    for (const TParsedTransaction* part : t->Split()) {
        parts << QStringLiteral("%1/%2/%3").arg(part->RawCategory(), part->Memo()).arg(part->SplitAmount());
        EXPECT_EQ(part->Account(), t->Account());
        EXPECT_EQ(part->Payee(), QStringLiteral("Shop"));
        EXPECT_DOUBLE_EQ(part->Date(), t->Date());
    }
    EXPECT_EQ(parts.join(QLatin1Char(';')), QString::fromUtf8(GetParam().parts));
    // SplitParent is set exactly when at least one part was kept.
    EXPECT_EQ(t->SplitParent(), !parts.isEmpty());
}

// In SecondMemoOpensPart a second E line opens a new part, so A keeps m1 with amount 0. The -5
// goes to the m2 part, and -30 minus -5 leaves -25 for an added part. Parts that amount to 0 or
// have no amount are all dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, QifSplitParts,
    testing::Values(SplitPartsCase{"CategoryAmountTwice", "SA\n$-10\nSB\n$-20", "A//-10;B//-20"},
                    // The parts leave 25.00 of the record's -30: a part of its own holds it.
                    SplitPartsCase{"SecondMemoOpensPart", "SA\nEm1\nEm2\n$-5", "A/m1/0;/m2/-5;//-25"},
                    SplitPartsCase{"MemoFirst", "Em1\nSA\n$-10\nEm2\nSB\n$-20", "A/m1/-10;B/m2/-20"},
                    SplitPartsCase{"EmptyCategoryLineOpensPart", "S\n$-10\nS\n$-20", "//-10;//-20"},
                    SplitPartsCase{"AllAmountsZeroKeepNoParts", "SA\n$0\nSB", ""}));

// ---- categories, memorized records, securities ----

TEST_F(QifTest, CategoriesWithoutCallbackAreDiscarded)
{
    QifRecorder recorder;
    // Only load and item callbacks are passed; the category section is still read and skipped, and
    // the bank record is counted.
    const int count = statementroad::readBytes("!Type:Cat\nNFood\n^\nNRent\n!Type:Bank\nT-1\n^",
                                               QStringLiteral("a.qif"), {recorder.load, recorder.item});
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(recorder.categories().empty());  // and nothing leaks
}

TEST_F(QifTest, PendingCategoryIsReportedWhenTheNextSectionStarts)
{
    QifRecorder recorder;
    // "Rent" has no closing "^", yet it is reported as row 2 when the !Type:Bank header starts,
    // before the first bank item.
    read(QStringLiteral("!Type:Cat\nNFood\n^\nNRent\n!Type:Bank\nT-1\n^"), recorder);
    EXPECT_EQ(recorder.events().filter(QStringLiteral("category")),
              (QStringList{"category row 1", "category row 2"}));
    const QStringList events = recorder.events();
    EXPECT_LT(events.indexOf(QStringLiteral("category row 2")), events.indexOf(QStringLiteral("item row 1")));
}

TEST_F(QifTest, MemorizedRecordsWithoutCallbackStayWithTheirAccount)
{
    QifRecorder recorder;
    // Without a memorized callback the record is not reported as an item, but it still counts
    // toward the result of 1 and stays on the account named by its section.
    EXPECT_EQ(statementroad::readBytes("!Type:Memorized\nPRent\nT-50\n^", QStringLiteral("a.qif"),
                                       {recorder.load, recorder.item}),
              1);
    EXPECT_TRUE(recorder.items().empty());
    ASSERT_EQ(AccountRegistry().size(), 1);
    EXPECT_EQ(AccountRegistry().front()->FileName(), QStringLiteral("Memorized(Internal)"));
    EXPECT_EQ(AccountRegistry().front()->Transactions().size(), 1);
}

TEST_F(QifTest, AnyLineOfMemorizedSectionMakesItsAccount)
{
    QifRecorder recorder;
    // Even a bare "^" in the memorized section creates its account. The following Bank section
    // puts its record on that same account, which now carries the name "Bank" and the bank type.
    read(QStringLiteral("!Type:Memorized\n^\n!Type:Bank\nT-1\n^"), recorder);
    ASSERT_EQ(recorder.items().size(), 1u);
    const TParsedAccount* account = recorder.items().front()->Account();
    EXPECT_EQ(account->FileName(), QStringLiteral("Memorized(Internal)"));
    EXPECT_EQ(account->AccountName(), QStringLiteral("Bank"));
    EXPECT_EQ(account->AccountType(), kAccountTypeBank);
}

TEST_F(QifTest, SecurityLeftOpenAtTheEndIsNotRegistered)
{
    QifRecorder recorder;
    // The second security has no closing "^" before the input ends, so only Acme is registered.
    read(QStringLiteral("!Type:Security\nNAcme\nSACM\n^\nNOpen Fund\nSOPN"), recorder);
    ASSERT_NE(ExistingSecuritiesRegistry(), nullptr);
    EXPECT_EQ(ExistingSecuritiesRegistry()->Count(), 1);
}

// ---- remapping ----

TEST_F(QifTest, RemapMovesFieldsOfEveryRecord)
{
    // The four arguments act on the P, M, N and L lines in turn: payee text goes to the memo, memo
    // text to the payee, check numbers stay where they are and categories are emptied.
    TQIFParser::SetRemap(fsMemo, fsPayee, fsLeave, fsEmpty);
    QifRecorder recorder;
    read(QStringLiteral("PThe payee\nMThe memo\nN12\nLFood\n^"), recorder);
    ASSERT_EQ(recorder.items().size(), 1u);
    const TParsedTransaction* t = recorder.items().front();
    EXPECT_EQ(t->Payee(), QStringLiteral("The memo"));
    EXPECT_EQ(t->Memo(), QStringLiteral("The payee"));
    EXPECT_EQ(t->CheckNum(), QStringLiteral("12"));
    EXPECT_EQ(t->RawCategory(), QString());
}

// ---- the line list ----

// ParseStrings reads the caller's list of lines and leaves "^rest" in it as two lines.
TEST_F(QifTest, CaretWithTextIsSplitInTheCallersList)
{
    // "^D01/06/2020" becomes "^" and "D01/06/2020". " ^^T-3 " is trimmed and split into "^" and
    // "^T-3", which is split again into "^" and "T-3". The records are T-1, the dated T-2 and T-3;
    // the second caret closes nothing.
    QStringList lines{"!Type:Bank", "T-1", "^D01/06/2020", "T-2", " ^^T-3 ", "^"};
    QifRecorder recorder;
    EXPECT_EQ(readList(lines, recorder), 3);
    EXPECT_EQ(lines, (QStringList{"!Type:Bank", "T-1", "^", "D01/06/2020", "T-2", "^", "^", "T-3", "^"}));
}

TEST_F(QifTest, ListWithoutJoinedLinesIsLeftAlone)
{
    // Untrimmed lines stay as they are, because the list is rewritten only where a caret carries
    // text.
    QStringList lines{"!Type:Bank", "  T-1  ", "^"};
    const QStringList before = lines;
    QifRecorder recorder;
    readList(lines, recorder);
    EXPECT_EQ(lines, before);
}

struct BlankLineCase {
    const char* name;
    const char* text;
    int records;
};

void PrintTo(const BlankLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class QifBlankLine : public QifTest, public testing::WithParamInterface<BlankLineCase> {};

TEST_P(QifBlankLine, EndsRecordOnlyBeforeClearedLine)
{
    QifRecorder recorder;
    EXPECT_EQ(read(QString::fromUtf8(GetParam().text), recorder), GetParam().records);
}

// A blank line before "C*" ends the T-1 record, so C* and T-2 form a second one. Before "T-2" or a
// lower-case "c*" the blank is skipped and one record results.
INSTANTIATE_TEST_SUITE_P(Table, QifBlankLine,
                         testing::Values(BlankLineCase{"BeforeClearedLine", "T-1\n\nC*\nT-2\n^", 2},
                                         BlankLineCase{"BeforeOtherLine", "T-1\n\nT-2\n^", 1},
                                         BlankLineCase{"BeforeLowerCaseC", "T-1\n\nc*\n^", 1},
                                         BlankLineCase{"BeforeJoinedClearedLine", "T-1\n\n^C*\n^", 2},
                                         BlankLineCase{"BeforeAnythingFilled", "\nC*\n^", 1},
                                         BlankLineCase{"AtTheEnd", "T-1\n\n", 1}));

// ---- callbacks ----

TEST_F(QifTest, CancelFinishesTheOpenRecord)
{
    QifRecorder recorder;
    // Stopping at the fifth progress call leaves the open T-2 record, already holding payee
    // "open", to be reported. T-3 is never reached, and the load still ends with mode 2.
    recorder.stopAtProgressCall = 5;  // lines 1 to 5 are read
    EXPECT_EQ(read(QStringLiteral("!Type:Bank\nT-1\n^\nT-2\nPopen\nT-3\n^"), recorder), 2);
    ASSERT_EQ(recorder.items().size(), 2u);
    EXPECT_EQ(recorder.items()[1]->Payee(), QStringLiteral("open"));
    EXPECT_EQ(recorder.events().last(), QStringLiteral("load 2 0"));
}

TEST_F(QifTest, FailingCallbackStillEndsTheLoad)
{
    QStringList events;
    TParsedTransaction* received = nullptr;
    // The load callback logs each mode, and the item callback keeps the record it gets and throws.
    // The exception leaves the reader only after the mode-2 call, and the test deletes the one
    // record it received.
    const TLoadCallback load = [&events](int mode, int) {
        events << QString::number(mode);
        return true;
    };
    const TImportItemCallback item = [&received](TParsedTransaction* t) {
        received = t;
        throw std::runtime_error("receiver failed");
    };
    EXPECT_THROW(statementroad::readBytes("!Type:Bank\nT-1\n^\nT-2\n^", QStringLiteral("a.qif"), {load, item}),
                 std::runtime_error);
    EXPECT_EQ(events.last(), QStringLiteral("2"));
    delete received;
}

TEST_F(QifTest, ResetCallbackIsNeverCalled)
{
    QifRecorder recorder;
    bool reset = false;
    statementroad::ReaderArguments arguments(recorder.load, recorder.item);
    // A reset callback is supplied and a date that only reads day-first is given; reset is still
    // not called.
    arguments.reset = [&reset] { reset = true; };
    statementroad::readBytes("D25/05/2020\nT-1\n^", QStringLiteral("a.qif"), arguments);
    EXPECT_FALSE(reset);
}

// ---- dates ----

TEST_F(QifTest, DateOrderGivenIsTriedFirst)
{
    QifRecorder recorder;
    // With "d/m/y" given, "01/05/2020" is read as 1 May rather than 5 January and stored at 13:00.
    read(QStringLiteral("D01/05/2020\nT-1\n^"), recorder, QStringLiteral("d/m/y"));
    ASSERT_EQ(recorder.items().size(), 1u);
    EXPECT_EQ(statementdump::formatDate(recorder.items().front()->Date()), QStringLiteral("2020-05-01 13:00:00"));
}

TEST_F(QifTest, DayFirstDateLeavesTheRescanToTheCaller)
{
    QifRecorder recorder;
    // The fixture mixes month-first dates with one day-first date. The reader records that a
    // rescan is needed and that d/m/y is confirmed, but leaves the dates it already converted to
    // its caller.
    ASSERT_TRUE(statementroad::readFile(testenv::dataPath(QStringLiteral("qif/date_orders.qif")),
                                        {recorder.load, recorder.item}));
    ASSERT_TRUE(TDateHelper::RescanNeeded());
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("d/m/y"));
    // What the window does after the load: adopt the proven order and convert again.
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    QStringList dates;
    for (TParsedTransaction* t : recorder.items()) {
        double date = 0;
        // Converts again in the newly preferred order; when conversion fails, the earlier date is
        // kept.
        if (TDateHelper::ConvertDate(t->RawDate(), date, 0))
            t->setDate(date);
        dates << statementdump::formatDate(t->Date()).left(10);
    }
    EXPECT_EQ(dates, (QStringList{"2020-05-01", "2020-05-25", "2020-06-02"}));
}

// ---- files and dispatch ----

TEST_F(QifTest, ParseFileReadsAnsiTextAndMissingFileGivesZero)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("latin1.qif"));
    // The bytes are written unchanged, and ParseFile must decode the lone 0xE9 byte as é.
    ASSERT_TRUE(testenv::writeAll(path, "!Type:Bank\nT-1\nPCaf\xe9 Central\n^\n"));  // 0xE9 is no UTF-8
    QifRecorder recorder;
    // ParseFile takes the path and callbacks directly, with the five unused callbacks left empty.
    EXPECT_EQ(TQIFParser::ParseFile(path, recorder.load, recorder.item, {}, {}, {}, {}, {}), 1);
    ASSERT_EQ(recorder.items().size(), 1u);
    EXPECT_EQ(recorder.items().front()->Payee(), QStringLiteral("Caf\u00e9 Central"));
    EXPECT_EQ(TQIFParser::ParseFile(dir.filePath(QStringLiteral("missing.qif")), recorder.load, recorder.item, {},
                                    {}, {}, {}, {}),
              0);
}

TEST_F(QifTest, DispatchRunsQifReaderForQifAndQmtf)
{
    // Both ".qif" and ".qmtf" in any letter case go to the QIF reader, and the currency given in
    // the arguments is set on the account.
    for (const QString& name : {QStringLiteral("/x/a.qif"), QStringLiteral("b.QMTF"), QStringLiteral("c.Qmtf")}) {
        QifRecorder recorder;
        EXPECT_EQ(statementroad::readBytes("!Type:Bank\nT-1\n^", name,
                                           qiftest::readerArguments(recorder, QString(), QStringLiteral("EUR"))),
                  1)
            << name.toStdString();
        ASSERT_EQ(recorder.items().size(), 1u);
        EXPECT_EQ(recorder.items().front()->Account()->Currency(), QStringLiteral("EUR"));
    }
}

// ---- faults mended ----

TEST_F(QifTest, BlankLineBeforeAccountKeepsTransactionOnItsAccount)
{
    QifRecorder recorder;
    // The blank line between First's last record and the next !Account must not leave a record
    // that moves "b" onto First, so the second record keeps both its payee and the Second account.
    read(QStringLiteral("!Account\nNFirst\nTBank\n^\n!Type:Bank\nT-1\nPa\n^\n\n"
                        "!Account\nNSecond\nTBank\n^\n!Type:Bank\nT-2\nPb\n^"),
         recorder);
    ASSERT_EQ(recorder.items().size(), 2u);
    EXPECT_EQ(recorder.items()[1]->Payee(), QStringLiteral("b"));
    EXPECT_EQ(recorder.items()[1]->AccountName(), QStringLiteral("Second"));
}

TEST_F(QifTest, BlankLineCreatesNoEmptyRecord)
{
    QifRecorder recorder;
    // Neither blank line may add a record with amount 0, so each account holds exactly its one
    // record.
    EXPECT_EQ(read(QStringLiteral("!Account\nNFirst\nTBank\n^\n!Type:Bank\nT-1\n^\n\n"
                                  "!Account\nNSecond\nTBank\n^\n!Type:Bank\nT-2\n^\n\n"),
                   recorder),
              2);
    for (const TParsedTransaction* t : recorder.items())
        EXPECT_NE(t->Amount(), 0.0);
    for (const TParsedAccount* account : AccountRegistry())
        EXPECT_EQ(account->Transactions().size(), 1) << account->AccountName().toStdString();
}

TEST_F(QifTest, LaterAccountDoesNotPutEarlierAccountsBalancesOffByItsTotal)
{
    QifRecorder recorder;
    // Balances run per account from zero: First gives 100 then 70, Second -5 and Third 7, none
    // shifted by the accounts read before it.
    read(QStringLiteral("!Account\nNFirst\nTBank\n^\n!Type:Bank\nT100\n^\nT-30\n^\n"
                        "!Account\nNSecond\nTCCard\n^\n!Type:CCard\nT-5\n^\n"
                        "!Account\nNThird\nTBank\n^\n!Type:Bank\nT7\n^"),
         recorder);
    QList<double> balances;
    for (const TParsedTransaction* t : recorder.items())
        balances << t->Balance();
    EXPECT_EQ(balances, (QList<double>{100, 70, -5, 7}));
}

}  // namespace
