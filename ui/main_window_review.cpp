// The review list of the main window: rebuilding it from the loaded transactions, the
// column header, sorting, reversing amounts, checking all rows and the payee rules.

#include "ui/main_window.h"

#include "formats/column_captions.h"
#include "formats/transaction_view.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "platform/ascii_text.h"
#include "platform/clock.h"
#include "ui/payee_rule_editor.h"
#include "ui/review_list_model.h"
#include "ui/review_sort_proxy.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSet>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace {

constexpr int kSortNone = 0;
constexpr int kSortAscending = 1;
constexpr int kSortDescending = 2;

void negateSplitParts(TParsedTransaction& transaction)
{
    for (TParsedTransaction* part : transaction.Split()) {
        if (part)
            part->setSplitAmount(-part->SplitAmount());
    }
}

// The text with each digit made the widest digit of the font: the widest text of that
// shape, whichever digits a row has.
QString withWidestDigits(const QString& text, const QFontMetrics& metrics)
{
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    QString result = text;
    for (QChar& c : result) {
        if (platform::isAsciiDigit(c))
            c = widest;
    }
    return result;
}

// The width a cell of the list needs to show the text whole, as its delegate measures it.
int cellWidth(const QTableView* view, const QString& text, bool withCheckBox)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    if (withCheckBox)
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const int grid = view->showGrid() ? 1 : 0;
    return view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width() + grid;
}

// A balance summed from the amounts (a QIF account's) follows their new signs, so the
// written balance agrees with the written transactions; a balance read from the file stays.
void rederiveBalances(const QSet<TParsedAccount*>& accounts)
{
    for (TParsedAccount* account : accounts)
        account->rederiveBalance();
}

}  // namespace

void TfmMain::UpdateTransactionsView()
{
    // The rows show every loaded transaction, so a load batch under way (the CSV road
    // rebuilds as it reads) has nothing left to show at its end.
    m_batchRows = -1;
    rebuildView(m_loaded.size());
}

void TfmMain::rebuildView(qsizetype count)
{
    // The rows come back in load order; an earlier sort no longer applies. Dropping it
    // first spares sorting the new rows by it only to put them back in load order.
    m_order->sort(-1);
    m_model->setPayeeRules(payeeRules());
    m_model->rebuild(m_loaded, count);
    m_ui.lvImport->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    autoFitColumns();
}

void TfmMain::RepopulateItems()
{
    m_model->setPayeeRules(payeeRules());
    m_model->refillAll();
}

void TfmMain::PopulateColumnHeader()
{
    QHeaderView* header = m_ui.lvImport->horizontalHeader();
    m_model->captionsChanged();
    const QStringList& captions = TParsedTransactionView::Header();
    const QFontMetrics metrics(m_ui.lvImport->font());
    // At least as wide as the caption beside the sort indicator.
    for (int column = 0; column < captions.size(); ++column)
        header->resizeSection(column,
                              qMax(metrics.horizontalAdvance(captions[column]) + 20, header->sectionSizeHint(column)));
    m_sortDirections = QList<int>(captions.size(), kSortNone);
    if (!m_sortDirections.isEmpty())
        m_sortDirections[0] = kSortAscending;
    if (m_model->rowCount() > 0) {
        RepopulateItems();
        autoFitColumns();
    }
}

void TfmMain::lvImportColumnClick(int column)
{
    if (column < 0 || column >= m_sortDirections.size())
        return;
    int& direction = m_sortDirections[column];
    direction = direction == kSortAscending ? kSortDescending : kSortAscending;
    const Qt::SortOrder order = direction == kSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_order->sort(column, order);
    QHeaderView* header = m_ui.lvImport->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
}

void TfmMain::lvImportItemDblClick(const QModelIndex& viewIndex)
{
    const int row = sourceRow(viewIndex);
    TParsedTransaction* transaction = m_model->transactionAt(row);
    if (!transaction)
        return;
    transaction->setAmount(-transaction->Amount());
    // The parts must follow their parent, or the written splits would no longer add up
    // to the amount the row shows.
    negateSplitParts(*transaction);
    TParsedAccount* account = transaction->Account();
    if (account && account->balanceOrigin() == TBalanceOrigin::RunningSum) {
        // The running balances of the rows after this one change with it.
        rederiveBalances({account});
        RepopulateItems();
        return;
    }
    m_model->setPayeeRules(payeeRules());
    m_model->refillRow(row);
}

