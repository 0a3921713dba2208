/*
 * Implements a statement line's links to its account and to its split parts, and the amounts
 * derived from them. A transaction joins or leaves an account only through the account's
 * AddTransaction and RemoveTransaction. A split is linked both ways: the parent's Split list lives
 * in the Extra block, and each part points back through m_splitOwner, so either side can be freed
 * first. The destructor unlinks from the parent, frees its unowned parts, then leaves its account.
 * SettleSplitParts is the closing step once a reader has added all parts of a record.
 */
#include "model/parsed_transaction.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/parse_text.h"
#include "model/parsed_account.h"

TParsedTransaction::TParsedTransaction(TParsedAccount* anAccount)
{
    if (anAccount)
        anAccount->AddTransaction(this);
}

TParsedTransaction::TParsedTransaction(const QString& anAccountLabel, const QString& AFileName)
{
    AssignAccount(anAccountLabel, AFileName);
}

TParsedTransaction::~TParsedTransaction()
{
    // Order matters: leaving the parent first drops this pointer from the parent's list before it
    // dangles. The account is left last, after any parts on no account are freed.
    takeOffSplitParent();
    freeOwnedSplitParts();
    if (m_account)
        m_account->RemoveTransaction(this);
}

TParsedTransaction::Extra& TParsedTransaction::extra()
{
    // Made on first write only, so every reader of an Extra field checks m_extra and falls back to
    // 0 or empty.
    if (!m_extra)
        m_extra = std::make_unique<Extra>();
    return *m_extra;
}

void TParsedTransaction::setOrigin(TRecordOrigin origin)
{
    extra().origin = std::make_unique<TRecordOrigin>(std::move(origin));
}

const QList<TParsedTransaction*>& TParsedTransaction::noParts()
{
    // A shared empty list lets Split() return a reference without making an Extra block.
    static const QList<TParsedTransaction*> none;
    return none;
}

void TParsedTransaction::takeOffSplitParent()
{
    if (!m_splitOwner)
        return;
    if (m_splitOwner->m_extra)
        m_splitOwner->m_extra->split.removeAll(this);
    m_splitOwner = nullptr;
}

void TParsedTransaction::freeOwnedSplitParts()
{
    // Parts on an account stay with it; parts on no account (CSV split columns) have no
    // other owner, so they go with their parent rather than leak.
    if (!m_extra)
        return;
    QList<TParsedTransaction*> parts;
    // Swapping empties the parent's list before any part is freed. Each freed part then finds
    // nothing to remove itself from.
    parts.swap(m_extra->split);
    QList<TParsedTransaction*> owned;
    for (TParsedTransaction* part : parts) {
        // A part added twice appears twice. After the first visit its owner is null, so the repeat
        // is skipped. A part moved to another parent is skipped the same way.
        if (part->m_splitOwner != this)
            continue;  // a repeated entry, already seen
        // With its owner cleared, a freed part's destructor skips takeOffSplitParent and leaves
        // the swapped-out list alone.
        part->m_splitOwner = nullptr;
        if (!part->m_account)
            owned.append(part);
    }
    qDeleteAll(owned);
}

void TParsedTransaction::DestroyButKeepAccount()
{
    // A null account makes the destructor skip RemoveTransaction.
    m_account = nullptr;
    delete this;
}

double TParsedTransaction::GetSplitAmounts(int part) const
{
    const QList<TParsedTransaction*>& parts = Split();
    if (part < 0 || part >= parts.size())
        return 0;
    return parts.at(part)->SplitAmount();
}

QString TParsedTransaction::GetSplitCategory(int part) const
{
    const QList<TParsedTransaction*>& parts = Split();
    if (part < 0 || part >= parts.size())
        return {};
    return parts.at(part)->RawCategory();
}

