#include "formats/date_rescan.h"

#include "model/date_helper.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"

#include <QSet>

void TDateRescan::beforeFile()
{
    TDateHelper::SetConfirmedDateFormat(TDateHelper::PreferredDateFormat());
}

bool TDateRescan::afterFile(const QList<TParsedTransaction*>& transactions)
{
    if (!TDateHelper::RescanNeeded())
        return false;
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    QSet<TParsedAccount*> accounts;
    for (TParsedTransaction* transaction : transactions) {
        if (!transaction)
            continue;
        double date = 0;
        if (TDateHelper::ConvertDateInCurrentFormat(transaction->RawDate(), date, 0))
            transaction->setDate(date);
        if (transaction->Account())
            accounts.insert(transaction->Account());
    }
    // Setting a date only widens an account's range; the dates read under the wrong order
    // would otherwise stay in the statement's start and end dates.
    for (TParsedAccount* account : accounts)
        account->RefreshMinMaxDate();
    return true;
}
