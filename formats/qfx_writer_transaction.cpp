// One STMTTRN of a QFX file, or the split parts that stand in for a split transaction.
// Quicken cuts NAME at a length that depends on the release (60 for the recent ones, 32 in
// plain OFX 1.02, 255 for YNAB) and rejects a transaction without FITID, so every
// transaction gets one: the bank's own, or one generated from the time or from its data.

#include "formats/ofx_writer.h"
#include "formats/ofx_writer_rules.h"
#include "formats/qfx_output.h"
#include "model/parsed_transaction.h"
#include "model/parser_commons.h"
#include "model/text_helpers.h"
#include "platform/ascii_text.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/number_text.h"

using namespace ofxwriter;

namespace {

// Split parts that are themselves split go one level deeper each; a list that loops back
// on itself must not recurse for ever.
constexpr int kMaxSplitDepth = 8;

// The first count UTF-16 units, without cutting a surrogate pair in half.
QString leftChars(const QString& text, int count)
{
    if (text.size() <= count)
        return text;
    if (count > 0 && text[count - 1].isHighSurrogate())
        --count;
    return text.left(count);
}

// Bank exports carry HTML line breaks and stray brackets; neither may reach the SGML.
QString removeMarkup(QString text)
{
    if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('>')))
        return text;
    text.remove(QStringLiteral("<br>"), Qt::CaseInsensitive);
    text.remove(QLatin1Char('>'));
    text.remove(QLatin1Char('<'));
    return text;
}

// A card statement has no checks: it is the statement's type that counts, which an account
// without a type of its own takes from the settings (TOFXWriter::StatementAccountType).
bool countsAsCheck(const TParsedTransaction* T, int statementType)
{
    const QString checkNumber = T->CheckNum();
    if (checkNumber.isEmpty() || statementType == kCreditCardType)
        return false;
    if (!ofxWriterSettings().nonNumericChecks)
        return platform::strToIntDef(checkNumber, 0) != 0;
    return true;
}

QStringView transactionType(double amount, bool isCheck)
{
    if (amount > 0)
        return u"CREDIT";
    if (isCheck && !ofxTargetIs(&OFXTargetIndexes::xero))
        return u"CHECK";
    return u"DEBIT";
}

struct NameAndMemo {
    QString name;
    QString memo;
};

// Empty name or memo filled from the other, or from the check number.
void applyFillRules(NameAndMemo& text, const TParsedTransaction* T, bool isCheck)
{
    if (!ofxWriterSettings().payeeMemoDuplicate)
        return;
    if (text.name.isEmpty() && text.memo.isEmpty())
        text.name = isCheck ? QStringLiteral("CHECK ") + T->CheckNum() : QStringLiteral("No Payee");
    else if (!text.name.isEmpty() && text.memo.isEmpty() && !isCheck)
        text.memo = text.name;
    else if (text.name.isEmpty() && !text.memo.isEmpty() && !isCheck)
        text.name = CleanDescription(text.memo);
}

NameAndMemo prepareText(const TParsedTransaction* T, bool isCheck)
{
    const OFXWriterSettings& settings = ofxWriterSettings();
    NameAndMemo text{removeMarkup(T->MappedPayee()), removeMarkup(T->Memo())};
    if (isWesternEncoding()) {
        text.name = TOFXWriter::NormalizeASCII(leftChars(trimText(text.name), 255));
        text.memo = TOFXWriter::NormalizeASCII(leftChars(trimText(text.memo), 255));
    }
    if (settings.switchPayeeDescription)
        std::swap(text.name, text.memo);
    if (settings.addDescriptionToPayee)
        text.name += QLatin1Char(' ') + text.memo;
    applyFillRules(text, T, isCheck);

    text.name = TOFXWriter::NormalizeASCII(leftChars(trimText(text.name), nameLength()));
    text.memo = TOFXWriter::NormalizeASCII(leftChars(trimText(text.memo), settings.memoLimit));
    text.name.replace(QLatin1Char('&'), QLatin1Char(' '));
    text.memo.replace(QLatin1Char('&'), QLatin1Char(' '));
    const QString reference2 = T->Reference2();
    text.memo = trimText(reference2.isEmpty() ? text.memo : text.memo + QLatin1Char(' ') + reference2);
    return text;
}

