// Writing QIF: one transaction record, the header lines of an account and an account list,
// shaped for one of the targets of qif_targets.h. The operations return lines; saving
// them is the caller's business.

#include "formats/qif_parser.h"

#include "formats/qif_targets.h"
#include "model/amount_parser.h"
#include "model/parse_text.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "platform/ascii_text.h"
#include "platform/format.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"

#include <algorithm>
#include <cmath>

namespace {

using platform::asciiUpper;

// Function-local static built on its first call and shared by the setters, QIFWriterSettings and
// every TransactionToQIF call. A value set here stays until changed again or until
// resetQIFSettingsForTests puts a default-constructed value back.
QIFWriterSettingsData& settings()
{
    static QIFWriterSettingsData data;
    return data;
}

// The process-wide decimal separator for the length of one record.
class DecimalSeparatorGuard {
public:
    // Saves the current regional separator before overwriting it, and the destructor writes it
    // back. Every formatFloat inside one record therefore sees the chosen separator, and the old
    // one returns on each way out of TransactionToQIF. Copying is deleted so the saved value is
    // restored exactly once.
    explicit DecimalSeparatorGuard(QChar separator) : m_saved(platform::regionalSettings().decimalSeparator)
    {
        platform::regionalSettings().decimalSeparator = separator;
    }
    ~DecimalSeparatorGuard() { platform::regionalSettings().decimalSeparator = m_saved; }
    DecimalSeparatorGuard(const DecimalSeparatorGuard&) = delete;
    DecimalSeparatorGuard& operator=(const DecimalSeparatorGuard&) = delete;

private:
    QChar m_saved;
};

// The date pattern of the target with its separators quoted, so that "/" is written as
// "/" and not as the regional date separator, and "'" is no quote.
QString datePattern(quint8 QIFTarget)
{
    // The target's own format wins. An unknown target, or a rule whose dateFormat is nullptr,
    // gives an empty text, and then the format set by SetDateFormat is used.
    QString format = TQIFParser::OutputDateFormatForTarget(QIFTarget);
    if (format.isEmpty())
        format = settings().dateFormat;
    // Quotes already in the format are dropped first, so the quotes added below are the only ones
    // and always pair up. For example, dd/MM/yyyy becomes dd"/"MM"/"yyyy.
    format.remove(QLatin1Char('"'));
    QString pattern;
    pattern.reserve(format.size() * 2);
    for (const QChar c : format) {
        if (c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('\''))
            pattern += QLatin1Char('"') + QString(c) + QLatin1Char('"');
        else
            pattern += c;
    }
    return pattern;
}

quint8 decimalsOf(int decimals)
{
    // Clamps before the narrowing cast so no int can wrap in quint8: 20 becomes 13 and -1 becomes
    // 0.
    return static_cast<quint8>(std::clamp(decimals, 0, 13));
}

// "L": a transfer names the other account from the payee; otherwise the category without
// "," and "." and the tags as " /Tag /Other".
QString categoryLine(const TParsedTransaction& T, const QString& payee, const QString& category)
{
    // Compared upper-case, so "Transfer" and "transfer" both match.
    if (asciiUpper(T.RawCategory()) == QLatin1String("TRANSFER")) {
        const QString upper = asciiUpper(payee);  // same length, so positions carry over
        // "TRANSFER FROM " is tried before "TRANSFER TO ". The account name is cut from the
        // original payee, so its case is kept: "Transfer to Savings" gives "Savings". With neither
        // phrase the result is empty, and no "L" line is written.
        for (const QLatin1String phrase : {QLatin1String("TRANSFER FROM "), QLatin1String("TRANSFER TO ")}) {
            const qsizetype at = upper.indexOf(phrase);
            if (at >= 0)
                return payee.mid(at + phrase.size());
        }
        return {};
    }
    QString text = category;
    text.remove(QLatin1Char(','));
    text.remove(QLatin1Char('.'));
    if (!T.RawTag().isEmpty()) {
        QString tag = T.RawTag().trimmed();
        if (!tag.startsWith(QLatin1Char('/')))
            tag.prepend(QLatin1Char('/'));
        tag.replace(QLatin1String(", "), QLatin1String(" /"));
        tag.replace(QLatin1String(","), QLatin1String(" /"));
        // For example, RawTag "Home, Work" becomes "/Home /Work". The text " /Home /Work" is cut
        // to 32 characters, counting its leading blank, and then follows the category.
        text += (QLatin1Char(' ') + tag).left(32);
    }
    return text;
}

// Texts computed once per record in TransactionToQIF and handed on to investmentLines.
struct RecordTexts {
    QString action;
    QString payee;
    QString memo;
    QString amountPattern;
    QString sharesPattern;
};

void investmentLines(TParsedTransaction* T, QStringList& lines, const RecordTexts& texts)
{
    QString action = texts.action;
    // The memo is compared upper-case, so a BUY whose memo reads "Change in market value" is
    // written as ReinvDiv. Any other action passes unchanged apart from the INTINC rename.
    if (action == QLatin1String("BUY") && T->Memo().toUpper() == QLatin1String("CHANGE IN MARKET VALUE"))
        action = QStringLiteral("ReinvDiv");
    else if (action == QLatin1String("INTEREST INCOME"))
        action = QStringLiteral("INTINC");
    TQIFParser::TransactionItemToQIF(lines, QStringLiteral("Y"), T->SecurityName().trimmed());
    TQIFParser::TransactionItemToQIF(lines, QStringLiteral("N"), action);
    // Price, quantity and commission all use the shares pattern, not the amount pattern.
    // Commission is written only when it is nonzero.
    TQIFParser::TransactionItemToQIF(lines, QStringLiteral("I"), platform::formatFloat(texts.sharesPattern, T->Price()));
    TQIFParser::TransactionItemToQIF(lines, QStringLiteral("Q"),
                                     platform::formatFloat(texts.sharesPattern, T->Quantity()));
    if (T->Commission() != 0)
        TQIFParser::TransactionItemToQIF(lines, QStringLiteral("O"),
                                         platform::formatFloat(texts.sharesPattern, T->Commission()));
    // The memo is left out when it equals the payee, so the same text is not written twice; the
    // payee line always comes last.
    if (texts.memo != texts.payee)
        TQIFParser::TransactionItemToQIF(lines, QStringLiteral("M"), texts.memo);
    TQIFParser::TransactionItemToQIF(lines, QStringLiteral("P"), texts.payee);
}

// Each part starts with its "S" line, written even without a category: a reader opens
// the next part at "S" (or at a second memo), so a part led by "E" or "$" alone would
// merge into the one before it.
void splitLines(const TParsedTransaction& T, QStringList& lines, const QString& amountPattern)
{
    const QList<TParsedTransaction*>& parts = T.Split();
    // Parts are written only when at least two of them carry a nonzero amount. With one or none,
    // the record keeps just its total "T" line.
    const auto withAmount = std::count_if(parts.begin(), parts.end(),
                                          [](const TParsedTransaction* p) { return p->SplitAmount() != 0; });
    if (withAmount <= 1)
        return;
    for (const TParsedTransaction* part : parts) {
        // Appended directly, not through TransactionItemToQIF, so the "S" line appears even when
        // the category is empty. The category is cut to 40 characters and the memo to 64 before
        // Cleanup.
        lines.append(QLatin1Char('S') + TQIFParser::Cleanup(part->RawCategory().left(40)));
        TQIFParser::TransactionItemToQIF(lines, QStringLiteral("E"), TQIFParser::Cleanup(part->Memo().left(64)));
        TQIFParser::TransactionItemToQIF(lines, QStringLiteral("$"),
                                         platform::formatFloat(amountPattern, part->SplitAmount()));
    }
}

}  // namespace

