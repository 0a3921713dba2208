// The review list's model and display order without the window: cell texts written when
// asked for and kept until the row is filled again, the payee rules, the check states, and
// sorting by every column exactly as the row comparison orders them.

#include "formats/column_captions.h"
#include "formats/transaction_view.h"
#include "model/loaded_transactions.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "platform/clock.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"
#include "support/case_printer.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"
#include "ui/review_list_model.h"
#include "ui/review_sort_proxy.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

class ReviewModel : public testing::Test {
protected:
    ReviewModel()
    {
        platform::resetProcessState();
        m_account = new TParsedAccount;  // freed as the test ends, after m_loaded freed its transactions
    }
    ~ReviewModel() override { m_tester.reset(); }

    TParsedTransaction* add(const QString& payee, double amount, int day = 1)
    {
        auto* t = new TParsedTransaction(m_account);
        t->setPayee(payee);
        t->setAmount(amount);
        t->setDate(platform::encodeDate(2024, 3, day) + 13.0 / 24);
        m_loaded.adopt(t);
        return t;
    }

    void rebuild() { m_model.rebuild(m_loaded); }

    static int column(const char* caption)
    {
        return static_cast<int>(TParsedTransactionView::Header().indexOf(QString::fromUtf8(caption)));
    }
    QString cell(int row, const char* caption) const
    {
        return m_model.index(row, column(caption)).data().toString();
    }

    platform::ScopedRegionalSettings m_regional{testenv::usRegionalSettings()};
    TParsedAccount* m_account = nullptr;
    TLoadedTransactions m_loaded;
    const QList<TParsedTransaction*>& m_transactions = m_loaded.list();
    TReviewListModel m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester = std::make_unique<QAbstractItemModelTester>(
        &m_model, QAbstractItemModelTester::FailureReportingMode::Fatal);
};

TEST_F(ReviewModel, RebuildNumbersRowsAndMapsEveryPayeeBeforeAnyCellIsShown)
{
    add(QStringLiteral("SHELL OIL 12"), -40);
    add(QStringLiteral("CORNER STORE"), -5);
    m_model.setPayeeRules({QStringLiteral("*SHELL*=Shell")});
    rebuild();
    // The writer reads the mapped payee of rows nobody has looked at.
    EXPECT_EQ(m_transactions[0]->MappedPayee(), QStringLiteral("Shell"));
    EXPECT_EQ(m_transactions[1]->MappedPayee(), QStringLiteral("CORNER STORE"));
    EXPECT_EQ(m_transactions[1]->Row(), 2);
    EXPECT_EQ(cell(0, "Name"), QStringLiteral("Shell"));
    EXPECT_EQ(cell(1, "Row #"), QStringLiteral("2"));
    EXPECT_EQ(cell(0, "Date"), QStringLiteral("2024-Mar-01"));
    EXPECT_EQ(cell(0, "Amount"), QStringLiteral("-40.00"));
    EXPECT_EQ(cell(0, "Split 1"), QStringLiteral("0.00"));
    EXPECT_EQ(m_model.cellText(1, column("Withdrawal")), QStringLiteral("5.00"));
    EXPECT_EQ(m_model.cellText(1, 99), QString());
}

