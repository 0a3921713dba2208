/*
 * Checks how TParsedTransactionView lays one parsed transaction out as text cells. The tests cover
 * the 27 review columns and their positions in HeaderColumnIndexes, and how changed captions reach
 * the built header only through refreshCaptions. They also cover row cells under the view and
 * output format sets for English and German regional settings, split parts, undated transactions,
 * switching the active formats, and the Mint, POSH, QuickBooks and Xero export layouts. Each test
 * starts from a reset process state under en-US settings, and several build the header before
 * asking for a row.
 */
#include "formats/transaction_view.h"

#include "formats/column_captions.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "platform/clock.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::RegionalSettings;
using platform::ScopedRegionalSettings;

class TransactionViewTest : public testing::Test {
protected:
    // Resets process state so that each test starts with no header built.
    // ColumnValueForAnUnusedPositionIsEmpty and the "before header" tests depend on this.
    void SetUp() override { platform::resetProcessState(); }

    // A card payment of 1234.50 on 15 December 2017 on a checking account.
    TParsedTransaction& payment()
    {
        // Each call builds a fresh account and replaces the previous one, which frees it with its
        // transactions. The returned reference stays valid until the next call or the end of the
        // test.
        m_account = std::make_unique<TParsedAccount>();
        m_account->setAccountID("12345678");
        m_account->setBankID("021000021");
        m_account->setAccountRawType("CHECKING");
        m_account->setCurrency("USD");
        auto* t = new TParsedTransaction(m_account.get());  // freed with the account
        t->setRow(3);
        t->setDate(platform::encodeDate(2017, 12, 15));
        // Only the out-amount is set. The row shows it as Amount "-1,234.50" and Withdrawal
        // "1,234.50", with the Deposit cell empty.
        t->setAmountOut(1234.5);
        t->setPayee("HARDWARE STORE");
        t->setMemo("Card 1234");
        t->setCheckNum("101");
        t->setTransType("DEBIT");
        return *t;
    }

    // Built with the fixture, before SetUp runs. FormatSets adds an inner ScopedRegionalSettings
    // for its own locale on top of this one.
    ScopedRegionalSettings m_english{RegionalSettings::forLocaleName("en-US")};
    std::unique_ptr<TParsedAccount> m_account;
};

QStringList sliceOf(const QStringList& row, int from, int count)
{
    // QStringList::mid takes count cells from the given index; sliceOf(row, 15, 12) covers the six
    // split pairs.
    return row.mid(from, count);
}

TEST_F(TransactionViewTest, HeaderHoldsTheReviewColumnsInOrder)
{
    // 15 single columns, then 6 pairs of split amount and split category, make 27 columns.
    const QStringList want = {
        "Row #", "Date", "Amount", "Deposit", "Withdrawal", "Name", "Memo", "Doc #",
        "Reference", "Currency", "Bank ID", "DEBIT/CREDIT", "Account Type", "Account #",
        "Balance", "Split 1", "Split Category 1", "Split 2", "Split Category 2", "Split 3",
        "Split Category 3", "Split 4", "Split Category 4", "Split 5", "Split Category 5",
        "Split 6", "Split Category 6"};
    EXPECT_EQ(TParsedTransactionView::Header(), want);
    EXPECT_EQ(TParsedTransactionView::ColumnCount(), 27);
    const auto& indexes = HeaderColumnIndexes();
    EXPECT_EQ(indexes[HeaderColumn::RowNumber], 0);
    EXPECT_EQ(indexes[HeaderColumn::Withdrawal], 4);
    EXPECT_EQ(indexes[HeaderColumn::Balance], 14);
    EXPECT_EQ(indexes[HeaderColumn::SplitCategory6], 26);
    // Kinds the header has no column for keep no position.
    EXPECT_EQ(indexes[HeaderColumn::Price], kNoColumn);
    EXPECT_EQ(indexes[HeaderColumn::Commission], kNoColumn);
}

