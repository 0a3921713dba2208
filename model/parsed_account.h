#pragma once

// One account of a loaded statement file and the process-wide list of live accounts.
//
// Every account enters AccountRegistry() when created and leaves it when freed. An account
// does not own its Transactions list, but frees the transactions still attached to it when
// it is freed; a transaction freed first takes itself off the list. Whatever is still
// registered when the process ends is freed then (resetModelForTests() does the same).
//
// A reader finds an account again by its key (TAccountKey: label, currency, bank ID). The
// registry keeps an index of the accounts by their key, which follows every change of name,
// number, type, currency or bank ID, so that a CSV export of thousands of accounts finds
// each row's account at once instead of looking at every account for every row.

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "model/account_type_code.h"

class TParsedTransaction;
class TParsedAccount;

// What tells one account from another when a reader finds it again: its label
// (TParsedAccount::GetAccountLabel), its currency (letter case aside) and its bank ID. CSV
// rows of one account number in two currencies, or from two banks, belong to two accounts
// (tests/formats/csv_accounts_test.cpp).
struct TAccountKey {
    QString label;
    QString currency;
    QString bankID;

    // The key with the currency in upper case, as keys are compared.
    static TAccountKey of(const QString& label, const QString& currency, const QString& bankID);
    bool operator==(const TAccountKey& other) const = default;
};
size_t qHash(const TAccountKey& key, size_t seed = 0);

// Called with the account as sender while the account is being freed.
using TNotifyCallback = std::function<void(TParsedAccount* Sender)>;

// Where an account's Balance comes from. AsRead: the file states it (an OFX ledger
// balance, a mapped balance column), or states none and it stays 0; nothing done to the
// transactions changes it. RunningSum: the file states no balance and the reader summed
// the transactions' amounts instead (QIF), so the balance must follow the amounts when
// they change (a reversed sign), or the written balance and transactions disagree.
enum class TBalanceOrigin { AsRead, RunningSum };

class TParsedAccount {
public:
    explicit TParsedAccount(const QString& AFileName = {});
    virtual ~TParsedAccount();

    TParsedAccount(const TParsedAccount&) = delete;
    TParsedAccount& operator=(const TParsedAccount&) = delete;

    // --- operations ---
    // Moves T onto this account (off the account it was on); nothing when it is here.
    void AddTransaction(TParsedTransaction* T);
    // Takes T off the list; T keeps its account reference.
    void RemoveTransaction(TParsedTransaction* T);
    void RefreshMinMaxDate();
    void UpdateMinMaxDateForTransaction(const TParsedTransaction* T);
    bool HasTransactions() const { return m_transactions.size() > m_holes; }
    QString AccountLabel() const;
    // The label, currency and bank ID by which AssignAccount finds the account.
    TAccountKey AccountKey() const;
    QString QBJAccountName() const;
    QString FinalAccountType() const;
    // Gives every transaction its running balance. The walk starts from RawBalance read as
    // an amount (tolerantly, as transaction amounts are read), or from Balance when
    // RawBalance is no amount.
    void ApplyBalance(bool FromBeginning, bool Backwards);
    // For a running-sum balance: the sum from 0 of the amounts of the account's statement
    // lines in list order anew (TParsedTransaction::CountsInBalance: not the split parts,
    // whose parent's amount holds them, nor memorized transactions, which are not written),
    // each line's Balance the sum up to and with it. A balance as read stays as it is.
    void rederiveBalance();
    void PopulateSecurities();
    TParsedAccount* AssignParentAccount(const QString& anAccountLabel, const QString& AFileName);
    static TAccountTypeCode GetAccountType(const QString& s);
    void AddViewNotify(const TNotifyCallback& NotifyProc) { m_notifiers.append(NotifyProc); }
    QString GetAccountID() const;
    // The text by which readers find an account again; never empty.
    static QString GetAccountLabel(const QString& AName, const QString& AId, const QString& ARawType);

