// Fixed column layouts for spreadsheet imports of Mint, POSH, QuickBooks and Xero. They
// write with the output formats directly, whichever set is active.

#include "formats/transaction_view.h"

#include "model/parse_text.h"
#include "model/parsed_transaction.h"
#include "platform/format.h"

#include <cmath>

namespace {

// Reads the output date pattern straight from the shared format set, whichever set is active, so
// the layouts need no SetFormats call first.
QString outputDate(const TParsedTransaction& t)
{
    return platform::formatDateTime(TransactionViewFormats().OutputDateFormat, t.Date());
}

// Like outputDate, this uses the output amount pattern and ignores the active one.
QString outputAmount(double value)
{
    return platform::formatFloat(TransactionViewFormats().OutputAmountFormat, value);
}

// Mint needs a description on every row: the payee, else the memo, else the category.
QString mintDescription(const TParsedTransaction& t)
{
    QString text = parsetext::trimControls(t.MappedPayee());
    if (text.isEmpty())
        text = parsetext::trimControls(t.Memo());
    // When payee and memo are both empty after trimming, the raw category is used untrimmed; if
    // that is empty too, the description stays empty.
    if (text.isEmpty())
        text = t.RawCategory();
    return text;
}

}  // namespace

QStringList TParsedTransactionView::MintHeader()
{
    return {"Date", "Description", "Original Description", "Amount", "Transaction Type",
            "Category", "Account Name", "Labels", "Notes"};
}

QStringList TParsedTransactionView::MintRow(const TParsedTransaction& T)
{
    const QString description = mintDescription(T);
    // The date uses this fixed pattern rather than the output date pattern. Both description
    // columns get the same text. The amount is unsigned and its sign moves to the type column:
    // -12.5 gives an amount formatted from 12.5 and "debit", and an amount of exactly 0 is also
    // "debit".
    return {platform::formatDateTime(QStringLiteral("m/dd/yyyy"), T.Date()),
            description,
            description,
            outputAmount(std::fabs(T.Amount())),
            T.Amount() > 0 ? QStringLiteral("credit") : QStringLiteral("debit"),
            T.RawJustCategory(),
            T.AccountName(),
            T.RawClass(),
            T.Notes()};
}

QStringList TParsedTransactionView::POSHHeader()
{
    return {"tran_date", "tran_amount", "description"};
}

QStringList TParsedTransactionView::POSHRow(const TParsedTransaction& T)
{
    // POSH uses fixed date and amount patterns of its own, so changing the output formats never
    // reaches it, and its description column carries the notes.
    return {platform::formatDateTime(QStringLiteral("dd/mm/yyyy"), T.Date()),
            platform::formatFloat(QStringLiteral("0.00;-0.00"), T.Amount()),
            T.Notes()};
}

QStringList TParsedTransactionView::QBHeader()
{
    return {"Date", "Description", "Amount"};
}

QStringList TParsedTransactionView::QBRow(const TParsedTransaction& T)
{
    // The QuickBooks description is the notes, not the payee or memo.
    return {outputDate(T), T.Notes(), outputAmount(T.Amount())};
}

QStringList TParsedTransactionView::XeroHeader()
{
    return {"Date", "Amount", "Payee", "Description", "Reference", "Check Number"};
}

QStringList TParsedTransactionView::XeroRow(const TParsedTransaction& T)
{
    // Xero gets the payee and memo separately, and its Reference column takes the second
    // reference.
    return {outputDate(T), outputAmount(T.Amount()), T.MappedPayee(), T.Memo(),
            T.Reference2(), T.CheckNum()};
}