TEST_F(TransactionViewTest, HeaderAndRightColumnsKeepTheCaptionsTheyWereBuiltWith)
{
    const QStringList* first = &TParsedTransactionView::Header();
    const QStringList right = TParsedTransactionView::RightColumns();
    // Captions changed after the header is built do not reach it by themselves. Header keeps
    // "Date", returns the same list object, and keeps its column indexes.
    TransactionColumnCaptions().field(TransactionField::Date) = "Datum";
    TransactionColumnCaptions().field(TransactionField::Amount) = "Betrag";

    EXPECT_EQ(&TParsedTransactionView::Header(), first);
    EXPECT_EQ(TParsedTransactionView::Header()[1], "Date");
    EXPECT_EQ(TParsedTransactionView::RightColumns(), right);
    EXPECT_EQ(HeaderColumnIndexes()[HeaderColumn::Date], 1);
}

TEST_F(TransactionViewTest, RefreshedCaptionsReachHeaderAndRightColumnsInPlace)
{
    const QStringList* header = &TParsedTransactionView::Header();
    const QStringList* right = &TParsedTransactionView::RightColumns();
    TransactionColumnCaptions().field(TransactionField::Amount) = "Betrag";
    // refreshCaptions rewrites the existing lists in place, so the same objects now hold "Betrag".
    // RightColumns drops "Amount", and the Amount kind stays at index 2.
    TParsedTransactionView::refreshCaptions();

    EXPECT_EQ(&TParsedTransactionView::Header(), header);
    EXPECT_EQ(TParsedTransactionView::Header()[2], "Betrag");
    EXPECT_EQ(&TParsedTransactionView::RightColumns(), right);
    EXPECT_TRUE(TParsedTransactionView::RightColumns().contains("Betrag"));
    EXPECT_FALSE(TParsedTransactionView::RightColumns().contains("Amount"));
    EXPECT_EQ(HeaderColumnIndexes()[HeaderColumn::Amount], 2);
}

TEST_F(TransactionViewTest, RightColumnsNameTheNumericColumns)
{
    // Unlike Header, this list also names Debit, Credit, Price, Quantity of Shares and Commission,
    // and it has no Split Category columns.
    const QStringList want = {"Row #", "Debit", "Credit", "Amount", "Price",
                              "Quantity of Shares", "Commission", "Withdrawal", "Deposit",
                              "Balance", "Split 1", "Split 2", "Split 3", "Split 4",
                              "Split 5", "Split 6"};
    EXPECT_EQ(TParsedTransactionView::RightColumns(), want);
}

TEST_F(TransactionViewTest, RowShowsEveryColumnOfOneTransaction)
{
    TParsedTransaction& t = payment();
    // The Reference cell (index 8) stays empty even though a Reference is set. That column shows
    // Reference2, as ReferenceColumnShowsTheSecondReference checks.
    t.setReference("FIT-1");  // the bank's id is not what the Reference column shows
    TParsedTransactionView::Header();
    const QStringList row = TParsedTransactionView::Row(t, false);
    // The balance was never set and shows "0.00". With no split parts, every split pair shows
    // "0.00" and an empty category.
    const QStringList want = {
        "3", "2017-Dec-15", "-1,234.50", "", "1,234.50", "HARDWARE STORE", "Card 1234", "101",
        "", "USD", "021000021", "DEBIT", "CHECKING", "12345678", "0.00",
        "0.00", "", "0.00", "", "0.00", "", "0.00", "", "0.00", "", "0.00", ""};
    EXPECT_EQ(row, want);
}

struct FormatCase {
    const char* locale;
    bool output;
    const char* date;
    const char* amount;
    const char* withdrawal;
    const char* balance;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.locale << (c.output ? " output" : " view");
}

class FormatSets : public TransactionViewTest, public testing::WithParamInterface<FormatCase> {};

