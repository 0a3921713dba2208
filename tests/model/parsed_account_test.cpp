/*
 * Exercises TParsedAccount and TParsedTransaction on top of ModelTest, whose SetUp empties the
 * registries before each test: the labels, IDs, types and names derived from account fields,
 * finding or making accounts by label or key, the date range and balances an account keeps, and
 * which object frees which among accounts, transactions and split parts. Accounts appear in
 * AccountRegistry when made and leave it when freed, and a transaction made on an account joins
 * that account's list. Most tests make objects with new and never free them, leaving the next
 * reset to free whatever is still registered.
 */
#include "model/security.h"
#include "model_fixture.h"

#include "platform/clock.h"
#include "platform/process_state.h"
#include "support/case_printer.h"

#include <array>

namespace {

using AccountModel = ModelTest;

// A date in March 2024 plus 13/24 of a day, so the dates compared below carry a time of day; only
// the day number changes between calls.
double march(int day)
{
    return platform::encodeDate(2024, 3, day) + 13.0 / 24;
}

// GetAccountLabel joins name and number with ":" when both are given, otherwise it takes whichever
// one is set, then the raw type, and finally "Default".
struct LabelCase {
    const char* name;
    const char* id;
    const char* rawType;
    const char* want;
};

void PrintTo(const LabelCase& c, std::ostream* os)
{
    caseprint::fields(os, c.name, c.id, c.rawType);
}

class AccountLabelRule : public testing::TestWithParam<LabelCase> {};

TEST_P(AccountLabelRule, NameAndNumberThenFallbacks)
{
    const LabelCase c = GetParam();
    EXPECT_EQ(TParsedAccount::GetAccountLabel(c.name, c.id, c.rawType), QString::fromUtf8(c.want));
}

INSTANTIATE_TEST_SUITE_P(Table, AccountLabelRule,
                         testing::Values(LabelCase{"Checking", "123", "BANK", "Checking:123"},
                                         LabelCase{"", "123", "BANK", "123"},
                                         LabelCase{"Checking", "", "BANK", "Checking"},
                                         LabelCase{"", "", "BANK", "BANK"},
                                         LabelCase{"", "", "", "Default"}));

TEST_F(AccountModel, AssignAccountFindsFirstCreatedAccountWithLabel)
{
    auto* first = new TParsedAccount;
    auto* second = new TParsedAccount;
    for (TParsedAccount* account : {first, second}) {
        account->setAccountName(QStringLiteral("Checking"));
        account->setAccountID(QStringLiteral("123"));
    }
    auto* t = new TParsedTransaction;
    // Both accounts carry the label "Checking:123"; the one made first is returned, and t is put
    // on its list and marked touched.
    EXPECT_EQ(t->AssignAccount(QStringLiteral("Checking:123"), {}), first);
    EXPECT_TRUE(t->isTouched());
    EXPECT_EQ(first->Transactions(), QList<TParsedTransaction*>{t});
    EXPECT_EQ(AccountRegistry().size(), 2);
    // Labels compare with case, so no account matches and a third one is made holding the file
    // name; with no name, ID or type its own label is "Default", and t moves onto it, leaving
    // first with no transactions.
    TParsedAccount* created = t->AssignAccount(QStringLiteral("checking:123"), QStringLiteral("b.csv"));
    EXPECT_EQ(AccountRegistry().size(), 3) << "labels compare with case";
    EXPECT_EQ(created, AccountRegistry().last());
    EXPECT_EQ(AccountRegistry().last()->FileName(), QStringLiteral("b.csv"));
    EXPECT_EQ(AccountRegistry().last()->AccountLabel(), QStringLiteral("Default"));
    EXPECT_TRUE(first->Transactions().isEmpty());
}

// A reader finds an account by its key as the account stands now: named, renamed or
// given a currency after it was made, it is found under its new key and no longer under
// its old one; of two accounts with one key, the first made is found whatever the order
// they took that key in.
TEST_F(AccountModel, AssignAccountFindsAccountsUnderTheirKeyAsItStandsNow)
{
    auto* first = new TParsedAccount;
    auto* second = new TParsedAccount;
    second->setAccountName(QStringLiteral("Checking"));
    auto* t = new TParsedTransaction;
    // Only second has a name at this point; first, with no fields set, goes by the label "Default"
    // in the next lookup.
    EXPECT_EQ(t->AssignAccount(QStringLiteral("Checking"), {}), second);
    EXPECT_EQ(t->AssignAccount(QStringLiteral("Default"), {}), first);
    first->setAccountName(QStringLiteral("Checking"));
    EXPECT_EQ(t->AssignAccount(QStringLiteral("Checking"), {}), first) << "made first";
    second->setAccountName(QStringLiteral("Savings"));
    second->setCurrency(QStringLiteral("eur"));
    // TAccountKey::of takes a name, a currency and a bank ID; second stored "eur" and is still
    // found under "EUR".
    EXPECT_EQ(t->AssignAccount(TAccountKey::of(QStringLiteral("Savings"), QStringLiteral("EUR"), {}), {}), second)
        << "currencies compare in any letter case";
    EXPECT_EQ(AccountRegistry().size(), 2);
    // Under a label alone it is not the euro account: one without a currency is made.
    TParsedAccount* plain = t->AssignAccount(QStringLiteral("Savings"), QStringLiteral("b.csv"));
    EXPECT_NE(plain, second);
    EXPECT_EQ(AccountRegistry().size(), 3);
    // A bank ID tells accounts apart too.
    second->setBankID(QStringLiteral("37040044"));
    EXPECT_NE(t->AssignAccount(TAccountKey::of(QStringLiteral("Savings"), QStringLiteral("EUR"), {}), {}), second);
    EXPECT_EQ(t->AssignAccount(TAccountKey::of(QStringLiteral("Savings"), QStringLiteral("EUR"),
                                               QStringLiteral("37040044")),
                               {}),
              second);
    // t is freed along with second because it sits on second's list.
    delete second;  // with t, which is on it
    EXPECT_FALSE(AccountRegistry().contains(second));
    auto* u = new TParsedTransaction;
    // No registered account holds this key any more, so a new one is made and placed at the end of
    // the registry.
    TParsedAccount* again = u->AssignAccount(
        TAccountKey::of(QStringLiteral("Savings"), QStringLiteral("EUR"), QStringLiteral("37040044")), {});
    EXPECT_EQ(again, AccountRegistry().last()) << "a freed account is found no more";
}

// The balance an export's rows gave is forgotten once the account's last transaction has
// gone (the review list was cleared), so the next load's balance is not measured against it.
TEST_F(AccountModel, BalanceDateIsForgottenWithTheLastTransaction)
{
    auto* account = new TParsedAccount;
    auto* a = new TParsedTransaction(account);
    auto* b = new TParsedTransaction(account);
    // The balance date survives while b remains on the account and is reset to 0 once b, the last
    // transaction, is freed.
    account->setBalanceDate(march(5));
    delete a;
    EXPECT_DOUBLE_EQ(account->BalanceDate(), march(5));
    delete b;
    EXPECT_DOUBLE_EQ(account->BalanceDate(), 0);
}

// Freeing an account looks for children only while it has some: a child freed first, or
// moved to another parent, is no child of it any more.
TEST_F(AccountModel, ParentFreedAfterItsChildrenLeftLeavesTheOthersAlone)
{
    auto* child = new TParsedAccount;
    auto* moved = new TParsedAccount;
    auto* stays = new TParsedAccount;
    // The parent is made by this call; naming it "Brokerage" lets the next two calls find it under
    // that label instead of making two more accounts.
    TParsedAccount* parent = child->AssignParentAccount(QStringLiteral("Brokerage"), {});
    parent->setAccountName(QStringLiteral("Brokerage"));
    EXPECT_EQ(moved->AssignParentAccount(QStringLiteral("Brokerage"), {}), parent);
    EXPECT_EQ(stays->AssignParentAccount(QStringLiteral("Brokerage"), {}), parent);
    // moved leaves "Brokerage" for a new parent "Other", so when parent is freed after child, only
    // stays is still its child.
    TParsedAccount* other = moved->AssignParentAccount(QStringLiteral("Other"), {});
    delete child;
    delete parent;
    // Freeing the parent clears the parent pointer of the child it still has and leaves the
    // account that moved elsewhere pointing at its new parent.
    EXPECT_EQ(stays->ParentAccount(), nullptr);
    EXPECT_EQ(moved->ParentAccount(), other);
}

// ListID has the form "A" plus the number of registered accounts at creation, a dash, and the
// clock tick: a and b get A1 and A2; once a is freed c is again the second account, so it gets A2,
// and a tick of 4294967295 prints as an unsigned number.
TEST_F(AccountModel, RegistryListsLiveAccountsAndListIdCountsThem)
{
    m_clock.setTick(98765);
    auto* a = new TParsedAccount;
    auto* b = new TParsedAccount;
    EXPECT_EQ(a->ListID(), QStringLiteral("A1-98765"));
    EXPECT_EQ(b->ListID(), QStringLiteral("A2-98765"));
    delete a;
    EXPECT_EQ(AccountRegistry(), QList<TParsedAccount*>{b});
    m_clock.setTick(4294967295u);
    auto* c = new TParsedAccount;
    EXPECT_EQ(c->ListID(), QStringLiteral("A2-4294967295"));  // unsigned tick
}

struct TypeCase {
    const char* text;
    int want;
};

void PrintTo(const TypeCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text, c.want);
}

