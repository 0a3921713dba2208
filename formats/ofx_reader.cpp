#include "formats/ofx_reader.h"

#include "formats/ofx_parser.h"
#include "model/amount_parser.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "model/security.h"
#include "platform/regional_settings.h"

#include <QFileInfo>
#include <QHash>
#include <QStringView>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>

namespace {

using Pending = OfxStatementReader::Pending;
using AccountHandler = void (OfxStatementReader::*)(const QString& value);

// The names of the investment transaction aggregates. A tag opens (or closes) a transaction
// only when its name is one of them: "<BUY>" or "<A>" is an unknown tag like any other.
constexpr std::array<std::u16string_view, 20> kInvestmentAggregates{
    u"BUYDEBT",  u"BUYMF",    u"BUYOPT",   u"BUYOTHER",       u"BUYSTOCK", u"CLOSUREOPT", u"INCOME",
    u"INVEXPENSE", u"JRNLFUND", u"JRNLSEC", u"MARGININTEREST", u"REINVEST", u"RETOFCAP",  u"SELLDEBT",
    u"SELLMF",   u"SELLOPT",  u"SELLOTHER", u"SELLSTOCK",      u"SPLIT",    u"TRANSFER"};

struct AccountTagRule {
    const char* tag;
    AccountHandler apply;
};

// Element -> what it does to the statement's account, first match wins.
const AccountTagRule kAccountTags[] = {
    {"<ACCTID>", &OfxStatementReader::setAccountId},
    // The other side of a transfer, to a bank account or to a card: its BANKID, BRANCHID,
    // ACCTID and ACCTTYPE are not the statement's; tests/data/ofx/bank_transfer_target.ofx,
    // tests/data/ofx/checking_card_payments.ofx.
    {"<CCACCTTO>", &OfxStatementReader::transferTargetOn},
    {"</CCACCTTO>", &OfxStatementReader::transferTargetOff},
    {"<BANKACCTTO>", &OfxStatementReader::transferTargetOn},
    {"</BANKACCTTO>", &OfxStatementReader::transferTargetOff},
    {"<BANKID>", &OfxStatementReader::setBankId},
    {"<BRANCHID>", &OfxStatementReader::setBranchId},
    {"<INTU.BID>", &OfxStatementReader::setIntuBid},
    {"<ORG>", &OfxStatementReader::setOrganization},
    {"<FID>", &OfxStatementReader::setOrganizationId},
    {"<ACCTTYPE>", &OfxStatementReader::setAccountType},
    {"<DTSTART>", &OfxStatementReader::ignoreValue},
    {"<DTEND>", &OfxStatementReader::ignoreValue},
    {"<CURDEF>", &OfxStatementReader::setCurrency},
    {"<LEDGERBAL>", &OfxStatementReader::ledgerBalanceOn},
    {"<AVAILBAL>", &OfxStatementReader::ledgerBalanceOff},
    {"</LEDGERBAL>", &OfxStatementReader::ledgerBalanceOff},
    {"<BALAMT>", &OfxStatementReader::setBalance},
};

struct FieldRule {
    const char* tag;
    QString Pending::*field;
    bool decodeAmpersand;
};

// Element -> where its value goes while a transaction is open; a later one replaces an
// earlier one (TRNAMT and TOTAL share one slot).
const FieldRule kTransactionFields[] = {
    {"<TRNTYPE>", &Pending::transType, false},       {"<DTPOSTED>", &Pending::posted, false},
    {"<DTSETTLE>", &Pending::settle, false},         {"<DTUSER>", &Pending::user, false},
    {"<DTTRADE>", &Pending::trade, false},           {"<TRNAMT>", &Pending::amount, false},
    {"<TOTAL>", &Pending::amount, false},            {"<FITID>", &Pending::reference, false},
    {"<NAME>", &Pending::name, true},                {"<MEMO>", &Pending::memo, true},
    {"<CHECKNUM>", &Pending::checkNum, false},       {"<UNIQUEID>", &Pending::securityId, false},
    {"<UNIQUEIDTYPE>", &Pending::securityType, false}, {"<UNITS>", &Pending::quantity, false},
    {"<UNITPRICE>", &Pending::price, false},         {"<MARKUP>", &Pending::markup, false},
    {"<COMMISSION>", &Pending::commission, false},   {"<OPTSELLTYPE>", &Pending::optionSellType, false},
    {"<OPTBUYTYPE>", &Pending::optionBuyType, false}, {"<FEES>", &Pending::fees, false},
};

template <typename Rule, std::size_t N>
QHash<QString, const Rule*> indexByTag(const Rule (&rules)[N])
{
    QHash<QString, const Rule*> index;
    for (const Rule& rule : rules) {
        const QString tag = QString::fromLatin1(rule.tag);
        if (!index.contains(tag))
            index.insert(tag, &rule);
    }
    return index;
}

const AccountTagRule* findAccountRule(const QString& tag)
{
    static const auto index = indexByTag(kAccountTags);
    return index.value(tag, nullptr);
}

const FieldRule* findFieldRule(const QString& tag)
{
    static const auto index = indexByTag(kTransactionFields);
    return index.value(tag, nullptr);
}

bool isInvestmentAggregate(QStringView name)
{
    return std::find(kInvestmentAggregates.begin(), kInvestmentAggregates.end(),
                     std::u16string_view(name.utf16(), static_cast<size_t>(name.size())))
        != kInvestmentAggregates.end();
}

// The name between the first and the last character ("<BUYSTOCK>" gives "BUYSTOCK").
QStringView openerName(const QString& tag)
{
    return tag.size() > 2 ? QStringView(tag).mid(1, tag.size() - 2) : QStringView();
}

// The name from the third character to the last but one ("</BUYSTOCK>" gives "BUYSTOCK").
QStringView closerName(const QString& tag)
{
    return tag.size() > 3 ? QStringView(tag).mid(2, tag.size() - 3) : QStringView();
}

enum class StatementKind { Bank, CreditCard, Investment };

bool isStatementOpener(const QString& tag, bool inStatement, StatementKind& kind)
{
    kind = StatementKind::Bank;
    if (tag == u"<CCSTMTRS>")
        kind = StatementKind::CreditCard;
    else if (tag == u"<INVSTMTRS>")
        kind = StatementKind::Investment;
    else if (tag != u"<STMTRS>" && !(tag == u"<BANKTRANLIST>" && !inStatement))
        return false;
    return true;
}

bool isStatementCloser(const QString& tag)
{
    return tag == u"</STMTRS>" || tag == u"</CCSTMTRS>" || tag == u"</INVSTMTRS>";
}

// Parts of completing a transaction; each value is set only when the file gave it, except
// the initiated, settle and trade dates, which fall back to the transaction's date.
void fillDates(TParsedTransaction& t, const Pending& p)
{
    for (const QString* text : {&p.posted, &p.user, &p.settle, &p.trade}) {
        if (!text->isEmpty()) {
            t.setDate(TOFXParser::OFXStrToDate(*text));
            break;
        }
    }
    t.setInitiatedDate(p.user.isEmpty() ? t.Date() : TOFXParser::OFXStrToDate(p.user));
    t.setSettleDate(p.settle.isEmpty() ? t.Date() : TOFXParser::OFXStrToDate(p.settle));
    t.setTradeDate(p.trade.isEmpty() ? t.Date() : TOFXParser::OFXStrToDate(p.trade));
}

void fillTexts(TParsedTransaction& t, const Pending& p)
{
    using Setter = void (TParsedTransaction::*)(const QString&);
    const std::pair<const QString*, Setter> texts[] = {
        {&p.optionSellType, &TParsedTransaction::setOptionSellType},
        {&p.optionBuyType, &TParsedTransaction::setOptionBuyType},
        {&p.memo, &TParsedTransaction::setMemo},
        {&p.name, &TParsedTransaction::setPayee},
        {&p.checkNum, &TParsedTransaction::setCheckNum},
        {&p.reference, &TParsedTransaction::setReference},
        {&p.action, &TParsedTransaction::setInvestmentAction},
        {&p.transType, &TParsedTransaction::setTransType},
    };
    for (const auto& [text, setter] : texts) {
        if (!text->isEmpty())
            (t.*setter)(*text);
    }
    if (!p.securityId.isEmpty()) {
        t.setSecurityID(p.securityId);
        t.setSecurityType(p.securityType);
    }
}

void fillNumbers(TParsedTransaction& t, const Pending& p)
{
    if (!p.amount.isEmpty()) {
        const double a = AmountOf(p.amount);
        if (a <= 0)
            t.setAmountOut(a == 0 ? 0.0 : -a);  // no negative zero
        else
            t.setAmountIn(a);
    }
    using Setter = void (TParsedTransaction::*)(double);
    const std::pair<const QString*, Setter> numbers[] = {
        {&p.price, &TParsedTransaction::setPrice},     {&p.commission, &TParsedTransaction::setCommission},
        {&p.quantity, &TParsedTransaction::setQuantity}, {&p.fees, &TParsedTransaction::setFees},
        {&p.markup, &TParsedTransaction::setMarkup},
    };
    for (const auto& [text, setter] : numbers) {
        if (!text->isEmpty())
            (t.*setter)(AmountOf(*text));
    }
}

}  // namespace