// Cell 14 is the balance; -98765.4 becomes "-98,765.40" in the en-US view set and "-98765.40" in
// the output set.
TEST_P(FormatSets, WritesDatesAndAmountsWithTheRegionalSeparators)
{
    const FormatCase& c = GetParam();
    ScopedRegionalSettings regional(RegionalSettings::forLocaleName(c.locale));
    TParsedTransaction& t = payment();
    t.setBalance(-98765.4);
    TParsedTransactionView::Header();
    const QStringList row = TParsedTransactionView::Row(t, c.output);
    EXPECT_EQ(row[1], QString::fromUtf8(c.date));
    EXPECT_EQ(row[2], QString::fromUtf8(c.amount));
    EXPECT_EQ(row[3], "");  // no deposit
    EXPECT_EQ(row[4], QString::fromUtf8(c.withdrawal));
    EXPECT_EQ(row[14], QString::fromUtf8(c.balance));
}

// German view cells use "Dez", dot grouping and a decimal comma. The output set drops the grouping
// but keeps the comma.
INSTANTIATE_TEST_SUITE_P(Locales, FormatSets, testing::Values(
    FormatCase{"en-US", false, "2017-Dec-15", "-1,234.50", "1,234.50", "-98,765.40"},
    FormatCase{"en-US", true, "12/15/2017", "-1234.50", "1234.50", "-98765.40"},
    FormatCase{"de-DE", false, "2017-Dez-15", "-1.234,50", "1.234,50", "-98.765,40"},
    // The output date pattern quotes its slashes, so they stay slashes.
    FormatCase{"de-DE", true, "12/15/2017", "-1234,50", "1234,50", "-98765,40"}));

TEST_F(TransactionViewTest, DepositShowsAndWithdrawalIsEmptyForMoneyIn)
{
    TParsedTransaction& t = payment();
    // setAmount(250) replaces the out-amount set in payment(). The row then shows 250.00 as both
    // Amount and Deposit, and leaves Withdrawal empty.
    t.setAmount(250);
    TParsedTransactionView::Header();
    const QStringList row = TParsedTransactionView::Row(t, false);
    EXPECT_EQ(sliceOf(row, 2, 3), QStringList({"250.00", "250.00", ""}));
}

TEST_F(TransactionViewTest, TwoSplitPartsFillTheFirstTwoSplitColumns)
{
    TParsedTransaction& t = payment();
    for (auto [amount, category] : {std::pair{-1000.0, "Tools"}, std::pair{-234.5, "Garden"}}) {
        // AddSplitTransaction is expected to take ownership of the part, so it is never deleted
        // here.
        auto* part = new TParsedTransaction();  // a part on no account belongs to its parent
        part->setSplitPart(true);
        part->setSplitAmount(amount);
        part->setRawCategory(category);
        t.AddSplitTransaction(part);
    }
    TParsedTransactionView::Header();
    const QStringList row = TParsedTransactionView::Row(t, false);
    // Split amounts use the view set's grouping, such as "-1,000.00". Pairs with no part fall back
    // to "0.00" and an empty category.
    EXPECT_EQ(sliceOf(row, 15, 12),
              QStringList({"-1,000.00", "Tools", "-234.50", "Garden", "0.00", "", "0.00", "",
                           "0.00", "", "0.00", ""}));
}

TEST_F(TransactionViewTest, ReferenceColumnShowsTheSecondReference)
{
    TParsedTransaction& t = payment();
    t.setReference("FIT-1");
    t.setReference2("INV-77");
    TParsedTransactionView::Header();
    EXPECT_EQ(TParsedTransactionView::Row(t, false)[8], "INV-77");
}

// Date 0 is no date: its cell is empty in either format set (it showed 1899-Dec-30, a
// day that looked real). Every other day number is a day of the calendar.
struct DateCellCase {
    double date;
    bool output;
    const char* want;
};

void PrintTo(const DateCellCase& c, std::ostream* os)
{
    *os << c.date << (c.output ? " output" : " view");
}

class DateCells : public TransactionViewTest, public testing::WithParamInterface<DateCellCase> {};

