// QIF writer: target list, record lines per target, account headers and account lists.
#include "qif_test_support.h"

#include "model/parsed_transaction.h"
#include "platform/process_state.h"

#include <QRegularExpression>

#include <tuple>

namespace {

using qiftest::QifTest;

// Builds transactions on one account and writes them through TQIFParser::TransactionToQIF, with
// Quicken 2018 as the default target; the expected lines depend on the '.' decimal point of the
// inherited US regional settings.
class QifWriterTest : public QifTest {
protected:
    QifWriterTest() : m_account(new TParsedAccount(QStringLiteral("out.qif"))) {}

    // A transaction on the test's account dated 5 January 2020.
    TParsedTransaction* transaction(double amount, const QString& payee = QStringLiteral("Payee"))
    {
        auto* t = new TParsedTransaction(m_account);
        // The added 13/24 puts the time at 13:00 on that day; no expected D line shows it, so only
        // the day reaches the written date.
        t->setDate(platform::encodeDate(2020, 1, 5) + 13.0 / 24);
        t->setAmount(amount);
        t->setPayee(payee);
        return t;
    }

    // Adds a part to the parent's splits; its amount goes in through setSplitAmount, and that
    // value is what the record's '$' lines show.
    TParsedTransaction* splitPart(TParsedTransaction* parent, const QString& category, const QString& memo,
                                  double amount)
    {
        auto* part = new TParsedTransaction(m_account);
        part->setRawCategory(category);
        // A part with no memo is left without one, so it writes no 'E' line (see the bare "S",
        // "$0.00" pair in SplitPartsOnlyWithMoreThanOneAmount).
        if (!memo.isEmpty())
            part->setMemo(memo);
        part->setSplitAmount(amount);
        parent->AddSplitTransaction(part);
        return part;
    }

    // The list starts with a "stale" entry that no expectation contains, so the result is fresh
    // lines and not the given list with lines appended. The 2 and 4 match the two places of the T
    // and $ lines and the four places of the I, Q and O lines in the expectations.
    static QStringList write(TParsedTransaction* t, quint8 target = QIFTargetQuicken2018, bool comma = false,
                             bool alwaysCleared = false)
    {
        QStringList lines{QStringLiteral("stale")};
        return TQIFParser::TransactionToQIF(t, lines, comma, 2, 4, alwaysCleared, target);
    }