class AccountTypeWords : public testing::TestWithParam<TypeCase> {};

// Each text is checked against rows in a fixed order and the first row that matches gives the
// number; a text that matches no row, such as "MONEYMRKT", "Line of credit" or the empty text,
// gives 0.
TEST_P(AccountTypeWords, FirstMatchingRowDecides)
{
    const TypeCase c = GetParam();
    EXPECT_EQ(TParsedAccount::GetAccountType(QString::fromUtf8(c.text)), c.want) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, AccountTypeWords,
                         testing::Values(TypeCase{"Credit Card", 2}, TypeCase{"MONEYMRKT", 0},
                                         TypeCase{"Line of credit", 0}, TypeCase{"CREDITLINE", 7},
                                         TypeCase{"Savings", 8}, TypeCase{"Checking", 1},
                                         TypeCase{"DEBITCARD", 1},      // row 1 before the card row
                                         TypeCase{"CASHCHECKING", 1},   // row 2 before row 3
                                         TypeCase{"Cash", 3}, TypeCase{"Chequing", 1},
                                         TypeCase{"creditunion", 1}, TypeCase{"INVST", 4},
                                         TypeCase{"Investment", 4}, TypeCase{"American Express", 2},
                                         TypeCase{"Visa Gold", 2}, TypeCase{"CCARD", 2}, TypeCase{"", 0}));

