// Reading one date text. The text is normalised step by step (time and zone cut off,
// weekdays, ordinals and stray marks dropped, blanks and dots turned into "/" where they
// separate parts), split into day, month and year, and read under each known order in
// turn, the given one first.

#include "model/date_helper.h"

#include "model/date_helper_state.h"
#include "model/match_helper.h"
#include "model/parse_text.h"
#include "platform/ascii_text.h"
#include "platform/clock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using parsetext::CharPresence;
using parsetext::trimControls;
using parsetext::wholeNumberOr;
using platform::isAsciiDigit;

const QString kMonthAbbreviations = QStringLiteral(
    R"("JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC")");

const std::array<QStringView, 7> kWeekdays = {u"MONDAY", u"TUESDAY", u"WEDNESDAY", u"THURSDAY",
                                              u"FRIDAY", u"SATURDAY", u"SUNDAY"};

enum class Times { First, Every, FirstAnyCase };

struct Replacement {
    QStringView find;
    QStringView replaceBy;
    Times times;
};

// Ordinals ("1ST", "2ND"), the Spanish and Portuguese "DE", apostrophe years ("'17") and
// marks some banks put around dates.
const std::array<Replacement, 20> kCleanups = {{
    {u"#", u"", Times::Every},          {u" - ", u"/", Times::First},     {u"-", u"/", Times::First},
    {u"/ ", u"/", Times::First},        {u"ST", u"", Times::First},       {u"DE C", u"DEC", Times::Every},
    {u"DE ", u"", Times::First},        {u"ND", u"", Times::First},       {u"RD", u"", Times::FirstAnyCase},
    {u"THURSDAY", u"", Times::First},   {u"THUR", u"", Times::First},     {u"THU", u"", Times::First},
    {u"TH", u"", Times::First},         {u"' ", u"/", Times::First},      {u"'", u"/", Times::First},
    {u"'", u"/", Times::First},         {u"\u00C2", u"", Times::Every},   {u"\u00A0", u"", Times::Every},
    {u"*", u"", Times::Every},          {u", ", u",", Times::Every},
}};

void replaceFirst(QString& s, QStringView find, QStringView by, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    const qsizetype at = s.indexOf(find, 0, cs);
    if (at >= 0)
        s.replace(at, find.size(), by.toString());
}

bool isMonthWord(const QString& x)
{
    // Matching keeps letters as letters and adds none: a text without any names no month.
    if (parsetext::isAsciiWithoutLetters(x))
        return false;
    return TMatchHelper::Match(TDateHelper::MonthToEnglish(x), kMonthAbbreviations, true, true);
}

bool isMonthOrSmallNumber(const QString& x)
{
    return isMonthWord(x) || wholeNumberOr(x, 99) < 13;
}

// "2017-12-04T10:22:33" and "12/04/2017 10:30 AM" lose their time of day.
void cutTime(QString& w)
{
    const qsizetype colon = w.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return;
    qsizetype mark = colon - 1;
    while (mark >= 0 && w[mark] != QLatin1Char(' ') && w[mark] != QLatin1Char('T'))
        --mark;
    if (mark >= 0) {
        if (colon - mark >= 1 && colon - mark <= 3)
            w.truncate(mark);
    } else if (colon < 3) {
        w.clear();
    }
}

// "14/12/2017 (UTC+1)" keeps the date only.
void cutZone(QString& w)
{
    const qsizetype blank = w.indexOf(QLatin1Char(' '));
    const qsizetype paren = w.indexOf(QLatin1Char('('));
    const qsizetype utc = w.indexOf(QLatin1String("UTC"));
    if (blank >= 0 && paren > blank && utc > paren)
        w.truncate(blank);
}

