// Day numbers through a date pattern ("yyyy-mm-dd", "dd/mm/yyyy hh:nn", 'yyyyMMDDHHNNSS".000"').
// Specifiers are letters in either case, counted in runs of the same character; "m" right
// after an hour means minutes.

#include "platform/clock.h"
#include "platform/format.h"
#include "platform/pattern_text.h"

#include <QDate>

#include <array>

namespace platform {
namespace {

// 1 January 0001 and 1 January 10000: the range the calendar routines cover.
constexpr double kFirstDayNumber = -693593;
// The end is exclusive: tryFormatDateTime refuses a day number at or past it.
constexpr double kEndDayNumber = 2958466;
// Each nested format (from "c", "ddddd" or longer "d" runs) goes one level deeper; past this depth
// append writes nothing, so a format that names itself stops.
constexpr int kMaxNesting = 2;  // "ddddd" inside a short date format that holds "ddddd"...

// Indexed by month - 1 and by dayOfWeek with 0 as Sunday; nameAt uses them only when the settings
// lack a name.
constexpr std::array kEnglishMonths = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr std::array kEnglishDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

struct DateParts {
    int year = 0, month = 0, day = 0, dayOfWeek = 0;  // dayOfWeek: 0 = Sunday
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Settings built by hand may lack the names; English stands in.
QString nameAt(const QStringList& names, int index, const char* english, bool shortForm)
{
    // The short form of the English name is its first three letters, so "Wednesday" gives "Wed".
    if (index >= 0 && index < names.size() && !names.at(index).isEmpty())
        return names.at(index);
    const QString full = QString::fromLatin1(english);
    return shortForm ? full.left(3) : full;
}

bool matchesAt(const QString& s, qsizetype i, QLatin1StringView word)
{
    return s.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// An am/pm specifier at i: its length and the text written for the hour.
qsizetype amPmAt(const QString& s, qsizetype i, int hour, QString* text)
{
    // The written text is taken from the pattern itself, so "AM/PM" writes "AM" or "PM" and
    // "am/pm" writes "am" or "pm"; hour 12 counts as pm and hour 0 as am.
    const bool pm = hour >= 12;
    if (matchesAt(s, i, QLatin1StringView("am/pm"))) {
        if (text)
            *text = pm ? s.mid(i + 3, 2) : s.mid(i, 2);
        return 5;
    }
    if (matchesAt(s, i, QLatin1StringView("a/p"))) {
        if (text)
            *text = pm ? s.mid(i + 2, 1) : s.mid(i, 1);
        return 3;
    }
    if (matchesAt(s, i, QLatin1StringView("ampm"))) {
        if (text)
            *text = pm ? QStringLiteral("PM") : QStringLiteral("AM");
        return 4;
    }
    return 0;
}

// True when an am/pm specifier follows i: the hours before it count from 1 to 12.
bool twelveHourFrom(const QString& s, qsizetype i)
{
    // Looks at the whole rest of the pattern, not only the next specifier, but skips quoted
    // literals, so "hh 'am/pm'" stays a 24-hour clock.
    for (; i < s.size(); ++i) {
        if (pattern::isQuote(s.at(i)))
            i = pattern::endOfLiteral(s, i) - 1;
        else if (amPmAt(s, i, 0, nullptr) > 0)
            return true;
    }
    return false;
}

class DateWriter {
public:
    DateWriter(const DateParts& parts, const RegionalSettings& settings) : m_p(parts), m_settings(settings) {}

    void append(const QString& s, int depth)
    {
        if (depth > kMaxNesting)
            return;
        // The last ASCII letter specifier of this pattern; separators leave it unchanged, so in
        // "hh:mm" the "mm" means minutes, while in "hh dd mm" it means the month.
        QChar last;
        for (qsizetype i = 0; i < s.size();) {
            const QChar c = s.at(i);
            if (pattern::isQuote(c)) {
                const qsizetype end = pattern::endOfLiteral(s, i);
                m_out += pattern::literalText(s, i, end);
                i = end;
                continue;
            }
            qsizetype count = 1;
            while (i + count < s.size() && s.at(i + count) == c)
                ++count;
            QChar token = c.toUpper();
            if (token.isLetter() && c.unicode() < 128) {
                if (token == QLatin1Char('M') && last == QLatin1Char('H'))
                    token = QLatin1Char('N');
                last = token;
            }
            // writeToken returns how many characters it used, which for am/pm can differ from the
            // run length.
            i += writeToken(s, i, token, static_cast<int>(count), depth);
        }
    }

    QString text() const { return m_out; }

private:
    // Writes the specifier at i and returns how many characters it took.
    qsizetype writeToken(const QString& s, qsizetype i, QChar token, int count, int depth)
    {
        switch (token.unicode()) {
        case 'Y':
            // "y" and "yy" write the last two digits of the year, and longer runs write four
            // digits: 2024 gives "24" or "2024", and year 5 gives "05" or "0005".
            number(count <= 2 ? m_p.year % 100 : m_p.year, count <= 2 ? 2 : 4);
            return count;
        case 'M':
            month(count);
            return count;
        case 'N':
            number(m_p.minute, qMin(count, 2));
            return count;
        case 'D':
            day(count, depth);
            return count;
        case 'H':
            hour(s, i, count);
            return count;
        case 'S':
            number(m_p.second, qMin(count, 2));
            return count;
        case 'Z':
            // "z" writes the milliseconds unpadded, and longer runs pad them to three digits: 7 ms
            // gives "7" or "007".
            number(m_p.millisecond, count == 1 ? 1 : 3);
            return count;
        case 'C':
            append(m_settings.shortDateFormat, depth + 1);
            // Milliseconds alone do not add the time.
            if (m_p.hour || m_p.minute || m_p.second)
                append(QStringLiteral(" hh:nn:ss"), depth + 1);
            return count;
        case 'A':
            return amPm(s, i);
        case '/':
            m_out += QString(count, m_settings.dateSeparator);
            return count;
        case ':':
            m_out += QString(count, m_settings.timeSeparator);
            return count;
        default:
            // Any other character, including letters that are not specifiers, is copied as it
            // stands, the whole run at once.
            m_out += s.mid(i, count);
            return count;
        }
    }

    void number(int value, int width) { m_out += QString::number(value).rightJustified(width, QLatin1Char('0')); }

    // "m" and "mm" write the month number, "mmm" the short name, and longer runs the full name.
    void month(int count)
    {
        if (count <= 2)
            number(m_p.month, count);
        else if (count == 3)
            m_out += nameAt(m_settings.shortMonthNames, m_p.month - 1, kEnglishMonths[m_p.month - 1], true);
        else
            m_out += nameAt(m_settings.longMonthNames, m_p.month - 1, kEnglishMonths[m_p.month - 1], false);
    }

    // One or two letters write the day number, three and four the short and long weekday name,
    // five the short date format, and longer runs the long date format.
    void day(int count, int depth)
    {
        if (count <= 2)
            number(m_p.day, count);
        else if (count == 3)
            m_out += nameAt(m_settings.shortDayNames, m_p.dayOfWeek, kEnglishDays[m_p.dayOfWeek], true);
        else if (count == 4)
            m_out += nameAt(m_settings.longDayNames, m_p.dayOfWeek, kEnglishDays[m_p.dayOfWeek], false);
        else
            append(count == 5 ? m_settings.shortDateFormat : m_settings.longDateFormat, depth + 1);
    }

    void hour(const QString& s, qsizetype i, int count)
    {
        int h = m_p.hour;
        // With an am/pm specifier later in the pattern, hour 0 is written as 12 and hour 13 as 1.
        if (twelveHourFrom(s, i)) {
            h %= 12;
            if (h == 0)
                h = 12;
        }
        number(h, qMin(count, 2));
    }

    qsizetype amPm(const QString& s, qsizetype i)
    {
        QString text;
        const qsizetype length = amPmAt(s, i, m_p.hour, &text);
        // An "a" that starts no am/pm specifier is written as itself, and only that one character
        // is used; the next character starts a new run.
        if (length == 0) {
            m_out += s.at(i);
            return 1;
        }
        m_out += text;
        return length;
    }

    const DateParts m_p;
    const RegionalSettings& m_settings;
    QString m_out;
};

}  // namespace

bool tryFormatDateTime(const QString& pattern, double dayNumber, const RegionalSettings& settings, QString& out)
{
    // The range test is negated so that NaN, for which every comparison is false, is refused too.
    if (!(dayNumber >= kFirstDayNumber && dayNumber < kEndDayNumber))
        return false;
    DateParts p;
    decodeDate(dayNumber, p.year, p.month, p.day);
    decodeTime(dayNumber, p.hour, p.minute, p.second, p.millisecond);
    const QDate date(p.year, p.month, p.day);
    // Only a valid calendar date goes on, so month - 1 and dayOfWeek stay inside the name tables.
    if (!date.isValid())
        return false;
    // QDate counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0, as kEnglishDays
    // expects.
    p.dayOfWeek = date.dayOfWeek() % 7;
    DateWriter writer(p, settings);
    // An empty pattern writes the date and, when there is one, the time (as "c" does).
    writer.append(pattern.isEmpty() ? QStringLiteral("c") : pattern, 0);
    out = writer.text();
    return true;
}

QString formatDateTime(const QString& pattern, double dayNumber)
{
    return formatDateTime(pattern, dayNumber, regionalSettings());
}

QString formatDateTime(const QString& pattern, double dayNumber, const RegionalSettings& settings)
{
    QString out;
    tryFormatDateTime(pattern, dayNumber, settings, out);
    return out;
}

}  // namespace platform