    TParsedAccount* m_account;  // freed with the model
};

// ---- targets ----

TEST_F(QifWriterTest, TargetListIsBuiltAtStartUpInItsOrder)
{
    // The "stale" entry must be gone afterwards: the fill replaces the list rather than appending
    // to it.
    QStringList names{QStringLiteral("stale")};
    FillQIFTargets(&names);
    EXPECT_EQ(names, (QStringList{"Quicken 2018 for PC", "Quicken 2017 for PC", "Quicken 2015-16 for PC",
                                  "Quicken 2014 or earlier", "MS Money or other", "NetSuite", "MYOB", "Reckon",
                                  "YNAB", "Quicken 2007 for Mac", "AccountEdge", "old MS Money non US",
                                  "Quicken French 2015-16", "Quicken French before 2015-16"}));
    // Each index constant equals the position of its name in the list above, e.g. MYOB is the
    // seventh name and holds 6.
    EXPECT_EQ(QIFTargetQuicken2018, 0);
    EXPECT_EQ(QIFTargetMYOB, 6);
    EXPECT_EQ(QIFTargetQuickenFrenchBefore2015, 13);
}

TEST_F(QifWriterTest, IndexesHold255UntilTheListIsBuilt)
{
    // Before the list is built an index constant holds 255 and no target has a date format, not
    // even target 0.
    resetQIFTargetsForTests();  // the state before start-up
    EXPECT_EQ(QIFTargetYNAB, 255);
    EXPECT_TRUE(QIFTargets().isEmpty());
    EXPECT_EQ(TQIFParser::OutputDateFormatForTarget(0), QString());
    // Building the list gives the constants their positions: YNAB becomes 8 of the 14 targets.
    FillQIFTargets();
    EXPECT_EQ(QIFTargetYNAB, 8);
    EXPECT_EQ(QIFTargets().size(), 14);
}

TEST_F(QifWriterTest, DateFormatPerTarget)
{
    // Targets 4 (MS Money or other) and 8 (YNAB) have no format of their own;
    // WritersDateFormatServesTargetsWithoutOwn shows which format they use.
    const QStringList want{"MM/DD'YYYY", "MM/DD'YYYY", "MM/DD'YYYY", "MM/DD'YYYY", "",
                           "DD/MM/YYYY", "DD/MM/YY",   "DD/MM/YYYY", "",           "MM/DD'YYYY",
                           "DD/MM/YYYY", "DD/MM/YYYY", "MM/DD'YYYY", "MM/DD'YYYY"};
    for (int target = 0; target < want.size(); ++target)
        EXPECT_EQ(TQIFParser::OutputDateFormatForTarget(static_cast<quint8>(target)), want[target]) << target;
    // An index past the 14 targets gives an empty format.
    EXPECT_EQ(TQIFParser::OutputDateFormatForTarget(14), QString());
}

// ---- records ----

TEST_F(QifWriterTest, PlainRecordLinesInOrder)
{
    // The payee goes through Cleanup: the apostrophe becomes a blank, each '*' a '-' and the '!' a
    // '.'.
    TParsedTransaction* t = transaction(-12.5, QStringLiteral("Grocer's *Best*!"));
    t->setCheckNum(QStringLiteral("101"));
    t->setAddress(QStringLiteral("1 Main St"));
    t->setRawCategory(QStringLiteral("Food"));
    t->setCleared(QStringLiteral("c"));
    t->setReimbursed(QStringLiteral("X"));
    t->setMemo(QStringLiteral("weekly"));
    // Line order for a plain record: date, number, amount, address, category, cleared mark,
    // reimbursed flag, memo, payee, then the '^' end mark.
    EXPECT_EQ(write(t), (QStringList{"D01/05'2020", "N101", "T-12.50", "A1 Main St", "LFood", "Cc", "FX", "Mweekly",
                                     "PGrocer s -Best-.", "^"}));
}

TEST_F(QifWriterTest, MyobWritesDayFirstTwoDigitYearAndNoClearedLine)
{
    TParsedTransaction* t = transaction(-1);
    // Even with alwaysCleared passed as true, the MYOB record has no C line, and its date takes
    // the DD/MM/YY form the table gives target 6.
    EXPECT_EQ(write(t, QIFTargetMYOB, false, true), (QStringList{"D05/01/20", "T-1.00", "PPayee", "^"}));
}

TEST_F(QifWriterTest, WritersDateFormatServesTargetsWithoutOwn)
{
    // Only a target without a format of its own, here YNAB, takes the writer's format; Quicken
    // 2017 keeps MM/DD'YYYY.
    TQIFParser::SetDateFormat(QStringLiteral("YYYY-MM-DD"));
    EXPECT_EQ(write(transaction(1), QIFTargetYNAB).first(), QStringLiteral("D2020-01-05"));
    EXPECT_EQ(write(transaction(1), QIFTargetQuicken2017).first(), QStringLiteral("D01/05'2020"));
}

TEST_F(QifWriterTest, DecimalCommaHoldsForTheRecordOnly)
{
    TParsedTransaction* t = transaction(-12.5);
    // The decimal comma is asked for just this write; the regional separator is still '.'
    // afterwards, and the next write without the flag gives "T-12.50".
    EXPECT_TRUE(write(t, QIFTargetQuicken2018, true).contains(QStringLiteral("T-12,50")));
    EXPECT_EQ(platform::regionalSettings().decimalSeparator, QLatin1Char('.'));
    EXPECT_TRUE(write(t).contains(QStringLiteral("T-12.50")));
}

struct CategoryCase {
    const char* category;
    const char* tag;
    const char* payee;
    // The expected text of the record's L line, compared whole.
    const char* line;  // "" for no "L" line
};

// Gives failing cases a readable label of category, tag and payee.
void PrintTo(const CategoryCase& c, std::ostream* os)
{
    *os << c.category << " / " << c.tag << " / " << c.payee;
}

class QifCategoryLine : public QifWriterTest, public testing::WithParamInterface<CategoryCase> {};

TEST_P(QifCategoryLine, WritesCategoryTagsOrTransferAccount)
{
    const CategoryCase c = GetParam();
    TParsedTransaction* t = transaction(-1, QString::fromUtf8(c.payee));
    t->setRawCategory(QString::fromUtf8(c.category));
    t->setRawTag(QString::fromUtf8(c.tag));
    // Joining the L lines with '|' turns "no L line" into an empty text and would show a second L
    // line as an extra part.
    const QStringList lines = write(t).filter(QRegularExpression(QStringLiteral("^L")));
    EXPECT_EQ(lines.join(QLatin1Char('|')), QString::fromUtf8(c.line));
}

// A comma and the final dot leave the category; tags split at commas and each gets a '/' mark. A
// "transfer" category in any case takes the account named after "to" or "from" in the payee, and
// writes no L line when the payee names none. For the long tag, '/' and the first 31 characters
// make 32, and the 31st is a blank that the expected line does not show.
INSTANTIATE_TEST_SUITE_P(
    Table, QifCategoryLine,
    testing::Values(CategoryCase{"Food, Dining.", "Trip, Work", "Shop", "LFood Dining /Trip /Work"},
                    CategoryCase{"Food", "/Trip,Work", "Shop", "LFood /Trip /Work"},
                    CategoryCase{"Food", "", "Shop", "LFood"},
                    CategoryCase{"Food", "  ", "Shop", "LFood /"},  // a tag of blanks still writes its mark
                    CategoryCase{"transfer", "", "TRANSFER TO Savings", "LSavings"},
                    CategoryCase{"Transfer", "", "Online transfer from Checking", "LChecking"},
                    CategoryCase{"TRANSFER", "", "Moved money", ""},
                    CategoryCase{"", "", "Shop", ""},
                    CategoryCase{"Travel", "A very long tag text that goes on and on", "Shop",
                                 "LTravel /A very long tag text that goes"}));  // tag text cut to 32

TEST_F(QifWriterTest, InvestmentRecordLines)
{
    TParsedTransaction* t = transaction(-1050, QStringLiteral("Bought"));
    t->setSecurityName(QStringLiteral(" Acme Corp "));
    t->setInvestmentAction(QStringLiteral("BuyX"));
    t->setQuantity(100);
    t->setCommission(4.95);
    t->setMemo(QStringLiteral("Bought"));
    EXPECT_EQ(write(t), (QStringList{"D01/05'2020", "T-1050.00", "YAcme Corp", "NBUYX", "I10.4505", "Q100.0000",
                                     "O4.9500", "PBought", "^"}));
}

struct ActionCase {
    const char* action;
    const char* memo;
    // Shares on the record; the first table row shows that a BUY with shares is what turns the
    // amount positive.
    double quantity;
    const char* nLine;
    const char* tLine;
};

void PrintTo(const ActionCase& c, std::ostream* os)
{
    *os << c.action << " / " << c.memo;
}

// Each row sets an action, memo and quantity on a -200 transaction and looks for its N and T
// lines.
class QifInvestmentAction : public QifWriterTest, public testing::WithParamInterface<ActionCase> {};

TEST_P(QifInvestmentAction, FoldsActionAndSignsAmount)
{
    const ActionCase c = GetParam();
    TParsedTransaction* t = transaction(-200);
    t->setSecurityName(QStringLiteral("Acme"));
    t->setInvestmentAction(QString::fromUtf8(c.action));
    t->setMemo(QString::fromUtf8(c.memo));
    t->setQuantity(c.quantity);
    const QStringList lines = write(t);
    EXPECT_TRUE(lines.contains(QString::fromUtf8(c.nLine))) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.contains(QString::fromUtf8(c.tLine))) << lines.join(QLatin1Char('|')).toStdString();
}

