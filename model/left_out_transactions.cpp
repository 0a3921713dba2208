/*
 * Decides whether a parsed transaction is written and gathers what names one that is not. The
 * checks run in a fixed order: cut off, then undated, then without amount. So a cut-off record
 * missing its date reports CutOff, and an undated one also lacking its amount reports NoDate.
 */
#include "model/left_out_transactions.h"

#include "model/parsed_transaction.h"

bool TLeftOutTransactions::isUndated(const TParsedTransaction& t)
{
    return t.Date() == 0;
}

bool TLeftOutTransactions::lacksAmount(const TParsedTransaction& t)
{
    return t.AmountMissing();
}

TLeftOutReason TLeftOutTransactions::reasonLeftOut(const TParsedTransaction& t)
{
    if (t.CutOff())
        return TLeftOutReason::CutOff;
    if (isUndated(t))
        return TLeftOutReason::NoDate;
    if (lacksAmount(t))
        return TLeftOutReason::NoAmount;
    return TLeftOutReason::None;
}

TLeftOutTransaction TLeftOutTransactions::describe(const TParsedTransaction& t)
{
    TLeftOutTransaction out;
    out.reason = reasonLeftOut(t);
    const TRecordOrigin* origin = t.Origin();
    // A missing origin, or one without a file name, falls back to the transaction's own file name.
    out.file = origin && !origin->file.isEmpty() ? origin->file : t.FileName();
    // Only one place is filled: the line, else the record number, else the row in the list.
    if (origin && origin->line > 0)
        out.line = origin->line;
    else if (origin && origin->record > 0)
        out.record = origin->record;
    else
        out.row = t.Row();
    out.dateText = origin ? origin->dateText : t.RawDate();
    out.date = t.Date();
    out.amountText = t.MissingAmountText();
    out.amountMissing = t.AmountMissing();
    // A record may end before its amount line (a file cut off): 0.00 would be made up.
    out.amountKnown = t.HasAmount() && !t.AmountMissing();
    out.amount = t.Amount();
    // An empty mapped payee falls back to the memo.
    out.payee = t.MappedPayee().isEmpty() ? t.Memo() : t.MappedPayee();
    return out;
}