void dropWeekdays(QString& w)
{
    if (parsetext::isAsciiWithoutLetters(w))
        return;
    // Removing a name only takes letters away, so what the text held at the start still
    // tells which names cannot be in it.
    static const std::vector<CharPresence> kLetters = [] {
        std::vector<CharPresence> letters;
        for (const QStringView day : kWeekdays) {
            letters.push_back(CharPresence::of(day, CharPresence::Mode::Folded));
            letters.push_back(CharPresence::of(day.left(3), CharPresence::Mode::Folded));
        }
        return letters;
    }();
    const CharPresence present(w, CharPresence::Mode::Folded);
    for (size_t i = 0; i < kWeekdays.size(); ++i) {
        if (present.mayHold(kLetters[2 * i]))
            replaceFirst(w, kWeekdays[i], u"", Qt::CaseInsensitive);
        if (present.mayHold(kLetters[2 * i + 1]))
            replaceFirst(w, kWeekdays[i].left(3), u"", Qt::CaseInsensitive);
    }
}

void applyCleanups(QString& w)
{
    static const std::vector<CharPresence> kCharacters = [] {
        std::vector<CharPresence> characters;
        characters.reserve(kCleanups.size());
        for (const Replacement& r : kCleanups)
            characters.push_back(CharPresence::of(r.find, CharPresence::Mode::Exact));
        return characters;
    }();
    CharPresence present(w, CharPresence::Mode::Exact);
    for (size_t i = 0; i < kCleanups.size(); ++i) {
        const Replacement& r = kCleanups[i];
        const bool anyCase = r.times == Times::FirstAnyCase;
        if (!anyCase && !present.mayHold(kCharacters[i]))
            continue;
        if (r.times != Times::Every)
            replaceFirst(w, r.find, r.replaceBy, anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
        else if (w.contains(r.find))
            w.replace(r.find.toString(), r.replaceBy.toString());
        present.add(r.replaceBy);
    }
}

bool hasSlashOrComma(const QString& w)
{
    return w.contains(QLatin1Char('/')) || w.contains(QLatin1Char(','));
}

// "DEC.15.2017" and "5.12.2017": dots behind a month or a small number separate parts.
void firstDotRule(QString& w)
{
    const qsizetype dot = w.indexOf(QLatin1Char('.'));
    if (dot < 1 || hasSlashOrComma(w))
        return;
    if (isMonthOrSmallNumber(w.left(dot)) && wholeNumberOr(trimControls(w.mid(dot + 2)), 0) < 32)
        w.replace(QLatin1Char('.'), QLatin1Char('/'));
}

// "15 JAN 2017", "DEC 15 2017", "1 FEB 2018": blanks between parts become separators.
void blankRules(QString& w)
{
    qsizetype blank = w.indexOf(QLatin1Char(' '));
    if (blank >= 1 && !hasSlashOrComma(w)) {
        const QString rest = w.mid(blank + 1);
        if (isMonthOrSmallNumber(rest) &&
            (rest.indexOf(QLatin1Char(' '), 1) >= 1 || wholeNumberOr(w.left(blank), 99) < 32))
            w.replace(QLatin1Char(' '), QLatin1Char('/'));
    }
    blank = w.indexOf(QLatin1Char(' '));
    if (blank >= 1) {
        const QString first = w.left(blank);
        const QString rest = w.mid(blank + 1);
        const qsizetype restBlank = rest.indexOf(QLatin1Char(' '));
        if (isMonthOrSmallNumber(first) && restBlank >= 0 && wholeNumberOr(rest.mid(restBlank + 1), 0) > 0)
            w.replace(QLatin1Char(' '), QLatin1Char('/'));
    }
    blank = w.indexOf(QLatin1Char(' '));
    if (blank >= 1) {
        const QString first = w.left(blank);
        const QString rest = w.mid(blank + 1);
        if ((isMonthOrSmallNumber(first) && wholeNumberOr(rest, 99) < 32) ||
            (isMonthOrSmallNumber(rest) && wholeNumberOr(first, 99) < 32))
            w.replace(QLatin1Char(' '), QLatin1Char('/'));
    }
    w.remove(QLatin1Char(' '));
}

// "DEC15/DEC15/2017": a month repeated behind the first part.
void dropDoubledMonth(QString& w)
{
    const qsizetype slash = w.indexOf(QLatin1Char('/'));
    if (slash < 4 || slash > 6 || w.size() < slash + 4)
        return;
    const QString head = w.left(3);
    if (w.mid(slash + 1, 3) == head && isMonthWord(head))
        w.truncate(slash);
}

// A currency sign before the first significant digit marks an amount, not a date. No step
// of normalising adds a digit or drops a currency sign, and none moves one past the other,
// so what holds for a text holds for its working text too (CannotBeDate relies on it).
bool hasDateDigits(const QString& w)
{
    static const QString kCurrencySigns = QStringLiteral("$+\u0080\u00A3\u00A4\u00A5");
    for (const QChar c : w) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
        if (kCurrencySigns.contains(c))
            return false;
    }
    return false;
}

