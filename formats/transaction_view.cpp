/*
 * Keeps one process-wide format set, plus a header and a right-aligned caption list that are built
 * lazily, and turns a transaction into cell texts. Building the header also records each column
 * kind's position in HeaderColumnIndexes, and ColumnValue maps a position back to its cell through
 * those indexes. So the header must be built before cells are asked for; Row ensures this through
 * ColumnCount. Row also switches the active patterns, and that choice outlasts the call, while the
 * export layouts read the output set directly. The reset function is registered with
 * platform::ProcessStateReset.
 */
#include "formats/transaction_view.h"

#include "formats/column_captions.h"
#include "model/parsed_transaction.h"
#include "platform/format.h"
#include "platform/process_state.h"

#include <array>
#include <optional>

namespace {

// The view date pattern ends in an unpaired quote, which opens an empty literal and so
// adds nothing; it is kept as users' saved settings have always had it.
TTransactionViewFormats defaultFormats()
{
    TTransactionViewFormats f;
    f.ViewDateFormat = QStringLiteral("YYYY\"-\"MMM\"-\"DD\"");
    f.ViewAmountFormat = QStringLiteral(",0.00;-,0.00");
    f.ViewPriceFormat = QStringLiteral(",0.000000;-,0.000000");
    f.ViewQuantityFormat = QStringLiteral(",0.000000;-,0.000000");
    f.OutputDateFormat = QStringLiteral("MM\"/\"DD\"/\"YYYY");
    f.OutputAmountFormat = QStringLiteral("0.00;-0.00");
    f.OutputPriceFormat = QStringLiteral("0.000000;-0.000000");
    f.OutputQuantityFormat = QStringLiteral("0.000000;-0.000000");
    // The view set starts active, so cells written before any SetFormats call use screen patterns.
    f.ActiveDateFormat = f.ViewDateFormat;
    f.ActiveAmountFormat = f.ViewAmountFormat;
    f.ActivePriceFormat = f.ViewPriceFormat;
    f.ActiveQuantityFormat = f.ViewQuantityFormat;
    return f;
}

TTransactionViewFormats& formats()
{
    // A function-local static built on first use; SetFormats and every setter change this one
    // object.
    static TTransactionViewFormats f = defaultFormats();
    return f;
}

std::optional<QStringList>& headerList()
{
    // An empty optional means the header has not been built yet. Header fills it, and the test
    // reset empties it again.
    static std::optional<QStringList> list;
    return list;
}

std::optional<QStringList>& rightColumnList()
{
    static std::optional<QStringList> list;
    return list;
}

QString amountText(double value)
{
    // Uses the active amount pattern, so grid amounts follow the most recent SetFormats call.
    return platform::formatFloat(formats().ActiveAmountFormat, value);
}

const TParsedTransaction* splitPart(const TParsedTransaction& t, int part)
{
    const auto& parts = t.Split();
    // A part number past the end of the split list gives nullptr, and the split helpers turn that
    // into their empty forms.
    return part < parts.size() ? parts[part] : nullptr;
}

using CellText = QString (*)(const TParsedTransaction&);

// Ties a column kind (its index slot), the caption field it is titled with, and the function that
// writes its text. Captureless lambdas convert to the plain function pointer.
struct HeaderCell {
    HeaderColumn kind;
    TransactionField caption;
    CellText text;
};

// The review list's columns ahead of the split columns, in header order.
const std::array kLeadingCells = {
    HeaderCell{HeaderColumn::RowNumber, TransactionField::RowNumber,
               [](const TParsedTransaction& t) { return QString::number(t.Row()); }},
    // Date 0 is no date (a record that gave none): an empty cell, not the calendar's day 0.
    HeaderCell{HeaderColumn::Date, TransactionField::Date,
               [](const TParsedTransaction& t) {
                   return t.Date() == 0 ? QString() : platform::formatDateTime(formats().ActiveDateFormat, t.Date());
               }},
    // An amount that is no number (or none at all) is an empty cell, not a 0.00.
    HeaderCell{HeaderColumn::Amount, TransactionField::Amount,
               [](const TParsedTransaction& t) { return t.AmountMissing() ? QString() : amountText(t.Amount()); }},
    HeaderCell{HeaderColumn::Deposit, TransactionField::Deposit,
               [](const TParsedTransaction& t) {
                   // A deposit of exactly 0 is an empty cell, unlike Balance, which always writes
                   // a formatted number.
                   return t.AmountIn() == 0 ? QString() : amountText(t.AmountIn());
               }},
    HeaderCell{HeaderColumn::Withdrawal, TransactionField::Withdrawal,
               [](const TParsedTransaction& t) {
                   // The same rule as for deposits: a withdrawal of exactly 0 leaves the cell
                   // empty.
                   return t.AmountOut() == 0 ? QString() : amountText(t.AmountOut());
               }},
    HeaderCell{HeaderColumn::Name, TransactionField::Name,
               [](const TParsedTransaction& t) { return t.MappedPayee(); }},
    HeaderCell{HeaderColumn::Memo, TransactionField::Memo,
               [](const TParsedTransaction& t) { return t.Memo(); }},
    HeaderCell{HeaderColumn::DocNumber, TransactionField::DocNumber,
               [](const TParsedTransaction& t) { return t.CheckNum(); }},
    // The Reference column shows the second reference, not the bank's FITID.
    HeaderCell{HeaderColumn::Reference, TransactionField::Reference,
               [](const TParsedTransaction& t) { return t.Reference2(); }},
    HeaderCell{HeaderColumn::Currency, TransactionField::Currency,
               [](const TParsedTransaction& t) { return t.Currency(); }},
    HeaderCell{HeaderColumn::BankId, TransactionField::BankId,
               [](const TParsedTransaction& t) { return t.BankID(); }},
    HeaderCell{HeaderColumn::DebitCredit, TransactionField::DebitCredit,
               [](const TParsedTransaction& t) { return t.TransType(); }},
    HeaderCell{HeaderColumn::AccountType, TransactionField::AccountType,
               [](const TParsedTransaction& t) { return t.AccountRawType(); }},
    HeaderCell{HeaderColumn::AccountNumber, TransactionField::AccountNumber,
               [](const TParsedTransaction& t) { return t.AccountID(); }},
    HeaderCell{HeaderColumn::Balance, TransactionField::Balance,
               [](const TParsedTransaction& t) { return amountText(t.Balance()); }},
};

// A missing split part shows as a formatted zero amount and an empty category.
QString splitAmountText(const TParsedTransaction& t, int part)
{
    const TParsedTransaction* p = splitPart(t, part);
    return amountText(p ? p->SplitAmount() : 0.0);
}

QString splitCategoryText(const TParsedTransaction& t, int part)
{
    const TParsedTransaction* p = splitPart(t, part);
    return p ? p->RawCategory() : QString();
}

QStringList buildHeader()
{
    const auto& captions = TransactionColumnCaptions();
    auto& indexes = HeaderColumnIndexes();
    QStringList header;
    auto add = [&](HeaderColumn kind, const QString& caption) {
        // The position is recorded before the caption is appended, so it equals the caption's
        // index. With the 15 leading cells, split part 0 gets 15 (amount) and 16 (category), and
        // part 1 gets 17 and 18. Positions are stored as quint8.
        indexes[kind] = static_cast<quint8>(header.size());
        header.append(caption);
    };
    for (const HeaderCell& cell : kLeadingCells)
        add(cell.kind, captions.field(cell.caption));
    for (int part = 0; part < kSplitColumnCount; ++part) {
        add(splitAmountColumn(part), captions.splitAmount(part));
        add(splitCategoryColumn(part), captions.splitCategory(part));
    }
    return header;
}

QStringList buildRightColumns()
{
    const auto& captions = TransactionColumnCaptions();
    QStringList right;
    // Holds these ten field captions, some of which are not header columns, then each split amount
    // caption; split categories are never right-aligned.
    for (TransactionField f : {TransactionField::RowNumber, TransactionField::Debit,
                               TransactionField::Credit, TransactionField::Amount,
                               TransactionField::Price, TransactionField::Quantity,
                               TransactionField::Commission, TransactionField::Withdrawal,
                               TransactionField::Deposit, TransactionField::Balance})
        right.append(captions.field(f));
    for (int part = 0; part < kSplitColumnCount; ++part)
        right.append(captions.splitAmount(part));
    return right;
}

}  // namespace

