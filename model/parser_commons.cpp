#include "model/parser_commons.h"

#include "model/date_helper.h"
#include "model/parse_text.h"
#include "model/parsed_transaction.h"
#include "platform/ascii_text.h"

#include <array>

using parsetext::trimControls;

namespace {

// Upper case one character for one, so that a position in the upper-case payee is the
// same position in the payee ("ß" stays "ß" rather than becoming "SS").
QString upperKeepingLength(const QString& s)
{
    QString result = s;
    for (QChar& c : result) {
        if (!c.isSurrogate())
            c = c.toUpper();
    }
    return result;
}

// False only when text is all ASCII and holds no first followed by second (upper-case
// letters, compared in either case).
bool hasAsciiPairAnyCase(const QString& text, char16_t first, char16_t second)
{
    bool afterFirst = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return true;
        const char16_t upper = platform::asciiUpper(u);
        if (afterFirst && upper == second)
            return true;
        afterFirst = upper == first;
    }
    return false;
}

const std::array<QStringView, 11> kBoilerplate = {
    u"On-line Banking bill payment to", u"DIRECT DEBIT PAYMENT TO", u"BILL PAYMENT TO", u"TRANSFER REFERENCE",
    u"CARD PAYMENT TO", u"BILL PAYMENT VIA FASTER PAYMENT TO", u"Direct Debit to", u"Credit Payment to",
    u"Debit Card Purchase at", u"Debit Card Purchase,", u"Online Bill Payment,",
};

const std::array<QStringView, 4> kCheckKeywords = {u"CHECK", u"CHEQUE", u"CHQ", u"CHK"};

const std::array<QStringView, 10> kNumberWords = {u"NUMBER", u"NBR", u"NUM", u"NO", u".",
                                                  u",",      u"#",   u":",   u"-",  u"/"};

}  // namespace

QString ApplyPayeeRules(const QString& payee, const QStringList& rules)
{
    return TPayeeRules(rules).apply(payee);
}

TPayeeRules::TPayeeRules(const QStringList& rules) : m_lines(rules)
{
    for (const QString& line : rules) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        Rule rule;
        rule.pattern = trimControls(upperKeepingLength(eq < 0 ? line : line.left(eq)));
        rule.newValue = eq < 0 ? QString() : line.mid(eq + 1);
        if (rule.pattern.isEmpty())
            continue;
        rule.leadingStar = rule.pattern.startsWith(QLatin1Char('*'));
        rule.trailingStar = rule.pattern.endsWith(QLatin1Char('*'));
        if (rule.leadingStar)
            rule.pattern.remove(0, 1);
        if (rule.trailingStar && rule.pattern.endsWith(QLatin1Char('*')))
            rule.pattern.chop(1);
        m_rules.append(rule);
    }
}

QString TPayeeRules::apply(const QString& payee) const
{
    if (m_rules.isEmpty())
        return payee;
    const QString upper = upperKeepingLength(payee);
    for (const Rule& rule : m_rules) {
        if (rule.pattern.isEmpty())
            return rule.newValue;
        // The upper-case payee has the payee's length, so the occurrence found there is
        // cut out of the payee itself and its own letters keep their case.
        const qsizetype at = upper.indexOf(rule.pattern);
        if (at < 0)
            continue;
        if (rule.leadingStar && rule.trailingStar)
            return rule.newValue;
        if (rule.leadingStar)
            return rule.newValue + payee.mid(at + rule.pattern.size());
        if (rule.trailingStar)
            return payee.left(at) + rule.newValue;
        QString result = payee;
        return result.replace(at, rule.pattern.size(), rule.newValue);
    }
    return payee;
}

QString CleanDescription(const QString& text)
{
    QString result = text;
    for (const QStringView phrase : kBoilerplate)
        result.remove(phrase.toString(), Qt::CaseInsensitive);
    result.remove(QLatin1Char('^'));
    result.replace(QLatin1Char('#'), QLatin1Char(' '));
    result = trimControls(result);
    // "12/15/2017 CORNER STORE": a posting date in front. A date inside a description may
    // be written in another order than the statement's dates, so it confirms none.
    const qsizetype blank = result.indexOf(QLatin1Char(' '));
    if (blank >= 8 && TDateHelper::IsDateInText(result.left(blank)))
        result = result.mid(blank + 1);
    // "CORNER STORE 12/15/2017": a date at the end. The text measured is the current one,
    // already shortened by the steps above.
    const qsizetype n = result.size();
    if (n >= 12 && result[n - 11] == QLatin1Char(' ') && TDateHelper::IsDateInText(result.right(10)))
        result.chop(11);
    return trimControls(result);
}

QString ExtractCheckNumber(const QString& text)
{
    // Every check keyword begins with "CH", and the number words are replaced by blanks,
    // which join no letters: a text of ASCII characters without "CH" in any case names no
    // check. Most payees and memos are such texts, and a CSV file asks this of every row.
    if (!hasAsciiPairAnyCase(text, u'C', u'H'))
        return QString();
    QString upper = text.toUpper();
    if (upper.contains(QLatin1String(" FOR CHE")))
        return QString();
    for (const QStringView word : kNumberWords)
        upper.replace(word.toString(), QStringLiteral(" "));
    QString result;
    for (const QStringView keyword : kCheckKeywords) {
        const qsizetype at = upper.indexOf(keyword);
        if (at < 0)
            continue;
        upper = trimControls(upper.mid(at + keyword.size()));
        const qsizetype blank = upper.indexOf(QLatin1Char(' '));
        const QString candidate = blank < 0 ? upper : upper.left(blank);
        int number = 0;
        if (parsetext::tryWholeNumber(candidate, number) && number != 0) {
            result = candidate;
            break;
        }
    }
    return CleanCheckNumber(result);
}

QString CleanCheckNumber(const QString& text)
{
    QString result = trimControls(text);
    result.remove(QLatin1Char('*'));
    result.remove(QStringLiteral(" T"), Qt::CaseInsensitive);
    result.remove(QLatin1Char('^'));
    result.remove(QLatin1Char('|'));
    return trimControls(result);
}

void ReassignFields(TParsedTransaction* t, quint8 PayeeSource, quint8 MemoSource, quint8 CheckNumberSource,
                    quint8 RawCategorySource)
{
    if (!t)
        return;
    // Copies first, so that two fields can exchange their texts.
    const QString sources[] = {QString(), t->CheckNum(), t->Memo(), t->Payee(), t->RawCategory(), QString()};
    const auto source = [&sources](quint8 code) { return sources[code]; };
    const auto valid = [](quint8 code) { return code >= fsCheckNumber && code <= fsEmpty; };
    if (valid(PayeeSource))
        t->setPayee(source(PayeeSource));
    if (valid(MemoSource))
        t->setMemo(source(MemoSource));
    if (valid(CheckNumberSource))
        t->setCheckNum(source(CheckNumberSource));
    if (valid(RawCategorySource))
        t->setRawCategory(source(RawCategorySource));
}
