#include "model/parsed_account.h"

#include "platform/ascii_text.h"
#include "platform/process_state.h"

#include <QHash>

#include <array>

#include "model/amount_parser.h"
#include "model/parsed_transaction.h"
#include "model/security.h"
#include "platform/clock.h"

namespace {

// The model's process-wide state. Its destructor is the end-of-process clean-up, so that
// nothing the readers left registered is reported as leaked.
struct ModelModule {
    QList<TParsedAccount*> accounts;
    // Every live account filed under its key; the accounts of one key in creation order.
    QHash<TAccountKey, QList<TParsedAccount*>> byKey;
    quint64 created = 0;

    ~ModelModule() { finalise(); }

    void finalise()
    {
        FreeSecuritiesRegistry();
        while (!accounts.isEmpty())
            delete accounts.last();  // the destructor takes it off the list
    }
};

ModelModule& modelModule()
{
    static ModelModule module;
    return module;
}

struct AccountTypeRule {
    std::array<const char*, 6> words;
    TAccountTypeCode code;
};

// Tried in order; the first row with a word inside the text decides, so "DEBITCARD" is a
// bank account and "CASHCHECKING" a checking account.
const std::array kAccountTypeRules = {
    AccountTypeRule{{"DEBIT", "BANK", "CREDITUNION"}, kAccountTypeBank},
    AccountTypeRule{{"CHECKING", "CHEQUING"}, kAccountTypeBank},
    AccountTypeRule{{"CASH"}, kAccountTypeCash},
    AccountTypeRule{{"CREDITLINE"}, kAccountTypeCreditLine},
    AccountTypeRule{{"SAVING"}, kAccountTypeSavings},
    AccountTypeRule{{"INVESTMENT", "INVST"}, kAccountTypeInvestment},
    AccountTypeRule{{"VISA", "MASTER", "AMERICAN EXPRESS", "CREDITCARD", "CREDIT CARD", "CCARD"},
                    kAccountTypeCreditCard},
};

}  // namespace

QList<TParsedAccount*>& AccountRegistry()
{
    return modelModule().accounts;
}

TAccountKey TAccountKey::of(const QString& label, const QString& currency, const QString& bankID)
{
    return {label, platform::asciiUpper(currency), bankID};
}

size_t qHash(const TAccountKey& key, size_t seed)
{
    return qHashMulti(seed, key.label, key.currency, key.bankID);
}

void resetModelForTests()
{
    modelModule().finalise();
}

namespace {

const platform::ProcessStateReset kStateReset(resetModelForTests);

}  // namespace

TParsedAccount::TParsedAccount(const QString& AFileName) : m_fileName(AFileName)
{
    ModelModule& module = modelModule();
    module.accounts.append(this);
    m_serial = ++module.created;
    m_indexedKey = AccountKey();
    module.byKey[m_indexedKey].append(this);  // the newest of its key
    m_listID = QStringLiteral("A") + QString::number(module.accounts.size()) + QLatin1Char('-')
               + QString::number(platform::clock().tickCount());
}

TParsedAccount::~TParsedAccount()
{
    // Last first, as the list stands without its gaps.
    compact();
    while (!m_transactions.isEmpty()) {
        TParsedTransaction* transaction = m_transactions.takeLast();
        transaction->m_account = nullptr;
        transaction->m_accountSlot = -1;
        delete transaction;
    }
    // Accounts go last first at the end of the process: looking from the back finds each at
    // once, where a search from the front made freeing thousands of accounts quadratic.
    ModelModule& module = modelModule();
    const qsizetype registered = module.accounts.lastIndexOf(this);
    if (registered >= 0)
        module.accounts.removeAt(registered);
    unfile(module.byKey);
    if (m_parentAccount)
        --m_parentAccount->m_children;
    for (qsizetype i = 0; m_children > 0 && i < module.accounts.size(); ++i) {
        TParsedAccount* account = module.accounts.at(i);
        if (account->m_parentAccount == this) {
            account->m_parentAccount = nullptr;  // no child keeps pointing at a freed parent
            --m_children;
        }
    }
    const QList<TNotifyCallback> notifiers = m_notifiers;
    for (const TNotifyCallback& notify : notifiers) {
        if (notify)
            notify(this);
    }
}

TParsedAccount* TParsedAccount::findOrCreate(const TAccountKey& key, const QString& AFileName)
{
    const ModelModule& module = modelModule();
    const auto filed = module.byKey.constFind(key);
    if (filed != module.byKey.constEnd() && !filed->isEmpty())
        return filed->first();
    return new TParsedAccount(AFileName);
}