const TTransactionViewFormats& TransactionViewFormats()
{
    // Gives read-only access to the shared set, which the export layouts use for their output
    // patterns.
    return formats();
}

const QStringList& TParsedTransactionView::Header()
{
    auto& list = headerList();
    // Built once; later calls return the same object, which picks up new captions only through
    // refreshCaptions or after the test reset.
    if (!list)
        list = buildHeader();
    return *list;
}

const QStringList& TParsedTransactionView::RightColumns()
{
    auto& list = rightColumnList();
    if (!list)
        list = buildRightColumns();
    return *list;
}

int TParsedTransactionView::ColumnCount()
{
    return static_cast<int>(Header().size());
}

void TParsedTransactionView::refreshCaptions()
{
    // Rebuilds only the lists that already exist. Assigning through the optional keeps earlier
    // references to them valid. The header's fixed order rewrites every index with the same
    // position.
    if (auto& header = headerList())
        *header = buildHeader();
    if (auto& right = rightColumnList())
        *right = buildRightColumns();
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction& T, int n)
{
    // A kind without a header column keeps kNoColumn, which is never a position, so an
    // unused position (255 included) gives no text.
    const auto& indexes = HeaderColumnIndexes();
    // A linear scan over the leading cells and then the split pairs, so a full row scans once for
    // each column.
    for (const HeaderCell& cell : kLeadingCells) {
        if (indexes.isAt(cell.kind, n))
            return cell.text(T);
    }
    for (int part = 0; part < kSplitColumnCount; ++part) {
        if (indexes.isAt(splitAmountColumn(part), n))
            return splitAmountText(T, part);
        if (indexes.isAt(splitCategoryColumn(part), n))
            return splitCategoryText(T, part);
    }
    // The position matched no recorded column.
    return {};
}

