// Where each reader's account balance comes from: a QIF file states none, so its accounts
// carry the sum of their amounts, and summing them again after reading gives the very
// figures the reader left; an OFX file states its ledger balance, which no later sum
// replaces.

#include "qif_test_support.h"
#include "written_statements.h"

#include "model/parsed_transaction.h"
#include "support/statement_road.h"
#include "support/test_environment.h"

#include <QDate>
#include <QList>
#include <QSet>

#include <cmath>

namespace {

using qiftest::QifRecorder;
using qiftest::QifTest;

// Every account of the delivered transactions, in the order first met.
QList<TParsedAccount*> accountsOf(const std::vector<TParsedTransaction*>& items)
{
    QList<TParsedAccount*> accounts;
    for (const TParsedTransaction* t : items) {
        if (t->Account() && !accounts.contains(t->Account()))
            accounts.append(t->Account());
    }
    return accounts;
}

// The account's balance, then each transaction's running balance in list order.
QList<double> balancesOf(const TParsedAccount& account)
{
    QList<double> balances{account.Balance()};
    for (const TParsedTransaction* t : account.Transactions())
        balances.append(t->Balance());
    return balances;
}

using BalanceOrigin = QifTest;

// Two accounts, one with a split purchase whose parts sit on the account beside it, a
// record of split lines only (its parts are its lines) and a memorized transaction.
TEST_F(BalanceOrigin, QifAccountsCarryTheSumThatSummingAgainGives)
{
    QifRecorder recorder;
    ASSERT_EQ(read(QStringLiteral("!Account\nNChecking\nTBank\n^\n!Type:Bank\n"
                                  "D01/05/2024\nT-42.17\nPCafe\n^\n"
                                  "D01/06/2024\nT-80.00\nPHardware\nSHome\n$-50.00\nSHousehold\n$-30.00\n^\n"
                                  "D01/07/2024\nT1500.00\nPPayroll\n^\n"
                                  "D01/07/2024\nPFair\nSHome\n$-30.00\nSGarden\n$-20.00\n^\n"
                                  "!Type:Memorized\nT-500.00\nPRent\n^\n"
                                  "!Account\nNCard\nTCCard\n^\n!Type:CCard\nD01/08/2024\nT-9.99\nPShop\n^\n"),
                   recorder),
              6);
    const QList<TParsedAccount*> accounts = accountsOf(recorder.items());
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_DOUBLE_EQ(accounts[0]->Balance(), 1327.83);
    EXPECT_DOUBLE_EQ(accounts[1]->Balance(), -9.99);
    for (TParsedAccount* account : accounts) {
        EXPECT_EQ(account->balanceOrigin(), TBalanceOrigin::RunningSum);
        const QList<double> read = balancesOf(*account);
        account->rederiveBalance();
        EXPECT_EQ(balancesOf(*account), read) << qPrintable(account->AccountName());
    }
}

// A full export of a money program holds its memorized transactions beside the register.
// They stay on the account, but are no statement lines: the balance written is that of the
// transactions alone, also once the balance is summed again after a change of sign.
struct MemorizedCase {
    const char* name;
    const char* text;
};

void PrintTo(const MemorizedCase& c, std::ostream* os)
{
    *os << c.name;
}

class MemorizedList : public QifTest, public testing::WithParamInterface<MemorizedCase> {};

TEST_P(MemorizedList, CountsNothingInTheBalance)
{
    QifRecorder recorder;
    // Read as the window reads it: no callback for memorized transactions.
    ASSERT_EQ(statementroad::readBytes(GetParam().text, QStringLiteral("full.qif"), {recorder.load, recorder.item}),
              3);
    ASSERT_EQ(recorder.items().size(), 1U);
    TParsedTransaction* cafe = recorder.items().front();
    TParsedAccount* account = cafe->Account();
    EXPECT_EQ(account->Transactions().size(), 3) << "the memorized ones stay with the account";
    EXPECT_DOUBLE_EQ(account->Balance(), -12.5);
    EXPECT_DOUBLE_EQ(cafe->Balance(), -12.5);
    const QList<writtenstatements::Statement> statements = writtenstatements::written({cafe});
    ASSERT_EQ(statements.size(), 1);
    EXPECT_EQ(statements[0].amounts, QStringList{"-12.50"});
    EXPECT_EQ(statements[0].balance, QStringLiteral("-12.50"));
    cafe->setAmount(12.5);
    account->rederiveBalance();
    EXPECT_DOUBLE_EQ(account->Balance(), 12.5);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MemorizedList,
    testing::Values(MemorizedCase{"Before", "!Type:Memorized\nKC\nT-50.00\nPRent\n^\nKD\nT1000.00\nPPayroll\n^\n"
                                            "!Type:Bank\nD03/01/2024\nT-12.50\nPCafe\n^\n"},
                    MemorizedCase{"After", "!Type:Bank\nD03/01/2024\nT-12.50\nPCafe\n^\n"
                                           "!Type:Memorized\nKC\nT-50.00\nPRent\n^\nKD\nT1000.00\nPPayroll\n^\n"}),
    [](const testing::TestParamInfo<MemorizedCase>& info) { return std::string(info.param.name); });

// Nor do memorized transactions count in the account's date range, which gives the written
// statement its start and end (<DTSTART>, <DTEND>, <DTASOF>): a money program's memorized
// list may carry dates years from the register's. The same dates in the register count.
struct MemorizedDateCase {
    const char* name;
    QByteArray text;
    qsizetype transactions;  // on the account, memorized ones and split parts included
    const char* first;       // the account's date range
    const char* last;
};

void PrintTo(const MemorizedDateCase& c, std::ostream* os)
{
    *os << c.name;
}

QString dayOf(double date)
{
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(date))).toString(Qt::ISODate);
}

