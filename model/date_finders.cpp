// Finding dates inside longer texts such as statement headers ("FROM 12/01/2017 TO
// 12/31/2017", "Statement period 1 Dec 31 Dec").

#include "model/date_helper.h"

#include "model/match_helper.h"
#include "model/parse_text.h"
#include "platform/ascii_text.h"

#include <array>

namespace {

const QString kMonthStarts = QStringLiteral(
    R"("JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC","DIC")");

bool beginsDate(const QString& word)
{
    return (!word.isEmpty() && platform::isAsciiDigit(word[0])) || TMatchHelper::Match(word, kMonthStarts, false, true);
}

}  // namespace

// Drops leading words one at a time until the word before the next blank could begin a date, then
// converts the rest with YearToUse -1, so a text with day and month only is no date. The last word
// is never tested by beginsDate: once no blank is left, whatever remains is converted as it
// stands.
bool TDateHelper::FindDate(const QString& s, double& d1)
{
    QString text = s;
    qsizetype blank = text.indexOf(QLatin1Char(' '));
    while (blank >= 0) {
        if (beginsDate(text.left(blank)))
            break;
        text.remove(0, blank + 1);
        blank = text.indexOf(QLatin1Char(' '));
    }
    return ConvertDate(text, d1, -1);
}

bool TDateHelper::FindDateRange(const QString& s, double& d1, double& d2)
{
    // Upper-casing lets "from" or "From" match; the four letters of "FROM" are cut off before the
    // rest is read.
    QString text = s.toUpper();
    const qsizetype from = text.indexOf(QLatin1String("FROM"));
    if (from >= 0)
        text = parsetext::trimControls(text.mid(from + 4));
    d1 = 0;
    d2 = 0;
    // "au" is the French "to"; it is looked for in the upper-cased text, so it never matches.
    const std::array<QStringView, 5> kWords = {u"TO", u"THROUGH", u"THRU", u"-", u"au"};
    for (const QStringView word : kWords) {
        const qsizetype at = text.indexOf(word);
        // A word that is absent or stands at the very start has no first date before it, so the
        // next word is tried.
        if (at < 1)
            continue;
        // Skips one more character, the blank expected after a word, except for "-", after which
        // the date may follow directly: in "12/01/2017 TO 12/31/2017", "TO" is at 11, so the
        // second date starts at 11 + 2 + 1 = 14.
        const qsizetype secondStart = at + word.size() + (word == u"-" ? 0 : 1);
        double first = 0;
        double second = 0;
        FindDate(text.left(at), first);
        FindDate(text.mid(secondStart), second);
        // When only one side reads as a date, it fills both d1 and d2.
        if (first > 0 || second > 0) {
            d1 = first > 0 ? first : second;
            d2 = second > 0 ? second : first;
            return true;
        }
    }
    return false;
}

bool TDateHelper::TwoDatesTogether(const QString& s, QString& d1, QString& d2)
{
    const QStringList words = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Needs exactly four blank-separated words whose first and third are whole numbers above 0, so
    // "12 Dec 15 Dec" gives "12 Dec" and "15 Dec", each then checked by IsDate.
    if (words.size() != 4 || parsetext::wholeNumberOr(words[0], 0) <= 0 ||
        parsetext::wholeNumberOr(words[2], 0) <= 0)
        return false;
    const QString first = words[0] + QLatin1Char(' ') + words[1];
    const QString second = words[2] + QLatin1Char(' ') + words[3];
    if (!IsDate(first) || !IsDate(second))
        return false;
    d1 = first;
    d2 = second;
    return true;
}