TEST_F(ReviewModel, ShownRowKeepsItsTextsUntilFilledAgain)
{
    TParsedTransaction* t = add(QStringLiteral("ACME"), -12.5);
    rebuild();
    EXPECT_EQ(cell(0, "Amount"), QStringLiteral("-12.50"));
    // A change the list is not told of (the writer tidying a check number, the decimal
    // point forced while writing) does not reach a row on screen.
    t->setAmount(3);
    platform::regionalSettings().decimalSeparator = QLatin1Char(',');
    EXPECT_EQ(cell(0, "Amount"), QStringLiteral("-12.50"));
    platform::regionalSettings().decimalSeparator = QLatin1Char('.');

    QSignalSpy changed(&m_model, &QAbstractItemModel::dataChanged);
    m_model.refillRow(0);  // a double click
    EXPECT_EQ(cell(0, "Amount"), QStringLiteral("3.00"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{Qt::DisplayRole});
}

TEST_F(ReviewModel, SignChangeAndRuleEditFillEveryRowAgain)
{
    add(QStringLiteral("ACME"), -12.5);
    add(QStringLiteral("PAYROLL"), 100);
    rebuild();
    EXPECT_EQ(cell(1, "Deposit"), QStringLiteral("100.00"));
    for (TParsedTransaction* t : std::as_const(m_transactions)) {
        const double in = t->AmountIn();
        t->setAmountIn(t->AmountOut());
        t->setAmountOut(in);
    }
    m_model.refillAll();  // "Change + / -"
    EXPECT_EQ(cell(1, "Withdrawal"), QStringLiteral("100.00"));
    EXPECT_EQ(cell(0, "Amount"), QStringLiteral("12.50"));

    m_model.setPayeeRules({QStringLiteral("ACME=Acme Corp")});
    EXPECT_EQ(cell(0, "Name"), QStringLiteral("ACME"));  // the rules act at the next fill
    m_model.refillAll();  // leaving the rule editor
    EXPECT_EQ(cell(0, "Name"), QStringLiteral("Acme Corp"));
    EXPECT_EQ(m_transactions[0]->MappedPayee(), QStringLiteral("Acme Corp"));
    m_model.setPayeeRules({});
    m_model.refillAll();
    EXPECT_EQ(cell(0, "Name"), QStringLiteral("ACME"));
}

TEST_F(ReviewModel, CheckToggleChangesOnlyTheCheckState)
{
    TParsedTransaction* t = add(QStringLiteral("ACME"), -12.5);
    rebuild();
    EXPECT_EQ(cell(0, "Amount"), QStringLiteral("-12.50"));
    t->setAmount(1);  // not told: the row keeps its texts
    QSignalSpy changed(&m_model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(m_model.setData(m_model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(m_model.isChecked(0));
    EXPECT_EQ(cell(0, "Amount"), QStringLiteral("-12.50"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{Qt::CheckStateRole});
    m_model.setAllChecked(true);
    EXPECT_TRUE(m_model.isChecked(0));
    EXPECT_EQ(cell(0, "Amount"), QStringLiteral("-12.50"));
}

TEST_F(ReviewModel, KeepsTheTextsOfTheRowsShownLastOnly)
{
    const int rows = static_cast<int>(TReviewListModel::kKeptRows) + 1;
    for (int i = 0; i < rows; ++i)
        add(QStringLiteral("P%1").arg(i), -1);
    rebuild();
    for (int row = 0; row < rows; ++row)
        EXPECT_EQ(cell(row, "Name"), QStringLiteral("P%1").arg(row));
    m_transactions.first()->setMappedPayee(QStringLiteral("changed"));
    m_transactions.last()->setMappedPayee(QStringLiteral("changed"));
    // The first row shown has been let go, so it is written anew; the last one is kept.
    EXPECT_EQ(cell(0, "Name"), QStringLiteral("changed"));
    EXPECT_EQ(cell(rows - 1, "Name"), QStringLiteral("P%1").arg(rows - 1));
}

// A row filled again stayed in the list of kept rows, so it was kept twice once shown
// again: after as many other rows as the list keeps, letting go of the old entry blanked
// the row's new texts, and the list held one row fewer than its bound.
TEST_F(ReviewModel, RefilledRowIsKeptOnceAndNeverShownBlank)
{
    const int others = static_cast<int>(TReviewListModel::kKeptRows) - 1;  // 4,095
    for (int i = 0; i <= others + 1; ++i)
        add(QStringLiteral("P%1").arg(i), -1);
    rebuild();
    m_tester.reset();  // it reads every changed cell at once; here rows are shown only as said
    EXPECT_EQ(cell(0, "Amount"), QStringLiteral("-1.00"));
    m_transactions[0]->setAmount(-2);
    m_model.refillRow(0);  // a double click
    for (int row = 1; row <= others; ++row)
        EXPECT_EQ(cell(row, "Name"), QStringLiteral("P%1").arg(row));
    EXPECT_EQ(cell(0, "Amount"), QStringLiteral("-2.00"));
    EXPECT_EQ(cell(0, "Name"), QStringLiteral("P0"));

    // The list now keeps rows 1 to 4,095 and row 0, each once: one row more lets go of
    // row 1, the oldest, and keeps row 0.
    m_transactions[0]->setMappedPayee(QStringLiteral("changed"));
    m_transactions[1]->setMappedPayee(QStringLiteral("changed"));
    EXPECT_EQ(cell(others + 1, "Name"), QStringLiteral("P%1").arg(others + 1));
    EXPECT_EQ(cell(0, "Name"), QStringLiteral("P0"));
    EXPECT_EQ(cell(1, "Name"), QStringLiteral("changed"));
}

TEST_F(ReviewModel, ColumnTextsAreWhatTheCellsShow)
{
    add(QStringLiteral("ACME"), -12.5, 3);
    add(QStringLiteral("PAYROLL"), 100, 4);
    rebuild();
    EXPECT_EQ(cell(0, "Amount"), QStringLiteral("-12.50"));  // row 0 is kept, row 1 not yet shown
    m_transactions[0]->setAmount(7);
    for (int c = 0; c < m_model.columnCount(); ++c) {
        const QStringList texts = m_model.columnTexts(c);
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[0], m_model.cellText(0, c)) << "column " << c;
        EXPECT_EQ(texts[1], m_model.cellText(1, c)) << "column " << c;
    }
    EXPECT_EQ(m_model.columnTexts(column("Amount"))[0], QStringLiteral("-12.50"));
}

// Sorting by each column in each direction gives the order a stable sort with the row
// comparison gives: the numbers by value, the texts without regard to case, equal rows in
// the order they had.
struct SortCase {
    const char* caption;
    Qt::SortOrder order;
};

void PrintTo(const SortCase& c, std::ostream* os)
{
    caseprint::fields(os, c.caption, c.order == Qt::AscendingOrder ? "ascending" : "descending");
}

class ReviewSort : public ReviewModel, public testing::WithParamInterface<SortCase> {
protected:
    void fillVariedRows()
    {
        // Names in ASCII and beyond it ("ſ" folds to "s", "ß" and "Ä" stay apart), equal
        // values, splits, prices from amount and quantity, a check number and a balance.
        const char* const names[] = {"apple", "Banana", "APPLE", "\u00C4pfel", "zebra", "", "apple pie",
                                     "\u017Fun", "sun", "Sun", "stra\u00DFe", "STRASSE", "b", "a"};
        int i = 0;
        for (const char* name : names) {
            TParsedTransaction* t = add(QString::fromUtf8(name), (i % 4 - 1) * 12.5 + (i % 3), 1 + (i * 7) % 5);
            t->setMemo(QStringLiteral("memo %1").arg((i * 5) % 7));
            t->setCheckNum(i % 2 ? QStringLiteral("10%1").arg(i % 3) : QString());
            t->setBalance((i % 5) * -3.5);
            t->setQuantity(i % 3);
            t->setCommission(i % 2);
            if (i % 4 == 0) {
                auto* part = new TParsedTransaction;
                part->setRawCategory(i % 8 ? QStringLiteral("Food") : QStringLiteral("food"));
                part->setSplitAmount(-i);
                t->AddSplitTransaction(part);  // a part on no account goes with its parent
            }
            ++i;
        }
    }

    QList<int> expectedOrder(int column, Qt::SortOrder order) const
    {
        QList<int> rows(m_model.rowCount());
        std::iota(rows.begin(), rows.end(), 0);
        std::stable_sort(rows.begin(), rows.end(), [&](int left, int right) {
            return order == Qt::AscendingOrder ? TReviewSortProxy::compareRows(m_model, left, right, column) < 0
                                               : TReviewSortProxy::compareRows(m_model, right, left, column) < 0;
        });
        return rows;
    }

    QList<int> shownOrder() const
    {
        QList<int> rows;
        for (int row = 0; row < m_proxy.rowCount(); ++row)
            rows.append(m_proxy.mapToSource(m_proxy.index(row, 0)).row());
        return rows;
    }

    TReviewSortProxy m_proxy;
};

TEST_P(ReviewSort, OrdersAsTheRowComparison)
{
    fillVariedRows();
    rebuild();
    m_proxy.setSourceModel(&m_model);
    // Some rows shown and then changed unannounced: their kept texts count, as on screen.
    for (int c = 0; c < m_model.columnCount(); ++c)
        m_model.cellText(2, c);
    m_transactions[2]->setMappedPayee(QStringLiteral("zzz"));
    m_transactions[2]->setAmount(1000);

    const int c = column(GetParam().caption);
    ASSERT_GE(c, 0);
    m_proxy.sort(c, GetParam().order);
    EXPECT_EQ(shownOrder(), expectedOrder(c, GetParam().order));
    m_proxy.sort(-1);
    QList<int> loadOrder(m_model.rowCount());
    std::iota(loadOrder.begin(), loadOrder.end(), 0);
    EXPECT_EQ(shownOrder(), loadOrder);
}

std::vector<SortCase> everyColumnBothWays()
{
    std::vector<SortCase> cases;
    for (const char* caption : {"Row #", "Date", "Amount", "Deposit", "Withdrawal", "Name", "Memo", "Doc #",
                                "Reference", "Currency", "Bank ID", "DEBIT/CREDIT", "Account Type", "Account #",
                                "Balance", "Split 1", "Split Category 1", "Split 2", "Split Category 6"})
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
            cases.push_back({caption, order});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryColumn, ReviewSort, testing::ValuesIn(everyColumnBothWays()));

}  // namespace
