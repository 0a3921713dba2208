#include "formats/ofx_reader.h"

#include "formats/ofx_entities.h"
#include "formats/reader_numbers.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "model/security.h"
#include "platform/ascii_text.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace {

using Pending = OfxStatementReader::Pending;

struct NameEntry {
    std::string_view text;
    OfxName name;
};

// Every element name the reader acts on, in alphabetical order. The
// investment transaction aggregates open and close a transaction by their whole name
// only: "<BUY>" or "<A>" is an unknown tag like any other.
constexpr std::array kNames = std::to_array<NameEntry>({
    {"ACCTID", OfxName::AcctId},         {"ACCTTYPE", OfxName::AcctType},
    {"AVAILBAL", OfxName::AvailBal},     {"BALAMT", OfxName::BalAmt},
    {"BANKACCTTO", OfxName::BankAcctTo}, {"BANKID", OfxName::BankId},
    {"BANKTRANLIST", OfxName::BankTranList}, {"BRANCHID", OfxName::BranchId},
    {"BUYDEBT", OfxName::BuyDebt},       {"BUYMF", OfxName::BuyMf},
    {"BUYOPT", OfxName::BuyOpt},         {"BUYOTHER", OfxName::BuyOther},
    {"BUYSTOCK", OfxName::BuyStock},     {"CCACCTTO", OfxName::CcAcctTo},
    {"CCSTMTRS", OfxName::CcStmtRs},     {"CHECKNUM", OfxName::CheckNum},
    {"CLOSUREOPT", OfxName::ClosureOpt}, {"COMMISSION", OfxName::Commission},
    {"CURDEF", OfxName::CurDef},         {"DTEND", OfxName::DtEnd},
    {"DTPOSTED", OfxName::DtPosted},     {"DTSETTLE", OfxName::DtSettle},
    {"DTSTART", OfxName::DtStart},       {"DTTRADE", OfxName::DtTrade},
    {"DTUSER", OfxName::DtUser},         {"FEES", OfxName::Fees},
    {"FID", OfxName::Fid},               {"FITID", OfxName::FitId},
    {"INCOME", OfxName::Income},         {"INTU.BID", OfxName::IntuBid},
    {"INVEXPENSE", OfxName::InvExpense}, {"INVSTMTRS", OfxName::InvStmtRs},
    {"JRNLFUND", OfxName::JrnlFund},     {"JRNLSEC", OfxName::JrnlSec},
    {"LEDGERBAL", OfxName::LedgerBal},   {"MARGININTEREST", OfxName::MarginInterest},
    {"MARKUP", OfxName::Markup},         {"MEMO", OfxName::Memo},
    {"NAME", OfxName::Name},             {"OPTBUYTYPE", OfxName::OptBuyType},
    {"OPTSELLTYPE", OfxName::OptSellType}, {"ORG", OfxName::Org},
    {"REINVEST", OfxName::Reinvest},     {"RETOFCAP", OfxName::RetOfCap},
    {"SECINFO", OfxName::SecInfo},       {"SECLIST", OfxName::SecList},
    {"SECNAME", OfxName::SecName},       {"SELLDEBT", OfxName::SellDebt},
    {"SELLMF", OfxName::SellMf},         {"SELLOPT", OfxName::SellOpt},
    {"SELLOTHER", OfxName::SellOther},   {"SELLSTOCK", OfxName::SellStock},
    {"SPLIT", OfxName::Split},           {"STMTRS", OfxName::StmtRs},
    {"STMTTRN", OfxName::StmtTrn},       {"TICKER", OfxName::Ticker},
    {"TOTAL", OfxName::Total},           {"TRANSFER", OfxName::Transfer},
    {"TRNAMT", OfxName::TrnAmt},         {"TRNTYPE", OfxName::TrnType},
    {"UNIQUEID", OfxName::UniqueId},     {"UNIQUEIDTYPE", OfxName::UniqueIdType},
    {"UNITPRICE", OfxName::UnitPrice},   {"UNITS", OfxName::Units},
});
constexpr size_t kLongestName = 14;  // MARGININTEREST

