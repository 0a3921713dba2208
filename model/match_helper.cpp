#include "model/match_helper.h"

#include "model/comma_text.h"

#include <QHash>

namespace {

// Characters that banks put around and inside names ("MC DONALDS #123", "AMAZON.COM*AB12",
// "PAYPAL ®"); "Â" is the first half of a UTF-8 sign read as Latin-1.
const QChar kDroppedFromText[] = {
    QChar(u'('), QChar(u')'), QChar(u':'), QChar(u'/'),  QChar(u'$'),    QChar(0x20AC), QChar(0x00A3),
    QChar(0x00A5), QChar(0x00C2), QChar(0x2122), QChar(0x00AE), QChar(u'*'), QChar(u'&'), QChar(u'\\'),
    QChar(u'|'), QChar(u'.'), QChar(u'='), QChar(u'#'),
};

bool isDroppedFromText(QChar c)
{
    for (const QChar dropped : kDroppedFromText) {
        if (c == dropped)
            return true;
    }
    return false;
}

QString normalizedText(const QString& s)
{
    QString result;
    result.reserve(s.size());
    for (const QChar c : s) {
        if (!isDroppedFromText(c))
            result += c;
    }
    // Keeps "PAYMENT S..." (a payment to someone) apart from "PAYMENTS" once blanks go.
    result.replace(QStringLiteral("payment s"), QStringLiteral("payment_s"), Qt::CaseInsensitive);
    result.remove(QLatin1Char(' '));
    return result.toUpper();
}

// The keyword lists are a handful of constant texts, matched once or more for every line
// of a statement; splitting the same text again on each call dominated the generic-payee
// clean-up of long files. The split of each list text is therefore kept; a caller passing
// ever new texts only refills the table now and then.
constexpr qsizetype kMaxKeptKeywordLists = 64;

const QStringList& keywordList(const QString& MatchesAsString)
{
    thread_local QHash<QString, QStringList> kept;
    const auto found = kept.constFind(MatchesAsString);
    if (found != kept.cend())
        return *found;
    if (kept.size() >= kMaxKeptKeywordLists)
        kept.clear();
    QString text = MatchesAsString.toUpper();
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('.'));
    return *kept.insert(MatchesAsString, splitCommaText(text));
}

bool keywordMatches(const QString& text, const QString& keyword, bool HasToBeExact, bool HastoStartWith)
{
    if (HasToBeExact)
        return keyword == text;
    if (keyword.isEmpty())
        return false;
    const qsizetype at = text.indexOf(keyword);
    if (at < 0)
        return false;
    return !HastoStartWith || at == 0;
}

}  // namespace

bool TMatchHelper::Match(const QString& s, const QString& MatchesAsString, bool HasToBeExact, bool HastoStartWith,
                         const QString& ExtraValue)
{
    const QString text = normalizedText(s);
    const QStringList& keywords = keywordList(MatchesAsString);
    for (const QString& keyword : keywords) {
        if (keywordMatches(text, keyword, HasToBeExact, HastoStartWith))
            return true;
    }
    // ExtraValue is one more keyword at the end of the list, upper-cased but otherwise as
    // given, unless the list holds it already.
    if (ExtraValue.isEmpty())
        return false;
    const QString extra = ExtraValue.toUpper();
    return !keywords.contains(extra, Qt::CaseInsensitive) && keywordMatches(text, extra, HasToBeExact, HastoStartWith);
}

int TMatchHelper::MatchList(const QStringList& list, const QString& MatchesAsString, bool HasToBeExact,
                            bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList,
                            const QString& NegativeMatch, bool NegativeMatchStart, bool dry)
{
    int bestIndex = -1;
    QString bestText;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString t = list.at(i).toUpper();
        if (ExcludeList && ExcludeList->contains(t, Qt::CaseInsensitive))
            continue;
        if (!NegativeMatch.isEmpty() && Match(t, NegativeMatch, false, NegativeMatchStart))
            continue;
        if (bestIndex >= 0 && t.size() <= bestText.size())
            continue;
        if (Match(t, MatchesAsString, HasToBeExact, HastoStartWith, ExtraValue)) {
            bestIndex = static_cast<int>(i);
            bestText = t;
        }
    }
    if (bestIndex >= 0 && ExcludeList && !bestText.isEmpty() && !dry)
        ExcludeList->append(bestText);
    return bestIndex;
}