constexpr char kDatedMemorizedList[] = "!Type:Memorized\nKC\nD01/15/2020\nT-50.00\nPRent\n^\n"
                                       "KD\nD12/31/2030\nT1000.00\nPPayroll\n^\n";
constexpr char kRegister[] = "!Type:Bank\nD03/01/2024\nT-12.50\nPCafe\n^\nD03/09/2024\nT-3.00\nPBakery\n^\n";

class MemorizedDates : public QifTest, public testing::WithParamInterface<MemorizedDateCase> {};

TEST_P(MemorizedDates, CountNothingInTheDateRange)
{
    const MemorizedDateCase& c = GetParam();
    QifRecorder recorder;
    statementroad::readBytes(c.text, QStringLiteral("full.qif"), {recorder.load, recorder.item});
    ASSERT_FALSE(recorder.items().empty());
    TParsedAccount* account = recorder.items().front()->Account();
    EXPECT_EQ(account->Transactions().size(), c.transactions);
    EXPECT_EQ(dayOf(account->MinDate()), QString::fromUtf8(c.first));
    EXPECT_EQ(dayOf(account->MaxDate()), QString::fromUtf8(c.last));
    // Taken afresh from the dates, as after a re-read of the file's dates.
    account->RefreshMinMaxDate();
    EXPECT_EQ(dayOf(account->MinDate()), QString::fromUtf8(c.first));
    EXPECT_EQ(dayOf(account->MaxDate()), QString::fromUtf8(c.last));
    const QList<TParsedTransaction*> rows(recorder.items().begin(), recorder.items().end());
    const QList<writtenstatements::Statement> statements = writtenstatements::written(rows);
    ASSERT_EQ(statements.size(), 1);
    EXPECT_EQ(statements[0].asOf, QString::fromUtf8(c.last).remove(QLatin1Char('-')));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MemorizedDates,
    testing::Values(
        MemorizedDateCase{"MemorizedListBefore", QByteArray(kDatedMemorizedList) + kRegister, 4,
                          "2024-03-01", "2024-03-09"},
        MemorizedDateCase{"MemorizedListAfter", QByteArray(kRegister) + kDatedMemorizedList, 4,
                          "2024-03-01", "2024-03-09"},
        // Its parts, and the part that takes what they leave of its amount, carry its date.
        MemorizedDateCase{"MemorizedSplitRecord",
                          QByteArray(kRegister) + "!Type:Memorized\nKC\nD01/15/2020\nT-100.00\nPRent\n"
                                                  "SHousing\n$-30.00\nSUtilities\n$-20.00\n^\n",
                          6, "2024-03-01", "2024-03-09"},
        MemorizedDateCase{"SameDatesInTheRegister",
                          "!Type:Bank\nD01/15/2020\nT-50.00\nPRent\n^\nD12/31/2030\nT1000.00\nPPayroll\n^\n"
                          "D03/01/2024\nT-12.50\nPCafe\n^\nD03/09/2024\nT-3.00\nPBakery\n^\n",
                          4, "2020-01-15", "2030-12-31"},
        MemorizedDateCase{"SplitRecordInTheRegister",
                          QByteArray(kRegister) + "D01/15/2020\nT-100.00\nPRent\n"
                                                  "SHousing\n$-30.00\nSUtilities\n$-20.00\n^\n",
                          6, "2020-01-15", "2024-03-09"}),
    [](const testing::TestParamInfo<MemorizedDateCase>& info) { return std::string(info.param.name); });

TEST_F(BalanceOrigin, OfxLedgerBalanceIsReadFromTheFileAndStays)
{
    QifRecorder recorder;
    const std::optional<int> count = statementroad::readFile(testenv::dataPath(QStringLiteral("ui/checking.qfx")),
                                                             qiftest::readerArguments(recorder));
    ASSERT_EQ(count, 4);
    const QList<TParsedAccount*> accounts = accountsOf(recorder.items());
    ASSERT_EQ(accounts.size(), 1);
    TParsedAccount& account = *accounts.first();
    EXPECT_EQ(account.balanceOrigin(), TBalanceOrigin::AsRead);
    const QList<double> read = balancesOf(account);
    EXPECT_DOUBLE_EQ(read.first(), 1297.84);
    for (TParsedTransaction* t : account.Transactions())
        t->setAmount(-t->Amount());
    account.rederiveBalance();
    EXPECT_EQ(balancesOf(account), read);
}

}  // namespace