// The known names in a hash table, so that recognising a tag costs one comparison.
class NameIndex {
public:
    NameIndex()
    {
        for (const NameEntry& entry : kNames) {
            size_t slot = hash(entry.text);
            while (m_slots[slot])
                slot = (slot + 1) % m_slots.size();
            m_slots[slot] = &entry;
        }
    }

    const NameEntry* find(std::string_view key) const
    {
        for (size_t slot = hash(key); m_slots[slot]; slot = (slot + 1) % m_slots.size()) {
            if (m_slots[slot]->text == key)
                return m_slots[slot];
        }
        return nullptr;
    }

private:
    static size_t hash(std::string_view text)
    {
        std::uint32_t h = 2166136261u;
        for (const char c : text)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h % kSlots;
    }

    static constexpr size_t kSlots = 256;  // well over the names, so chains stay short
    std::array<const NameEntry*, kSlots> m_slots{};
};

const NameIndex& nameIndex()
{
    static const NameIndex index;
    return index;
}

bool isInvestmentAggregate(OfxName name)
{
    return name >= OfxName::BuyDebt && name <= OfxName::Transfer;
}

// The investment action of an aggregate: its name as the file's tag says it, upper-cased.
const QString& aggregateName(OfxName name)
{
    constexpr size_t kCount = static_cast<size_t>(OfxName::Transfer) + 1;
    static const std::array<QString, kCount> names = [] {
        std::array<QString, kCount> texts;
        for (const NameEntry& entry : kNames)
            texts[static_cast<size_t>(entry.name)] = QString::fromLatin1(entry.text.data(),
                                                                         static_cast<qsizetype>(entry.text.size()));
        return texts;
    }();
    return names[static_cast<size_t>(name)];
}

// Element -> which value of the open transaction it sets; a later one replaces an earlier
// one (TRNAMT and TOTAL share one slot).
OfxText* pendingSlot(Pending& p, OfxName name)
{
    switch (name) {
    case OfxName::TrnType: return &p.transType;
    case OfxName::DtPosted: return &p.posted;
    case OfxName::DtSettle: return &p.settle;
    case OfxName::DtUser: return &p.user;
    case OfxName::DtTrade: return &p.trade;
    case OfxName::TrnAmt:
    case OfxName::Total: return &p.amount;
    case OfxName::FitId: return &p.reference;
    case OfxName::Name: return &p.name;
    case OfxName::Memo: return &p.memo;
    case OfxName::CheckNum: return &p.checkNum;
    case OfxName::UniqueId: return &p.securityId;
    case OfxName::UniqueIdType: return &p.securityType;
    case OfxName::Units: return &p.quantity;
    case OfxName::UnitPrice: return &p.price;
    case OfxName::Markup: return &p.markup;
    case OfxName::Commission: return &p.commission;
    case OfxName::OptSellType: return &p.optionSellType;
    case OfxName::OptBuyType: return &p.optionBuyType;
    case OfxName::Fees: return &p.fees;
    default: return nullptr;
    }
}

// Parts of completing a transaction; each value is set only when the file gave it, except
// the initiated, settle and trade dates, which fall back to the transaction's date.
void fillDates(TParsedTransaction& t, const Pending& p)
{
    for (const OfxText* text : {&p.posted, &p.user, &p.settle, &p.trade}) {
        if (!text->isEmpty()) {
            t.setDate(readernumbers::ofxDate(text->view));
            break;
        }
    }
    t.setInitiatedDate(p.user.isEmpty() ? t.Date() : readernumbers::ofxDate(p.user.view));
    t.setSettleDate(p.settle.isEmpty() ? t.Date() : readernumbers::ofxDate(p.settle.view));
    t.setTradeDate(p.trade.isEmpty() ? t.Date() : readernumbers::ofxDate(p.trade.view));
}