// GetAccountID appends the sub-account ID after a dash only when it differs from the account ID:
// "1" and "2" give "1-2", "1" and "1" give "1", and with no account ID the sub-account ID stands
// alone.
TEST_F(AccountModel, AccountIdJoinsDifferentSubAccount)
{
    TParsedAccount a;
    a.setAccountID(QStringLiteral("1"));
    a.setSubAccountID(QStringLiteral("2"));
    EXPECT_EQ(a.GetAccountID(), QStringLiteral("1-2"));
    a.setSubAccountID(QStringLiteral("1"));
    EXPECT_EQ(a.GetAccountID(), QStringLiteral("1"));
    a.setAccountID(QString());
    a.setSubAccountID(QStringLiteral("2"));
    EXPECT_EQ(a.GetAccountID(), QStringLiteral("2"));
}

// QBJAccountName upper-cases the name and ID and joins them with "#", leaving out the name part
// when there is none; FinalAccountType prefers the target raw type once one is set.
TEST_F(AccountModel, NamesForOutput)
{
    TParsedAccount a;
    a.setAccountName(QStringLiteral("Joint"));
    a.setAccountID(QStringLiteral("12a"));
    a.setAccountRawType(QStringLiteral("CHECKING"));
    EXPECT_EQ(a.QBJAccountName(), QStringLiteral("JOINT#12A"));
    EXPECT_EQ(a.FinalAccountType(), QStringLiteral("CHECKING"));
    a.setTargetAccountRawType(QStringLiteral("SAVINGS"));
    EXPECT_EQ(a.FinalAccountType(), QStringLiteral("SAVINGS"));
    a.setAccountName(QString());
    EXPECT_EQ(a.QBJAccountName(), QStringLiteral("12A"));
}

TEST_F(AccountModel, DateRangeCoversDatedTransactions)
{
    auto* account = new TParsedAccount;
    for (int day : {5, 2}) {
        auto* t = new TParsedTransaction;
        t->setDate(march(day));
        account->AddTransaction(t);
    }
    EXPECT_DOUBLE_EQ(account->MinDate(), march(2));
    EXPECT_DOUBLE_EQ(account->MaxDate(), march(5));
}

TEST_F(AccountModel, TransactionAttachedBeforeItsDateDoesNotPinMinDateToZero)
{
    // The undated transaction joins the account first; its date of 0 must not be taken as the
    // earliest date, and once it is dated it does lower MinDate.
    auto* account = new TParsedAccount;
    auto* undated = new TParsedTransaction(account);
    auto* dated = new TParsedTransaction;
    dated->setDate(march(5));
    account->AddTransaction(dated);
    EXPECT_DOUBLE_EQ(account->MinDate(), march(5));
    undated->setDate(march(2));
    EXPECT_DOUBLE_EQ(account->MinDate(), march(2));
    EXPECT_DOUBLE_EQ(account->MaxDate(), march(5));
}