// A default-constructed transaction has no account. Its setDate is skipped for 0, so that case
// shows the unset date.
TEST_P(DateCells, AreEmptyForNoDate)
{
    TParsedTransaction t;
    if (GetParam().date != 0)
        t.setDate(GetParam().date);
    TParsedTransactionView::Header();
    const QStringList row = TParsedTransactionView::Row(t, GetParam().output);
    EXPECT_EQ(row[1], QString::fromUtf8(GetParam().want));
    EXPECT_EQ(row[2], "0.00");
    EXPECT_EQ(row[4], "");
    EXPECT_EQ(row[9], "");  // no account, no currency
}

INSTANTIATE_TEST_SUITE_P(Table, DateCells,
                         testing::Values(DateCellCase{0, false, ""},  //
                                         DateCellCase{0, true, ""},  //
                                         DateCellCase{0.5, false, "1899-Dec-30"},  // noon of day 0
                                         DateCellCase{1, false, "1899-Dec-31"},  //
                                         DateCellCase{-1, true, "12/29/1899"}));  //

TEST_F(TransactionViewTest, ActiveFormatsChangeOnlyWithSetFormats)
{
    TParsedTransaction& t = payment();
    TParsedTransactionView::Header();
    // Row with true makes the output set active, and ColumnValue keeps using it afterwards.
    TParsedTransactionView::Row(t, true);
    // Row leaves the set it was asked for active for ColumnValue on its own.
    EXPECT_EQ(TParsedTransactionView::ColumnValue(t, 1), "12/15/2017");
    TParsedTransactionView::SetOutputDateFormat("YYYY\"-\"MM\"-\"DD");
    // These setters only store new output formats; the active ones stay until SetFormats(true).
    // Under "0.0;(0.0)", the part after ';' formats negatives, so -1234.5 prints as "(1234.5)".
    TParsedTransactionView::SetOutputAmountFormat("0.0;(0.0)");
    EXPECT_EQ(TParsedTransactionView::ColumnValue(t, 1), "12/15/2017");
    TParsedTransactionView::SetFormats(true);
    EXPECT_EQ(TParsedTransactionView::ColumnValue(t, 1), "2017-12-15");
    EXPECT_EQ(TParsedTransactionView::ColumnValue(t, 2), "(1234.5)");
    // Going back to the view set makes ",0.00;-,0.00" active again.
    TParsedTransactionView::SetFormats(false);
    EXPECT_EQ(TParsedTransactionView::ColumnValue(t, 1), "2017-Dec-15");
    EXPECT_EQ(TransactionViewFormats().ActiveAmountFormat, ",0.00;-,0.00");
}

TEST_F(TransactionViewTest, RowIntoAnExistingListReplacesItsContent)
{
    TParsedTransaction& t = payment();
    TParsedTransactionView::Header();
    QStringList row = {"stale", "cells"};
    // The out-parameter's old cells are dropped, not kept in front: two stale cells become exactly
    // 27 new ones.
    TParsedTransactionView::Row(t, false, row);
    ASSERT_EQ(row.size(), 27);
    EXPECT_EQ(row[0], "3");
}

TEST_F(TransactionViewTest, RowBeforeHeaderBuildsTheHeaderFirst)
{
    TParsedTransaction& t = payment();
    // Row builds the header itself when none exists, so the 27-cell layout and its formats are in
    // place.
    const QStringList row = TParsedTransactionView::Row(t, false);
    ASSERT_EQ(row.size(), 27);
    EXPECT_EQ(row[1], "2017-Dec-15");
    EXPECT_EQ(TParsedTransactionView::Header().size(), 27);
}

TEST_F(TransactionViewTest, ColumnCountBeforeHeaderBuildsTheHeaderFirst)
{
    // ColumnCount also builds the header first, which fills HeaderColumnIndexes up to index 26.
    EXPECT_EQ(TParsedTransactionView::ColumnCount(), 27);
    EXPECT_EQ(HeaderColumnIndexes()[HeaderColumn::SplitCategory6], 26);
}