// The bank's FITID; a blank one counts as missing, since finance programs drop or reject
// a transaction without an identifier.
QString referenceFor(QfxOutput& out, const TParsedTransaction* T, const QString& amount, const QString& name)
{
    OFXWriterSettings& settings = ofxWriterSettings();
    const QString reference = trimText(T->Reference());
    if (!reference.isEmpty() && !settings.generateUniqueReference)
        return TOFXWriter::NormalizeASCII(reference);
    if (settings.deterministicReference) {
        // The date text carries the current UTC offset, so the same transaction hashes
        // differently on either side of a daylight saving change.
        return QLatin1Char('R') + TextHashFNV(dateText(out, T->Date()) + amount + platform::asciiUpper(name.left(30)));
    }
    ++settings.referenceCounter;
    return QLatin1Char('R') + out.timeStamp() + QString::number(settings.referenceCounter);
}

void addCheckNumber(QfxOutput& out, const TParsedTransaction* T, bool isCheck)
{
    if (ofxTargetIs(&OFXTargetIndexes::dominioContabil)) {
        const QString number = platform::formatDateTime(QStringLiteral("yyyyMMDD"), T->Date()) + QString::number(T->Row());
        TOFXWriter::TransactionItemToOFX(out, u"<CHECKNUM>", number);
    } else if (isCheck) {
        const QString number = TOFXWriter::NormalizeASCII(T->CheckNum().left(12));
        TOFXWriter::TransactionItemToOFX(out, u"<CHECKNUM>", number);
    }
}

void addTransaction(QfxOutput& out, TParsedTransaction* T, int statementType, int depth);
void addStatementLine(QfxOutput& out, TParsedTransaction* T, int statementType);

// The parts stand in for their parent: each takes the parent's date, a payee made from
// its category and, without a memo of its own, the parent's memo.
void addSplitParts(QfxOutput& out, TParsedTransaction* T, int statementType, int depth)
{
    const QList<TParsedTransaction*> parts = T->Split();
    for (TParsedTransaction* part : parts) {
        if (!part || part == T)
            continue;
        part->setDate(T->Date());
        part->setMappedPayee(part->RawCategory() + QStringLiteral("- ") + T->MappedPayee());
        if (part->Memo().isEmpty())
            part->setMemo(part->RawCategory().isEmpty() ? T->Memo() : part->RawCategory() + QStringLiteral(" - ") + T->Memo());
        if (part->SplitAmount() != 0)
            addTransaction(out, part, statementType, depth + 1);
    }
}

// An investment statement's transaction list takes cash movements only inside
// INVBANKTRAN; a bare STMTTRN there is invalid OFX and parsers refuse the whole file.
void addTransaction(QfxOutput& out, TParsedTransaction* T, int statementType, int depth)
{
    if (!T || depth > kMaxSplitDepth)
        return;
    if (T->SplitParent() && ofxWriterSettings().splitPartsSeparate) {
        addSplitParts(out, T, statementType, depth);
        return;
    }
    const bool investment = statementType == kInvestmentType;
    if (investment)
        out.line({u"<INVBANKTRAN>"});
    addStatementLine(out, T, statementType);
    if (investment) {
        out.line({u"<SUBACCTFUND>CASH"});
        out.line({u"</INVBANKTRAN>"});
    }
}

void addStatementLine(QfxOutput& out, TParsedTransaction* T, int statementType)
{
    const double amount = T->SplitPart() ? T->SplitAmount() : T->Amount();
    const bool isCheck = countsAsCheck(T, statementType);
    const QString amountValue = amountText(amount);
    out.line({u"<STMTTRN>"});
    ownElement(out, u"<TRNTYPE>", transactionType(amount, isCheck));
    ownElement(out, u"<DTPOSTED>", dateText(out, T->Date()));
    ownElement(out, u"<TRNAMT>", amountValue);

    T->setCheckNum(removeMarkup(T->CheckNum()));
    const NameAndMemo text = prepareText(T, isCheck);
    TOFXWriter::TransactionItemToOFX(out, u"<FITID>", referenceFor(out, T, amountValue, text.name));
    addCheckNumber(out, T, isCheck);
    if (!(ofxTargetIs(&OFXTargetIndexes::dominioContabil) && text.memo.startsWith(text.name)))
        TOFXWriter::TransactionItemToOFX(out, u"<NAME>", text.name);
    TOFXWriter::TransactionItemToOFX(out, u"<MEMO>", text.memo);
    out.line({u"</STMTTRN>"});
}

}  // namespace

void TOFXWriter::AddTransaction(QfxOutput& out, TParsedTransaction* T)
{
    if (T)
        addTransaction(out, T, StatementAccountType(T->Account()), 0);
}

void TOFXWriter::AddTransaction(QStringList& OFXLines, TParsedTransaction* T)
{
    toLines(OFXLines, [&](QfxOutput& out) { AddTransaction(out, T); });
}