TEST_F(AccountModel, MinDateIsEarliestWhenEachTransactionIsDatedAfterAttaching)
{
    // How the readers work: create on the account, then read the date.
    auto* account = new TParsedAccount;
    for (int day : {2, 5, 4}) {
        auto* t = new TParsedTransaction(account);
        t->setDate(march(day));
    }
    EXPECT_DOUBLE_EQ(account->MinDate(), march(2));
    EXPECT_DOUBLE_EQ(account->MaxDate(), march(5));
    // Recomputing from scratch gives the same earliest date that the running updates gave.
    account->RefreshMinMaxDate();
    EXPECT_DOUBLE_EQ(account->MinDate(), march(2));
}

TEST_F(AccountModel, RemovingTransactionsRecomputesRangeUntilNoneRemain)
{
    auto* account = new TParsedAccount;
    QList<TParsedTransaction*> list;
    for (int day : {2, 5, 3}) {
        list.append(new TParsedTransaction(account));
        list.last()->setDate(march(day));
    }
    // Freeing day 2 leaves days 5 and 3, so the range becomes 3 to 5; freeing day 5 leaves day 3
    // alone, giving 3 to 3, and freeing that last one keeps 3 to 3 rather than clearing it.
    delete list[0];
    EXPECT_DOUBLE_EQ(account->MinDate(), march(3));
    EXPECT_DOUBLE_EQ(account->MaxDate(), march(5));
    delete list[1];
    delete list[2];  // the last one: the range stays as it was
    EXPECT_FALSE(account->HasTransactions());
    EXPECT_DOUBLE_EQ(account->MinDate(), march(3));
    EXPECT_DOUBLE_EQ(account->MaxDate(), march(3));
}

TEST_F(AccountModel, RedatingAfterRemovalOnlyWidensTheRangeLeftByTheRemoval)
{
    // The range a removal leaves is recomputed from the dates at that moment; a later
    // date change widens it and never narrows it.
    auto* account = new TParsedAccount;
    QList<TParsedTransaction*> list;
    for (int day : {1, 2, 3}) {
        list.append(new TParsedTransaction(account));
        list.last()->setDate(march(day));
    }
    // Freeing day 3 recomputes the range to days 1 to 2; moving day 1 to day 5 then widens the top
    // to 5 while the bottom stays at 1, even though no transaction is dated day 1 any more.
    delete list[2];
    list[0]->setDate(march(5));
    EXPECT_DOUBLE_EQ(account->MinDate(), march(1));
    EXPECT_DOUBLE_EQ(account->MaxDate(), march(5));
}

TEST_F(AccountModel, MemorizedTransactionsAndTheirPartsLeaveTheDateRange)
{
    // A memorized entry is no statement line, so its date is none of the statement's, also
    // when it is marked after its date is read or is the owner of split parts.
    auto* account = new TParsedAccount;
    auto* line = new TParsedTransaction(account);
    line->setDate(march(3));
    auto* memorized = new TParsedTransaction(account);
    memorized->setDate(march(9));
    auto* part = new TParsedTransaction(account);
    memorized->AddSplitTransaction(part);
    part->setDate(march(1));
    // The line on day 3, the memorized entry on day 9 and its part on day 1 all count until the
    // entry is marked memorized; then only day 3 is left.
    EXPECT_DOUBLE_EQ(account->MinDate(), march(1));
    EXPECT_DOUBLE_EQ(account->MaxDate(), march(9));
    memorized->setMemorized(true);
    EXPECT_DOUBLE_EQ(account->MinDate(), march(3));
    EXPECT_DOUBLE_EQ(account->MaxDate(), march(3));
    // Redating the part while its parent is memorized changes nothing; unmarking brings back the
    // part's new day 2 and the entry's day 9.
    part->setDate(march(2));
    EXPECT_DOUBLE_EQ(account->MinDate(), march(3)) << "a memorized entry's part";
    memorized->setMemorized(false);
    EXPECT_DOUBLE_EQ(account->MinDate(), march(2));
    EXPECT_DOUBLE_EQ(account->MaxDate(), march(9));
}

// Transactions leave their account in every order the window and the readers free them;
// the rest keep the order they were attached in.
struct RemovalCase {
    const char* name;
    int count;
    std::vector<int> removed;  // positions in attach order, removed in this order
};

void PrintTo(const RemovalCase& c, std::ostream* os)
{
    caseprint::fields(os, c.name, c.count, c.removed);
}