// Only a plain BUY with shares flips the sign: "buy " without shares stays negative, as does the
// BUYX of InvestmentRecordLines. A BuyStock whose memo is "Change in market value" is written as
// ReinvDiv, and SellShort folds to SELL.
INSTANTIATE_TEST_SUITE_P(
    Table, QifInvestmentAction,
    testing::Values(ActionCase{"Buy", "", 10, "NBUY", "T200.00"},  // a buy with shares is written positive
                    ActionCase{"buy ", "", 0, "NBUY", "T-200.00"},
                    ActionCase{"BuyStock", "Change in market value", 10, "NReinvDiv", "T200.00"},
                    ActionCase{"Interest Income", "", 0, "NINTINC", "T-200.00"},
                    ActionCase{"SellShort", "", 10, "NSELL", "T-200.00"},
                    ActionCase{"SellX", "", 10, "NSELLX", "T-200.00"}));

// The same transaction is written twice: the memo equal to its payee stays until a security name
// makes it an investment record.
TEST_F(QifWriterTest, MemoEqualToPayeeIsLeftOutOfInvestmentRecordsOnly)
{
    TParsedTransaction* plain = transaction(-1, QStringLiteral("Same"));
    plain->setMemo(QStringLiteral("Same"));
    EXPECT_TRUE(write(plain).contains(QStringLiteral("MSame")));
    plain->setSecurityName(QStringLiteral("Acme"));
    EXPECT_FALSE(write(plain).contains(QStringLiteral("MSame")));
}