void TParsedAccount::unfile(QHash<TAccountKey, QList<TParsedAccount*>>& byKey)
{
    const auto filed = byKey.find(m_indexedKey);
    if (filed == byKey.end())
        return;
    // The account renamed or freed is nearly always the newest of its key: look from the back.
    const qsizetype at = filed->lastIndexOf(this);
    if (at >= 0)
        filed->removeAt(at);
    if (filed->isEmpty())
        byKey.erase(filed);
}

void TParsedAccount::reindex()
{
    TAccountKey key = AccountKey();
    if (key == m_indexedKey)
        return;
    QHash<TAccountKey, QList<TParsedAccount*>>& byKey = modelModule().byKey;
    unfile(byKey);
    // After the accounts of that key created before this one; a reader renames the account
    // it has just made, so this is nearly always the end of the list.
    QList<TParsedAccount*>& accounts = byKey[key];
    qsizetype at = accounts.size();
    while (at > 0 && accounts.at(at - 1)->m_serial > m_serial)
        --at;
    accounts.insert(at, this);
    m_indexedKey = std::move(key);
}

void TParsedAccount::setKeyText(QString& field, const QString& v)
{
    if (v == field)
        return;  // a reader sets the same texts again for every row of the account
    field = v;
    reindex();
}

void TParsedAccount::setAccountID(const QString& v)
{
    setKeyText(m_accountID, v);
}

void TParsedAccount::setBankID(const QString& v)
{
    setKeyText(m_bankID, v);
}

void TParsedAccount::setAccountName(const QString& v)
{
    setKeyText(m_accountName, v);
}

void TParsedAccount::setAccountRawType(const QString& v)
{
    setKeyText(m_accountRawType, v);
}

void TParsedAccount::setCurrency(const QString& v)
{
    setKeyText(m_currency, v);
}

void TParsedAccount::AddTransaction(TParsedTransaction* T)
{
    if (!T)
        return;
    // A transaction is only ever on the list of the account it refers to.
    if (T->m_account == this && T->m_accountSlot >= 0)
        return;
    // Take it off the account it was on, so that no two accounts list it (and neither
    // frees it after the other).
    if (T->m_account && T->m_account != this)
        T->m_account->RemoveTransaction(T);
    T->m_accountSlot = m_transactions.size();
    m_transactions.append(T);
    T->m_account = this;
    UpdateMinMaxDateForTransaction(T);
}

void TParsedAccount::RemoveTransaction(TParsedTransaction* T)
{
    // A transaction on this list refers to this account and knows its slot.
    const bool listed = T && T->m_account == this && T->m_accountSlot >= 0;
    if (listed && m_transactions.size() - m_holes == 1) {
        refreshIfStale();  // the range of the last one stays in force
        m_transactions.clear();
        m_holes = 0;
        T->m_accountSlot = -1;
        m_balanceDate = 0;  // no row of a later load is older than a balance of rows gone
        return;
    }
    if (listed) {
        m_transactions[T->m_accountSlot] = nullptr;
        T->m_accountSlot = -1;
        ++m_holes;
        if (m_holes > m_transactions.size() / 2)
            compact();
    }
    if (HasTransactions())
        m_dateRangeStale = true;
}

void TParsedAccount::compact() const
{
    if (m_holes == 0)
        return;
    qsizetype kept = 0;
    for (TParsedTransaction* transaction : std::as_const(m_transactions)) {
        if (!transaction)
            continue;
        transaction->m_accountSlot = kept;
        m_transactions[kept++] = transaction;
    }
    m_transactions.resize(kept);
    m_holes = 0;
}

const QList<TParsedTransaction*>& TParsedAccount::Transactions() const
{
    compact();
    return m_transactions;
}

void TParsedAccount::RefreshMinMaxDate()
{
    m_dateRangeStale = true;
    refreshIfStale();
}

void TParsedAccount::refreshIfStale() const
{
    if (!m_dateRangeStale)
        return;
    m_dateRangeStale = false;
    m_minDate = 0;
    m_maxDate = 0;
    for (const TParsedTransaction* transaction : Transactions()) {
        if (transaction->CountsInDateRange())
            widenDateRange(transaction->Date());
    }
}

void TParsedAccount::UpdateMinMaxDateForTransaction(const TParsedTransaction* T)
{
    if (!T)
        return;
    refreshIfStale();
    if (T->CountsInDateRange())
        widenDateRange(T->Date());
}