int TParsedTransaction::AddSplitTransaction(TParsedTransaction* T)
{
    // A transaction cannot be a part of itself: it would free itself with its parts.
    if (!T || T == this)
        return -1;
    setSplitParent(true);
    T->setSplitPart(true);
    // Leaving the old parent first keeps a part in at most one parent's list.
    if (T->m_splitOwner && T->m_splitOwner != this)
        T->takeOffSplitParent();  // one parent at a time
    T->m_splitOwner = this;
    QList<TParsedTransaction*>& parts = extra().split;
    parts.append(T);
    // Returns the new part's index. Adding the same part again appends it again.
    return static_cast<int>(parts.size() - 1);
}

bool TParsedTransaction::HasSplitAmounts() const
{
    const QList<TParsedTransaction*>& parts = Split();
    return std::any_of(parts.begin(), parts.end(), [](const TParsedTransaction* part) {
        // A null entry counts as no amount. So does a part that is itself a split parent, since
        // SplitAmount gives 0 for it.
        return part && part->SplitAmount() != 0;
    });
}

double TParsedTransaction::splitPartsTotal() const
{
    double total = 0;
    for (const TParsedTransaction* part : Split()) {
        if (part)
            total += part->SplitAmount();
    }
    return total;
}

double TParsedTransaction::SplitRemainder() const
{
    // Amounts are written to the cent: a rest that would be written 0.00 is no rest.
    const double cents = std::round((Amount() - splitPartsTotal()) * 100);
    // Returning the literal 0 avoids the -0.0 that round gives for small negative gaps.
    return cents == 0 ? 0 : cents / 100;
}

void TParsedTransaction::SettleSplitParts(bool ownAmount, const std::function<TParsedTransaction*()>& newPart)
{
    if (!m_splitParent)
        return;
    if (!HasSplitAmounts()) {
        // Freeing a part takes it off this list, and off its account when it has one.
        const QList<TParsedTransaction*> parts = Split();
        qDeleteAll(parts);
        setSplitParent(false);
        return;
    }
    // Example: Amount -50 with parts -20 and -25 leaves -5, which becomes the amount of one new
    // part from newPart. With ownAmount false, no part is added.
    const double rest = ownAmount ? SplitRemainder() : 0;
    if (rest != 0)
        newPart()->setSplitAmount(rest);
}

double TParsedTransaction::StatementAmount() const
{
    // Example: a parent with no amount of its own and parts -10 and -15 gives -25.
    if (m_splitParent && Amount() == 0)
        return splitPartsTotal();
    return Amount();
}

TParsedAccount* TParsedTransaction::AssignAccount(const QString& anAccountLabel, const QString& AFileName)
{
    return AssignAccount(TAccountKey::of(anAccountLabel, {}, {}), AFileName);
}

TParsedAccount* TParsedTransaction::AssignAccount(const TAccountKey& key, const QString& AFileName)
{
    TParsedAccount* account = TParsedAccount::findOrCreate(key, AFileName);
    // Reassigning to the same account leaves its list alone but still marks the transaction
    // touched.
    if (account != m_account) {
        if (m_account)
            m_account->RemoveTransaction(this);
        account->AddTransaction(this);
    }
    touch();
    return account;
}

TParsedAccount* TParsedTransaction::SwitchAccount(TParsedAccount* A)
{
    if (!A)
        return nullptr;
    if (m_account && m_account != A)
        m_account->RemoveTransaction(this);
    A->AddTransaction(this);
    touch();
    return A;
}

void TParsedTransaction::setDate(double v)
{
    // A range left stale by a removal is settled from the dates as they were then; once
    // this date changes, the range may only widen.
    if (m_account)
        m_account->refreshIfStale();
    m_date = v;
    // The first date set also becomes the initiated date, unless one was set before.
    if (m_initiatedDate == 0)
        m_initiatedDate = v;
    if (m_account)
        m_account->UpdateMinMaxDateForTransaction(this);
    touch();
}

void TParsedTransaction::setMemorized(bool v)
{
    if (m_memorized == v)
        return;
    m_memorized = v;
    // Only a date, its own or its parts', has a place in the range.
    if (m_account && (m_date != 0 || m_splitParent))
        m_account->RefreshMinMaxDate();
}

