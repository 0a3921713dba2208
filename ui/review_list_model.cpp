#include "ui/review_list_model.h"

#include "formats/transaction_view.h"
#include "model/parsed_transaction.h"
#include "model/parser_commons.h"

namespace {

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

// The header list keeps the captions it was first built with, so the columns appear only
// once the window has been translated (or rows arrive): a window starting in another
// language must not fix its header in English.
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
    return parent.isValid() || !m_columnsShown ? 0 : TParsedTransactionView::ColumnCount();
}

QVariant TReviewListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Item& item = m_items[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() < item.cells.size() ? item.cells[index.column()] : QString();
    case Qt::CheckStateRole:
        if (index.column() == 0)
            return item.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (isRightAligned(index.column()))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case TransactionRole:
        return QVariant::fromValue(static_cast<void*>(item.transaction));
    default:
        return {};
    }
}

bool TReviewListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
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
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return TParsedTransactionView::Header().at(section);
    if (role == Qt::TextAlignmentRole && isRightAligned(section))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

void TReviewListModel::rebuild(const QList<TParsedTransaction*>& transactions)
{
    beginResetModel();
    if (!m_columnsShown)
        showColumns();
    m_items.clear();
    m_items.reserve(transactions.size());
    for (TParsedTransaction* transaction : transactions) {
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
    m_items.clear();
    endResetModel();
}

void TReviewListModel::refillAll()
{
    for (Item& item : m_items)
        fill(item);
    if (!m_items.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

void TReviewListModel::refillRow(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    fill(m_items[row]);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole});
}

void TReviewListModel::captionsChanged()
{
    if (!m_columnsShown) {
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
    if (row < 0 || row >= m_items.size() || column < 0 || column >= m_items[row].cells.size())
        return {};
    return m_items[row].cells[column];
}

bool TReviewListModel::isRightAligned(int column) const
{
    return column >= 0 && column < m_rightAligned.size() && m_rightAligned[column];
}

void TReviewListModel::fill(Item& item) const
{
    TParsedTransaction* transaction = item.transaction;
    if (!transaction)
        return;
    transaction->setMappedPayee(ApplyPayeeRules(transaction->Payee(), m_payeeRules));
    TParsedTransactionView::Row(*transaction, false, item.cells);
}