TEST_F(QifWriterTest, ReferenceServesAsNumberWhenAsked)
{
    TParsedTransaction* t = transaction(-1);
    // The '+' signs are removed, leaving "2020010577".
    t->setReference(QStringLiteral("+20200105+77"));
    // By default the reference is not written as the number.
    EXPECT_FALSE(write(t).contains(QStringLiteral("N2020010577")));
    TQIFParser::SetPassTransactionID(true);
    EXPECT_TRUE(write(t).contains(QStringLiteral("N2020010577")));
    // Writing with the setting on also stores the cleaned reference back into the transaction.
    EXPECT_EQ(t->Reference(), QStringLiteral("2020010577"));  // the transaction keeps the cleaned text
    t->setCheckNum(QStringLiteral("12"));
    // A check number takes the N line over the reference.
    EXPECT_TRUE(write(t).contains(QStringLiteral("N12")));
}

// By default payee and category are cut to 255 characters. With both limits on, the payee and memo
// are cut to 64 and the category to 32, so the memo limit also reaches the payee.
TEST_F(QifWriterTest, LimitsCutPayeeMemoAndCategory)
{
    const QString longText(300, QLatin1Char('x'));
    TParsedTransaction* t = transaction(-1, longText);
    t->setMemo(longText);
    t->setRawCategory(longText);
    QStringList lines = write(t);
    EXPECT_TRUE(lines.contains(QLatin1Char('P') + QString(255, QLatin1Char('x'))));
    EXPECT_TRUE(lines.contains(QLatin1Char('L') + QString(255, QLatin1Char('x'))));
    TQIFParser::SetLimitMemo(true);
    TQIFParser::SetLimitCategory(true);
    lines = write(t);
    EXPECT_TRUE(lines.contains(QLatin1Char('P') + QString(64, QLatin1Char('x'))));
    EXPECT_TRUE(lines.contains(QLatin1Char('M') + QString(64, QLatin1Char('x'))));
    EXPECT_TRUE(lines.contains(QLatin1Char('L') + QString(32, QLatin1Char('x'))));
}

// A record is split only when more than one part has a nonzero amount. "one" has -10 and 0, so no
// S, E or $ lines are written.
TEST_F(QifWriterTest, SplitPartsOnlyWithMoreThanOneAmount)
{
    TParsedTransaction* one = transaction(-10);
    splitPart(one, QStringLiteral("A"), QString(), -10);
    splitPart(one, QStringLiteral("B"), QString(), 0);
    EXPECT_EQ(write(one).filter(QRegularExpression(QStringLiteral("^[SE$]"))), QStringList());

    TParsedTransaction* two = transaction(-10);
    // In the three-part record every part is written, the zero one included; its category "A*"
    // comes out as "A-" through Cleanup.
    splitPart(two, QStringLiteral("A*"), QStringLiteral("first"), -4);
    splitPart(two, QString(), QString(), 0);
    splitPart(two, QStringLiteral("C"), QStringLiteral("third"), -6);
    EXPECT_EQ(write(two).filter(QRegularExpression(QStringLiteral("^[SE$]"))),
              (QStringList{"SA-", "Efirst", "$-4.00", "S", "$0.00", "SC", "Ethird", "$-6.00"}));
}

// A record gets at most one N line: an action takes it over the check number, even without a
// security, and shares without an action leave none.
TEST_F(QifWriterTest, RecordGetsOneNumberLine)
{
    TParsedTransaction* investment = transaction(-5);
    investment->setSecurityName(QStringLiteral("Acme"));
    investment->setInvestmentAction(QStringLiteral("MiscExp"));
    investment->setCheckNum(QStringLiteral("55"));  // no quantity: the check number used to be written too
    EXPECT_EQ(write(investment).filter(QRegularExpression(QStringLiteral("^N"))), QStringList{"NMISCEXP"});

    TParsedTransaction* reminder = transaction(-5);
    reminder->setInvestmentAction(QStringLiteral("Reminder"));
    reminder->setCheckNum(QStringLiteral("56"));
    EXPECT_EQ(write(reminder).filter(QRegularExpression(QStringLiteral("^N"))), QStringList{"NREMINDER"});

    TParsedTransaction* withQuantity = transaction(-5);
    withQuantity->setSecurityName(QStringLiteral("Acme"));
    withQuantity->setQuantity(3);
    withQuantity->setCheckNum(QStringLiteral("57"));
    EXPECT_EQ(write(withQuantity).filter(QRegularExpression(QStringLiteral("^N"))), QStringList());
}