void TParsedAccount::widenDateRange(double date) const
{
    // 0 is "no date yet": a transaction attached before its date is read must not pin
    // the start of the range to 0, and must not let a later date take its place.
    if (date == 0)
        return;
    if (m_minDate == 0 || date < m_minDate)
        m_minDate = date;
    if (date > m_maxDate)
        m_maxDate = date;
}

double TParsedAccount::MinDate() const
{
    refreshIfStale();
    return m_minDate;
}

double TParsedAccount::MaxDate() const
{
    refreshIfStale();
    return m_maxDate;
}

QString TParsedAccount::GetAccountLabel(const QString& AName, const QString& AId, const QString& ARawType)
{
    if (!AName.isEmpty() && !AId.isEmpty())
        return AName + QLatin1Char(':') + AId;
    if (!AId.isEmpty())
        return AId;
    if (!AName.isEmpty())
        return AName;
    if (!ARawType.isEmpty())
        return ARawType;
    return QStringLiteral("Default");
}

QString TParsedAccount::AccountLabel() const
{
    return GetAccountLabel(m_accountName, m_accountID, m_accountRawType);
}

TAccountKey TParsedAccount::AccountKey() const
{
    return TAccountKey::of(AccountLabel(), m_currency, m_bankID);
}

QString TParsedAccount::QBJAccountName() const
{
    QString name;
    if (!m_accountName.isEmpty() && !m_accountID.isEmpty())
        name = m_accountName + QLatin1Char('#') + m_accountID;
    else
        name = m_accountName.isEmpty() ? m_accountID : m_accountName;
    return name.toUpper();
}

QString TParsedAccount::FinalAccountType() const
{
    return m_targetAccountRawType.isEmpty() ? m_accountRawType : m_targetAccountRawType;
}

QString TParsedAccount::GetAccountID() const
{
    if (m_accountID.isEmpty())
        return m_subAccountID;
    if (!m_subAccountID.isEmpty() && m_subAccountID != m_accountID)
        return m_accountID + QLatin1Char('-') + m_subAccountID;
    return m_accountID;
}

void TParsedAccount::ApplyBalance(bool FromBeginning, bool Backwards)
{
    // The balance is an amount like any other in the file: "200,29" and "R$ 5.326,43" are
    // read as the transactions' amounts are (tests/model/parsed_account_test.cpp).
    double value = 0;
    if (StrToAmount(m_rawBalance, value, false))
        m_balance = value;
    double running = m_balance;
    // Forwards a deposit raises the balance after it; walking back from a closing
    // balance it lowers the balance before it. Backwards swaps the two.
    const bool addDeposits = FromBeginning != Backwards;
    const QList<TParsedTransaction*>& transactions = Transactions();
    const qsizetype count = transactions.size();
    for (qsizetype step = 0; step < count; ++step) {
        TParsedTransaction* transaction = transactions.at(FromBeginning ? step : count - 1 - step);
        transaction->setBalance(running);
        if (addDeposits)
            running = running + transaction->AmountIn() - transaction->AmountOut();
        else
            running = running - transaction->AmountIn() + transaction->AmountOut();
    }
}

void TParsedAccount::rederiveBalance()
{
    if (m_balanceOrigin != TBalanceOrigin::RunningSum)
        return;
    // The same sum, in the same order, as the QIF reader's while it reads.
    double running = 0;
    for (TParsedTransaction* transaction : Transactions()) {
        if (!transaction->CountsInBalance())
            continue;
        running += transaction->StatementAmount();
        transaction->setBalance(running);
    }
    m_balance = running;
}

void TParsedAccount::PopulateSecurities()
{
    if (!ExistingSecuritiesRegistry())
        return;
    for (TParsedTransaction* transaction : Transactions())
        transaction->PopulateSecurityById();
}

TParsedAccount* TParsedAccount::AssignParentAccount(const QString& anAccountLabel, const QString& AFileName)
{
    if (m_parentAccount)
        --m_parentAccount->m_children;
    m_parentAccount = findOrCreate(TAccountKey::of(anAccountLabel, {}, {}), AFileName);
    ++m_parentAccount->m_children;
    return m_parentAccount;
}

TAccountTypeCode TParsedAccount::GetAccountType(const QString& s)
{
    const QString text = platform::asciiUpper(s);
    for (const AccountTypeRule& rule : kAccountTypeRules) {
        for (const char* word : rule.words) {
            if (word && text.contains(QLatin1String(word)))
                return rule.code;
        }
    }
    return kAccountTypeNone;
}