// Clears the caller's list first; a null transaction returns it empty, without "^". Lines follow
// the order D, N, T, A, L, C, F, then either the investment lines or M and P, then the splits, and
// "^" last.
QStringList& TQIFParser::TransactionToQIF(TParsedTransaction* T, QStringList& QIFLines, bool QIFDecimalComma,
                                          int AmountDecimals, int SharesDecimals, bool AlwaysMarkCleared,
                                          quint8 QIFTarget)
{
    QIFLines.clear();
    if (!T)
        return QIFLines;
    // Lives until the function returns, so the split amounts formatted at the end still use the
    // comma or point chosen here.
    const DecimalSeparatorGuard separator(QIFDecimalComma ? QLatin1Char(',') : QLatin1Char('.'));
    const QIFWriterSettingsData& s = settings();
    RecordTexts texts;
    texts.amountPattern = DecimalsMask(decimalsOf(AmountDecimals));
    texts.sharesPattern = DecimalsMask(decimalsOf(SharesDecimals));

    TransactionItemToQIF(QIFLines, QStringLiteral("D"), platform::formatDateTime(datePattern(QIFTarget), T->Date()));
    // Removes "+" from the transaction's own reference, which the caller sees afterwards and the
    // "N" fallback below reads.
    T->setReference(QString(T->Reference()).remove(QLatin1Char('+')));
    const bool investment = !T->SecurityName().trimmed().isEmpty();
    texts.action = GetInvestmentAction(T->InvestmentAction());
    // A record carries one "N" line. The check number stays out of records that hold
    // shares, and gives way to the action line of investment records and reminders.
    const bool holdsShares = !T->SecurityName().isEmpty() && T->Quantity() != 0;
    const bool actionLine = investment ? !texts.action.isEmpty() : texts.action == QLatin1String("REMINDER");
    // For example, a bank record with an empty CheckNum gets its reference as "N" when
    // passTransactionID is set.
    if (!holdsShares && !actionLine) {
        QString number = T->CheckNum();
        if (number.isEmpty() && s.passTransactionID)
            number = T->Reference();
        TransactionItemToQIF(QIFLines, QStringLiteral("N"), number);
    }
    double amount = T->Amount();
    // A BUY holding shares writes the amount without its sign: -150 is written as 150.
    if (investment && T->Quantity() != 0 && texts.action == QLatin1String("BUY"))
        amount = std::fabs(amount);
    TransactionItemToQIF(QIFLines, QStringLiteral("T"), platform::formatFloat(texts.amountPattern, amount));
    TransactionItemToQIF(QIFLines, QStringLiteral("A"), T->Address());

    // The limit is applied after Cleanup, to payee and memo alike; the category gets 32 or 255.
    const int textLimit = s.limitMemo ? 64 : 255;
    texts.payee = Cleanup(T->MappedPayee()).left(textLimit);
    texts.memo = Cleanup(T->Memo()).left(textLimit);
    const QString category = T->RawJustCategory().left(s.limitCategory ? 32 : 255);
    TransactionItemToQIF(QIFLines, QStringLiteral("L"), categoryLine(*T, texts.payee, category));
    const QIFTargetRule* rule = QIFTargetRuleFor(QIFTarget);
    // A target index with no rule still gets the "C" line. An empty Cleared() writes none unless
    // AlwaysMarkCleared forces "*".
    if (!rule || rule->writesCleared)
        TransactionItemToQIF(QIFLines, QStringLiteral("C"), AlwaysMarkCleared ? QStringLiteral("*") : T->Cleared());
    TransactionItemToQIF(QIFLines, QStringLiteral("F"), T->Reimbursed());
    if (investment) {
        investmentLines(T, QIFLines, texts);
    } else {
        // The reminder's action goes here, after "F", and takes the place of the check number
        // skipped above.
        if (texts.action == QLatin1String("REMINDER"))
            TransactionItemToQIF(QIFLines, QStringLiteral("N"), texts.action);
        TransactionItemToQIF(QIFLines, QStringLiteral("M"), texts.memo);
        TransactionItemToQIF(QIFLines, QStringLiteral("P"), texts.payee);
    }
    splitLines(*T, QIFLines, texts.amountPattern);
    QIFLines.append(QStringLiteral("^"));
    return QIFLines;
}

