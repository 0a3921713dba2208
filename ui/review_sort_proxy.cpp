/*
 * Orders the review list's rows when a header is clicked. sort first takes keys for the column. A
 * number column keeps each row's value, read through a function chosen by the column's caption.
 * Any other column keeps every row's text, and all-ASCII texts are also folded to lower case into
 * one shared buffer. The base sort then calls lessThan, which compares these keys while they
 * belong to the sorted column and otherwise falls back to compareRows on the live source model.
 * The keys are dropped as soon as the sort returns.
 */
#include "ui/review_sort_proxy.h"

#include "formats/column_captions.h"
#include "model/parsed_transaction.h"
#include "platform/ascii_text.h"
#include "ui/review_list_model.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads the row's transaction pointer through TransactionRole of column 0; it is null when the
// row's data holds none.
TParsedTransaction* transactionOf(const QAbstractItemModel& model, int row)
{
    return static_cast<TParsedTransaction*>(
        model.index(row, 0).data(TReviewListModel::TransactionRole).value<void*>());
}

using SortValue = double (*)(const TParsedTransaction&);

// How a number column reads its value; none for the columns compared as text.
SortValue sortValueOf(int column)
{
    // HeaderColumnIndexes says which column index holds each caption. The lambdas capture nothing,
    // so they convert to the SortValue function pointer.
    const THeaderColumnIndexes& at = HeaderColumnIndexes();
    if (at.isAt(HeaderColumn::RowNumber, column))
        return [](const TParsedTransaction& t) { return double(t.Row()); };
    if (at.isAt(HeaderColumn::Date, column))
        return [](const TParsedTransaction& t) { return t.Date(); };
    if (at.isAt(HeaderColumn::Amount, column))
        return [](const TParsedTransaction& t) { return t.Amount(); };
    if (at.isAt(HeaderColumn::Deposit, column))
        return [](const TParsedTransaction& t) { return t.AmountIn(); };
    if (at.isAt(HeaderColumn::Withdrawal, column))
        return [](const TParsedTransaction& t) { return t.AmountOut(); };
    if (at.isAt(HeaderColumn::Price, column))
        return [](const TParsedTransaction& t) { return t.Price(); };
    if (at.isAt(HeaderColumn::Quantity, column))
        return [](const TParsedTransaction& t) { return t.Quantity(); };
    if (at.isAt(HeaderColumn::Commission, column))
        return [](const TParsedTransaction& t) { return t.Commission(); };
    return nullptr;
}

// Dates 5 and 3 give a difference of 2 and so +1. A NaN difference fails both tests and counts as
// equal.
int sign(double value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Appends text folded to lower case when it is all ASCII, where case folding maps A to Z
// and nothing else; answers where it starts, or -1 (and appends nothing) otherwise.
qsizetype appendFoldedAscii(std::string& folded, const QString& text)
{
    // Appending "Ab" to "x" gives "xab" and answers 1. "Äb" stops at its first character, cuts
    // folded back to its old size and answers -1.
    const qsizetype start = static_cast<qsizetype>(folded.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            folded.resize(static_cast<size_t>(start));
            return -1;
        }
        folded += static_cast<char>(platform::asciiLower(u));
    }
    return start;
}

}  // namespace

TReviewSortProxy::TReviewSortProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    // The list is sorted only by a header click; edits must not move rows.
    setDynamicSortFilter(false);
}

int TReviewSortProxy::compareRows(const QAbstractItemModel& model, int leftRow, int rightRow, int column)
{
    // A missing transaction on either side makes the pair equal, as compareKeys does.
    const TParsedTransaction* left = transactionOf(model, leftRow);
    const TParsedTransaction* right = transactionOf(model, rightRow);
    if (!left || !right)
        return 0;
    if (const SortValue value = sortValueOf(column))
        return sign(value(*left) - value(*right));
    // Text columns compare the source model's display text without regard to case.
    const QString leftText = model.index(leftRow, column).data().toString();
    const QString rightText = model.index(rightRow, column).data().toString();
    return sign(QString::compare(leftText, rightText, Qt::CaseInsensitive));
}