// The date element's text the transaction's date comes from; empty when it has none.
QString dateText(const Pending& p)
{
    for (const OfxText* text : {&p.posted, &p.user, &p.settle, &p.trade}) {
        if (!text->isEmpty())
            return text->toString();
    }
    return {};
}

void fillTexts(TParsedTransaction& t, const Pending& p)
{
    if (!p.optionSellType.isEmpty())
        t.setOptionSellType(p.optionSellType.toString());
    if (!p.optionBuyType.isEmpty())
        t.setOptionBuyType(p.optionBuyType.toString());
    // Names and memos carry entities ("&amp;", "&apos;", "&#39;"); the other values are
    // codes, numbers and dates.
    if (!p.memo.isEmpty())
        t.setMemo(ofxentities::decoded(p.memo.view));
    if (!p.name.isEmpty())
        t.setPayee(ofxentities::decoded(p.name.view));
    if (!p.checkNum.isEmpty())
        t.setCheckNum(p.checkNum.toString());
    if (!p.reference.isEmpty())
        t.setReference(p.reference.toString());
    if (!p.action.isEmpty())
        t.setInvestmentAction(p.action);
    if (!p.transType.isEmpty())
        t.setTransType(p.transType.toString());
    if (!p.securityId.isEmpty()) {
        t.setSecurityID(p.securityId.toString());
        t.setSecurityType(p.securityType.toString());
    }
}

// The amount: TRNAMT or TOTAL, whichever came later.
void fillAmount(TParsedTransaction& t, const Pending& p)
{
    static const QString kReinvest = QStringLiteral("REINVEST");
    if (p.action == kReinvest) {
        // Income bought back into the security: no cash moves, whatever TOTAL says (brokers
        // write it with either sign), as QIF's ReinvDiv (tests/data/ofx/reinvest.ofx).
        t.setAmountOut(0);
        return;
    }
    if (p.amount.isEmpty()) {
        // A bank or card line without TRNAMT, or with an empty one, has no amount; a 0.00 in
        // its place would look real (tests/data/ofx/card_without_amounts.qfx). Investment
        // records without TOTAL move no cash of their own.
        if (p.action.isEmpty()) {
            t.setAmountMissing(QString());
            t.SetTouched();
        }
        return;
    }
    double a = 0;
    if (!readernumbers::tryAmount(p.amount.view, a)) {
        // "<TRNAMT>n/a": no amount, where a 0.00 would look like one
        // (tests/data/ofx/no_amount.ofx).
        t.setAmountMissing(p.amount.toString());
        t.SetTouched();
    } else if (a <= 0) {
        t.setAmountOut(a == 0 ? 0.0 : -a);  // no negative zero
    } else {
        t.setAmountIn(a);
    }
}

void fillNumbers(TParsedTransaction& t, const Pending& p)
{
    fillAmount(t, p);
    using Setter = void (TParsedTransaction::*)(double);
    const std::pair<const OfxText*, Setter> numbers[] = {
        {&p.price, &TParsedTransaction::setPrice},     {&p.commission, &TParsedTransaction::setCommission},
        {&p.quantity, &TParsedTransaction::setQuantity}, {&p.fees, &TParsedTransaction::setFees},
        {&p.markup, &TParsedTransaction::setMarkup},
    };
    for (const auto& [text, setter] : numbers) {
        if (!text->isEmpty())
            (t.*setter)(readernumbers::amountOf(text->view));
    }
}

}  // namespace

OfxTag classifyOfxTag(QStringView tag)
{
    OfxTag result;
    if (tag.size() < 3 || tag.front() != QLatin1Char('<') || tag.back() != QLatin1Char('>'))
        return result;
    const bool closer = tag[1] == QLatin1Char('/');
    const QStringView name = tag.sliced(closer ? 2 : 1, tag.size() - (closer ? 3 : 2));
    if (name.isEmpty() || static_cast<size_t>(name.size()) > kLongestName)
        return result;
    std::array<char, kLongestName> upper{};
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= 0x80)
            return result;  // no known name holds anything but ASCII
        upper[static_cast<size_t>(i)] = static_cast<char>(platform::asciiUpper(c));
    }
    const std::string_view key(upper.data(), static_cast<size_t>(name.size()));
    if (const NameEntry* found = nameIndex().find(key)) {
        result.name = found->name;
        result.closer = closer;
    }
    return result;
}