void TParsedTransaction::setAmount(double v)
{
    m_amountIn = 0;
    m_amountOut = 0;
    // Example: 25 sets AmountIn to 25. -25 sets AmountOut to 25. Either way the other side is 0.
    if (v > 0)
        m_amountIn = v;
    else
        m_amountOut = 0.0 - v;  // not -v: an amount of 0 must stay +0, never "-0.00"
    m_hasAmount = true;
    touch();
}

void TParsedTransaction::setRawCategory(const QString& v)
{
    m_rawCategory = v;
    m_hasCategory = true;
    touch();
}

double TParsedTransaction::Price() const
{
    if (!m_extra)
        return 0;  // no quantity
    const Extra& e = *m_extra;
    // An explicit price wins over the derived one.
    if (e.price != 0)
        return e.price;
    const double amount = Amount();
    if (e.quantity == 0 || amount == 0)
        return 0;
    // Example: amount -1010, commission 10 and quantity 100 give (1010 - 10) / 100 = 10.0. Signs
    // are dropped from all three.
    const double price = (std::fabs(amount) - std::fabs(e.commission)) / std::fabs(e.quantity);
    return std::nearbyint(price * 10000) / 10000;  // default rounding mode: halves to even
}

double TParsedTransaction::SplitAmount() const
{
    // A split parent gives 0, because its parts carry its amount. A part gives its own split
    // amount, and any other transaction gives its Amount.
    if (m_splitParent)
        return 0;
    if (m_splitPart)
        return m_splitAmount;
    return Amount();
}

QString TParsedTransaction::Notes() const
{
    return parsetext::trimControls(m_memo + QLatin1Char(' ') + Reference2());
}

QString TParsedTransaction::NotesWithoutCategory() const
{
    if (!m_payee.isEmpty() && !m_memo.isEmpty())
        return m_payee + QStringLiteral(": ") + m_memo;
    return m_payee.isEmpty() ? m_memo : m_payee;
}

TParsedAccount* TParsedTransaction::parentAccount() const
{
    // The account above the attached one, or null when there is no attached account.
    return m_account ? m_account->ParentAccount() : nullptr;
}

QString TParsedTransaction::FileName() const { return m_account ? m_account->FileName() : QString(); }
QString TParsedTransaction::AccountName() const { return m_account ? m_account->AccountName() : QString(); }
QString TParsedTransaction::AccountID() const { return m_account ? m_account->GetAccountID() : QString(); }
QString TParsedTransaction::BankID() const { return m_account ? m_account->BankID() : QString(); }
QString TParsedTransaction::BranchID() const { return m_account ? m_account->BranchID() : QString(); }
QString TParsedTransaction::AccountRawType() const { return m_account ? m_account->AccountRawType() : QString(); }
TAccountTypeCode TParsedTransaction::AccountType() const
{
    return m_account ? m_account->AccountType() : kAccountTypeNone;
}
QString TParsedTransaction::Currency() const { return m_account ? m_account->Currency() : QString(); }
QString TParsedTransaction::IntuBID() const { return m_account ? m_account->IntuBID() : QString(); }
QString TParsedTransaction::FinancialOrganization() const
{
    return m_account ? m_account->FinancialOrganization() : QString();
}
QString TParsedTransaction::FinancialOrganizationID() const
{
    return m_account ? m_account->FinancialOrganizationID() : QString();
}
double TParsedTransaction::AccountBalance() const { return m_account ? m_account->Balance() : 0; }

QString TParsedTransaction::ParentAccountType() const
{
    const TParsedAccount* parent = parentAccount();
    return parent ? parent->AccountRawType() : QString();
}

QString TParsedTransaction::ParentAccountName() const
{
    const TParsedAccount* parent = parentAccount();
    return parent ? parent->AccountName() : QString();
}

QString TParsedTransaction::ParentAccountID() const
{
    const TParsedAccount* parent = parentAccount();
    return parent ? parent->AccountID() : QString();
}