void TReviewSortProxy::sort(int column, Qt::SortOrder order)
{
    // The keys must exist before the base sort, whose comparisons go through lessThan. Resetting
    // them afterwards makes any later lessThan read the model again.
    takeKeys(column);
    QSortFilterProxyModel::sort(column, order);
    m_keys.reset();
}

void TReviewSortProxy::takeKeys(int column)
{
    const auto* model = qobject_cast<const TReviewListModel*>(sourceModel());
    // Another source model or a negative column leaves no keys, so lessThan uses compareRows.
    if (!model || column < 0)
        return;
    SortKeys keys;
    keys.column = column;
    const int rows = model->rowCount();
    keys.hasTransaction.resize(rows);
    const SortValue value = sortValueOf(column);
    keys.byValue = value != nullptr;
    if (value)
        keys.values.resize(rows);
    // values stays 0 for a row without a transaction; compareKeys never reads it because it checks
    // hasTransaction first.
    for (int row = 0; row < rows; ++row) {
        const TParsedTransaction* transaction = model->transactionAt(row);
        keys.hasTransaction[row] = transaction != nullptr;
        if (transaction && value)
            keys.values[row] = value(*transaction);
    }
    if (!value)
        takeTextKeys(keys, model->columnTexts(column));
    m_keys = std::move(keys);
}

void TReviewSortProxy::takeTextKeys(SortKeys& keys, const QStringList& texts)
{
    keys.texts = texts;
    // Each kept character is one byte in folded, so a text's length there equals its QString size.
    keys.foldedAt.resize(texts.size());
    for (qsizetype row = 0; row < texts.size(); ++row)
        keys.foldedAt[row] = appendFoldedAscii(keys.folded, texts[row]);
}

// QString::compare without regard to case compares the case-folded characters one by one
// and then the lengths; on ASCII texts folded beforehand that is memcmp and the lengths.
int TReviewSortProxy::compareTextKeys(int leftRow, int rightRow) const
{
    const SortKeys& keys = *m_keys;
    const qsizetype left = keys.foldedAt[leftRow];
    const qsizetype right = keys.foldedAt[rightRow];
    // A pair with a non-ASCII text on either side uses QString::compare itself, so such pairs
    // order as compareRows would.
    if (left < 0 || right < 0)
        return sign(QString::compare(keys.texts[leftRow], keys.texts[rightRow], Qt::CaseInsensitive));
    const qsizetype leftSize = keys.texts[leftRow].size();
    const qsizetype rightSize = keys.texts[rightRow].size();
    const int order = std::memcmp(keys.folded.data() + left, keys.folded.data() + right,
                                  static_cast<size_t>(std::min(leftSize, rightSize)));
    // Equal common prefixes fall back to the lengths: "ab" sorts before "abc" because 2 - 3 gives
    // -1.
    return order != 0 ? sign(order) : sign(static_cast<double>(leftSize - rightSize));
}

// The comparison of compareRows on the values taken at the start of the sort.
int TReviewSortProxy::compareKeys(int leftRow, int rightRow) const
{
    if (!m_keys->hasTransaction[leftRow] || !m_keys->hasTransaction[rightRow])
        return 0;
    if (m_keys->byValue)
        return sign(m_keys->values[leftRow] - m_keys->values[rightRow]);
    return compareTextKeys(leftRow, rightRow);
}

bool TReviewSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Keys taken for another column would compare the wrong values, so they are used only for the
    // column being sorted.
    if (m_keys && m_keys->column == left.column())
        return compareKeys(left.row(), right.row()) < 0;
    return compareRows(*sourceModel(), left.row(), right.row(), left.column()) < 0;
}