// An empty value adds no line at all, which is how the optional fields drop out of a record.
void TQIFParser::TransactionItemToQIF(QStringList& QIFLines, const QString& QIFType, const QString& QIFValue)
{
    if (!QIFValue.isEmpty())
        QIFLines.append(QIFType + QIFValue);
}

// Name priority runs TargetAccountName, then AccountName, then the default label. The "!ACCOUNT"
// block is appended to AccountLines, which is not cleared, so blocks collect across calls.
// QIFLines is cleared and ends with only the "!Type:" line.
QStringList& TQIFParser::QIFAccountInfo(const TParsedAccount* A, QStringList& QIFLines, QStringList& AccountLines,
                                        const QString& DefaultAccountType, const QString& DefaultAccountLabel,
                                        quint8 QIFTarget)
{
    QIFLines.clear();
    QString name = DefaultAccountLabel;
    if (A && !A->AccountName().isEmpty())
        name = A->AccountName();
    if (A && !A->TargetAccountName().isEmpty())
        name = A->TargetAccountName();
    const QString type = QIFAccountType(A ? A->FinalAccountType() : QString(), DefaultAccountType);
    const QIFTargetRule* rule = QIFTargetRuleFor(QIFTarget);
    // An unknown target gets no block. An InvestmentOnly target gets one only when the type maps
    // to "Invst".
    const bool block = rule && (rule->accountBlock == QIFAccountBlock::Always ||
                                (rule->accountBlock == QIFAccountBlock::InvestmentOnly &&
                                 type == QLatin1String("Invst")));
    if (block)
        AccountLines << QStringLiteral("!ACCOUNT") << QLatin1Char('N') + name << QLatin1Char('T') + type
                     << QStringLiteral("^");
    QIFLines.append(QStringLiteral("!Type:") + type);
    return QIFLines;
}

