// The review list of the main window: rebuilding it from the loaded transactions, the
// column header, sorting, reversing amounts, checking all rows and the payee rules.

#include "ui/main_window.h"

#include "formats/transaction_view.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "ui/payee_rule_editor.h"
#include "ui/review_list_model.h"
#include "ui/review_sort_proxy.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSet>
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
    QSet<TParsedAccount*> accounts;
    for (int row = 0; row < m_model->rowCount(); ++row) {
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
    // Fitting measures the texts of up to a thousand rows per column; a conversion without
    // a window shows none of them.
    if (m_quietConversionRan)
        return;
    m_ui.lvImport->resizeColumnsToContents();
}
