/*
 * Checks the parsed-transaction model through value-parameterized gtest tables and single tests.
 * The tables cover which calls mark a record touched, that each text property has storage of its
 * own, how a signed amount splits into deposit and withdrawal, the price rule, the split
 * remainder, memo cleanup and the sign hint. The single tests cover derived values: the statement
 * amount, balance counting, note and description texts, and texts read through an owning account.
 * Each case struct has a PrintTo overload, so a failure names its row.
 */
#include <cmath>
#include <vector>

#include "model_fixture.h"
#include "support/case_printer.h"

namespace {

using TransactionModel = ModelTest;

// One row of the touch table: a printable call, the call itself, and whether a fresh record must
// read as touched afterwards.
struct SetterCase {
    const char* name;
    // A plain function pointer, so the captureless lambdas built by SETTER convert to it and the
    // struct stays an aggregate.
    void (*apply)(TParsedTransaction&);
    bool touches;
};

// gtest calls this to print the parameter, so a failing row shows the call text, such as
// setRow(1), and not raw bytes.
void PrintTo(const SetterCase& c, std::ostream* os)
{
    *os << c.name;
}

class SetterTouch : public testing::TestWithParam<SetterCase> {};

TEST_P(SetterTouch, MarksTransactionTouchedOrNot)
{
    // The row is copied out of GetParam, and each case builds its own record.
    const SetterCase c = GetParam();
    TParsedTransaction t;
    // ASSERT rather than EXPECT: if a new record were already touched, the check below would prove
    // nothing about the call.
    ASSERT_FALSE(t.isTouched());
    c.apply(t);
    EXPECT_EQ(t.isTouched(), c.touches) << c.name;
}

// Stringizes the call for the name and wraps it in a lambda. For example, SETTER(setRow(1), true)
// gives the name "setRow(1)" and a lambda that runs t.setRow(1).
#define SETTER(expr, touches) SetterCase{#expr, [](TParsedTransaction& t) { t.expr; }, touches}

// Untouching calls come first, then touching ones. setAmount(0), setMemo(""), setBalance(0) and
// setIsAdjustment(false) must still touch, so touching depends on which call was made, not on the
// value passed.
INSTANTIATE_TEST_SUITE_P(
    Table, SetterTouch,
    testing::Values(
        SETTER(setRawInvestmentAction("BUY"), false),  // the one property setter that leaves it alone
        SETTER(setRawTag("tag"), false),               // a plain field
        SETTER(setMemorized(true), false),             // what the reader knows of the record, no data
        SETTER(EnhanceMemo(), false), SETTER(PopulateSecurityById(), false),
        SETTER(PopulateSecurityByName(), false), SETTER(setRow(1), true), SETTER(setId(1), true),
        SETTER(setRawDate("1/2/2024"), true), SETTER(setDate(45000), true), SETTER(setSettleDate(1), true),
        SETTER(setTradeDate(1), true), SETTER(setInitiatedDate(1), true), SETTER(setTransactionType(2), true),
        SETTER(setAmountIn(1), true), SETTER(setAmountOut(1), true), SETTER(setAmount(0), true),
        SETTER(setCategory(1), true), SETTER(setRawCategory("Food"), true), SETTER(setRawClass("c"), true),
        SETTER(setParentClass("p"), true), SETTER(setIIFType("CHECK"), true), SETTER(setInvItem("i"), true),
        SETTER(setPayee("p"), true), SETTER(setMappedPayee("m"), true), SETTER(setNameType("n"), true),
        SETTER(setMemo(""), true), SETTER(setReference("r"), true), SETTER(setReference2("r"), true),
        SETTER(setAlreadyAdded(1), true), SETTER(setCheckNum("101"), true), SETTER(setTransType("DEBIT"), true),
        SETTER(setOptionSellType("s"), true), SETTER(setOptionBuyType("b"), true), SETTER(setBalance(0), true),
        SETTER(setEntry("e"), true), SETTER(setIsAdjustment(false), true), SETTER(setBillable(false), true),
        SETTER(setAddress("a"), true), SETTER(setCleared("X"), true), SETTER(setReimbursed("F"), true),
        SETTER(setInvestmentAction("BUYSTOCK"), true), SETTER(setSecurityName("s"), true),
        SETTER(setSecurityID("i"), true), SETTER(setTicker("t"), true), SETTER(setSecurityType("CUSIP"), true),
        SETTER(setPrice(0), true), SETTER(setQuantity(0), true), SETTER(setCommission(0), true),
        SETTER(setAmountTransferred(0), true), SETTER(setSplitPart(false), true),
        SETTER(setSplitParent(false), true), SETTER(setSplitAmount(0), true), SETTER(setFees(0), true),
        SETTER(setMarkup(0), true), SETTER(SetTouched(), true)));

#undef SETTER

// Each text property keeps what was written to it and nothing else: the texts bank lines
// leave empty are stored apart from the others, and a mix-up there would move a value to
// another property.
using TextGetter = QString (TParsedTransaction::*)() const;
using TextSetter = void (TParsedTransaction::*)(const QString&);

// Names one text property and its getter and setter as member pointers, so a single test body can
// drive any of them.
struct TextField {
    const char* name;
    TextGetter get;
    TextSetter set;
};

// Builds a row from one property name, such as TEXT_FIELD(Memo), which gives "Memo", &Memo and
// &setMemo. Each property therefore needs a getter X and a setter setX.
#define TEXT_FIELD(name) TextField{#name, &TParsedTransaction::name, &TParsedTransaction::set##name}

// Payee is left out of the table because setPayee also writes MappedPayee; that link is tested on
// its own below.
const TextField kTextFields[] = {
    TEXT_FIELD(RawDate),        TEXT_FIELD(RawCategory),    TEXT_FIELD(RawClass),       TEXT_FIELD(ParentClass),
    TEXT_FIELD(IIFType),        TEXT_FIELD(RawTag),         TEXT_FIELD(InvItem),        TEXT_FIELD(Memo),
    TEXT_FIELD(NameType),       TEXT_FIELD(Reference),      TEXT_FIELD(Reference2),     TEXT_FIELD(CheckNum),
    TEXT_FIELD(TransType),      TEXT_FIELD(OptionSellType), TEXT_FIELD(OptionBuyType),  TEXT_FIELD(Entry),
    TEXT_FIELD(Address),        TEXT_FIELD(Cleared),        TEXT_FIELD(Reimbursed),     TEXT_FIELD(InvestmentAction),
    TEXT_FIELD(RawInvestmentAction), TEXT_FIELD(SecurityName), TEXT_FIELD(SecurityID), TEXT_FIELD(Ticker),
    TEXT_FIELD(SecurityType),   TEXT_FIELD(MappedPayee),
};

#undef TEXT_FIELD

void PrintTo(const TextField& f, std::ostream* os)
{
    // Prints only the property name for a failing case.
    caseprint::fields(os, f.name);
}

class TextStorage : public testing::TestWithParam<TextField> {};

TEST_P(TextStorage, ReadsBackWhatWasWrittenAndLeavesTheOthersEmpty)
{
    // Writes "value" through one setter, then reads every property in the table.
    const TextField written = GetParam();
    TParsedTransaction t;
    (t.*written.set)(QStringLiteral("value"));
    for (const TextField& field : kTextFields) {
        // Rows are matched by getter pointer, not by name, so two rows sharing a getter would both
        // be expected to read "value".
        const QString want = field.get == written.get ? QStringLiteral("value") : QString();
        // An empty QString is expected for every other property, so a setter that writes the wrong
        // member fails under both names.
        EXPECT_EQ((t.*field.get)(), want) << field.name << " after " << written.name;
    }
    // No setter in the table, setMappedPayee included, may fill Payee; the copy runs only from
    // Payee to MappedPayee.
    EXPECT_EQ(t.Payee(), QString());
    // RawJustCategory must track RawCategory in every case: both read "value" when RawCategory is
    // written, and both stay empty otherwise.
    EXPECT_EQ(t.RawJustCategory(), t.RawCategory());
}

INSTANTIATE_TEST_SUITE_P(EveryText, TextStorage, testing::ValuesIn(kTextFields),
                         [](const testing::TestParamInfo<TextField>& info) { return info.param.name; });

TEST_F(TransactionModel, NumbersStoredApartReadBackAndStartAtZero)
{
    // A new record starts with zero numbers, no adjustment flag and an empty split list.
    TParsedTransaction t;
    EXPECT_EQ(t.Id(), 0);
    EXPECT_EQ(t.SettleDate(), 0);
    EXPECT_EQ(t.Quantity(), 0);
    EXPECT_FALSE(t.IsAdjustment());
    EXPECT_TRUE(t.Split().isEmpty());
    // Each field gets a distinct value from 3 to 12, so two fields sharing storage would show up
    // as a repeated number.
    t.setId(3);
    t.setAlreadyAdded(4);
    t.setSettleDate(5);
    t.setTradeDate(6);
    t.setPrice(7);
    t.setQuantity(8);
    t.setCommission(9);
    t.setAmountTransferred(10);
    t.setFees(11);
    t.setMarkup(12);
    t.setIsAdjustment(true);
    t.setBillable(true);
    // Id and AlreadyAdded are cast to double so that all ten values fit one list and one
    // comparison.
    EXPECT_EQ(QList<double>({double(t.Id()), double(t.AlreadyAdded()), t.SettleDate(), t.TradeDate(), t.Price(),
                             t.Quantity(), t.Commission(), t.AmountTransferred(), t.Fees(), t.Markup()}),
              QList<double>({3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(t.IsAdjustment());
    EXPECT_TRUE(t.Billable());
}

TEST_F(TransactionModel, AttachingThroughConstructorOrAddTransactionDoesNotTouch)
{
    // The account-taking constructor and AddTransaction both attach without touching either
    // record.
    TParsedAccount* account = new TParsedAccount;
    auto* a = new TParsedTransaction(account);
    auto* b = new TParsedTransaction;
    account->AddTransaction(b);
    EXPECT_FALSE(a->isTouched());
    EXPECT_FALSE(b->isTouched());
    // The constructor taking an account name and a file name does touch, unlike the two ways of
    // attaching above.
    auto* c = new TParsedTransaction(QStringLiteral("Checking"), QStringLiteral("x.qif"));
    EXPECT_TRUE(c->isTouched());  // AssignAccount touches
    TParsedTransaction loose;
    // setPayee touches the record; SetNotTouched must clear that again.
    loose.setPayee(QStringLiteral("p"));
    loose.SetNotTouched();
    EXPECT_FALSE(loose.isTouched());
}

TEST_F(TransactionModel, PayeeAlsoSetsMappedPayee)
{
    TParsedTransaction t;
    // setPayee copies into MappedPayee, but setMappedPayee leaves Payee as it was.
    t.setPayee(QStringLiteral("ACME"));
    EXPECT_EQ(t.MappedPayee(), QStringLiteral("ACME"));
    t.setMappedPayee(QStringLiteral("Acme Corp"));
    EXPECT_EQ(t.Payee(), QStringLiteral("ACME"));
}

struct AmountCase {
    double amount;
    double wantIn;
    double wantOut;
};

void PrintTo(const AmountCase& c, std::ostream* os)
{
    caseprint::fields(os, c.amount);
}

class AmountSplit : public testing::TestWithParam<AmountCase> {};

// setAmount splits a signed amount into two non-negative sides. For example, -12.5 gives AmountIn
// 0 and AmountOut 12.5, and 7 gives 7 and 0.
TEST_P(AmountSplit, SplitsIntoDepositAndWithdrawal)
{
    const AmountCase c = GetParam();
    TParsedTransaction t;
    t.setAmount(c.amount);
    EXPECT_DOUBLE_EQ(t.AmountIn(), c.wantIn);
    EXPECT_DOUBLE_EQ(t.AmountOut(), c.wantOut);
    // These sign-bit checks matter for the -0.0 row: neither side, nor Amount when it is zero, may
    // carry a negative zero.
    EXPECT_FALSE(std::signbit(t.AmountIn()));
    EXPECT_FALSE(std::signbit(t.AmountOut())) << "a zero amount must not become -0";
    EXPECT_FALSE(std::signbit(t.Amount()) && t.Amount() == 0);
    // HasAmount is true even for the zero rows, so it records that setAmount was called, not that
    // the value is non-zero.
    EXPECT_TRUE(t.HasAmount());
}

// The two zero rows differ only in sign bit, which the checks above tell apart.
INSTANTIATE_TEST_SUITE_P(Table, AmountSplit,
                         testing::Values(AmountCase{-12.5, 0, 12.5}, AmountCase{7, 7, 0},  //
                                         AmountCase{0, 0, 0}, AmountCase{-0.0, 0, 0}));

TEST_F(TransactionModel, AmountInAndOutStoredAsGiven)
{
    TParsedTransaction t;
    // A new record reports no amount.
    EXPECT_FALSE(t.HasAmount());
    // setAmountIn keeps a negative value as it is, without moving it to the other side.
    t.setAmountIn(-3);
    EXPECT_DOUBLE_EQ(t.AmountIn(), -3);
    t.setAmountOut(2);
    // Amount is AmountIn less AmountOut, here -3 - 2 = -5.
    EXPECT_DOUBLE_EQ(t.Amount(), -5);
    t.setAmount(9);  // clears both first
    EXPECT_DOUBLE_EQ(t.AmountOut(), 0);
}

TEST_F(TransactionModel, FirstDateBecomesInitiatedDate)
{
    TParsedTransaction t;
    // The first setDate also records the initiated date; the second changes only Date. Fractional
    // days are kept on both.
    t.setDate(45000.5);
    t.setDate(45010.5);
    EXPECT_DOUBLE_EQ(t.Date(), 45010.5);
    EXPECT_DOUBLE_EQ(t.InitiatedDate(), 45000.5);
}

TEST_F(TransactionModel, CategoryAndMemoFlags)
{
    TParsedTransaction t;
    EXPECT_FALSE(t.HasCategoryOrMemo());
    // Even a null memo makes HasMemo true, so the flag follows the call, not the text.
    t.setMemo(QString());
    EXPECT_TRUE(t.HasMemo());
    EXPECT_FALSE(t.HasCategory());
    t.setRawCategory(QStringLiteral("Food:Dining"));
    EXPECT_TRUE(t.HasCategory());
    // A category with a colon, and no class set, comes back whole.
    EXPECT_EQ(t.RawJustCategory(), QStringLiteral("Food:Dining"));
}

struct PriceCase {
    double stored;
    double amount;
    double commission;
    double quantity;
    double want;
};

void PrintTo(const PriceCase& c, std::ostream* os)
{
    caseprint::fields(os, c.stored, c.amount, c.commission, c.quantity);
}

class PriceRule : public testing::TestWithParam<PriceCase> {};

// When no price is stored, Price is worked out from the amount, commission and quantity, which are
// set after the price. The first row gives (100 - 1) / 3 = 33 from an amount of -100 and a
// commission of 1. A quantity or amount of zero gives 0.
TEST_P(PriceRule, ComputedFromAmountWhenNotStored)
{
    const PriceCase c = GetParam();
    TParsedTransaction t;
    t.setPrice(c.stored);
    t.setAmount(c.amount);
    t.setCommission(c.commission);
    t.setQuantity(c.quantity);
    EXPECT_DOUBLE_EQ(t.Price(), c.want);
}

// The rounding rows work out as 5 / 4000 = 0.00125, which becomes 0.0012, and 27 / 20000 =
// 0.00135, which becomes 0.0014; both are kept to four places.
INSTANTIATE_TEST_SUITE_P(Table, PriceRule,
                         testing::Values(PriceCase{0, -100, 1, 3, 33},           //
                                         PriceCase{0, -100, 1, 0, 0},            // no quantity
                                         PriceCase{0, 0, 1, 3, 0},               // no amount
                                         PriceCase{12.5, -100, 1, 3, 12.5},      // stored price wins
                                         PriceCase{0, -5, 0, 4000, 0.0012},      // 12.5 ten-thousandths: to even
                                         PriceCase{0, -27, 0, 20000, 0.0014},    // 13.5 ten-thousandths: to even
                                         PriceCase{0, 10, -1, -3, 3}));          // magnitudes only

TEST_F(TransactionModel, SplitAmountsFollowTheRole)
{
    TParsedTransaction parent;
    parent.setAmount(-30);
    // A record that is neither parent nor part reports its own amount as its split amount.
    EXPECT_DOUBLE_EQ(parent.SplitAmount(), -30);  // neither parent nor part: the amount
    auto* part = new TParsedTransaction;
    part->setSplitAmount(-10);
    part->setRawCategory(QStringLiteral("Food"));
    // Adding the first part returns index 0 and marks both sides of the link.
    EXPECT_EQ(parent.AddSplitTransaction(part), 0);
    EXPECT_TRUE(parent.SplitParent());
    EXPECT_TRUE(part->SplitPart());
    parent.setSplitAmount(-99);
    // Once the record is a parent, its split amount reads 0 even after setSplitAmount(-99).
    EXPECT_DOUBLE_EQ(parent.SplitAmount(), 0);
    EXPECT_DOUBLE_EQ(parent.GetSplitAmounts(0), -10);
    EXPECT_EQ(parent.GetSplitCategory(0), QStringLiteral("Food"));
    // Indices below 0 or past the end give 0 and an empty category rather than failing.
    EXPECT_DOUBLE_EQ(parent.GetSplitAmounts(-1), 0);
    EXPECT_DOUBLE_EQ(parent.GetSplitAmounts(1), 0);
    EXPECT_EQ(parent.GetSplitCategory(1), QString());
    // A null pointer, or the parent itself, is refused with -1 and not added, so the list still
    // has one part.
    EXPECT_EQ(parent.AddSplitTransaction(nullptr), -1);
    EXPECT_EQ(parent.AddSplitTransaction(&parent), -1);
    EXPECT_EQ(parent.Split().size(), 1);
}

// What the parts of a split record leave of its amount, to the cent: the rest the readers
// write as one more part. A rest written as 0.00 is none.
struct RemainderCase {
    // Row label, used both for printing and as the gtest case name.
    const char* name;
    double amount;
    std::vector<double> parts;
    double want;
};

void PrintTo(const RemainderCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitRemainderRule : public testing::TestWithParam<RemainderCase> {};

TEST_P(SplitRemainderRule, IsTheAmountLessItsPartsInCents)
{
    const RemainderCase& c = GetParam();
    TParsedTransaction parent;
    parent.setAmount(c.amount);
    for (double amount : c.parts) {
        auto* part = new TParsedTransaction;
        part->setSplitAmount(amount);
        parent.AddSplitTransaction(part);
    }
    EXPECT_EQ(parent.SplitRemainder(), c.want);  // exact: a whole number of cents
    // The sign bit is checked only when the expected remainder is zero.
    if (c.want == 0) {
        EXPECT_FALSE(std::signbit(parent.SplitRemainder())) << "never -0";
    }
}

// WholeCentsDespiteBinaryFractions needs 1982.11 + 100 to equal the double for 2082.11 exactly,
// which plain binary addition need not give. NoParts returns the amount itself.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitRemainderRule,
    testing::Values(RemainderCase{"AddUp", -100, {-60, -40}, 0}, RemainderCase{"FallShort", -100, {-30, -20}, -50},
                    RemainderCase{"Exceed", -100, {-80, -40}, 20},
                    RemainderCase{"WithinHalfACent", -100, {-60, -39.996}, 0},   // written -60.00 and -40.00
                    RemainderCase{"PastHalfACent", -100, {-60, -39.994}, -0.01},  // -39.99 needs -0.01 more
                    RemainderCase{"WholeCentsDespiteBinaryFractions", 1982.11, {-50, -50}, 2082.11},
                    RemainderCase{"NoParts", -12.5, {}, -12.5}),
    [](const testing::TestParamInfo<RemainderCase>& info) { return std::string(info.param.name); });

// What a transaction's statement lines add up to, and whether it counts in a balance: a
// split record's parts stand in for it; a record of split lines only has their sum.
TEST_F(TransactionModel, StatementAmountAndBalanceCountFollowTheRole)
{
    TParsedTransaction plain;
    plain.setAmount(-12.5);
    // A plain record's statement amount is its own amount, and it counts in a balance.
    EXPECT_DOUBLE_EQ(plain.StatementAmount(), -12.5);
    EXPECT_FALSE(plain.HasSplitAmounts());
    EXPECT_TRUE(plain.CountsInBalance());
    TParsedTransaction partsOnly;
    auto* part = new TParsedTransaction;
    part->setSplitAmount(0);
    partsOnly.AddSplitTransaction(part);
    // A part with split amount 0 does not yet give the record split amounts.
    EXPECT_FALSE(partsOnly.HasSplitAmounts());
    for (double amount : {-30.0, -20.0}) {
        part = new TParsedTransaction;
        part->setSplitAmount(amount);
        partsOnly.AddSplitTransaction(part);
    }
    EXPECT_TRUE(partsOnly.HasSplitAmounts());
    // With no amount of its own, the record reports the sum of its parts: -30 + -20 = -50.
    EXPECT_DOUBLE_EQ(partsOnly.StatementAmount(), -50);
    EXPECT_FALSE(part->CountsInBalance()) << "its parent's amount holds a part";
    partsOnly.setAmount(-100);
    EXPECT_DOUBLE_EQ(partsOnly.StatementAmount(), -100) << "an amount of its own";
    plain.setMemorized(true);
    // setMemorized leaves the record untouched, yet it takes the record out of the balance.
    EXPECT_FALSE(plain.CountsInBalance());
}

TEST_F(TransactionModel, ComputedTexts)
{
    TParsedTransaction t;
    t.setMemo(QStringLiteral("  lunch"));
    // Notes trims the memo, while Description returns the memo untrimmed when there is no payee.
    EXPECT_EQ(t.Notes(), QStringLiteral("lunch"));
    EXPECT_EQ(t.Description(), QStringLiteral("  lunch"));
    EXPECT_EQ(t.NotesWithoutCategory(), QStringLiteral("  lunch"));
    t.setPayee(QStringLiteral("ACME"));
    t.setReference2(QStringLiteral("ref"));
    // Notes joins the trimmed memo and Reference2 with one space; Description switches to the
    // payee.
    EXPECT_EQ(t.Notes(), QStringLiteral("lunch ref"));
    EXPECT_EQ(t.Description(), QStringLiteral("ACME"));
    EXPECT_EQ(t.DescriptionOriginal(), QStringLiteral("ACME"));
    // Prefixes the payee and ": " to the untrimmed memo.
    EXPECT_EQ(t.NotesWithoutCategory(), QStringLiteral("ACME:   lunch"));
    t.setRawTag(QStringLiteral("tag"));
    // ClassTag gives the tag until a class is set, and the class after that.
    EXPECT_EQ(t.ClassTag(), QStringLiteral("tag"));
    t.setRawClass(QStringLiteral("class"));
    EXPECT_EQ(t.ClassTag(), QStringLiteral("class"));
}

TEST_F(TransactionModel, NotesTrimBlanksAndControlCharactersOnly)
{
    // A no-break space is part of the text (as in the other trimmed fields); tabs and
    // other control characters around it are not.
    TParsedTransaction t;
    t.setMemo(QStringLiteral("\tlunch\u00A0"));
    t.setReference2(QStringLiteral("ref\x01"));
    // The tab and \x01 are removed, but the trailing no-break space stays, before the space that
    // joins Reference2.
    EXPECT_EQ(t.Notes(), QStringLiteral("lunch\u00A0 ref"));
    t.setReference2(QString());
    t.setMemo(QStringLiteral("\u00A0lunch\r\n"));
    // An empty Reference2 adds no joining space. The leading no-break space is kept and the CR LF
    // is dropped.
    EXPECT_EQ(t.Notes(), QStringLiteral("\u00A0lunch"));
}

TEST_F(TransactionModel, NoAccountGivesEmptyAccountTexts)
{
    TParsedTransaction t;
    EXPECT_EQ(t.AccountName(), QString());
    EXPECT_EQ(t.AccountID(), QString());
    EXPECT_EQ(t.FileName(), QString());
    // Without an account, every account text is empty, the type is kAccountTypeNone and the
    // balance is 0.
    EXPECT_EQ(t.AccountType(), kAccountTypeNone);
    EXPECT_DOUBLE_EQ(t.AccountBalance(), 0);
    EXPECT_EQ(t.ParentAccountName(), QString());
}

TEST_F(TransactionModel, AccountTextsComeFromTheAccount)
{
    auto* account = new TParsedAccount(QStringLiteral("/tmp/s.ofx"));
    account->setAccountName(QStringLiteral("Checking"));
    account->setAccountID(QStringLiteral("1"));
    account->setSubAccountID(QStringLiteral("2"));
    account->setAccountType(kAccountTypeSavings);
    account->setCurrency(QStringLiteral("CAD"));
    account->setBalance(12.5);
    auto* t = new TParsedTransaction(account);
    EXPECT_EQ(t->AccountName(), QStringLiteral("Checking"));
    // The account ID joins the ID and sub-account ID with a hyphen, and the file name comes from
    // the account's constructor.
    EXPECT_EQ(t->AccountID(), QStringLiteral("1-2"));
    EXPECT_EQ(t->FileName(), QStringLiteral("/tmp/s.ofx"));
    EXPECT_EQ(t->AccountType(), kAccountTypeSavings);
    EXPECT_EQ(t->Currency(), QStringLiteral("CAD"));
    EXPECT_DOUBLE_EQ(t->AccountBalance(), 12.5);
    TParsedAccount* parent = account->AssignParentAccount(QStringLiteral("Brokerage"), {});
    parent->setAccountName(QStringLiteral("Brokerage"));
    parent->setAccountID(QStringLiteral("9"));
    parent->setSubAccountID(QStringLiteral("8"));
    parent->setAccountRawType(QStringLiteral("INVESTMENT"));
    // The parent's fields are set after the transaction was built and still show up, so these
    // texts are read through the account when asked for.
    EXPECT_EQ(t->ParentAccountName(), QStringLiteral("Brokerage"));
    EXPECT_EQ(t->ParentAccountID(), QStringLiteral("9"));  // without the sub-account
    EXPECT_EQ(t->ParentAccountType(), QStringLiteral("INVESTMENT"));
    delete parent;
    // Deleting the parent must clear the child account's link to it.
    EXPECT_EQ(account->ParentAccount(), nullptr);
}

struct MemoCase {
    const char* payee;
    const char* memo;
    const char* wantPayee;
    const char* wantMemo;
};

void PrintTo(const MemoCase& c, std::ostream* os)
{
    caseprint::fields(os, c.payee, c.memo);
}

class EnhanceMemoRule : public testing::TestWithParam<MemoCase> {};

TEST_P(EnhanceMemoRule, MovesMerchantOutOfMemo)
{
    // EnhanceMemo replaces a generic payee with the memo and appends leftover generic text to the
    // memo. For example, "POS PURCHASE 0412" with memo "ACME STORE 123" gives payee "ACME STORE
    // 123" and memo "ACME STORE 123 POS PURCHASE 0412". Runs of spaces collapse to one.
    const MemoCase c = GetParam();
    TParsedTransaction t;
    t.setPayee(QString::fromUtf8(c.payee));
    t.setMemo(QString::fromUtf8(c.memo));
    // Clears the flags left by the two setters, so the check below judges EnhanceMemo alone.
    t.SetNotTouched();
    t.EnhanceMemo();
    EXPECT_EQ(t.Payee(), QString::fromUtf8(c.wantPayee));
    EXPECT_EQ(t.Memo(), QString::fromUtf8(c.wantMemo));
    EXPECT_FALSE(t.isTouched());
    EXPECT_EQ(t.MappedPayee(), QString::fromUtf8(c.payee));  // written directly, not through setters
}

// The fifth row shows the reverse case: a generic memo with a real payee keeps the payee and puts
// the payee in front of the memo.
INSTANTIATE_TEST_SUITE_P(
    Table, EnhanceMemoRule,
    testing::Values(
        MemoCase{"POS PURCHASE", "ACME STORE 123", "ACME STORE 123", "ACME STORE 123"},
        MemoCase{"pos. purchase", "ACME", "ACME", "ACME"},  // matched without case and dots
        MemoCase{"POS PURCHASE 0412", "ACME STORE 123", "ACME STORE 123", "ACME STORE 123 POS PURCHASE 0412"},
        MemoCase{"POS PURCHASE 0412", "", "POS PURCHASE 0412", ""},  // nothing better to use
        MemoCase{"ACME", "DEBIT PURCHASE 12/01", "ACME", "ACME DEBIT PURCHASE 12/01"},
        MemoCase{"DEBIT PURCHASE 1", "DEBIT PURCHASE 1", "DEBIT PURCHASE 1", "DEBIT PURCHASE 1"},
        MemoCase{"A  B   C", "x    y", "A B C", "x y"},
        MemoCase{"ACME", "groceries", "ACME", "groceries"}));

TEST_F(TransactionModel, EnhanceMemoKeepsGenericPayeeWhenMemoIsEmpty)
{
    // Here the memo is never set at all, unlike the table row that sets it to "", and the generic
    // payee still stays.
    TParsedTransaction t;
    t.setPayee(QStringLiteral("POS PURCHASE"));
    t.EnhanceMemo();
    EXPECT_EQ(t.Payee(), QStringLiteral("POS PURCHASE"));
}

struct ReverseCase {
    const char* memo;
    const char* payee;
    double amount;
    int want;
};

void PrintTo(const ReverseCase& c, std::ostream* os)
{
    caseprint::fields(os, c.memo, c.payee, c.amount);
}

class SignHint : public testing::TestWithParam<ReverseCase> {};

TEST_P(SignHint, PointsAtReversedAmounts)
{
    // NeedReverse returns 1, -1 or 0 as a hint about the amount's sign.
    const ReverseCase c = GetParam();
    TParsedTransaction t;
    t.setMemo(QString::fromUtf8(c.memo));
    t.setPayee(QString::fromUtf8(c.payee));
    t.setAmount(c.amount);
    EXPECT_EQ(t.NeedReverse(), c.want) << c.memo << c.payee << " " << c.amount;
}

// Payee matching ignores case ("Starbucks" and "STARBUCKS" both match). Amounts of 0 or -250 at a
// cafe give no hint, and a payee on no list gives 0.
INSTANTIATE_TEST_SUITE_P(Table, SignHint,
                         testing::Values(ReverseCase{"", "STARBUCKS 123", 4.5, 1},     // a small deposit at a cafe
                                         ReverseCase{"", "Starbucks 123", -4.5, -1},   //
                                         ReverseCase{"", "STARBUCKS 123", -250, 0},    // too large to tell
                                         ReverseCase{"", "STARBUCKS 123", 0, 0},       //
                                         ReverseCase{"", "Mc Donalds", 9, 1},          //
                                         ReverseCase{"PAYMENT THANK YOU", "", -80, 1}, // a card payment is a credit
                                         ReverseCase{"PAYMENT THANK YOU", "", 5000, -1},
                                         ReverseCase{"SHELL", "PAYMENT THANK YOU", 50, -1},  // the later rule wins
                                         ReverseCase{"", "ACME", 4.5, 0}));

}  // namespace
