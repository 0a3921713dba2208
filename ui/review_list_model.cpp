/*
 * Table model behind the review list: one Item for each loaded transaction, holding its pointer
 * and its checked state. Cell texts are made lazily by cellsOf, and only the rows most recently
 * made (at most kKeptRows) keep them, with m_keptRows holding their order, oldest first. rebuild
 * and removeAll reset the model; refillAll and refillRow apply the payee rules again and drop the
 * kept texts so that they are made anew. The table has no columns until showColumns runs, from
 * rebuild or captionsChanged.
 */
#include "ui/review_list_model.h"

#include "formats/transaction_view.h"
#include "model/loaded_transactions.h"
#include "model/parsed_transaction.h"

#include <algorithm>

namespace {

// One flag for each header caption: true when RightColumns holds that caption in any letter case.
// It is computed again whenever the captions change.
QList<bool> rightAlignment()
{
    const QStringList& header = TParsedTransactionView::Header();
    const QStringList& right = TParsedTransactionView::RightColumns();
    QList<bool> result;
    result.reserve(header.size());
    for (const QString& caption : header)
        result.append(right.contains(caption, Qt::CaseInsensitive));
    return result;
}

}  // namespace

// The columns appear only once the window has been translated (or rows arrive), so that a
// window starting in another language never shows English headers first.
TReviewListModel::TReviewListModel(QObject* parent) : QAbstractTableModel(parent) {}

void TReviewListModel::showColumns()
{
    m_columnsShown = true;
    m_rightAligned = rightAlignment();
}

int TReviewListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

int TReviewListModel::columnCount(const QModelIndex& parent) const
{
    // Zero columns until the columns are shown, so no header is drawn before translation.
    return parent.isValid() || !m_columnsShown ? 0 : TParsedTransactionView::ColumnCount();
}

QVariant TReviewListModel::data(const QModelIndex& index, int role) const
{
    // Rejects child indexes and rows out of range, so the m_items lookup below is within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Item& item = m_items[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::CheckStateRole:
        if (index.column() == 0)
            return item.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (isRightAligned(index.column()))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    // The item's transaction pointer as void*; it may be null for a row without a transaction.
    case TransactionRole:
        return QVariant::fromValue(static_cast<void*>(item.transaction));
    default:
        return {};
    }
}

