#include "model/match_helper.h"

#include "model/comma_text.h"
#include "platform/ascii_text.h"

#include <QHash>

#include <algorithm>
#include <array>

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

// Step 1 of Match for any text: the dropped characters go, "payment s" (in any case, as
// Unicode case folding compares it) becomes "payment_s", the blanks go, and the rest is
// upper-cased with the full Unicode rules.
QString normalizedUnicode(const QString& s)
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
    return std::move(result).toUpper();
}

// The dropped characters below 128, for looking them up directly.
constexpr std::array<bool, 128> droppedAscii()
{
    std::array<bool, 128> table{};
    for (const char c : {'(', ')', ':', '/', '$', '*', '&', '\\', '|', '.', '=', '#'})
        table[static_cast<unsigned char>(c)] = true;
    return table;
}

// The same for a text of ASCII characters only, as most bank texts are, in one pass over
// one buffer: upper-cased, and "PAYMENT S" differs from "PAYMENT_S" only in its blank. The
// kept characters are written over the buffer's own front; a blank looks back at the seven
// characters written just before it (when no blank came between) and ahead at the next
// kept character, which is not overwritten yet.
QString normalizedAscii(const QString& s)
{
    static constexpr std::array<bool, 128> kDropped = droppedAscii();
    static constexpr char16_t kPayment[] = u"PAYMENT";
    constexpr qsizetype kPaymentSize = 7;
    QString result(s.size(), Qt::Uninitialized);
    char16_t* buffer = reinterpret_cast<char16_t*>(result.data());
    qsizetype kept = 0;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (!kDropped[u])
            buffer[kept++] = platform::asciiUpper(u);
    }
    qsizetype written = 0;
    qsizetype run = 0;  // non-blank characters written since the last blank
    for (qsizetype i = 0; i < kept; ++i) {
        const char16_t u = buffer[i];
        if (u != u' ') {
            buffer[written++] = u;
            ++run;
            continue;
        }
        const bool beforeS = i + 1 < kept && buffer[i + 1] == u'S';
        if (beforeS && run >= kPaymentSize
            && std::equal(kPayment, kPayment + kPaymentSize, buffer + written - kPaymentSize))
            buffer[written++] = u'_';
        run = 0;
    }
    result.truncate(written);
    return result;
}

// The keyword lists are a handful of constant texts, matched once or more for every line
// of a statement; splitting the same text again on each call dominated the generic-payee
// clean-up of long files. The split of each list text is therefore kept; a caller passing
// ever new texts only refills the table now and then. Callers pass the same constant again
// and again, so the text last asked for is compared first, which is cheaper than hashing it.
constexpr qsizetype kMaxKeptKeywordLists = 64;

QStringList splitKeywords(const QString& MatchesAsString)
{
    QString text = MatchesAsString.toUpper();
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('.'));
    return splitCommaText(text);
}

const QStringList& keywordList(const QString& MatchesAsString)
{
    struct Kept {
        QHash<QString, QStringList> lists;
        QString lastText;
        const QStringList* lastList = nullptr;
    };
    thread_local Kept kept;
    if (kept.lastList && MatchesAsString == kept.lastText)
        return *kept.lastList;
    auto found = kept.lists.constFind(MatchesAsString);
    if (found == kept.lists.cend()) {
        if (kept.lists.size() >= kMaxKeptKeywordLists)
            kept.lists.clear();
        // A copy of its own: the caller's text may only borrow its characters.
        const QString key(MatchesAsString.constData(), MatchesAsString.size());
        found = kept.lists.insert(key, splitKeywords(key));
    }
    kept.lastText = found.key();
    kept.lastList = &found.value();
    return *kept.lastList;
}

bool keywordMatches(const QString& text, const QString& keyword, bool HasToBeExact, bool HastoStartWith)
{
    if (HasToBeExact)
        return keyword == text;
    if (keyword.isEmpty())
        return false;
    // The first occurrence is at the start exactly when the text starts with the keyword;
    // asking that directly spares a search through the whole text.
    if (HastoStartWith)
        return text.startsWith(keyword);
    return text.contains(keyword);
}

bool anyKeywordMatches(const QStringList& keywords, const QString& text, bool HasToBeExact, bool HastoStartWith)
{
    for (const QString& keyword : keywords) {
        if (keywordMatches(text, keyword, HasToBeExact, HastoStartWith))
            return true;
    }
    return false;
}

// ExtraValue is one more keyword at the end of the list, upper-cased but otherwise as
// given, unless the list holds it already.
bool extraKeywordMatches(const QStringList& keywords, const QString& ExtraValue, const QString& text,
                         bool HasToBeExact, bool HastoStartWith)
{
    if (ExtraValue.isEmpty())
        return false;
    const QString extra = ExtraValue.toUpper();
    return !keywords.contains(extra, Qt::CaseInsensitive) && keywordMatches(text, extra, HasToBeExact, HastoStartWith);
}

}  // namespace

QString TMatchHelper::NormalizedText(const QString& s)
{
    const bool ascii = std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? normalizedAscii(s) : normalizedUnicode(s);
}

TMatchKeywords::TMatchKeywords(const QString& MatchesAsString, const QString& ExtraValue)
    : m_keywords(splitKeywords(MatchesAsString))
{
    if (ExtraValue.isEmpty())
        return;
    const QString extra = ExtraValue.toUpper();
    if (!m_keywords.contains(extra, Qt::CaseInsensitive))
        m_keywords.append(extra);
}

bool TMatchKeywords::matches(const QString& normalizedText, bool HasToBeExact, bool HastoStartWith) const
{
    return anyKeywordMatches(m_keywords, normalizedText, HasToBeExact, HastoStartWith);
}

bool TMatchHelper::Match(const QString& s, const QString& MatchesAsString, bool HasToBeExact, bool HastoStartWith,
                         const QString& ExtraValue)
{
    const QString text = NormalizedText(s);
    const QStringList& keywords = keywordList(MatchesAsString);
    return anyKeywordMatches(keywords, text, HasToBeExact, HastoStartWith)
           || extraKeywordMatches(keywords, ExtraValue, text, HasToBeExact, HastoStartWith);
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
