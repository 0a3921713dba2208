/*
 * Owns the transactions handed over, through adopt or appendWith, in one list. clear and the
 * destructor are the only places that free them.
 */
#include "model/loaded_transactions.h"

#include "model/parsed_transaction.h"

#include <utility>

TLoadedTransactions::~TLoadedTransactions()
{
    clear();
}

void TLoadedTransactions::adopt(TParsedTransaction* T)
{
    // A null pointer is never stored, so clear never meets one.
    if (T)
        m_list.append(T);
}

int TLoadedTransactions::appendWith(const std::function<int(QList<TParsedTransaction*>& list)>& reader)
{
    // The reader appends to the owned list itself, with no copy in between.
    return reader(m_list);
}

void TLoadedTransactions::clear()
{
    // Taken out first: freeing one must not find the list half-freed.
    const QList<TParsedTransaction*> freed = std::exchange(m_list, {});
    for (TParsedTransaction* transaction : freed)
        delete transaction;
}
