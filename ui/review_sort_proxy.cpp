#include "ui/review_sort_proxy.h"

#include "formats/column_captions.h"
#include "model/parsed_transaction.h"
#include "ui/review_list_model.h"

#include <optional>

namespace {

TParsedTransaction* transactionOf(const QAbstractItemModel& model, int row)
{
    return static_cast<TParsedTransaction*>(
        model.index(row, 0).data(TReviewListModel::TransactionRole).value<void*>());
}

// The value a number column sorts by; none for the columns compared as text.
std::optional<double> sortValue(const TParsedTransaction& t, int column)
{
    const THeaderColumnIndexes& at = HeaderColumnIndexes();
    if (at.isAt(HeaderColumn::RowNumber, column))
        return t.Row();
    if (at.isAt(HeaderColumn::Date, column))
        return t.Date();
    if (at.isAt(HeaderColumn::Amount, column))
        return t.Amount();
    if (at.isAt(HeaderColumn::Deposit, column))
        return t.AmountIn();
    if (at.isAt(HeaderColumn::Withdrawal, column))
        return t.AmountOut();
    if (at.isAt(HeaderColumn::Price, column))
        return t.Price();
    if (at.isAt(HeaderColumn::Quantity, column))
        return t.Quantity();
    if (at.isAt(HeaderColumn::Commission, column))
        return t.Commission();
    return std::nullopt;
}

int sign(double value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

}  // namespace

TReviewSortProxy::TReviewSortProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    // The list is sorted only by a header click; edits must not move rows.
    setDynamicSortFilter(false);
}

int TReviewSortProxy::compareRows(const QAbstractItemModel& model, int leftRow, int rightRow, int column)
{
    const TParsedTransaction* left = transactionOf(model, leftRow);
    const TParsedTransaction* right = transactionOf(model, rightRow);
    if (!left || !right)
        return 0;
    const std::optional<double> a = sortValue(*left, column);
    const std::optional<double> b = sortValue(*right, column);
    if (a && b)
        return sign(*a - *b);
    const QString leftText = model.index(leftRow, column).data().toString();
    const QString rightText = model.index(rightRow, column).data().toString();
    return sign(QString::compare(leftText, rightText, Qt::CaseInsensitive));
}

bool TReviewSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return compareRows(*sourceModel(), left.row(), right.row(), left.column()) < 0;
}
