#include "formats/date_rescan.h"

#include "model/date_helper.h"
#include "model/date_order_choice.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"

#include <QSet>

namespace {

QString readerText(const TParsedTransaction& t, TDateRescan::DateText how)
{
    if (how == TDateRescan::DateText::AsWritten)
        return t.RawDate();
    QString text = t.RawDate();
    text.remove(QLatin1Char(' '));
    return text;
}

// A transaction's split parts carry its date (QIF "S" lines).
void setDateWithParts(TParsedTransaction& t, double date)
{
    t.setDate(date);
    for (TParsedTransaction* part : t.Split()) {
        if (part && part->RawDate() == t.RawDate())
            part->setDate(date);
    }
}

}  // namespace

bool TDateRescan::afterFile(const QList<TParsedTransaction*>& fileTransactions, const QString& readOrder,
                            DateText dateText)
{
    TDateOrderChoice choice;
    for (const TParsedTransaction* t : fileTransactions) {
        if (t)
            choice.add(readerText(*t, dateText));
    }
    const int first = qMax(0, TDateHelper::GetDateFormatIndex(readOrder));
    const int chosen = choice.chosen(first);
    if (chosen == first)
        return false;
    QSet<TParsedAccount*> accounts;
    for (TParsedTransaction* t : fileTransactions) {
        if (!t)
            continue;
        // A date that this order does not read (in a file that mixes orders) keeps the
        // reading its reader gave it; so does a date with a month name that this order
        // reads only by taking the name for a year ("Apr 1, 12" year first).
        const TDateHelper::OrderReadings readings = TDateHelper::ReadInEachOrder(readerText(*t, dateText));
        if (readings.read[chosen] && (readings.monthByName[chosen] || !readings.namesMonth()))
            setDateWithParts(*t, readings.date[chosen]);
        if (t->Account())
            accounts.insert(t->Account());
    }
    // The files after this one are read in its order first, as a statement's bank writes
    // the next statement the same way.
    TDateHelper::SetPreferredDateFormat(TDateHelper::GetDateFormatByIndex(chosen));
    // Setting a date only widens an account's range; the dates read under the other order
    // would otherwise stay in the statement's start and end dates.
    for (TParsedAccount* account : accounts)
        account->RefreshMinMaxDate();
    return true;
}