OfxStatementReader::OfxStatementReader(const QString& fileName)
    : m_fileName(QFileInfo(fileName).fileName())
{
}

bool OfxStatementReader::handle(OfxTag tag, QStringView value, const QString& valueCopy)
{
    m_again = false;
    handleSecurities(tag, value);
    handleStatementBoundary(tag);
    if (m_inStatement) {
        if (!handleAccountTag(tag, value))
            handleTransactionBoundary(tag);
        if (m_openTransaction)
            storeTransactionField(tag, value, valueCopy);
    } else {
        dropEmptyCurrentAccount();
    }
    return m_again;
}

// --- securities list --------------------------------------------------------------------

void OfxStatementReader::handleSecurities(OfxTag tag, QStringView value)
{
    if (tag.is(OfxName::SecList)) {
        m_inSecuritiesList = true;
        m_secId.clear();
        m_secIdType.clear();
        m_secName.clear();
        m_secTicker.clear();
    } else if (tag.closes(OfxName::SecList)) {
        m_inSecuritiesList = false;
        endSecurity();
    } else if (tag.closes(OfxName::SecInfo)) {
        endSecurity();
    } else if (m_inSecuritiesList && !tag.closer) {
        switch (tag.name) {
        case OfxName::UniqueId: m_secId = value.toString(); break;
        case OfxName::UniqueIdType: m_secIdType = value.toString(); break;
        case OfxName::SecName: m_secName = value.toString(); break;
        case OfxName::Ticker: m_secTicker = value.toString(); break;
        default: break;
        }
    }
}

void OfxStatementReader::endSecurity()
{
    if (!m_secId.isEmpty())
        RegisterSecurityById(m_secId, m_secIdType, m_secName, m_secTicker);
    m_secId.clear();
    m_secIdType.clear();
    m_secName.clear();
    m_secTicker.clear();
}

// --- statements and accounts ----------------------------------------------------------

void OfxStatementReader::handleStatementBoundary(OfxTag tag)
{
    const bool opener = !tag.closer
        && (tag.name == OfxName::StmtRs || tag.name == OfxName::CcStmtRs || tag.name == OfxName::InvStmtRs
            || (tag.name == OfxName::BankTranList && !m_inStatement));
    const bool closer =
        tag.closer && (tag.name == OfxName::StmtRs || tag.name == OfxName::CcStmtRs || tag.name == OfxName::InvStmtRs);
    if (opener) {
        if (!m_inStatement) {
            openStatement(tag.name);
            return;
        }
        // A new statement while the last one was never closed: end that one, then open
        // the new one with the same token in the next pass.
        if (m_openTransaction)
            completeTransaction();
        m_openTransaction = false;
        m_inStatement = false;
        m_transferTarget = false;
        m_ledgerBalance = false;
        m_again = true;
    } else if (closer) {
        if (m_inStatement && m_openTransaction)
            completeTransaction();
        m_openTransaction = false;
        // A closer outside any statement reopens the last account (some files close a
        // statement twice or put the closer late).
        m_inStatement = !m_inStatement;
        m_transferTarget = false;
        m_ledgerBalance = false;
    }
}

void OfxStatementReader::openStatement(OfxName opener)
{
    m_inStatement = true;
    TParsedAccount* account = newAccount();
    switch (opener) {
    case OfxName::CcStmtRs:
        account->setAccountType(kAccountTypeCreditCard);
        account->setAccountRawType(QStringLiteral("Credit Card"));
        break;
    case OfxName::InvStmtRs:
        account->setAccountType(kAccountTypeInvestment);
        account->setAccountRawType(QStringLiteral("Investment"));
        break;
    default:
        account->setAccountType(kAccountTypeBank);
        account->setAccountRawType(QStringLiteral("Bank"));
        break;
    }
    m_ledgerBalance = false;
}