OfxStatementReader::OfxStatementReader(const QString& fileName)
    : m_fileName(QFileInfo(fileName).fileName())
{
}

bool OfxStatementReader::handle(const QString& tag, const QString& value)
{
    m_again = false;
    handleSecurities(tag, value);
    handleStatementBoundary(tag);
    if (m_inStatement) {
        if (!handleAccountTag(tag, value))
            handleTransactionBoundary(tag);
        if (m_openTransaction)
            storeTransactionField(tag, value);
    } else {
        dropEmptyCurrentAccount();
    }
    return m_again;
}

// --- securities list --------------------------------------------------------------------

void OfxStatementReader::handleSecurities(const QString& tag, const QString& value)
{
    if (tag == u"<SECLIST>") {
        m_inSecuritiesList = true;
        m_secId.clear();
        m_secIdType.clear();
        m_secName.clear();
        m_secTicker.clear();
    } else if (tag == u"</SECLIST>") {
        m_inSecuritiesList = false;
        endSecurity();
    } else if (tag == u"</SECINFO>") {
        endSecurity();
    } else if (m_inSecuritiesList) {
        if (tag == u"<UNIQUEID>")
            m_secId = value;
        else if (tag == u"<UNIQUEIDTYPE>")
            m_secIdType = value;
        else if (tag == u"<SECNAME>")
            m_secName = value;
        else if (tag == u"<TICKER>")
            m_secTicker = value;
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

void OfxStatementReader::handleStatementBoundary(const QString& tag)
{
    StatementKind kind;
    if (isStatementOpener(tag, m_inStatement, kind)) {
        if (!m_inStatement) {
            openStatement(tag);
            return;
        }
        // A new statement while the last one was never closed: end that one, then open
        // the new one with the same token in the next pass.
        if (m_openTransaction)
            completeTransaction();
        m_openTransaction = false;
        m_inStatement = false;
        leaveTransferTargets();
        m_ledgerBalance = false;
        m_again = true;
    } else if (isStatementCloser(tag)) {
        if (m_inStatement && m_openTransaction)
            completeTransaction();
        m_openTransaction = false;
        // A closer outside any statement reopens the last account (some files close a
        // statement twice or put the closer late).
        m_inStatement = !m_inStatement;
        leaveTransferTargets();
        m_ledgerBalance = false;
    }
}

void OfxStatementReader::openStatement(const QString& tag)
{
    StatementKind kind;
    isStatementOpener(tag, false, kind);
    m_inStatement = true;
    TParsedAccount* account = newAccount();
    switch (kind) {
    case StatementKind::CreditCard:
        account->setAccountType(kAccountTypeCreditCard);
        account->setAccountRawType(QStringLiteral("Credit Card"));
        break;
    case StatementKind::Investment:
        account->setAccountType(kAccountTypeInvestment);
        account->setAccountRawType(QStringLiteral("Investment"));
        break;
    case StatementKind::Bank:
        account->setAccountType(kAccountTypeBank);
        account->setAccountRawType(QStringLiteral("Bank"));
        break;
    }
    m_ledgerBalance = false;
}

void OfxStatementReader::leaveTransferTargets()
{
    m_transferTarget = false;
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

bool OfxStatementReader::handleAccountTag(const QString& tag, const QString& value)
{
    const AccountTagRule* rule = findAccountRule(tag);
    if (!rule)
        return false;
    (this->*rule->apply)(value);
    return true;
}

void OfxStatementReader::setAccountId(const QString& value)
{
    if (!m_transferTarget)
        currentAccount()->setAccountID(value);
}

void OfxStatementReader::setBankId(const QString& value)
{
    if (!m_transferTarget)
        currentAccount()->setBankID(value);
}

void OfxStatementReader::setBranchId(const QString& value)
{
    if (!m_transferTarget)
        currentAccount()->setBranchID(value);
}

void OfxStatementReader::setIntuBid(const QString& value)
{
    currentAccount()->setIntuBID(value);
}

void OfxStatementReader::setOrganization(const QString& value)
{
    currentAccount()->setFinancialOrganization(value);
}

void OfxStatementReader::setOrganizationId(const QString& value)
{
    currentAccount()->setFinancialOrganizationID(value);
}

void OfxStatementReader::setAccountType(const QString& value)
{
    if (m_transferTarget)
        return;
    TParsedAccount* account = currentAccount();
    account->setAccountName(value);
    account->setAccountRawType(value);
    account->setAccountType(TParsedAccount::GetAccountType(value));
}

void OfxStatementReader::setCurrency(const QString& value)
{
    currentAccount()->setCurrency(value);
}

void OfxStatementReader::setBalance(const QString& value)
{
    // Only the ledger balance counts; the available balance's BALAMT is passed over.
    if (!m_ledgerBalance)
        return;
    // The account converts its raw balance with the regional separator.
    QString raw = value;
    const QChar separator = platform::regionalSettings().decimalSeparator;
    if (separator != QLatin1Char('.'))
        raw.replace(QLatin1Char('.'), separator);
    currentAccount()->setRawBalance(raw);
}

// --- transactions ----------------------------------------------------------------------

void OfxStatementReader::handleTransactionBoundary(const QString& tag)
{
    const bool opens = tag == u"<STMTTRN>" || isInvestmentAggregate(openerName(tag));
    if (opens) {
        if (m_openTransaction) {
            // The last transaction was never closed: complete it, then open this one.
            completeTransaction();
            m_again = true;
            return;
        }
        m_openTransaction = true;
        m_pending = Pending();
        if (tag != u"<STMTTRN>")
            m_pending.action = openerName(tag).toString();
        return;
    }
    const bool closes = tag == u"</STMTTRN>" || isInvestmentAggregate(closerName(tag));
    if (closes && m_openTransaction)
        completeTransaction();
}

void OfxStatementReader::storeTransactionField(const QString& tag, const QString& value)
{
    const FieldRule* rule = findFieldRule(tag);
    if (!rule)
        return;
    QString& slot = m_pending.*(rule->field);
    slot = value;
    if (rule->decodeAmpersand)
        slot.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
}

void OfxStatementReader::completeTransaction()
{
    TParsedAccount* account = currentAccount();
    auto t = std::make_unique<TParsedTransaction>();
    fillTransaction(*t);
    if (t->isTouched()) {
        ++m_count;
        t->setRow(m_count);
        account->AddTransaction(t.release());
    }
    m_openTransaction = false;
    m_transferTarget = false;
    m_pending = Pending();
}

void OfxStatementReader::fillTransaction(TParsedTransaction& t) const
{
    fillDates(t, m_pending);
    fillTexts(t, m_pending);
    fillNumbers(t, m_pending);
}

// --- after reading ---------------------------------------------------------------------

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