TEST_F(TransactionViewTest, ColumnValueForAnUnusedPositionIsEmpty)
{
    TParsedTransaction& t = payment();
    // Before any header every kind is at the "no column" mark; that mark is no position.
    EXPECT_EQ(TParsedTransactionView::ColumnValue(t, kNoColumn), "");
    // Before the header is built, no kind sits at index 0, so even the row-number position gives
    // an empty cell.
    EXPECT_EQ(TParsedTransactionView::ColumnValue(t, 0), "");
    TParsedTransactionView::Header();
    // Covers one past the last column (27), larger numbers, the kNoColumn mark and -1; each gives
    // an empty cell.
    for (int n : {27, 54, 254, static_cast<int>(kNoColumn), 256, -1})
        EXPECT_EQ(TParsedTransactionView::ColumnValue(t, n), "") << n;
    EXPECT_EQ(TParsedTransactionView::ColumnValue(t, 0), "3");
}

TEST_F(TransactionViewTest, ExportLayoutsUseTheOutputFormats)
{
    TParsedTransaction& t = payment();
    t.setRawCategory("Home:Tools");
    t.setRawClass("Renovation");
    m_account->setAccountName("Everyday");
    EXPECT_EQ(TParsedTransactionView::MintHeader(),
              QStringList({"Date", "Description", "Original Description", "Amount",
                           "Transaction Type", "Category", "Account Name", "Labels", "Notes"}));
    // Mint writes the amount without a sign and states the direction as "debit". Labels take the
    // class and Notes take the memo.
    EXPECT_EQ(TParsedTransactionView::MintRow(t),
              QStringList({"12/15/2017", "HARDWARE STORE", "HARDWARE STORE", "1234.50", "debit",
                           "Home:Tools", "Everyday", "Renovation", "Card 1234"}));
    EXPECT_EQ(TParsedTransactionView::POSHHeader(),
              QStringList({"tran_date", "tran_amount", "description"}));
    // POSH writes the day first and takes its description from the memo, not the payee.
    EXPECT_EQ(TParsedTransactionView::POSHRow(t),
              QStringList({"15/12/2017", "-1234.50", "Card 1234"}));
    EXPECT_EQ(TParsedTransactionView::QBHeader(), QStringList({"Date", "Description", "Amount"}));
    EXPECT_EQ(TParsedTransactionView::QBRow(t),
              QStringList({"12/15/2017", "Card 1234", "-1234.50"}));
    t.setReference2("INV-77");
    EXPECT_EQ(TParsedTransactionView::XeroHeader(),
              QStringList({"Date", "Amount", "Payee", "Description", "Reference", "Check Number"}));
    // Xero's Reference takes Reference2, and Check Number takes the check number.
    EXPECT_EQ(TParsedTransactionView::XeroRow(t),
              QStringList({"12/15/2017", "-1234.50", "HARDWARE STORE", "Card 1234", "INV-77", "101"}));
}

TEST_F(TransactionViewTest, MintDescriptionFallsBackToMemoThenCategory)
{
    TParsedTransaction t;
    t.setAmount(20);
    t.setMemo("  Refund  ");
    // With no payee, Description falls back to the trimmed memo. A positive amount gives the type
    // "credit".
    EXPECT_EQ(TParsedTransactionView::MintRow(t)[1], "Refund");
    EXPECT_EQ(TParsedTransactionView::MintRow(t)[4], "credit");
    t.setMemo("");
    t.setRawCategory("Returns");
    // With both payee and memo empty, Original Description (cell 2) falls back to the raw
    // category.
    EXPECT_EQ(TParsedTransactionView::MintRow(t)[2], "Returns");
    // Only blanks and control characters are trimmed; a no-break space is text.
    t.setPayee(QStringLiteral("\tACME\u00A0"));
    EXPECT_EQ(TParsedTransactionView::MintRow(t)[1], QStringLiteral("ACME\u00A0"));
}

}  // namespace