bool isBoundaryNeighbour(QChar c)
{
    static const QString kJoiners = QStringLiteral(" ,-./");
    return !isAsciiDigit(c) && !kJoiners.contains(c);
}

// "14DEC2017" becomes "14/DEC/2017".
QString separateDigitsFromLetters(const QString& w)
{
    QString out;
    out.reserve(w.size() * 2);
    for (qsizetype i = 0; i < w.size(); ++i) {
        if (i > 0) {
            const QChar a = w[i - 1];
            const QChar b = w[i];
            if ((isAsciiDigit(a) && isBoundaryNeighbour(b)) || (isAsciiDigit(b) && isBoundaryNeighbour(a)))
                out += QLatin1Char('/');
        }
        out += w[i];
    }
    return out;
}

bool secondDotRule(QString& w)
{
    qsizetype dot = w.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return true;
    if (!TDateHelper::IsDotConsideredAsSeparator())
        return false;
    if (TDateHelper::LocateMonth(w.left(dot)) > 0)
        w[dot] = QLatin1Char('/');
    if (w.indexOf(QLatin1Char('.')) == 2)
        w.replace(QLatin1Char('.'), QLatin1Char('/'));
    return true;
}

void unifySeparators(QString& w)
{
    // Each replacement only where there is something to replace: most dates hold none.
    if (w.contains(QLatin1String(", ")))
        w.replace(QLatin1String(", "), QLatin1String("/"));
    w.replace(QLatin1Char(','), QLatin1Char('/'));
    for (const QString& sep : TDateHelper::GetDateSeparators()) {
        if (sep != QLatin1String("/") && w.contains(sep))
            w.replace(sep, QLatin1String("/"));
    }
    if (!w.contains(QLatin1Char('/')) && w.size() == 8 && wholeNumberOr(w.left(4), -1) > 1900)
        w = w.left(4) + QLatin1Char('/') + w.mid(4, 2) + QLatin1Char('/') + w.mid(6, 2);
}

// A text of digits and "/" only ("01/15/2024", "20240115"), the way most statements write
// their dates: no step of normalising before the separators are unified changes it.
bool digitsAndSlashesOnly(const QString& w)
{
    return !w.isEmpty() &&
           std::all_of(w.begin(), w.end(), [](QChar c) { return isAsciiDigit(c) || c == QLatin1Char('/'); });
}

// Normalises the working text up to the point where it is split into parts; false when
// it is already clear that it is no date.
bool normalise(QString& w)
{
    if (digitsAndSlashesOnly(w)) {
        if (!hasDateDigits(w))
            return false;
        unifySeparators(w);
        return true;
    }
    cutTime(w);
    cutZone(w);
    dropWeekdays(w);
    w = trimControls(w);
    applyCleanups(w);
    firstDotRule(w);
    blankRules(w);
    dropDoubledMonth(w);
    if (!hasDateDigits(w) || w.startsWith(QLatin1String("BALANCE")))
        return false;
    w = separateDigitsFromLetters(TDateHelper::MonthToEnglish(w));
    if (!secondDotRule(w))
        return false;
    unifySeparators(w);
    return true;
}

