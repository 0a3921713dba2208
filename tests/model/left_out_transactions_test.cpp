// Which transactions the conversion leaves out, and why: no date, or a date but no amount.
// A written zero is an amount.
#include "model/left_out_transactions.h"

#include "model_fixture.h"

namespace {

// Checks why a parsed transaction is left out of the conversion. Each table case sets a date, an
// amount and, optionally, the text of an amount that was missing; three calls must then agree on
// the reason: reasonLeftOut, isLeftOut and describe. A date of 0 counts as no date. The describe
// test sets a transaction's origin step by step and checks which place and texts are reported.
struct ReasonCase {
    const char* name;
    double date;
    double amount;
    const char* missingAmount;  // nullptr: the amount was a number
    TLeftOutReason want;
};

void PrintTo(const ReasonCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture is ModelTest with a parameter added, so each table row runs in the same model setup
// as the TEST_F below.
class LeftOutReasons : public ModelTest, public testing::WithParamInterface<ReasonCase> {};

TEST_P(LeftOutReasons, NoDateComesFirst)
{
    const ReasonCase& c = GetParam();
    TParsedTransaction t;
    t.setDate(c.date);
    t.setAmount(c.amount);
    // An empty string is not nullptr, so it still marks the amount missing; the AmountCellsEmpty
    // case reads as NoAmount.
    if (c.missingAmount)
        t.setAmountMissing(QString::fromUtf8(c.missingAmount));
    EXPECT_EQ(TLeftOutTransactions::reasonLeftOut(t), c.want);
    EXPECT_EQ(TLeftOutTransactions::isLeftOut(t), c.want != TLeftOutReason::None);
    EXPECT_EQ(TLeftOutTransactions::describe(t).reason, c.want);
}

// The Neither case has both date 0 and a missing amount, and it expects NoDate, which shows the
// date is checked first.
INSTANTIATE_TEST_SUITE_P(
    Table, LeftOutReasons,
    testing::Values(ReasonCase{"DateAndAmount", 45294.5, -4.5, nullptr, TLeftOutReason::None},
                    ReasonCase{"WrittenZero", 45294.5, 0, nullptr, TLeftOutReason::None},
                    ReasonCase{"NoDate", 0, -4.5, nullptr, TLeftOutReason::NoDate},
                    ReasonCase{"AmountNoNumber", 45294.5, 0, "n/a", TLeftOutReason::NoAmount},
                    ReasonCase{"AmountCellsEmpty", 45294.5, 0, "", TLeftOutReason::NoAmount},
                    ReasonCase{"Neither", 0, 0, "abc", TLeftOutReason::NoDate}),
    [](const testing::TestParamInfo<ReasonCase>& info) { return std::string(info.param.name); });

// Where it stood: the line a reader kept, else its record, else its row in the list.
TEST_F(ModelTest, DescribeGivesThePlaceAndTheTextsAsRead)
{
    auto* account = new TParsedAccount(QStringLiteral("account.qif"));  // frees the transactions
    auto* t = new TParsedTransaction(account);
    t->setRow(5);
    t->setDate(45294.5);
    t->setRawDate(QStringLiteral("03/01/2024"));
    t->setMemo(QStringLiteral("COFFEE"));
    t->setAmountMissing(QStringLiteral("n/a"));
    TLeftOutTransaction d = TLeftOutTransactions::describe(*t);
    EXPECT_EQ(d.file, QStringLiteral("account.qif"));
    // With no origin set, line and record are both 0, so the place falls back to row 5.
    EXPECT_EQ(d.line, 0);
    EXPECT_EQ(d.record, 0);
    EXPECT_EQ(d.row, 5);
    EXPECT_EQ(d.dateText, QStringLiteral("03/01/2024"));
    EXPECT_EQ(d.amountText, QStringLiteral("n/a"));
    EXPECT_EQ(d.payee, QStringLiteral("COFFEE"));  // the memo, without a payee

    t->setOrigin({QStringLiteral("export.csv"), 7, 0, QStringLiteral("3.1.24")});
    t->setPayee(QStringLiteral("COFFEE SHOP"));
    d = TLeftOutTransactions::describe(*t);
    EXPECT_EQ(d.file, QStringLiteral("export.csv"));
    EXPECT_EQ(d.line, 7);
    EXPECT_EQ(d.row, 0);
    EXPECT_EQ(d.dateText, QStringLiteral("3.1.24"));
    EXPECT_EQ(d.payee, QStringLiteral("COFFEE SHOP"));

    t->setOrigin({QStringLiteral("statement.ofx"), 0, 2, QString()});
    d = TLeftOutTransactions::describe(*t);
    EXPECT_EQ(d.line, 0);
    EXPECT_EQ(d.record, 2);
}

}  // namespace