// Null accounts are skipped. QIFLines is not cleared: its existing lines stay behind the account
// list.
QStringList& TQIFParser::QIFAccountListInfo(const QList<TParsedAccount*>& AccList, QStringList& QIFLines,
                                            const QString& DefaultAccountType, const QString& DefaultAccountLabel)
{
    QStringList head{QStringLiteral("!OPTION:AUTOSWITCH")};
    for (const TParsedAccount* account : AccList) {
        if (!account)
            continue;
        QString name = account->TargetAccountName();
        if (name.isEmpty())
            name = account->AccountName();
        if (name.isEmpty())
            name = DefaultAccountLabel;
        head << QLatin1Char('N') + name
             << QLatin1Char('T') + QIFAccountType(account->FinalAccountType(), DefaultAccountType)
             << QStringLiteral("^");
    }
    head << QStringLiteral("!CLEAR:AUTOSWITCH") << QStringLiteral("!OPTION:AUTOSWITCH");
    QIFLines = head + QIFLines;
    return QIFLines;
}

QString TQIFParser::QIFAccountType(const QString& RawAccountType, const QString& DefaultAccountType)
{
    // An empty raw type falls back to the default before it is mapped.
    const QString raw = RawAccountType.isEmpty() ? DefaultAccountType : RawAccountType;
    switch (TParsedAccount::GetAccountType(raw)) {
    case kAccountTypeCreditCard: return QStringLiteral("CCard");
    case kAccountTypeCash: return QStringLiteral("Cash");
    case kAccountTypeInvestment: return QStringLiteral("Invst");
    case kAccountTypeOtherAsset: return QStringLiteral("Oth A");
    case kAccountTypeOtherLiability: return QStringLiteral("Oth L");
    default: return QStringLiteral("Bank");  // also credit lines and savings
    }
}

QString TQIFParser::OutputDateFormatForTarget(quint8 QIFTarget)
{
    const QIFTargetRule* rule = QIFTargetRuleFor(QIFTarget);
    // Empty when the target has no rule or no format of its own; datePattern then uses the
    // writer's format.
    return rule && rule->dateFormat ? QLatin1String(rule->dateFormat) : QString();
}

QString TQIFParser::GetInvestmentAction(const QString& RawAction)
{
    // Upper-cased and trimmed first. For example, " Buy Shares " gives "BUY", "buyx" stays "BUYX",
    // and "SellX" stays "SELLX".
    const QString action = RawAction.toUpper().trimmed();
    if (action.startsWith(QLatin1String("BUY")) && action != QLatin1String("BUYX"))
        return QStringLiteral("BUY");
    if (action.startsWith(QLatin1String("SELL")) && action != QLatin1String("SELLX"))
        return QStringLiteral("SELL");
    return action;
}

QString TQIFParser::Cleanup(const QString& s)
{
    QString text = s;
    // Replaces "*" with "-", "!" with "." and "'" with a blank; every other character is kept.
    text.replace(QLatin1Char('*'), QLatin1Char('-'));
    text.replace(QLatin1Char('!'), QLatin1Char('.'));
    text.replace(QLatin1Char('\''), QLatin1Char(' '));
    return text;
}

// Each setter changes the shared settings read by the next record written.
void TQIFParser::SetDateFormat(const QString& s) { settings().dateFormat = s; }
void TQIFParser::SetLimitMemo(bool value) { settings().limitMemo = value; }
void TQIFParser::SetLimitCategory(bool value) { settings().limitCategory = value; }
void TQIFParser::SetPassTransactionID(bool value) { settings().passTransactionID = value; }
void TQIFParser::SetBuyChangeToReinvDiv(bool value) { settings().buyChangeToReinvDiv = value; }
void TQIFParser::SetDuplicatePayeeMemo(bool value) { settings().duplicatePayeeMemo = value; }
void TQIFParser::SetUseMemoForPayee(bool value) { settings().useMemoForPayee = value; }

const QIFWriterSettingsData& QIFWriterSettings()
{
    return settings();
}

void resetQIFSettingsForTests()
{
    settings() = QIFWriterSettingsData();
}

namespace {

// A namespace-scope object built at static initialization that hands resetQIFSettingsForTests to
// platform::ProcessStateReset.
const platform::ProcessStateReset kStateReset(resetQIFSettingsForTests);

}  // namespace
