/*
 * Serves CSV rows to Qt item views from a list of string lists, one list per row. The column count
 * only grows between resets. reset sets the titles and empties the rows, and appendRows then adds
 * batches: it announces any extra columns a long row needs before the rows themselves, so views
 * know the width before they see the data. data, flags and headerData read the same m_rows and
 * m_columns, and treat a column past a row's end as holding no cell. sort reorders m_rows in place
 * and moves persistent indexes to the rows' new positions.
 */
#include "ui/csv_table_model.h"

#include <algorithm>
#include <vector>

void TCSVTableModel::reset(const QStringList& titles)
{
    beginResetModel();
    m_titles = titles;
    m_rows.clear();
    // The column count starts at the number of titles; appendRows can raise it, but nothing lowers
    // it before the next reset.
    m_columns = static_cast<int>(titles.size());
    endResetModel();
}

void TCSVTableModel::appendRows(const QList<QStringList>& rows)
{
    if (rows.isEmpty())
        return;
    // Example: 3 titles and a batch whose longest row has 5 cells give widest 5, so columns 3 to 4
    // are inserted before any row is.
    qsizetype widest = m_columns;
    for (const QStringList& row : rows)
        widest = std::max(widest, row.size());
    if (widest > m_columns) {
        beginInsertColumns(QModelIndex(), m_columns, static_cast<int>(widest) - 1);
        m_columns = static_cast<int>(widest);
        endInsertColumns();
    }
    const int first = static_cast<int>(m_rows.size());
    // With 10 rows present and a batch of 4, the new rows are 10 to 13; the empty-batch return
    // above keeps the last row from falling below the first.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
}

int TCSVTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TCSVTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TCSVTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const QStringList& row = m_rows.at(index.row());
    // A row shorter than the table has no text for the trailing columns, so those cells show
    // empty.
    return index.column() < row.size() ? QVariant(row.at(index.column())) : QVariant();
}

QVariant TCSVTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers count rows and horizontal ones the widened column count, so a section past
    // either end gets nothing.
    const int count = orientation == Qt::Horizontal ? m_columns : static_cast<int>(m_rows.size());
    if (section < 0 || section >= count)
        return QVariant();
    if (orientation == Qt::Horizontal && section < m_titles.size())
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(m_titles.at(section)) : QVariant();
    // Untitled columns and the rows are numbered from 1.
    return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
}

Qt::ItemFlags TCSVTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QAbstractTableModel::flags(index);
    const Qt::ItemFlags cell = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    // A place beyond a short row holds no cell, which an item model would let one type into.
    return index.column() < m_rows.at(index.row()).size() ? cell : cell | Qt::ItemIsEditable;
}

void TCSVTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || m_rows.isEmpty())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Rows holding a cell in the column, in sorted order, then those without one as they were.
    std::vector<int> sorted;
    std::vector<int> without;
    // Each row index goes to exactly one of the two lists, by whether its row reaches the column,
    // and both lists keep the original order.
    for (int r = 0; r < m_rows.size(); ++r)
        (column < m_rows.at(r).size() ? sorted : without).push_back(r);
    // Only called for indexes in sorted, and every one of those has a cell in the column.
    const auto cell = [this, column](int r) -> const QString& { return m_rows.at(r).at(column); };
    // Descending order swaps the operands instead of reversing the result, so rows with equal text
    // keep their order either way.
    if (order == Qt::AscendingOrder)
        std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return cell(a).compare(cell(b)) < 0; });
    else
        std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return cell(b).compare(cell(a)) < 0; });
    sorted.insert(sorted.end(), without.begin(), without.end());

    // newRowOf maps an old row number to its new one: if sorted is [2,0,1], old row 2 becomes row
    // 0, row 0 becomes row 1 and row 1 becomes row 2.
    std::vector<int> newRowOf(sorted.size());
    QList<QStringList> rows;
    rows.reserve(m_rows.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        newRowOf[static_cast<size_t>(sorted[i])] = static_cast<int>(i);
        rows.append(m_rows.at(sorted[i]));
    }
    m_rows = std::move(rows);
    // Persistent indexes are remapped after m_rows is replaced and before layoutChanged, so
    // selections and current items follow their rows.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(this->index(newRowOf[static_cast<size_t>(index.row())], index.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