// Combines the ModelTest fixture, with its registry reset, with the parameter table.
class Removal : public ModelTest, public testing::WithParamInterface<RemovalCase> {};

TEST_P(Removal, KeepsTheOthersInAttachOrder)
{
    const RemovalCase c = GetParam();
    auto* account = new TParsedAccount;
    QList<TParsedTransaction*> attached;
    for (int i = 0; i < c.count; ++i)
        attached.append(new TParsedTransaction(account));
    QList<TParsedTransaction*> want = attached;
    // want mirrors the account's expected list: each freed transaction is taken out of it at its
    // position in attach order.
    for (int position : c.removed) {
        want.removeOne(attached[position]);
        delete attached[position];
        // Looking at the list between removals must not disturb what comes after.
        if (position % 3 == 0) {
            EXPECT_EQ(account->Transactions(), want) << "after removing " << position;
        }
    }
    EXPECT_EQ(account->Transactions(), want);
    EXPECT_EQ(account->HasTransactions(), !want.isEmpty());
    for (TParsedTransaction* t : want)
        EXPECT_EQ(t->Account(), account);
    // Each one still on the list is found there: added again it stays where it is, taken
    // off it goes.
    for (TParsedTransaction* t : want)
        account->AddTransaction(t);
    EXPECT_EQ(account->Transactions(), want);
    if (!want.isEmpty()) {
        // A transaction taken off and added again goes to the end, so want rotates its first
        // element to the back.
        account->RemoveTransaction(want.first());
        account->AddTransaction(want.first());  // back, at the end
        want.append(want.takeFirst());
        EXPECT_EQ(account->Transactions(), want);
    }
}

// Gives 0, 2, 4 and so on below count.
std::vector<int> everyOther(int count)
{
    std::vector<int> positions;
    for (int i = 0; i < count; i += 2)
        positions.push_back(i);
    return positions;
}

