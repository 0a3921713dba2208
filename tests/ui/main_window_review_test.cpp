// The review list of the real window: reversing amounts, checking rows, sorting by a
// header click and the payee rules, driven through the controls.

#include "window_test_support.h"

#include "model/parsed_transaction.h"
#include "ui/payee_rule_editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

using uitest::WindowTest;

// Every test starts from a shown window with checking.qfx and card.qif loaded, seven rows in all:
// four from the first file and three from the second.
class Review : public WindowTest {
protected:
    void SetUp() override
    {
        m_window->show();
        // Mouse positions, visible regions and focus all need a window that is really on screen;
        // without it clicks and key presses would land nowhere.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        browse({testenv::dataPath(QStringLiteral("ui/checking.qfx")), testenv::dataPath(QStringLiteral("ui/card.qif"))});
        ASSERT_EQ(rowCount(), 7);
    }

    QTableView* list() const { return control<QTableView>("lvImport"); }

    // The row is counted in the view's current order, after any sort; the transaction pointer is
    // stored as a void* under TransactionRole in the first column and cast back here.
    TParsedTransaction* shown(int viewRow) const
    {
        const QModelIndex index = m_window->reviewOrder()->index(viewRow, 0);
        return static_cast<TParsedTransaction*>(index.data(TReviewListModel::TransactionRole).value<void*>());
    }

    void doubleClickRow(int viewRow)
    {
        // Aims at the Name column of the row; scrolling first makes sure visualRect gives a
        // rectangle inside the viewport.
        const QModelIndex index = m_window->reviewOrder()->index(viewRow, column(QStringLiteral("Name")));
        list()->scrollTo(index);
        const QPoint at = list()->visualRect(index).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    }

