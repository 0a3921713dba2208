#pragma once

// The rows of a CSV file as the "Table View" page shows them: one row per data row the
// reader handed over, its cells as they were split, under the column titles of the file.
//
// The rows keep the reader's cell texts themselves, so a file of 100,000 rows costs a list
// per row rather than an item object per cell, and rows arrive in batches rather than one
// by one. What the view shows is what an item model of text items shows: a row longer
// than the titles widens the table (the extra columns are numbered), cells beyond a short
// row are empty, no cell is editable, and a column sorts stably by exact, case-sensitive
// text comparison, rows without a cell in that column last.

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class TCSVTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // No rows; the columns are the titles.
    void reset(const QStringList& titles);
    // Adds rows at the end, widening the table for a row longer than it.
    void appendRows(const QList<QStringList>& rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QStringList m_titles;
    QList<QStringList> m_rows;
    int m_columns = 0;
};