// Steps from from towards to without reaching it, downwards when step is negative: range(19, -1,
// -1) gives 19 down to 0.
std::vector<int> range(int from, int to, int step = 1)
{
    std::vector<int> positions;
    for (int i = from; step > 0 ? i < to : i > to; i += step)
        positions.push_back(i);
    return positions;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, Removal,
    testing::Values(RemovalCase{"FirstToLast", 20, range(0, 20)},        // the window's clear
                    RemovalCase{"LastToFirst", 20, range(19, -1, -1)},  // an account's own clean-up
                    RemovalCase{"AllButTheLast", 20, range(0, 19)},
                    RemovalCase{"EveryOther", 20, everyOther(20)},       // QIF parents between their parts
                    RemovalCase{"MiddleOutwards", 9, {4, 3, 5, 2, 6, 1, 7}},
                    RemovalCase{"OnlyOne", 1, {0}}, RemovalCase{"None", 5, {}}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

TEST_F(AccountModel, FreeingAnAccountAfterRemovalsFreesEachRemainingTransactionOnce)
{
    int freed = 0;
    auto* account = new TParsedAccount;
    QList<TParsedTransaction*> list;
    for (int i = 0; i < 10; ++i)
        list.append(new CountedTransaction(&freed, account));
    // Frees positions 0, 2, 4, 6 and 8, each taking itself off the list; the account then frees
    // the five left, and the count of 10 shows that none is freed twice.
    for (int i = 0; i < 10; i += 2)
        delete list[i];
    EXPECT_EQ(freed, 5);
    delete account;
    EXPECT_EQ(freed, 10);
}

TEST_F(AccountModel, RemoveTransactionKeepsAccountReference)
{
    auto* account = new TParsedAccount;
    auto* t = new TParsedTransaction(account);
    t->setDate(march(7));
    // RemoveTransaction takes t off the list but keeps both its account pointer and the dates it
    // added to the range.
    account->RemoveTransaction(t);
    EXPECT_FALSE(account->HasTransactions());
    EXPECT_DOUBLE_EQ(account->MinDate(), march(7));
    EXPECT_EQ(t->Account(), account);
    account->AddTransaction(t);  // back on the list
    EXPECT_EQ(account->Transactions().size(), 1);
    account->AddTransaction(t);  // already there
    EXPECT_EQ(account->Transactions().size(), 1);
    account->RemoveTransaction(t);
    // t is already off the list, so destroying it leaves the account as it was, with no
    // transactions.
    t->DestroyButKeepAccount();
    EXPECT_FALSE(account->HasTransactions());
}

TEST_F(AccountModel, AddTransactionTakesTransactionOffItsFormerAccount)
{
    auto* first = new TParsedAccount;
    auto* second = new TParsedAccount;
    int freed = 0;
    auto* t = new CountedTransaction(&freed, first);
    // Moving t takes it off first, so freeing first does not free t; it is freed once, with
    // second.
    second->AddTransaction(t);
    EXPECT_TRUE(first->Transactions().isEmpty());
    EXPECT_EQ(second->Transactions(), QList<TParsedTransaction*>{t});
    EXPECT_EQ(t->Account(), second);
    delete first;
    EXPECT_EQ(freed, 0);
    delete second;  // frees it exactly once
    EXPECT_EQ(freed, 1);
}

TEST_F(AccountModel, SwitchAccountMovesAndTouches)
{
    auto* first = new TParsedAccount;
    auto* second = new TParsedAccount;
    auto* t = new TParsedTransaction(first);
    // A null target is refused: the call returns null and t stays on first, untouched.
    EXPECT_EQ(t->SwitchAccount(nullptr), nullptr);
    EXPECT_EQ(t->Account(), first);
    EXPECT_FALSE(t->isTouched());
    EXPECT_EQ(t->SwitchAccount(second), second);
    EXPECT_TRUE(t->isTouched());
    EXPECT_TRUE(first->Transactions().isEmpty());
    EXPECT_EQ(second->Transactions(), QList<TParsedTransaction*>{t});
}

struct BalanceCase {
    bool fromBeginning;
    bool backwards;
    double wantFirst;
    double wantLast;
};

void PrintTo(const BalanceCase& c, std::ostream* os)
{
    caseprint::fields(os, c.fromBeginning, c.backwards);
}

// Resets the registries before each test without the clock and regional settings that ModelTest
// installs.
class RunningBalance : public testing::TestWithParam<BalanceCase> {
protected:
    void SetUp() override { platform::resetProcessState(); }
};

TEST_P(RunningBalance, WalksTheTransactions)
{
    const BalanceCase c = GetParam();
    auto* account = new TParsedAccount;
    account->setRawBalance(QStringLiteral("100"));
    auto* first = new TParsedTransaction(account);
    first->setAmount(10);
    auto* last = new TParsedTransaction(account);
    last->setAmount(-5);
    // Touched flags are cleared after setting amounts, so the checks below show that ApplyBalance
    // itself marks each row as touched.
    first->SetNotTouched();
    last->SetNotTouched();
    account->ApplyBalance(c.fromBeginning, c.backwards);
    // The account balance stays at the raw 100 in every case; only the transactions' balances
    // differ.
    EXPECT_DOUBLE_EQ(account->Balance(), 100);
    EXPECT_DOUBLE_EQ(first->Balance(), c.wantFirst);
    EXPECT_DOUBLE_EQ(last->Balance(), c.wantLast);
    EXPECT_TRUE(first->isTouched());
    EXPECT_TRUE(last->isTouched());
}

// With a raw balance of 100 and amounts of +10 then -5, the anchor row (the first when starting
// from the beginning, else the last) takes 100, and the other row steps from it by the anchor
// row's amount: 100 - (-5) = 105, 100 + 10 = 110, 100 - 10 = 90, 100 + (-5) = 95.
INSTANTIATE_TEST_SUITE_P(Table, RunningBalance,
                         testing::Values(BalanceCase{false, false, 105, 100},   // closing balance on the last
                                         BalanceCase{true, false, 100, 110},    // opening balance on the first
                                         BalanceCase{true, true, 100, 90},      //
                                         BalanceCase{false, true, 95, 100}));

// A balance summed from the amounts (a QIF account's) is summed again from their present
// values; a balance as read (an OFX ledger balance) stays whatever the amounts became.
struct RederiveCase {
    TBalanceOrigin origin;
    double wantBalance;
    std::array<double, 3> wantRows;  // each row's running balance after the sum again
};

void PrintTo(const RederiveCase& c, std::ostream* os)
{
    *os << (c.origin == TBalanceOrigin::RunningSum ? "running sum" : "as read");
}

class RederivedBalance : public ModelTest, public testing::WithParamInterface<RederiveCase> {};

TEST_P(RederivedBalance, FollowsTheAmountsOnlyWhenSummed)
{
    const RederiveCase c = GetParam();
    auto* account = new TParsedAccount;
    // The starting balance of 50 is what an as-read balance keeps; a running sum starts from the
    // amounts instead.
    account->setBalance(50);
    account->setBalanceOrigin(c.origin);
    std::array<TParsedTransaction*, 3> rows{};
    for (TParsedTransaction*& row : rows)
        row = new TParsedTransaction(account);
    rows[0]->setAmount(10);
    rows[1]->setAmount(-30);
    // A split purchase: its parts sit on the account too, and its amount already holds them.
    for (double part : {-20.0, -10.0}) {
        auto* split = new TParsedTransaction(account);
        split->setSplitAmount(part);
        split->setAmount(part);
        rows[1]->AddSplitTransaction(split);
    }
    rows[2]->setAmount(5);
    account->rederiveBalance();
    EXPECT_DOUBLE_EQ(account->Balance(), c.wantBalance);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_DOUBLE_EQ(rows[i]->Balance(), c.wantRows[i]) << "row " << i;
}

// As a running sum: 10, then 10 - 30 = -20, then -20 + 5 = -15, which also becomes the account
// balance; as read, the balance stays at 50 and no row gets a running balance, so each stays 0.
INSTANTIATE_TEST_SUITE_P(Table, RederivedBalance,
                         testing::Values(RederiveCase{TBalanceOrigin::AsRead, 50, {0, 0, 0}},
                                         RederiveCase{TBalanceOrigin::RunningSum, -15, {10, -20, -15}}));

// The raw balance is read as transaction amounts are (decimal commas, currency marks,
// thousands separators of either kind); a text that is no amount leaves the balance the
// account had, and the running balance starts from it.
struct RawBalanceCase {
    const char* raw;
    char decimalSeparator;  // the user's
    double want;
};

void PrintTo(const RawBalanceCase& c, std::ostream* os)
{
    caseprint::fields(os, c.raw, c.decimalSeparator);
}

class RawBalanceReading : public ModelTest, public testing::WithParamInterface<RawBalanceCase> {};

TEST_P(RawBalanceReading, IsReadLikeTransactionAmounts)
{
    const RawBalanceCase c = GetParam();
    // Starts from the fixture's settings and changes only the decimal separator for this row.
    platform::RegionalSettings settings = usSettings();
    settings.decimalSeparator = QLatin1Char(c.decimalSeparator);
    platform::ScopedRegionalSettings guard(settings);
    auto* account = new TParsedAccount;
    account->setBalance(50);
    account->setRawBalance(QString::fromUtf8(c.raw));
    auto* t = new TParsedTransaction(account);
    t->setAmount(-5);
    // Walking from the closing balance puts the read balance on the only transaction, which is the
    // last one.
    account->ApplyBalance(false, false);
    EXPECT_DOUBLE_EQ(account->Balance(), c.want);
    EXPECT_DOUBLE_EQ(t->Balance(), c.want) << "the last transaction carries the closing balance";
}

// Both a decimal comma and a decimal point are read whichever separator the user has, so "1234.56"
// under a comma setting still gives 1234.56; any text that yields no amount keeps the earlier 50.
INSTANTIATE_TEST_SUITE_P(Table, RawBalanceReading,
                         testing::Values(RawBalanceCase{"100", '.', 100},  //
                                         RawBalanceCase{"-12.50", '.', -12.5},  //
                                         RawBalanceCase{"1,000.00", '.', 1000},  // thousands separators
                                         RawBalanceCase{"200,29", '.', 200.29},  // a decimal comma
                                         RawBalanceCase{"17071,23", '.', 17071.23},  //
                                         RawBalanceCase{"1.234,56", '.', 1234.56},  //
                                         RawBalanceCase{"R$ 5.326,43", '.', 5326.43},  // a currency mark
                                         RawBalanceCase{"1\u00A0234,56", '.', 1234.56},  // a no-break space
                                         RawBalanceCase{"12,5", ',', 12.5},  // the user's comma
                                         RawBalanceCase{"1234.56", ',', 1234.56},  // point, user's comma
                                         RawBalanceCase{"junk", '.', 50},  // no amount: stays
                                         RawBalanceCase{"", '.', 50},  //
                                         RawBalanceCase{"1E5", '.', 50}));  // exponents are never amounts

TEST_F(AccountModel, FreeingAccountFreesAttachedTransactions)
{
    int freed = 0;
    auto* account = new TParsedAccount;
    new CountedTransaction(&freed, account);
    new CountedTransaction(&freed, account);
    auto* detached = new CountedTransaction(&freed, account);
    // The detached transaction is counted once here; freeing the account then frees the other two,
    // making 3, and leaves the registry empty.
    delete detached;  // takes itself off the list first
    EXPECT_EQ(account->Transactions().size(), 2);
    EXPECT_EQ(freed, 1);
    delete account;
    EXPECT_EQ(freed, 3);
    EXPECT_TRUE(AccountRegistry().isEmpty());
}

TEST_F(AccountModel, NotifiersRunWhenAccountIsFreed)
{
    auto* account = new TParsedAccount;
    QList<TParsedAccount*> senders;
    // Both notifiers run when the account is freed, in the order they were added and each with the
    // account as sender; by the time the second one runs, the account is already gone from the
    // registry.
    account->AddViewNotify([&](TParsedAccount* sender) { senders.append(sender); });
    account->AddViewNotify([&](TParsedAccount* sender) {
        senders.append(sender);
        EXPECT_FALSE(AccountRegistry().contains(sender));
    });
    delete account;
    EXPECT_EQ(senders, QList<TParsedAccount*>({account, account}));
}

TEST_F(AccountModel, SplitPartOnNoAccountIsFreedWithItsParent)
{
    int freed = 0;
    auto* parent = new TParsedTransaction;
    // Parts that are on no account have only their parent to free them.
    parent->AddSplitTransaction(new CountedTransaction(&freed));
    parent->AddSplitTransaction(new CountedTransaction(&freed));
    delete parent;
    EXPECT_EQ(freed, 2);
}

TEST_F(AccountModel, SplitPartOnAccountStaysWithTheAccount)
{
    int freed = 0;
    auto* account = new TParsedAccount;
    auto* parent = new TParsedTransaction(account);
    // A part on an account stays on the account's list after its parent is freed, and it is freed
    // when the account is.
    auto* part = new CountedTransaction(&freed, account);
    parent->AddSplitTransaction(part);
    delete parent;
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(account->Transactions(), QList<TParsedTransaction*>{part});
    delete account;
    EXPECT_EQ(freed, 1);
}

TEST_F(AccountModel, SplitPartFreedFirstLeavesItsParentsList)
{
    auto* parent = new TParsedTransaction;
    auto* part = new TParsedTransaction;
    parent->AddSplitTransaction(part);
    // Freeing the part first takes it off its parent's split list, so the parent's later free does
    // not reach the part again.
    delete part;
    EXPECT_TRUE(parent->Split().isEmpty());
    delete parent;
}

TEST_F(AccountModel, SplitPartMovedToAnotherParentIsFreedOnce)
{
    int freed = 0;
    auto* a = new TParsedTransaction;
    auto* b = new TParsedTransaction;
    auto* part = new CountedTransaction(&freed);
    a->AddSplitTransaction(part);
    // Adding the part to b takes it off a; freeing a then leaves it alone, and b frees it once
    // even though it was added to b twice.
    b->AddSplitTransaction(part);
    b->AddSplitTransaction(part);  // listed twice on the same parent
    EXPECT_TRUE(a->Split().isEmpty());
    delete a;
    EXPECT_EQ(freed, 0);
    delete b;
    EXPECT_EQ(freed, 1);
}

TEST_F(AccountModel, ResetFreesAccountsTransactionsAndSecurities)
{
    int freed = 0;
    auto* account = new TParsedAccount;
    auto* parent = new CountedTransaction(&freed, account);
    parent->AddSplitTransaction(new CountedTransaction(&freed));
    new TParsedAccount;
    RegisterSecurityByNameTickerType(QStringLiteral("Acme"), QStringLiteral("ACM"), QString());
    // The reset frees both accounts; the account frees parent, parent frees its part, which makes
    // two counts, and the securities registry goes back to null.
    platform::resetProcessState();
    EXPECT_EQ(freed, 2);
    EXPECT_TRUE(AccountRegistry().isEmpty());
    EXPECT_EQ(ExistingSecuritiesRegistry(), nullptr);
}

TEST_F(AccountModel, PopulateSecuritiesFillsNamesById)
{
    auto* account = new TParsedAccount;
    auto* t = new TParsedTransaction(account);
    t->setSecurityID(QStringLiteral("037833100"));
    t->setSecurityType(QStringLiteral("cusip"));
    // Cleared here so the check at the end shows that filling in security fields does not mark the
    // transaction as touched.
    t->SetNotTouched();
    account->PopulateSecurities();  // no registry yet: nothing happens
    EXPECT_EQ(ExistingSecuritiesRegistry(), nullptr);
    RegisterSecurityById(QStringLiteral("037833100"), QStringLiteral("CUSIP"), QStringLiteral("Apple Inc"),
                         QStringLiteral("AAPL"));
    // The transaction's type is given as "cusip" and the security is registered as "CUSIP", and
    // the name and ticker are still filled in.
    account->PopulateSecurities();
    EXPECT_EQ(t->SecurityName(), QStringLiteral("Apple Inc"));
    EXPECT_EQ(t->Ticker(), QStringLiteral("AAPL"));
    EXPECT_FALSE(t->isTouched());
}

}  // namespace