    void clickHeader(const QString& caption)
    {
        QHeaderView* header = list()->horizontalHeader();
        const int section = column(caption);
        list()->scrollTo(m_window->reviewOrder()->index(0, section));
        // The centre of the section in header viewport coordinates; scrolling row 0 of that column
        // into view first keeps the section's position inside the viewport for wide tables.
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    void setChecked(int viewRow, bool checked)
    {
        // Writes the check state through the view's model as a click on the check box would,
        // without needing the mouse.
        m_window->reviewOrder()->setData(m_window->reviewOrder()->index(viewRow, 0),
                                          checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    bool isChecked(int viewRow) const
    {
        // Only a full Qt::Checked counts; a partly checked or missing state reads as unchecked.
        return m_window->reviewOrder()->index(viewRow, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }

    QList<double> amountsShown() const
    {
        QList<double> amounts;
        for (int row = 0; row < rowCount(); ++row)
            amounts.append(shown(row)->Amount());
        return amounts;
    }
};

// Row 2 is the payroll deposit of 1500: one double-click turns it into -1500, so the amount moves
// from the Deposit column to the Withdrawal column with the same text, and the row stays checked.
TEST_F(Review, DoubleClickReversesOneAmountAndASecondRestoresIt)
{
    const QString before = cell(2, QStringLiteral("Deposit"));
    doubleClickRow(2);  // the payroll deposit
    EXPECT_EQ(shown(2)->Amount(), -1500.0);
    EXPECT_EQ(cell(2, QStringLiteral("Withdrawal")), before);
    EXPECT_TRUE(isChecked(2));
    doubleClickRow(2);
    EXPECT_EQ(shown(2)->Amount(), 1500.0);
    EXPECT_EQ(shown(1)->Amount(), -150.0);  // the neighbours are untouched
}

// Row 5 is a split parent with two parts; after one double-click the parent reads 80 and its parts
// 50 and 30, so parts and parent keep agreeing.
TEST_F(Review, DoubleClickOnSplitParentAlsoReversesItsParts)
{
    TParsedTransaction* parent = shown(5);  // Hardware Store, split 50 + 30
    ASSERT_EQ(parent->Split().size(), 2);
    doubleClickRow(5);
    EXPECT_EQ(parent->Amount(), 80.0);
    EXPECT_EQ(parent->Split()[0]->SplitAmount(), 50.0);
    EXPECT_EQ(parent->Split()[1]->SplitAmount(), 30.0);
    EXPECT_EQ(cell(5, QStringLiteral("Split 1")), QStringLiteral("50.00"));
}

// Row 0 is unchecked first to show that the button negates every row regardless of its check, and
// that it leaves the check itself alone; a second click must give back the very amounts of before.
TEST_F(Review, ChangeSignSwapsEveryRowCheckedOrNotAndNegatesSplitParts)
{
    setChecked(0, false);
    const QList<double> before = amountsShown();
    control<QPushButton>("btChangeAmountSign")->click();
    const QList<double> after = amountsShown();
    for (int row = 0; row < rowCount(); ++row)
        EXPECT_EQ(after[row], -before[row]) << "row " << row;
    EXPECT_EQ(shown(5)->Split()[0]->SplitAmount(), 50.0);
    EXPECT_FALSE(isChecked(0));
    control<QPushButton>("btChangeAmountSign")->click();
    EXPECT_EQ(amountsShown(), before);
}

// After every row is unchecked, row 3 is checked again, so the second click must check all rows,
// including the one already checked.
TEST_F(Review, SelectAllChecksAndUnchecksEveryRow)
{
    QCheckBox* all = control<QCheckBox>("ckSelectAll");
    EXPECT_TRUE(all->isChecked());
    all->click();
    for (int row = 0; row < rowCount(); ++row)
        EXPECT_FALSE(isChecked(row));
    setChecked(3, true);
    EXPECT_TRUE(isChecked(3));
    all->click();
    for (int row = 0; row < rowCount(); ++row)
        EXPECT_TRUE(isChecked(row));
    EXPECT_EQ(m_window->PrepareTransactionList().size(), 7);
}

// The first click sorts ascending and the second descending; the date sort that follows is stable,
// so two rows given the same date keep their descending amount order.
TEST_F(Review, HeaderClicksSortAscendingThenDescendingKeepingEqualRowsInOrder)
{
    clickHeader(QStringLiteral("Amount"));
    QList<double> amounts = amountsShown();
    EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end()));
    clickHeader(QStringLiteral("Amount"));
    amounts = amountsShown();
    EXPECT_TRUE(std::is_sorted(amounts.rbegin(), amounts.rend()));

    // Two rows with the same date keep the order they were shown in.
    const double newYearsEve = platform::encodeDate(2023, 12, 31);
    shown(0)->setDate(newYearsEve);
    shown(1)->setDate(newYearsEve);
    clickHeader(QStringLiteral("Date"));
    const TParsedTransaction* first = shown(0);
    const TParsedTransaction* second = shown(1);
    EXPECT_EQ(first->Date(), second->Date());
    EXPECT_GT(first->Amount(), second->Amount());  // descending by amount before the date sort
}

// A new browse must drop the sort and the unchecked row of the old list: each row is checked again
// and row N shows the transaction numbered N.
TEST_F(Review, ABrowseAfterEditsShowsEveryRowCheckedInLoadOrder)
{
    clickHeader(QStringLiteral("Amount"));
    setChecked(0, false);
    browse({testenv::dataPath(QStringLiteral("ui/checking.qfx"))});
    ASSERT_EQ(rowCount(), 4);
    for (int row = 0; row < rowCount(); ++row) {
        EXPECT_TRUE(isChecked(row));
        EXPECT_EQ(shown(row)->Row(), row + 1);
    }
}

// Edits in the rule editor change nothing until focus leaves it; the wildcard matches both coffee
// rows, 0 and 4, but not the payroll row, and the rule is kept as pattern=value.
TEST_F(Review, PayeeRuleTakesEffectInEveryRowWhenTheEditorLosesFocus)
{
    auto* rules = control<TPayeeRuleEditor>("PayeeMapping");
    EXPECT_EQ(rules->horizontalHeaderItem(0)->text(), QStringLiteral("Original"));
    EXPECT_EQ(rules->horizontalHeaderItem(1)->text(), QStringLiteral("New value"));
    // The window must be active, or the focus moves below would send no focus-out event and the
    // rule would never be applied.
    QApplication::setActiveWindow(m_window.get());
    control<QTabWidget>("pcMain")->setCurrentWidget(control<QWidget>("tsPayeeMapping"));
    rules->setFocus();
    rules->item(0, 0)->setText(QStringLiteral("*COFFEE*"));
    rules->item(0, 1)->setText(QStringLiteral("Coffee"));
    EXPECT_EQ(rules->rowCount(), 2);  // a fresh row for the next rule
    EXPECT_EQ(cell(0, QStringLiteral("Name")), QStringLiteral("COFFEE HOUSE 12"));

    control<QLineEdit>("edFileName")->setFocus();
    EXPECT_EQ(cell(0, QStringLiteral("Name")), QStringLiteral("Coffee"));
    EXPECT_EQ(cell(4, QStringLiteral("Name")), QStringLiteral("Coffee"));
    EXPECT_EQ(cell(2, QStringLiteral("Name")), QStringLiteral("PAYROLL DEPOSIT"));
    EXPECT_EQ(shown(4)->MappedPayee(), QStringLiteral("Coffee"));
    EXPECT_EQ(m_window->payeeRules(), QStringList{QStringLiteral("*COFFEE*=Coffee")});
}

// Tab used to walk cell by cell through every row, so the controls after the list could
// not be reached from the keyboard; the list now takes one Tab stop, as a list view does.
TEST_F(Review, TabAndShiftTabLeaveTheListForTheNeighbouringControls)
{
    // Starting from row 1 in the Date column: Tab must leave the list for btSave instead of moving
    // to the next cell, and Backtab must go to the tab bar of pcMain.
    QApplication::setActiveWindow(m_window.get());
    list()->setFocus();
    list()->setCurrentIndex(m_window->reviewOrder()->index(1, column(QStringLiteral("Date"))));
    QTest::keyClick(list(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>("btSave"));

    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("qt_tabwidget_tabbar"));
    EXPECT_EQ(QApplication::focusWidget()->parentWidget(), control<QWidget>("pcMain"));
}

TEST_F(Review, ArrowKeysMoveBetweenRows)
{
    QApplication::setActiveWindow(m_window.get());
    list()->setFocus();
    list()->setCurrentIndex(m_window->reviewOrder()->index(1, column(QStringLiteral("Name"))));
    // From row 1, Down reaches row 2 and two presses of Up return through row 1 to row 0.
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(list()->currentIndex().row(), 2);
    QTest::keyClick(list(), Qt::Key_Up);
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_EQ(list()->currentIndex().row(), 0);
}

// Space used to tick a row only while the first column (the one with the check box) was
// current.
TEST_F(Review, SpaceTogglesTheCurrentRowsCheckInAnyColumn)
{
    QApplication::setActiveWindow(m_window.get());
    list()->setFocus();
    // Each column is tried with two presses, so the row ends checked again before the next column;
    // the neighbouring rows 2 and 4 must never change.
    for (const QString& caption : {QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Row #")}) {
        list()->setCurrentIndex(m_window->reviewOrder()->index(3, column(caption)));
        QTest::keyClick(list(), Qt::Key_Space);
        EXPECT_FALSE(isChecked(3)) << qPrintable(caption);
        QTest::keyClick(list(), Qt::Key_Space);
        EXPECT_TRUE(isChecked(3)) << qPrintable(caption);
    }
    EXPECT_TRUE(isChecked(2));
    EXPECT_TRUE(isChecked(4));
}

// Tab from the file-name box reaches every visible control once, left column, centre,
// then the output panel, and comes back round; the output panel's scroll area itself is
// no stop.
TEST_F(Review, TabVisitsTheWindowsControlsInReadingOrder)
{
    QApplication::setActiveWindow(m_window.get());
    control<QLineEdit>("edFileName")->setFocus();
    QStringList visited;
    // The bound of 30 presses ends the loop even if Tab never returns to the file-name box; the
    // loop breaks when it does, so that box is listed only once.
    for (int press = 0; press < 30; ++press) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        visited << focus->objectName();
        // The output panel scrolls the focused option into view.
        EXPECT_FALSE(focus->visibleRegion().isEmpty()) << qPrintable(focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
        if (QApplication::focusWidget() == control<QLineEdit>("edFileName"))
            break;
    }
    EXPECT_EQ(visited, (QStringList{"edFileName", "btReadFile", "btPasteFromClipboard", "btChangeAmountSign",
                                    "ckSelectAll", "qt_tabwidget_tabbar", "lvImport", "btSave", "cbTarget",
                                    "edINTUBID", "btLookUpINTUBID", "btSetUSINTUBID", "btSetCanadaINTUBID",
                                    "cbOFXAccountType", "edOFXAccountNumber", "edOFXCurrency", "edOFXBalance",
                                    "edOFXBankID", "cbBranchID", "cbOFXEncoding", "ckPayeeMemoDuplicate",
                                    "ckDeterministicReference", "ckOpenAfterSave"}));
}

}  // namespace
