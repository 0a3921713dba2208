// Rules several readers share: memo clean-up for generic bank payees, the sign hint and
// completing a transaction's security from the securities registry.

#include <algorithm>
#include <cmath>

#include "model/match_helper.h"
#include "model/parse_text.h"
#include "model/parsed_transaction.h"
#include "model/security.h"

namespace {

// Payees some banks put on every card or transfer line, with the merchant in the memo.
const QString kGenericPayees = QStringLiteral(
    R"("DEBIT PURCHASE","DEBIT CARD PURCHASE","Mobile Purchase Sign Based","DEBIT PIN PURCHASE",)"
    R"("POS PURCHASE","BILL PAYMENT","ACH ELECTRONIC CREDIT","OTHER DECREASE","INCOMING WIRE TRANSFER")");

// Small purchases at these are almost never deposits.
const QString kSmallPurchaseMerchants = QStringLiteral(R"("STARBUCKS","DONALDS","SHELL","EXXO")");
const QString kCardPayment = QStringLiteral(R"("PAYMENTTHANK")");
constexpr double kSmallPurchaseLimit = 200;

QString collapseBlanks(QString text)
{
    // Most texts have no double blank; a plain scan says so without a substring search.
    const auto twoBlanksAt = std::adjacent_find(text.cbegin(), text.cend(), [](QChar a, QChar b) {
        return a == QLatin1Char(' ') && b == QLatin1Char(' ');
    });
    if (twoBlanksAt == text.cend())
        return text;
    const QLatin1String twoBlanks("  ");
    while (text.contains(twoBlanks))
        text.replace(twoBlanks, QLatin1String(" "));
    return text;
}

// first + " " + second in one allocation of the final size: the memo of every
// transaction of a card statement is built this way and kept for the whole session.
QString joinedWithBlank(const QString& first, const QString& second)
{
    QString joined;
    joined.reserve(first.size() + 1 + second.size());
    joined.append(first).append(QLatin1Char(' ')).append(second);
    return joined;
}

QString securityNameKey(const QString& name)
{
    return parsetext::trimControls(name.toUpper());
}

}  // namespace

void TParsedTransaction::EnhanceMemo()
{
    // Every kept transaction of an OFX statement comes here: the list is split once and
    // payee and memo are normalised once each, whatever the number of tests below.
    static const TMatchKeywords genericPayees(kGenericPayees);
    const QString payee = m_payee;
    const QString memo = m_memo;
    const QString payeeText = TMatchHelper::NormalizedText(payee);
    if (genericPayees.matches(payeeText, true, false)) {
        // With no memo there is nothing better than the generic payee: keep it.
        if (!memo.isEmpty())
            m_payee = memo;
    } else if (genericPayees.matches(payeeText, false, true) && !memo.isEmpty() && payee != memo) {
        m_payee = memo;
        m_memo = joinedWithBlank(memo, payee);
    } else if (payee != memo && genericPayees.matches(TMatchHelper::NormalizedText(memo), false, true)) {
        m_memo = joinedWithBlank(payee, memo);
    }
    m_payee = collapseBlanks(m_payee);
    m_memo = collapseBlanks(m_memo);
}

int TParsedTransaction::NeedReverse() const
{
    static const TMatchKeywords smallPurchaseMerchants(kSmallPurchaseMerchants);
    static const TMatchKeywords cardPayment(kCardPayment);
    const QString text = TMatchHelper::NormalizedText((m_memo + m_payee).toUpper());
    const double amount = Amount();
    int result = 0;
    if (amount != 0 && std::fabs(amount) < kSmallPurchaseLimit && smallPurchaseMerchants.matches(text, false, false))
        result = amount > 0 ? 1 : -1;
    if (cardPayment.matches(text, false, false)) {
        if (amount < 0)
            result = 1;
        else if (amount > 0)
            result = -1;
    }
    return result;
}

void TParsedTransaction::PopulateSecurityById()
{
    const TSecuritiesRegistry* registry = ExistingSecuritiesRegistry();
    if (!registry || !m_extra || m_extra->securityID.isEmpty())
        return;
    Extra& e = *m_extra;
    if (const TSecurity* security = registry->Find(e.securityType + QLatin1Char(':') + e.securityID)) {
        e.securityName = security->Name;
        e.ticker = security->Ticker;
    }
}

void TParsedTransaction::PopulateSecurityByName()
{
    const TSecuritiesRegistry* registry = ExistingSecuritiesRegistry();
    if (!registry)
        return;
    if (!m_extra)
        return;  // no security name, and no identifier or type to clear
    Extra& e = *m_extra;
    if (e.securityName.isEmpty()) {
        e.securityID.clear();
        e.securityType.clear();
        return;
    }
    if (const TSecurity* security = registry->Find(securityNameKey(e.securityName))) {
        e.securityID = security->ID;
        e.securityType = security->TypeID;
        e.ticker = security->Ticker;
    }
}

void TParsedTransaction::RegisterSecurityByName()
{
    const QString key = securityNameKey(SecurityName());
    if (key.isEmpty())
        return;
    const bool isNew = SecuritiesRegistry()->Find(key) == nullptr;
    TSecurity* security = FindOrAddSecurityByNameKey(key);
    if (isNew) {
        security->Name = SecurityName();
        security->Ticker = Ticker();
    } else if (!Ticker().isEmpty()) {
        security->Ticker = Ticker();
    } else {
        setTicker(security->Ticker);
    }
    setSecurityID(security->ID);
    setSecurityType(security->TypeID);
}