struct NumberLineCase {
    const char* name;
    const char* security;
    double quantity;
    const char* action;
    // An empty text means the record has no N line.
    const char* lines;  // the "N" lines, "|" between
};

void PrintTo(const NumberLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class QifNumberLine : public QifWriterTest, public testing::WithParamInterface<NumberLineCase> {};

// The check number is written unless the record holds shares, and only when no action
// line takes the record's one "N" line.
TEST_P(QifNumberLine, WritesCheckNumberOrAction)
{
    const NumberLineCase c = GetParam();
    TParsedTransaction* t = transaction(-5);
    t->setSecurityName(QString::fromUtf8(c.security));
    t->setQuantity(c.quantity);
    t->setInvestmentAction(QString::fromUtf8(c.action));
    t->setCheckNum(QStringLiteral("55"));
    EXPECT_EQ(write(t).filter(QRegularExpression(QStringLiteral("^N"))).join(QLatin1Char('|')),
              QString::fromUtf8(c.lines));
}

// A blank security with shares also writes no number, so the shares decide it, not the security
// name.
INSTANTIATE_TEST_SUITE_P(
    Table, QifNumberLine,
    testing::Values(NumberLineCase{"Plain", "", 0, "", "N55"},
                    NumberLineCase{"PlainReminder", "", 0, "Reminder", "NREMINDER"},
                    NumberLineCase{"InvestmentWithAction", "Acme", 0, "Div", "NDIV"},
                    NumberLineCase{"InvestmentWithoutAction", "Acme", 0, "", "N55"},
                    NumberLineCase{"InvestmentWithShares", "Acme", 3, "", ""},
                    NumberLineCase{"BlankSecurityWithShares", " ", 3, "", ""},
                    NumberLineCase{"BlankSecurityWithoutShares", " ", 0, "", "N55"}));

// ---- small routines ----

TEST_F(QifWriterTest, TransactionItemSkipsEmptyValues)
{
    // An empty value adds nothing; a value adds its key letter followed by the value.
    QStringList lines;
    TQIFParser::TransactionItemToQIF(lines, QStringLiteral("P"), QString());
    TQIFParser::TransactionItemToQIF(lines, QStringLiteral("P"), QStringLiteral("x"));
    EXPECT_EQ(lines, QStringList{"Px"});
}

TEST(QifWriterText, CleanupReplacesMarkerCharacters)
{
    // The apostrophe becomes a blank, each '*' a '-' and '!' a '.'.
    EXPECT_EQ(TQIFParser::Cleanup(QStringLiteral("*Joe's! shop**")), QStringLiteral("-Joe s. shop--"));
}

TEST(QifWriterText, GetInvestmentActionFoldsBuyAndSell)
{
    // The raw action is trimmed and upper-cased. Buy variants fold to BUY and sell variants to
    // SELL, except BUYX and SELLX, which stay as they are.
    const QList<std::pair<const char*, const char*>> cases{
        {"Buy", "BUY"},   {" buyx ", "BUYX"},  {"BuyMF", "BUY"},  {"Sell", "SELL"},
        {"SELLX", "SELLX"}, {"SellOpt", "SELL"}, {" div ", "DIV"}, {"", ""}};
    for (const auto& [raw, want] : cases)
        EXPECT_EQ(TQIFParser::GetInvestmentAction(QString::fromUtf8(raw)), QString::fromUtf8(want)) << raw;
}

TEST(QifWriterText, AccountTypeNames)
{
    // The second text is used when the raw type is empty. Types not matched here, such as SAVINGS,
    // CREDITLINE or nothing at all, give Bank.
    const QList<std::tuple<const char*, const char*, const char*>> cases{
        {"CHECKING", "", "Bank"},      {"CREDITCARD", "", "CCard"}, {"", "CREDIT CARD", "CCard"},
        {"Cash", "", "Cash"},          {"Investment", "", "Invst"}, {"INVST", "", "Invst"},
        {"SAVINGS", "", "Bank"},       {"CREDITLINE", "", "Bank"},  {"", "", "Bank"}};
    for (const auto& [raw, fallback, want] : cases)
        EXPECT_EQ(TQIFParser::QIFAccountType(QString::fromUtf8(raw), QString::fromUtf8(fallback)),
                  QString::fromUtf8(want))
            << raw << " / " << fallback;
}

// ---- account headers ----

TEST_F(QifWriterTest, AccountBlockPerTarget)
{
    // Each write sets the type line afresh over the "stale" one. The block uses the account's name
    // for the bank account and its target account name for the broker. E.g. Quicken 2018 (0)
    // writes the block only for the investment account, Quicken 2017 (1) for both, and MS Money or
    // other (4) for neither.
    m_account->setAccountName(QStringLiteral("Everyday"));
    m_account->setAccountRawType(QStringLiteral("CHECKING"));
    auto* broker = new TParsedAccount(QStringLiteral("out.qif"));
    broker->setAccountRawType(QStringLiteral("INVESTMENT"));
    broker->setTargetAccountName(QStringLiteral("Brokerage"));
    // Per target: whether a bank account and an investment account get the block.
    const QList<std::pair<bool, bool>> want{{false, true},  {true, true},   {false, true},  {true, true},
                                            {false, false}, {false, false}, {false, false}, {false, false},
                                            {false, false}, {true, true},   {false, false}, {false, false},
                                            {false, true},  {true, true}};
    for (int target = 0; target < want.size(); ++target) {
        QStringList lines{QStringLiteral("stale")}, accountLines;
        TQIFParser::QIFAccountInfo(m_account, lines, accountLines, QString(), QStringLiteral("Default"),
                                   static_cast<quint8>(target));
        EXPECT_EQ(lines, QStringList{"!Type:Bank"});
        EXPECT_EQ(accountLines.isEmpty(), !want[target].first) << target;
        if (!accountLines.isEmpty()) {
            EXPECT_EQ(accountLines, (QStringList{"!ACCOUNT", "NEveryday", "TBank", "^"}));
        }
        // Without this the bank account's block would still be in the list when the broker's turn
        // is checked.
        accountLines.clear();
        TQIFParser::QIFAccountInfo(broker, lines, accountLines, QString(), QStringLiteral("Default"),
                                   static_cast<quint8>(target));
        EXPECT_EQ(lines, QStringList{"!Type:Invst"});
        EXPECT_EQ(accountLines.isEmpty(), !want[target].second) << target;
        if (!accountLines.isEmpty()) {
            EXPECT_EQ(accountLines, (QStringList{"!ACCOUNT", "NBrokerage", "TInvst", "^"}));
        }
    }
}

TEST_F(QifWriterTest, AccountListGoesInFrontOfTheLines)
{
    m_account->setAccountName(QStringLiteral("Everyday"));
    auto* card = new TParsedAccount(QStringLiteral("out.qif"));
    card->setAccountRawType(QStringLiteral("CREDITCARD"));
    QStringList lines{QStringLiteral("!Type:Bank")};
    // The null entry is skipped. The card has no name and takes "Default", and its CREDITCARD type
    // gives TCCard. The list ends by switching AUTOSWITCH on again before the original
    // "!Type:Bank" line.
    TQIFParser::QIFAccountListInfo({m_account, nullptr, card}, lines, QStringLiteral("CHECKING"),
                                   QStringLiteral("Default"));
    EXPECT_EQ(lines, (QStringList{"!OPTION:AUTOSWITCH", "NEveryday", "TBank", "^", "NDefault", "TCCard", "^",
                                  "!CLEAR:AUTOSWITCH", "!OPTION:AUTOSWITCH", "!Type:Bank"}));
}

TEST(QifWriterSettings, SettersAreKept)
{
    // The settings start from the process defaults, so the date format checked below is the
    // default MM/DD'YYYY.
    platform::resetProcessState();
    TQIFParser::SetBuyChangeToReinvDiv(true);
    TQIFParser::SetDuplicatePayeeMemo(true);
    TQIFParser::SetUseMemoForPayee(true);
    EXPECT_TRUE(QIFWriterSettings().buyChangeToReinvDiv);
    EXPECT_TRUE(QIFWriterSettings().duplicatePayeeMemo);
    EXPECT_TRUE(QIFWriterSettings().useMemoForPayee);
    EXPECT_EQ(QIFWriterSettings().dateFormat, QStringLiteral("MM/DD'YYYY"));
}

}  // namespace
