#pragma once

// The display order of the review list. A header click sorts by that column: dates,
// amounts and the other number columns by their values, every other column by its text.
// Sorting is stable, so rows that compare equal keep the order they were shown in; it
// happens only on request (a change of an amount does not move the row), and a rebuild of
// the list shows the rows in load order again.
//
// A sort first takes every row's value (or text) of the column once, then compares those,
// so that sorting a hundred thousand rows does not look each one up again at every
// comparison.

#include <QSortFilterProxyModel>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class TParsedTransaction;

class TReviewSortProxy final : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit TReviewSortProxy(QObject* parent = nullptr);

    // -1, 0 or +1 as the first row's value is below, equal to or above the second's under
    // the column; rows without a transaction compare equal to everything.
    static int compareRows(const QAbstractItemModel& model, int leftRow, int rightRow, int column);

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // The column's value or text of every source row, taken when a sort starts.
    struct SortKeys {
        int column = -1;
        bool byValue = false;
        std::vector<bool> hasTransaction;
        std::vector<double> values;  // number columns
        QStringList texts;           // every other column
        // The texts made only of ASCII characters once more, folded to lower case and
        // side by side, so that most comparisons are one memcmp in memory read in order.
        std::string folded;
        std::vector<qsizetype> foldedAt;  // per row; -1 for a text with other characters
    };

    void takeKeys(int column);
    static void takeTextKeys(SortKeys& keys, const QStringList& texts);
    int compareKeys(int leftRow, int rightRow) const;
    int compareTextKeys(int leftRow, int rightRow) const;

    std::optional<SortKeys> m_keys;
};