QStringList TParsedTransactionView::Row(const TParsedTransaction& T, bool output)
{
    QStringList row;
    Row(T, output, row);
    return row;
}

void TParsedTransactionView::Row(const TParsedTransaction& T, bool output, QStringList& existingRow)
{
    existingRow.clear();
    // The chosen set stays active after the call, so later ColumnValue calls keep using it.
    SetFormats(output);
    // ColumnCount builds the header, and with it the indexes, before the first ColumnValue call.
    const int count = ColumnCount();
    existingRow.reserve(count);
    for (int n = 0; n < count; ++n)
        existingRow.append(ColumnValue(T, n));
}

void TParsedTransactionView::SetFormats(bool output)
{
    auto& f = formats();
    // Copies all four patterns at once, so the active set never mixes view and output patterns.
    f.ActiveDateFormat = output ? f.OutputDateFormat : f.ViewDateFormat;
    f.ActiveAmountFormat = output ? f.OutputAmountFormat : f.ViewAmountFormat;
    f.ActivePriceFormat = output ? f.OutputPriceFormat : f.ViewPriceFormat;
    f.ActiveQuantityFormat = output ? f.OutputQuantityFormat : f.ViewQuantityFormat;
}

// These setters change the stored patterns only; cells change once SetFormats copies them into the
// active set.
void TParsedTransactionView::SetViewDateFormat(const QString& s) { formats().ViewDateFormat = s; }
void TParsedTransactionView::SetViewAmountFormat(const QString& s) { formats().ViewAmountFormat = s; }
void TParsedTransactionView::SetViewPriceFormat(const QString& s) { formats().ViewPriceFormat = s; }
void TParsedTransactionView::SetViewQuantityFormat(const QString& s) { formats().ViewQuantityFormat = s; }
void TParsedTransactionView::SetOutputDateFormat(const QString& s) { formats().OutputDateFormat = s; }
void TParsedTransactionView::SetOutputAmountFormat(const QString& s) { formats().OutputAmountFormat = s; }
void TParsedTransactionView::SetOutputPriceFormat(const QString& s) { formats().OutputPriceFormat = s; }
void TParsedTransactionView::SetOutputQuantityFormat(const QString& s) { formats().OutputQuantityFormat = s; }

void resetTransactionViewForTests()
{
    // Restores the defaults and empties both lists. HeaderColumnIndexes is left as it stands until
    // the next header build rewrites it.
    formats() = defaultFormats();
    headerList().reset();
    rightColumnList().reset();
}

namespace {

// A namespace-scope object, so the reset function is handed to ProcessStateReset when the
// program's statics are initialised.
const platform::ProcessStateReset kStateReset(resetTransactionViewForTests);

}  // namespace