void TfmMain::btChangeAmountSignClick()
{
    reverseSignsFrom(0);
}

void TfmMain::reverseSignsFrom(int firstRow)
{
    QSet<TParsedAccount*> accounts;
    for (int row = firstRow; row < m_model->rowCount(); ++row) {
        TParsedTransaction* transaction = m_model->transactionAt(row);
        if (!transaction)
            continue;
        const double in = transaction->AmountIn();
        transaction->setAmountIn(transaction->AmountOut());
        transaction->setAmountOut(in);
        negateSplitParts(*transaction);
        if (TParsedAccount* account = transaction->Account())
            accounts.insert(account);
    }
    rederiveBalances(accounts);
    RepopulateItems();
}

void TfmMain::ckSelectAllClick()
{
    m_model->setAllChecked(m_ui.ckSelectAll->isChecked());
}

void TfmMain::PayeeMappingExit()
{
    RepopulateItems();
}

QStringList TfmMain::payeeRules() const
{
    return m_ui.PayeeMapping->ruleLines();
}

void TfmMain::setPayeeRules(const QStringList& rules)
{
    m_ui.PayeeMapping->setRuleLines(rules);
}

void TfmMain::AdjustColumnWidthByHeader(QTableView* view)
{
    if (!view || !view->model())
        return;
    QHeaderView* header = view->horizontalHeader();
    const QFontMetrics metrics(view->font());
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        const QString caption = view->model()->headerData(column, Qt::Horizontal).toString();
        const int wanted = metrics.horizontalAdvance(caption) + 20;
        if (header->sectionSize(column) < wanted)
            header->resizeSection(column, wanted);
    }
}

bool TfmMain::NeedsReverse() const
{
    int sum = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (const TParsedTransaction* transaction = m_model->transactionAt(row))
            sum += transaction->NeedReverse();
    }
    return sum > 0;
}

QList<int> TfmMain::sourceRowsInDisplayOrder() const
{
    QList<int> rows;
    const int count = m_order->rowCount();
    rows.reserve(count);
    for (int row = 0; row < count; ++row)
        rows.append(m_order->mapToSource(m_order->index(row, 0)).row());
    return rows;
}

int TfmMain::sourceRow(const QModelIndex& viewIndex) const
{
    if (!viewIndex.isValid())
        return -1;
    return m_order->mapToSource(viewIndex).row();
}

void TfmMain::autoFitColumns()
{
    // Fitting measures the texts of up to a thousand rows per column, for the eye; a window
    // kept off the screen (the conversion without a window keeps its own so) shows none.
    if (testAttribute(Qt::WA_DontShowOnScreen))
        return;
    m_ui.lvImport->resizeColumnsToContents();
    fitWidestDatesAndRowNumbers();
}

void TfmMain::fitWidestDatesAndRowNumbers()
{
    // The rows measured can miss the widest date (the list of a hundred thousand rows
    // showed "2015-May-…" once its first thousand rows were of January) and the widest row
    // number ("100…" in row 100,000). Their formats say how wide a date or a row number can
    // get: a date of each month on each day of the week, the largest row number.
    const THeaderColumnIndexes& at = HeaderColumnIndexes();
    const QFontMetrics metrics(m_ui.lvImport->font());
    TParsedTransaction sample;
    QStringList dates;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 22; day <= 28; ++day) {
            sample.setDate(platform::encodeDate(2000, month, day));
            dates.append(
                withWidestDigits(TParsedTransactionView::Row(sample, false).value(at[HeaderColumn::Date]), metrics));
        }
    }
    sample.setRow(m_model->rowCount());
    const QString rowNumber =
        withWidestDigits(TParsedTransactionView::Row(sample, false).value(at[HeaderColumn::RowNumber]), metrics);
    widenColumnFor(at[HeaderColumn::Date], dates);
    widenColumnFor(at[HeaderColumn::RowNumber], {rowNumber});
}

void TfmMain::widenColumnFor(int column, const QStringList& texts)
{
    QHeaderView* header = m_ui.lvImport->horizontalHeader();
    if (column < 0 || column >= header->count())
        return;
    // The check box of a row sits in the first column.
    int wanted = 0;
    for (const QString& text : texts)
        wanted = qMax(wanted, cellWidth(m_ui.lvImport, text, column == 0));
    if (header->sectionSize(column) < wanted)
        header->resizeSection(column, wanted);
}
