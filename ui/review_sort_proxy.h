#pragma once

// The display order of the review list. A header click sorts by that column: dates,
// amounts and the other number columns by their values, every other column by its text.
// Sorting is stable, so rows that compare equal keep the order they were shown in; it
// happens only on request (a change of an amount does not move the row), and a rebuild of
// the list shows the rows in load order again.

#include <QSortFilterProxyModel>

class TParsedTransaction;

class TReviewSortProxy final : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit TReviewSortProxy(QObject* parent = nullptr);

    // -1, 0 or +1 as the first row's value is below, equal to or above the second's under
    // the column; rows without a transaction compare equal to everything.
    static int compareRows(const QAbstractItemModel& model, int leftRow, int rightRow, int column);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