bool TReviewListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the check box in column 0 can be edited.
    if (role != Qt::CheckStateRole || index.column() != 0
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // Any state other than Qt::Checked, PartiallyChecked included, unchecks the row. true is
    // returned even when the state was already the same.
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TReviewListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

QVariant TReviewListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections outside the shown columns fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return TParsedTransactionView::Header().at(section);
    if (role == Qt::TextAlignmentRole && isRightAligned(section))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

void TReviewListModel::rebuild(const TLoadedTransactions& transactions, qsizetype count)
{
    beginResetModel();
    if (!m_columnsShown)
        showColumns();
    // Kept texts are dropped before the items are cleared, because forgetCells looks rows up in
    // m_items.
    forgetCells();
    m_items.clear();
    // A negative count takes every transaction; with 25 loaded, a count of 10 gives 10 rows, and a
    // count of -1 gives 25.
    const qsizetype rows = count < 0 ? transactions.size() : qMin(count, transactions.size());
    m_items.reserve(rows);
    for (qsizetype i = 0; i < rows; ++i) {
        TParsedTransaction* transaction = transactions.at(i);
        Item item;
        item.transaction = transaction;
        if (transaction)
            transaction->setRow(static_cast<int>(m_items.size()) + 1);
        fill(item);
        m_items.append(std::move(item));
    }
    endResetModel();
}

void TReviewListModel::removeAll()
{
    beginResetModel();
    forgetCells();
    m_items.clear();
    endResetModel();
}

void TReviewListModel::refillAll()
{
    // Dropping the kept texts makes every row build its texts again from the newly mapped payees.
    forgetCells();
    for (Item& item : m_items)
        fill(item);
    // Without rows, index(-1, …) would be invalid, so no signal is sent.
    if (!m_items.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

void TReviewListModel::refillRow(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    forgetCells(row);
    fill(m_items[row]);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole});
}

void TReviewListModel::captionsChanged()
{
    // The captions are refreshed first, so that the header and rightAlignment read the new words.
    TParsedTransactionView::refreshCaptions();
    if (!m_columnsShown) {
        // Going from zero columns to many changes the shape of the table, which calls for a reset
        // rather than a header signal.
        beginResetModel();
        showColumns();
        endResetModel();
    }
    m_rightAligned = rightAlignment();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    refillAll();
}

TParsedTransaction* TReviewListModel::transactionAt(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items[row].transaction : nullptr;
}

bool TReviewListModel::isChecked(int row) const
{
    return row >= 0 && row < m_items.size() && m_items[row].checked;
}

void TReviewListModel::setChecked(int row, bool checked)
{
    // A row out of range, or one already in that state, changes nothing and sends no signal.
    if (row < 0 || row >= m_items.size() || m_items[row].checked == checked)
        return;
    m_items[row].checked = checked;
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void TReviewListModel::setAllChecked(bool checked)
{
    // Rows without a transaction keep their state.
    for (Item& item : m_items) {
        if (item.transaction)
            item.checked = checked;
    }
    if (!m_items.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

QString TReviewListModel::cellText(int row, int column) const
{
    if (row < 0 || row >= m_items.size())
        return {};
    const QStringList& cells = cellsOf(row);
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

QStringList TReviewListModel::columnTexts(int column) const
{
    QStringList texts;
    texts.reserve(m_items.size());
    // An unknown column gives one empty string for each row, so the result still lines up with the
    // rows.
    if (column < 0 || column >= columnCount()) {
        texts.resize(m_items.size());
        return texts;
    }
    TParsedTransactionView::SetFormats(false);
    for (const Item& item : m_items) {
        // Kept texts are reused; other rows are computed directly and not kept, so reading a whole
        // column does not push out the rows on screen.
        if (item.cellsKept)
            texts.append(item.cells.value(column));
        else
            texts.append(item.transaction ? TParsedTransactionView::ColumnValue(*item.transaction, column) : QString());
    }
    return texts;
}

const QStringList& TReviewListModel::cellsOf(int row) const
{
    const Item& item = m_items[row];
    // A row without a transaction returns its empty cells and is never kept.
    if (item.cellsKept || !item.transaction)
        return item.cells;
    // Row writes into item.cells inside this const method, so cells, cellsKept and m_keptRows can
    // change during a read.
    TParsedTransactionView::Row(*item.transaction, false, item.cells);
    item.cellsKept = true;
    m_keptRows.push_back(row);
    // Once one row more than kKeptRows is kept, the oldest entries give up their texts until the
    // limit holds again.
    while (static_cast<qsizetype>(m_keptRows.size()) > kKeptRows) {
        const Item& oldest = m_items[m_keptRows.front()];
        m_keptRows.pop_front();
        oldest.cells.clear();
        oldest.cellsKept = false;
    }
    return item.cells;
}

bool TReviewListModel::isRightAligned(int column) const
{
    return column >= 0 && column < m_rightAligned.size() && m_rightAligned[column];
}

void TReviewListModel::setPayeeRules(const QStringList& rules)
{
    // The rules are rebuilt only when their lines differ from the current ones.
    if (rules != m_payeeRules.lines())
        m_payeeRules = TPayeeRules(rules);
}

// The texts are written when the view next asks for them; the caller has let go of any
// texts the row kept.
void TReviewListModel::fill(Item& item)
{
    TParsedTransaction* transaction = item.transaction;
    if (!transaction)
        return;
    // Only the mapped payee is stored on the transaction; the cell texts are left for cellsOf to
    // make.
    transaction->setMappedPayee(m_payeeRules.apply(transaction->Payee()));
}

// A row filled again leaves the kept rows too: standing there still, it would be kept a
// second time when shown next, and letting go of the old entry would blank the new texts.
void TReviewListModel::forgetCells(int row)
{
    // No bounds check here: the row must be valid, as refillRow makes sure before calling.
    Item& item = m_items[row];
    if (!item.cellsKept)
        return;
    item.cells.clear();
    item.cellsKept = false;
    const auto kept = std::find(m_keptRows.begin(), m_keptRows.end(), row);
    if (kept != m_keptRows.end())
        m_keptRows.erase(kept);
}

void TReviewListModel::forgetCells()
{
    for (const int row : m_keptRows) {
        // A kept row past the end of the list is skipped.
        if (row < m_items.size()) {
            m_items[row].cells.clear();
            m_items[row].cellsKept = false;
        }
    }
    m_keptRows.clear();
}