    // --- properties ---
    // The setters of the five texts of the key keep the registry's index up to date.
    QString AccountID() const { return m_accountID; }
    void setAccountID(const QString& v);
    QString SubAccountID() const { return m_subAccountID; }
    void setSubAccountID(const QString& v) { m_subAccountID = v; }
    QString BankID() const { return m_bankID; }
    void setBankID(const QString& v);
    QString BranchID() const { return m_branchID; }
    void setBranchID(const QString& v) { m_branchID = v; }
    QString AccountName() const { return m_accountName; }
    void setAccountName(const QString& v);
    QString AccountRawType() const { return m_accountRawType; }
    void setAccountRawType(const QString& v);
    TAccountTypeCode AccountType() const { return m_accountType; }
    void setAccountType(TAccountTypeCode v) { m_accountType = v; }
    QString Currency() const { return m_currency; }
    void setCurrency(const QString& v);
    QString RawBalance() const { return m_rawBalance; }
    void setRawBalance(const QString& v) { m_rawBalance = v; }
    double Balance() const { return m_balance; }
    void setBalance(double v) { m_balance = v; }
    // The day the balance stands at: the date of the row whose balance cell gave it (a
    // mapped CSV balance column), so that the next export of the same account replaces it
    // only with a balance of that day or later; 0 when none is known. It goes back to 0
    // when the account's last transaction leaves it (a cleared review list), so a later
    // load starts afresh.
    double BalanceDate() const { return m_balanceDate; }
    void setBalanceDate(double v) { m_balanceDate = v; }
    TBalanceOrigin balanceOrigin() const { return m_balanceOrigin; }
    void setBalanceOrigin(TBalanceOrigin v) { m_balanceOrigin = v; }
    const QList<TParsedTransaction*>& Transactions() const;
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& v) { m_fileName = v; }
    QString IntuBID() const { return m_intuBID; }
    void setIntuBID(const QString& v) { m_intuBID = v; }
    QString FinancialOrganization() const { return m_financialOrganization; }
    void setFinancialOrganization(const QString& v) { m_financialOrganization = v; }
    QString FinancialOrganizationID() const { return m_financialOrganizationID; }
    void setFinancialOrganizationID(const QString& v) { m_financialOrganizationID = v; }
    // The earliest and latest dates of the transactions that count in the range
    // (TParsedTransaction::CountsInDateRange: memorized ones do not), 0 while none has one.
    double MinDate() const;
    double MaxDate() const;
    QString TargetAccountRawType() const { return m_targetAccountRawType; }
    void setTargetAccountRawType(const QString& v) { m_targetAccountRawType = v; }
    QString TargetAccountID() const { return m_targetAccountID; }
    void setTargetAccountID(const QString& v) { m_targetAccountID = v; }
    QString TargetAccountName() const { return m_targetAccountName; }
    void setTargetAccountName(const QString& v) { m_targetAccountName = v; }
    QString ListID() const { return m_listID; }
    TParsedAccount* ParentAccount() const { return m_parentAccount; }

private:
    friend class TParsedTransaction;

    // The first registered account with that key, or a new one.
    static TParsedAccount* findOrCreate(const TAccountKey& key, const QString& AFileName);
    // Files the account under its key anew after a change of one of its texts.
    void reindex();
    // Sets one of the texts of the key, and files the account anew when it changed.
    void setKeyText(QString& field, const QString& v);
    // Takes the account out of the index.
    void unfile(QHash<TAccountKey, QList<TParsedAccount*>>& byKey);
    void refreshIfStale() const;
    void widenDateRange(double date) const;
    // Closes the gaps removals left in the list.
    void compact() const;

    // Recomputing the range after every removal would make freeing a long statement
    // quadratic, so a removal only marks it stale and the next use recomputes it.
    mutable double m_minDate = 0;
    mutable double m_maxDate = 0;
    mutable bool m_dateRangeStale = false;
    QString m_accountName;
    QString m_bankID;
    QString m_branchID;
    QString m_accountID;
    QString m_subAccountID;
    QString m_accountRawType;
    TAccountTypeCode m_accountType = kAccountTypeNone;
    QString m_currency;
    QString m_rawBalance;
    double m_balance = 0;
    double m_balanceDate = 0;
    TBalanceOrigin m_balanceOrigin = TBalanceOrigin::AsRead;
    // A removal leaves a gap (none) in its transaction's slot rather than shifting the
    // rest, so that freeing the transactions of a long statement in any order stays linear;
    // the gaps are closed before anyone sees the list and once they outnumber the rest.
    mutable QList<TParsedTransaction*> m_transactions;
    mutable qsizetype m_holes = 0;
    QString m_fileName;
    QString m_intuBID;
    QString m_financialOrganization;
    QString m_financialOrganizationID;
    QString m_targetAccountName;
    QString m_targetAccountID;
    QString m_targetAccountRawType;
    QList<TNotifyCallback> m_notifiers;
    QString m_listID;
    TParsedAccount* m_parentAccount = nullptr;
    // How many accounts have this one as their parent, so that freeing an account looks
    // for its children only when it has some.
    int m_children = 0;
    // The key the index files the account under, and its place in creation order (the
    // first created of two accounts with one key is the one found).
    TAccountKey m_indexedKey;
    quint64 m_serial = 0;
};

// Every live account in creation order; the list does not own them.
QList<TParsedAccount*>& AccountRegistry();

// Frees the securities registry and every registered account (last first), as happens
// when the process ends, so that each test starts from an empty model.
void resetModelForTests();