// Day, month and year parts; compact "121517" and "12152017" are cut by position.
bool splitParts(const QString& w, const QString& order, int yearToUse, QStringList& parts)
{
    parts = w.split(QLatin1Char('/'));
    if (parts.size() == 2) {
        if (yearToUse <= 0)
            return false;
        parts << QString::number(yearToUse);
    }
    if (parts.size() == 3)
        return true;
    if (w.size() == 6)
        parts = QStringList{w.mid(0, 2), w.mid(2, 2), w.mid(4, 2)};
    else if (w.size() == 8 && order.startsWith(QLatin1Char('Y')))
        parts = QStringList{w.mid(0, 4), w.mid(4, 2), w.mid(6, 2)};
    else if (w.size() == 8)
        parts = QStringList{w.mid(0, 2), w.mid(2, 2), w.mid(4, 4)};
    else
        return false;
    return true;
}

struct Reading {
    int day = 0;
    int yearWritten = 0;
    double date = 0;
    bool monthByName = false;  // the month part is a name ("APR"), not a number
};

// Two-digit years: 2000 to 2049 and 1950 to 1999, as long as they lie less than 30
// years ahead of the current year.
bool acceptYear(const QString& part, int& yearWritten, int& year)
{
    const QString text = trimControls(part);
    yearWritten = wholeNumberOr(text, 0);
    if (text.isEmpty() || yearWritten < 0)
        return false;
    const qint64 limit = qint64(TDateHelper::CurrentYear()) + 30;
    const bool accepted = yearWritten > 1901 || (yearWritten < 70 && 2000 + yearWritten < limit) ||
                          (yearWritten >= 70 && 1900 + yearWritten < limit);
    if (!accepted)
        return false;
    year = yearWritten < 50 ? yearWritten + 2000 : yearWritten < 100 ? yearWritten + 1900 : yearWritten;
    return true;
}

// Reads the parts under one order; false when they make no calendar date in it.
bool readInOrder(const QStringList& parts, const QString& order, Reading& out)
{
    int dayAt = -1, monthAt = -1, yearAt = -1;
    // The first letter of each of the first three parts of the order ("m/d/y").
    qsizetype start = 0;
    for (int i = 0; i < 3; ++i) {
        qsizetype end = order.indexOf(QLatin1Char('/'), start);
        if (end < 0)
            end = order.size();
        const QChar letter = end > start ? order[start].toLower() : QChar();
        (letter == QLatin1Char('d') ? dayAt : letter == QLatin1Char('m') ? monthAt : yearAt) = i;
        if (end >= order.size())
            break;
        start = end + 1;
    }
    if (dayAt < 0 || monthAt < 0 || yearAt < 0)
        return false;
    const QString dayText = trimControls(parts[dayAt]);
    out.day = wholeNumberOr(dayText, 0);
    if (dayText.size() > 2 || out.day <= 0)
        return false;
    int year = 0;
    if (!acceptYear(parts[yearAt], out.yearWritten, year))
        return false;
    const QString monthText = trimControls(parts[monthAt]);
    if (monthText.isEmpty())
        return false;
    int month = wholeNumberOr(monthText, 0);
    if (month == 0) {
        month = TDateHelper::LocateMonth(monthText);
        out.monthByName = month > 0;
    }
    // A text such as 29/02/2017 names no day in this order; the next order is tried.
    return month > 0 && platform::tryEncodeDate(year, month, out.day, out.date);
}

// Only a day of 13 to 31 written with its current-century year proves the order.
bool provesOrder(const QString& s, const QString& w, const Reading& r, bool& askedClock)
{
    if (r.day < 13 || r.day > 31)
        return false;
    int whole = 0;
    if (parsetext::tryWholeNumber(w, whole))
        return false;
    // The clock is asked only when the year written needs it (asking costs a look at the
    // system's time zone): a separated date with a year of four digits does not.
    const bool separated = s.contains(QLatin1Char('/')) || s.contains(QLatin1Char('.')) || s.contains(QLatin1Char('-'));
    const bool fourDigitYear = r.yearWritten > 2000;
    const bool twoDigitYear = r.yearWritten >= 0 && r.yearWritten <= 100;
    if (!separated || twoDigitYear)
        askedClock = true;
    if (!separated && !(fourDigitYear && r.yearWritten < datehelper::clockYear() + 100))
        return false;
    if (twoDigitYear && r.yearWritten != datehelper::clockYear() % 100)
        return false;
    return true;
}

