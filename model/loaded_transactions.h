#pragma once

// The transactions loaded since the list was last cleared, in delivery order, and the one
// place that frees them. The window keeps one; its review list shows them and the CSV road
// reads into it.
//
// The rules of the model this follows:
// - Freeing a transaction takes it off its account and frees the split parts that are on
//   no account (CSV split columns), which only their parent holds. Split parts on an
//   account (QIF splits sit on their parent's account) are never delivered on their own;
//   they stay with that account.
// - The accounts are not freed here. They stay in AccountRegistry() until the process
//   ends: a later CSV load finds its account there by label, and freeing an account would
//   free the transactions still on it behind this list's back.
// - Each transaction is handed over once, so each is freed once. Freeing goes in delivery
//   order and takes time in proportion to the count (a statement of 100,000 lines is
//   cleared in a moment; bench/bench_model.cpp).

#include <QList>
#include <QtGlobal>

#include <functional>

class TParsedTransaction;

class TLoadedTransactions {
public:
    TLoadedTransactions() = default;
    // Frees what it still holds.
    ~TLoadedTransactions();

    TLoadedTransactions(const TLoadedTransactions&) = delete;
    TLoadedTransactions& operator=(const TLoadedTransactions&) = delete;

    // Takes T over, after the others; nothing for none. A reader's item callback.
    void adopt(TParsedTransaction* T);

    // A reader that works on the whole list (the CSV reader appends its rows, then repairs
    // signs and reads dates again across the list) gets the list to append to; what it
    // appends belongs here from then on, also when it fails half-way. Answers what the
    // reader answers.
    int appendWith(const std::function<int(QList<TParsedTransaction*>& list)>& reader);

    // Frees every transaction and empties the list.
    void clear();

    const QList<TParsedTransaction*>& list() const { return m_list; }
    qsizetype size() const { return m_list.size(); }
    bool isEmpty() const { return m_list.isEmpty(); }
    TParsedTransaction* at(qsizetype i) const { return m_list.at(i); }
    QList<TParsedTransaction*>::const_iterator begin() const { return m_list.cbegin(); }
    QList<TParsedTransaction*>::const_iterator end() const { return m_list.cend(); }

private:
    QList<TParsedTransaction*> m_list;
};