TParsedAccount* OfxStatementReader::newAccount()
{
    auto* account = new TParsedAccount(m_fileName);
    m_accounts.append(account);
    m_current = account;
    return account;
}

TParsedAccount* OfxStatementReader::currentAccount()
{
    return m_current ? m_current : newAccount();
}

void OfxStatementReader::dropEmptyCurrentAccount()
{
    if (!m_current || m_current->HasTransactions())
        return;
    m_accounts.removeOne(m_current);
    delete m_current;
    m_current = nullptr;
}

// Element -> what it does to the statement's account. The other side of a transfer, to a
// bank account or to a card, names another account: its BANKID, BRANCHID, ACCTID and
// ACCTTYPE are not the statement's (tests/data/ofx/bank_transfer_target.ofx,
// tests/data/ofx/checking_card_payments.ofx).
bool OfxStatementReader::handleAccountTag(OfxTag tag, QStringView value)
{
    if (tag.closer) {
        if (tag.name == OfxName::CcAcctTo || tag.name == OfxName::BankAcctTo)
            m_transferTarget = false;
        else if (tag.name == OfxName::LedgerBal)
            m_ledgerBalance = false;
        else
            return false;
        return true;
    }
    switch (tag.name) {
    case OfxName::AcctId:
        if (!m_transferTarget)
            currentAccount()->setAccountID(value.toString());
        break;
    case OfxName::CcAcctTo:
    case OfxName::BankAcctTo: m_transferTarget = true; break;
    case OfxName::BankId:
        if (!m_transferTarget)
            currentAccount()->setBankID(value.toString());
        break;
    case OfxName::BranchId:
        if (!m_transferTarget)
            currentAccount()->setBranchID(value.toString());
        break;
    case OfxName::IntuBid: currentAccount()->setIntuBID(value.toString()); break;
    case OfxName::Org: currentAccount()->setFinancialOrganization(value.toString()); break;
    case OfxName::Fid: currentAccount()->setFinancialOrganizationID(value.toString()); break;
    case OfxName::AcctType:
        if (!m_transferTarget) {
            TParsedAccount* account = currentAccount();
            const QString type = value.toString();
            account->setAccountName(type);
            account->setAccountRawType(type);
            account->setAccountType(TParsedAccount::GetAccountType(type));
        }
        break;
    case OfxName::DtStart:
    case OfxName::DtEnd: break;  // recognised and ignored
    case OfxName::CurDef: currentAccount()->setCurrency(value.toString()); break;
    case OfxName::LedgerBal: m_ledgerBalance = true; break;
    case OfxName::AvailBal: m_ledgerBalance = false; break;
    case OfxName::BalAmt: setBalance(value); break;
    default: return false;
    }
    return true;
}

void OfxStatementReader::setBalance(QStringView value)
{
    // Only the ledger balance counts; the available balance's BALAMT is passed over.
    if (!m_ledgerBalance)
        return;
    // Kept as written; the account reads it as it reads amounts ("200,29", "R$ 5.326,43").
    currentAccount()->setRawBalance(value.toString());
}

// --- transactions ----------------------------------------------------------------------

void OfxStatementReader::handleTransactionBoundary(OfxTag tag)
{
    const bool opens = !tag.closer && (tag.name == OfxName::StmtTrn || isInvestmentAggregate(tag.name));
    if (opens) {
        if (m_openTransaction) {
            // The last transaction was never closed: complete it, then open this one.
            completeTransaction();
            m_again = true;
            return;
        }
        m_openTransaction = true;
        ++m_records;
        clearPending();
        if (tag.name != OfxName::StmtTrn)
            m_pending.action = aggregateName(tag.name);
        return;
    }
    const bool closes = tag.closer && (tag.name == OfxName::StmtTrn || isInvestmentAggregate(tag.name));
    if (closes && m_openTransaction)
        completeTransaction();
}