// Every date read carries the time 13:00.
double atOnePm(double date)
{
    return date > 0 ? std::floor(date) + 780.0 / 1440.0 : date;
}

// What one conversion found: whether the text is a date, the date, and the order it
// proved (an index into the known orders, -1 for none).
datehelper::Conversion convert(const QString& s, const QString& order, int yearToUse)
{
    datehelper::Conversion out;
    QString w = s.toUpper();
    if (w.contains(QLatin1String("BALANCE")))
        return out;
    QStringList parts;
    if (!normalise(w) || !splitParts(w, order, yearToUse, parts) || parts.size() != 3)
        return out;
    const QStringList& orders = TDateHelper::GetDefaultDateFormats();
    int first = 0;
    for (int i = 0; i < orders.size(); ++i) {
        if (orders[i].compare(order, Qt::CaseInsensitive) == 0) {
            first = i;
            break;
        }
    }
    for (int k = 0; k < orders.size(); ++k) {
        const int tried = (first + k) % static_cast<int>(orders.size());
        Reading reading;
        if (!readInOrder(parts, orders[tried], reading))
            continue;
        if (provesOrder(s, w, reading, out.askedClock))
            out.provedOrder = tried;
        out.converted = true;
        out.date = atOnePm(reading.date);
        return out;
    }
    return out;
}

}  // namespace

namespace {

// The conversion of s, from the memo when it was met before under the same settings.
datehelper::Conversion convertKept(const QString& s, const QString& aDateFormat, int YearToUse)
{
    const int yearToUse = YearToUse == 0 ? TDateHelper::DefaultYear() : YearToUse;
    const QString order = aDateFormat.isEmpty() ? TDateHelper::PreferredDateFormat() : aDateFormat;
    datehelper::ConversionMemo& memo = datehelper::state().memo;
    datehelper::ConversionMemo::Place& place = memo.placeOf(s);
    if (const datehelper::Conversion* kept = memo.find(place, s, order, yearToUse))
        return *kept;
    const datehelper::Conversion done = convert(s, order, yearToUse);
    memo.keep(place, s, order, yearToUse, done);
    return done;
}

}  // namespace

bool TDateHelper::ConvertDate(const QString& s, double& aDate, const QString& aDateFormat, int YearToUse)
{
    const datehelper::Conversion done = convertKept(s, aDateFormat, YearToUse);
    if (done.provedOrder >= 0)
        SetConfirmedDateFormat(GetDefaultDateFormats()[done.provedOrder]);
    aDate = done.converted ? done.date : 0;
    return done.converted;
}

bool TDateHelper::IsDateInText(const QString& s)
{
    return convertKept(s, GetCurrentDateFormat(), 0).converted;
}

TDateHelper::OrderReadings TDateHelper::ReadInEachOrder(const QString& s, int YearToUse)
{
    OrderReadings out;
    QString w = s.toUpper();
    if (w.contains(QLatin1String("BALANCE")))
        return out;
    const QStringList& orders = GetDefaultDateFormats();
    const int yearToUse = YearToUse == 0 ? DefaultYear() : YearToUse;
    // The known orders are written in lower case, so a compact text comes apart the same
    // way for each of them.
    QStringList parts;
    if (!normalise(w) || !splitParts(w, orders.first(), yearToUse, parts) || parts.size() != 3)
        return out;
    for (int i = 0; i < 3 && i < orders.size(); ++i) {
        Reading reading;
        if (readInOrder(parts, orders[i], reading)) {
            out.read[i] = true;
            out.date[i] = atOnePm(reading.date);
            out.monthByName[i] = reading.monthByName;
        }
    }
    return out;
}

bool TDateHelper::CannotBeDate(const QString& s)
{
    return !hasDateDigits(s);
}

bool TDateHelper::ConvertDate(const QString& s, double& aDate, int YearToUse)
{
    return ConvertDate(s, aDate, GetCurrentDateFormat(), YearToUse);
}

bool TDateHelper::ConvertDateInCurrentFormat(const QString& s, double& aDate, int YearToUse)
{
    return ConvertDate(s, aDate, YearToUse);
}