void OfxStatementReader::storeTransactionField(OfxTag tag, QStringView value, const QString& valueCopy)
{
    OfxText* slot = tag.closer ? nullptr : pendingSlot(m_pending, tag.name);
    if (!slot)
        return;
    slot->view = value;
    slot->copy = valueCopy;  // keeps a joined value alive; null for a view into the file
}

std::array<OfxText*, 19> OfxStatementReader::Pending::texts()
{
    return {&transType, &posted,     &settle,         &user,          &trade,        &amount,   &reference,
            &name,      &memo,       &checkNum,       &securityId,    &securityType, &quantity, &price,
            &markup,    &commission, &optionSellType, &optionBuyType, &fees};
}

bool OfxStatementReader::Pending::anyText()
{
    const std::array<OfxText*, 19> all = texts();
    return std::any_of(all.begin(), all.end(), [](const OfxText* text) { return !text->isEmpty(); });
}

void OfxStatementReader::clearPending()
{
    for (OfxText* text : m_pending.texts())
        text->clear();
    m_pending.action.clear();
}

void OfxStatementReader::completeTransaction(bool cutOff)
{
    // A record without any value is no transaction: it would be a 0.00 "No Payee" line
    // with no date. One the file ends inside is named all the same.
    if (m_pending.anyText() || cutOff) {
        TParsedAccount* account = currentAccount();
        auto t = std::make_unique<TParsedTransaction>();
        fillDates(*t, m_pending);
        fillTexts(*t, m_pending);
        fillNumbers(*t, m_pending);
        if (cutOff)
            t->setCutOff();
        if (t->Date() == 0 || t->AmountMissing() || cutOff)
            t->setOrigin({m_fileName, 0, m_records, dateText(m_pending)});
        if (t->isTouched()) {
            ++m_count;
            t->setRow(m_count);
            account->AddTransaction(t.release());
        }
    }
    m_openTransaction = false;
    m_transferTarget = false;
    clearPending();
}

// --- after reading ---------------------------------------------------------------------

void OfxStatementReader::endOfData()
{
    // A download cut off inside a transaction: the values read so far may be only part of
    // it (tests/data/ofx/cut_off.ofx).
    if (m_openTransaction)
        completeTransaction(true);
}

void OfxStatementReader::applyBalance(TParsedAccount* account)
{
    const QList<TParsedTransaction*>& list = account->Transactions();
    // A statement listed newest first carries its running balance the other way round.
    const bool descending = list.size() >= 2 && list.first()->Date() > list.last()->Date();
    account->ApplyBalance(descending, descending);
}

void OfxStatementReader::report(const TLoadCallback& loadCallback, const TImportItemCallback& itemCallback)
{
    // Work on a copy: the receiver owns each transaction it gets and may free it at once,
    // which takes it off the account's list.
    const QList<TParsedAccount*> accounts = m_accounts;
    for (TParsedAccount* account : accounts)
        reportAccount(account, loadCallback, itemCallback);
    dropEmptyCurrentAccount();
    m_accounts.clear();
}

void OfxStatementReader::reportAccount(TParsedAccount* account, const TLoadCallback& loadCallback,
                                       const TImportItemCallback& itemCallback)
{
    applyBalance(account);
    account->PopulateSecurities();
    const QList<TParsedTransaction*> transactions = account->Transactions();
    for (int i = 0; i < transactions.size(); ++i) {
        TParsedTransaction* t = transactions[i];
        t->EnhanceMemo();
        itemCallback(t);
        if (!loadCallback(1, i))
            break;
    }
}

void OfxStatementReader::settleAfterFailure()
{
    if (m_current && m_current->HasTransactions())
        applyBalance(m_current);
    else
        dropEmptyCurrentAccount();
    m_accounts.clear();
}
