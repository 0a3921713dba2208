// Number format codes of spreadsheet files, rendered the way the spreadsheet program shows
// the cell. Only what statement workbooks use is rendered exactly; anything stranger (an
// exponent, a fraction) falls back to the general format rather than to a wrong number.

#include "services/workbook_number_format.h"

#include "platform/regional_settings.h"

#include <QDate>
#include <QList>
#include <QLocale>

#include <cmath>

namespace {

// text holds a literal's characters, the placeholder character of a Digit ("0", "#" or "?"), a
// lower-case run of date letters such as "yyyy", or the lower-case content of an elapsed bracket
// such as "hh". It is empty for the other kinds.
struct FormatToken {
    enum class Kind { Literal, Digit, Point, Comma, Percent, DatePart, Elapsed, AmPm, Exponent, Text, General };
    Kind kind;
    QString text;
};
using Kind = FormatToken::Kind;
using Tokens = QList<FormatToken>;

// The codes that files name only by number (those of ECMA-376 18.8.30 that western files use).
struct BuiltInFormat {
    int id;
    const char* code;
};
// Ids 14 and 22 are absent because BuiltInFormatCode builds them from the regional short date. Any
// id found neither there nor here becomes "General".
constexpr BuiltInFormat kBuiltInFormats[] = {
    {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"},
    {11, "0.00E+00"}, {12, "# ?/?"}, {13, "# ?\?/??"}, {15, "d-mmm-yy"}, {16, "d-mmm"}, {17, "mmm-yy"},
    {18, "h:mm AM/PM"}, {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"}, {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"}, {40, "#,##0.00;[Red](#,##0.00)"},
    {45, "mm:ss"}, {46, "[h]:mm:ss"}, {47, "mm:ss.0"}, {48, "##0.0E+0"}, {49, "@"},
};

// Days from the start of the 1904 date system to that of the 1900 one.
constexpr double kDate1904Offset = 1462.0;
// 31 Dec 9999, the last day a spreadsheet shows as a date.
constexpr double kLastDayNumber = 2958465.0;

bool isDateLetter(QChar c)
{
    const QChar l = c.toLower();
    return l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u's';
}

// Splits a code into its sections at ";" outside quotes, escapes and brackets.
QStringList splitSections(const QString& code)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        // A backslash outside quotes and brackets copies itself and the next character, so "\;"
        // stays inside its section rather than splitting it.
        if (!quoted && !bracket && c == u'\\' && i + 1 < code.size()) {
            current += c;
            current += code.at(++i);
            continue;
        }
        // Quotes toggle only outside brackets, and brackets are tracked only outside quotes, so a
        // ";" in "[>=0;x]" or "\"a;b\"" does not split.
        if (c == u'"' && !bracket)
            quoted = !quoted;
        else if (!quoted && c == u'[')
            bracket = true;
        else if (!quoted && c == u']')
            bracket = false;
        // For example, "#,##0;(#,##0)" gives "#,##0" and "(#,##0)". Because the last part is
        // always appended, even an empty code yields one (empty) section, which lets callers use
        // at(0) without a size check.
        if (c == u';' && !quoted && !bracket) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// A bracket's content: [h] [mm] [ss] are elapsed times, [$€-407] puts a currency text,
// colours, conditions and locales show nothing.
void addBracket(const QString& content, Tokens& tokens)
{
    const QString lower = content.toLower();
    // A bracket counts as elapsed only when every character is the same letter h, m or s: "[hh]"
    // and "[ss]" qualify, while "[hm]" and "[red]" do not.
    if (!lower.isEmpty() && (lower.count(lower.at(0)) == lower.size()) &&
        (lower.at(0) == u'h' || lower.at(0) == u'm' || lower.at(0) == u's')) {
        tokens << FormatToken{Kind::Elapsed, lower};
        return;
    }
    // "[$€-407]" adds the literal "€", which is the text before the first "-". Any other bracket
    // adds no token.
    if (content.startsWith(u'$'))
        tokens << FormatToken{Kind::Literal, content.mid(1).section(u'-', 0, 0)};
}

// Reads one token at position i of the section; returns the position after it.
qsizetype readToken(const QString& s, qsizetype i, Tokens& tokens)
{
    const QChar c = s.at(i);
    const QString rest = s.mid(i);
    if (c == u'"') {
        const qsizetype end = s.indexOf(u'"', i + 1);
        const qsizetype stop = end < 0 ? s.size() : end;
        // An unterminated quote takes the rest of the section as literal text, and returning
        // size+1 ends tokenize's loop.
        tokens << FormatToken{Kind::Literal, s.mid(i + 1, stop - i - 1)};
        return stop + 1;
    }
    // "\" shows the next character, "_" shows a blank for the next character, and "*" (a fill)
    // shows nothing. All three consume two characters, even at the end of the section.
    if (c == u'\\' || c == u'_' || c == u'*') {
        if (i + 1 < s.size() && c != u'*')
            tokens << FormatToken{Kind::Literal, c == u'_' ? QStringLiteral(" ") : QString(s.at(i + 1))};
        return i + 2;
    }
    if (c == u'[') {
        const qsizetype end = s.indexOf(u']', i + 1);
        const qsizetype stop = end < 0 ? s.size() : end;
        addBracket(s.mid(i + 1, stop - i - 1), tokens);
        return stop + 1;
    }
    // These multi-letter words must be matched before single characters. Otherwise the "M" of
    // "AM/PM" would become a month and the rest would become literals.
    if (rest.startsWith(QLatin1String("AM/PM"), Qt::CaseInsensitive)) {
        tokens << FormatToken{Kind::AmPm, QStringLiteral("AM/PM")};
        return i + 5;
    }
    if (rest.startsWith(QLatin1String("A/P"), Qt::CaseInsensitive)) {
        tokens << FormatToken{Kind::AmPm, QStringLiteral("A/P")};
        return i + 3;
    }
    if (rest.startsWith(QLatin1String("General"), Qt::CaseInsensitive)) {
        tokens << FormatToken{Kind::General, QString()};
        return i + 7;
    }
    if (isDateLetter(c)) {
        qsizetype j = i;
        // A run of one letter, compared case-insensitively, makes one token: "dd/MM" gives "dd",
        // the literal "/", and "mm".
        while (j < s.size() && s.at(j).toLower() == c.toLower())
            ++j;
        tokens << FormatToken{Kind::DatePart, s.mid(i, j - i).toLower()};
        return j;
    }
    // Only "E" followed by a sign is an exponent, so "0.00E+00" yields Exponent. A bare "E" falls
    // through and becomes a literal.
    if ((c == u'E' || c == u'e') && i + 1 < s.size() && (s.at(i + 1) == u'+' || s.at(i + 1) == u'-')) {
        tokens << FormatToken{Kind::Exponent, QString()};
        return i + 2;
    }
    switch (c.unicode()) {
    case u'0': case u'#': case u'?': tokens << FormatToken{Kind::Digit, QString(c)}; break;
    case u'.': tokens << FormatToken{Kind::Point, QString()}; break;
    case u',': tokens << FormatToken{Kind::Comma, QString()}; break;
    case u'%': tokens << FormatToken{Kind::Percent, QString()}; break;
    case u'@': tokens << FormatToken{Kind::Text, QString()}; break;
    default: tokens << FormatToken{Kind::Literal, QString(c)}; break;
    }
    return i + 1;
}

Tokens tokenize(const QString& section)
{
    Tokens tokens;
    qsizetype i = 0;
    // readToken always returns a position past i, so the loop ends.
    while (i < section.size())
        i = readToken(section, i, tokens);
    return tokens;
}

bool hasKind(const Tokens& tokens, Kind kind)
{
    for (const FormatToken& t : tokens)
        if (t.kind == kind)
            return true;
    return false;
}

bool isDateSection(const Tokens& tokens)
{
    return hasKind(tokens, Kind::DatePart) || hasKind(tokens, Kind::Elapsed);
}

QString withRegionalPoint(QString text)
{
    const QChar point = platform::regionalSettings().decimalSeparator;
    if (point != u'.')
        text.replace(u'.', point);
    return text;
}

// Up to 15 significant digits, whole numbers without a fraction, no trailing zeros.
QString generalText(double value)
{
    // Whole numbers below 1e15 go through qint64 so that no exponent appears: 1e14 shows as
    // "100000000000000". Other values use 15 significant digits with an upper-case "E", so 1.5e20
    // shows as "1.5E+20", with the regional decimal point.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return withRegionalPoint(QString::number(value, 'g', 15).toUpper());
}

QString groupThousands(const QString& digits)
{
    const QChar sep = platform::regionalSettings().thousandSeparator;
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes before each digit whose count of remaining digits is a multiple of
        // three: "1234567" gives 1, sep, 234, sep, 567. An empty string gives an empty string.
        if (i > 0 && (n - i) % 3 == 0)
            out += sep;
        out += digits.at(i);
    }
    return out;
}

struct NumberLayout {
    // minIntegerDigits counts the "0" placeholders before the point. decimals counts every
    // placeholder after it, and minDecimals is the position of the last "0" after it. scale comes
    // from "%" and trailing commas.
    int minIntegerDigits = 0;
    int decimals = 0;
    int minDecimals = 0;
    bool grouping = false;
    bool hasPoint = false;
    double scale = 1.0;
};

NumberLayout numberLayout(const Tokens& tokens)
{
    NumberLayout layout;
    bool seenDigit = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const FormatToken& t = tokens.at(i);
        // For example, "#,##0.0#" gives minIntegerDigits 1, decimals 2, minDecimals 1 and grouping
        // true.
        if (t.kind == Kind::Point) {
            layout.hasPoint = true;
        } else if (t.kind == Kind::Digit) {
            seenDigit = true;
            if (layout.hasPoint) {
                ++layout.decimals;
                if (t.text == u"0")
                    layout.minDecimals = layout.decimals;
            } else if (t.text == u"0") {
                ++layout.minIntegerDigits;
            }
        } else if (t.kind == Kind::Comma && seenDigit && !layout.hasPoint) {
            // A comma between digit placeholders turns on grouping. A comma not followed by a
            // digit divides by 1000 each time, so "0,," shows millions. Commas before the first
            // digit are ignored here.
            const bool digitFollows = i + 1 < tokens.size() && tokens.at(i + 1).kind == Kind::Digit;
            if (digitFollows)
                layout.grouping = true;
            else
                layout.scale /= 1000.0;  // "#,##0," shows thousands
        } else if (t.kind == Kind::Percent) {
            // Each "%" scales by 100; renderNumber then writes the "%" sign where it stands.
            layout.scale *= 100.0;
        }
    }
    return layout;
}

QString numberText(double magnitude, const NumberLayout& layout)
{
    // The value is rounded to every optional place first, then trailing zeros are stripped down to
    // minDecimals. For example, 1234.5 with "#,##0.0#" gives "1234.50", then fraction "5", then
    // the grouped result.
    const QString fixed = QString::number(magnitude * layout.scale, 'f', layout.decimals);
    QString integer = fixed.section(u'.', 0, 0);
    QString fraction = layout.decimals > 0 ? fixed.section(u'.', 1, 1) : QString();
    while (fraction.size() > layout.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // With only "#" before the point, a zero integer part vanishes, so 0.5 with "#.00" shows as
    // the regional point followed by "50".
    if (integer == u"0" && layout.minIntegerDigits == 0)
        integer.clear();
    // For example, "000" shows 7 as "007".
    while (integer.size() < layout.minIntegerDigits)
        integer.prepend(u'0');
    if (layout.grouping)
        integer = groupThousands(integer);
    if (!layout.hasPoint)
        return integer;
    return integer + platform::regionalSettings().decimalSeparator + fraction;
}

QString renderNumber(double value, const Tokens& tokens, bool negativeSign)
{
    // Exponent formats, and sections that have General but no digit placeholder, show the general
    // form of the magnitude, with the minus in front when the first section serves a negative
    // value.
    if (hasKind(tokens, Kind::Exponent) || (!hasKind(tokens, Kind::Digit) && hasKind(tokens, Kind::General)))
        return (negativeSign ? QStringLiteral("-") : QString()) + generalText(std::fabs(value));
    const NumberLayout layout = numberLayout(tokens);
    QString out = negativeSign ? QStringLiteral("-") : QString();
    bool numberDone = false;
    for (const FormatToken& t : tokens) {
        switch (t.kind) {
        case Kind::Digit:
        case Kind::Point:
            // The whole number is written at the first digit or point, and later placeholders add
            // nothing. A literal between placeholders therefore appears after the full number.
            if (!numberDone)
                out += numberText(std::fabs(value), layout);
            numberDone = true;
            break;
        case Kind::Percent: out += u'%'; break;
        case Kind::Literal: out += t.text; break;
        case Kind::Text:
        case Kind::General: out += generalText(std::fabs(value)); break;
        default: break;
        }
    }
    return out;
}

const QStringList& namesOr(const QStringList& regional, const QStringList& fallback)
{
    // Regional names are used only when the list has the expected count (12 months or 7 days), so
    // an empty regional list falls back to the English names.
    return regional.size() == fallback.size() ? regional : fallback;
}

QStringList englishNames(QLocale::FormatType type, bool months)
{
    QStringList names;
    const QLocale c = QLocale::c();
    if (months) {
        for (int m = 1; m <= 12; ++m)
            names << c.monthName(m, type);
    } else {
        // The list starts with Sunday (Qt's day 7), followed by Monday through Saturday, matching
        // the dayOfWeek() % 7 index in dayText.
        names << c.dayName(7, type);
        for (int d = 1; d <= 6; ++d)
            names << c.dayName(d, type);
    }
    return names;
}

struct DateParts {
    QDate date;
    qint64 totalSeconds = 0;  // from day 0, for elapsed times
    int hour = 0, minute = 0, second = 0;
};

QString twoDigits(int n)
{
    // Pads to at least two digits: 5 gives "05", while 123 stays "123".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// "m" and "mm" are minutes right after an hour or right before a second.
bool isMinuteAt(const Tokens& tokens, qsizetype i)
{
    // If any date token comes before this one, it alone decides: "h:mm" gives minutes, while
    // "yyyy-mm" and "d-mm:ss" give months. Only when nothing precedes does the next date token
    // decide, as in "mm:ss".
    for (qsizetype j = i - 1; j >= 0; --j) {
        const FormatToken& t = tokens.at(j);
        if (t.kind == Kind::DatePart || t.kind == Kind::Elapsed)
            return t.text.startsWith(u'h');
    }
    for (qsizetype j = i + 1; j < tokens.size(); ++j) {
        const FormatToken& t = tokens.at(j);
        if (t.kind == Kind::DatePart || t.kind == Kind::Elapsed)
            return t.text.startsWith(u's');
    }
    return false;
}

QString monthText(const DateParts& p, int width)
{
    const platform::RegionalSettings& rs = platform::regionalSettings();
    const int m = p.date.month();
    // "m" gives "3", "mm" gives "03", "mmm" gives the short name, "mmmm" gives the long name, and
    // five or more letters give the long name's first letter.
    if (width == 1)
        return QString::number(m);
    if (width == 2)
        return twoDigits(m);
    if (width == 3)
        return namesOr(rs.shortMonthNames, englishNames(QLocale::ShortFormat, true)).at(m - 1);
    const QString name = namesOr(rs.longMonthNames, englishNames(QLocale::LongFormat, true)).at(m - 1);
    return width == 4 ? name : name.left(1);
}

QString dayText(const DateParts& p, int width)
{
    const platform::RegionalSettings& rs = platform::regionalSettings();
    const int weekday = p.date.dayOfWeek() % 7;  // Sunday first
    // "d" and "dd" show the day of the month; three letters give the short weekday name and four
    // or more the long one.
    if (width <= 2)
        return width == 1 ? QString::number(p.date.day()) : twoDigits(p.date.day());
    if (width == 3)
        return namesOr(rs.shortDayNames, englishNames(QLocale::ShortFormat, false)).at(weekday);
    return namesOr(rs.longDayNames, englishNames(QLocale::LongFormat, false)).at(weekday);
}

QString datePartText(const Tokens& tokens, qsizetype i, const DateParts& p, bool twelveHour)
{
    const QString& part = tokens.at(i).text;
    const int width = static_cast<int>(part.size());
    switch (part.at(0).unicode()) {
    // "y" and "yy" show the year modulo 100 in two digits; "yyy" and longer show the full year.
    case u'y': return width <= 2 ? twoDigits(p.date.year() % 100) : QString::number(p.date.year());
    case u'm':
        if (width <= 2 && isMinuteAt(tokens, i))
            return width == 1 ? QString::number(p.minute) : twoDigits(p.minute);
        return monthText(p, width);
    case u'd': return dayText(p, width);
    case u'h': {
        int h = p.hour;
        // Any AM/PM token in the section switches to 12-hour time: hour 0 shows 12, 13 shows 1,
        // and 12 stays 12.
        if (twelveHour)
            h = h % 12 == 0 ? 12 : h % 12;
        return width == 1 ? QString::number(h) : twoDigits(h);
    }
    // Only "s" is left at this point, since isDateLetter admits just y, m, d, h and s.
    default: return width == 1 ? QString::number(p.second) : twoDigits(p.second);
    }
}

QString elapsedText(const FormatToken& t, const DateParts& p)
{
    // Elapsed time counts from day 0 without wrapping, so 1.5 days with "[h]" shows "36". The
    // count is padded to the bracket's width, so 300 seconds with "[mm]" shows "05".
    const qint64 divisor = t.text.startsWith(u'h') ? 3600 : t.text.startsWith(u'm') ? 60 : 1;
    const QString n = QString::number(p.totalSeconds / divisor);
    return n.size() < t.text.size() ? n.rightJustified(t.text.size(), u'0') : n;
}

QString renderDate(const DateParts& p, const Tokens& tokens)
{
    const bool twelveHour = hasKind(tokens, Kind::AmPm);
    QString out;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const FormatToken& t = tokens.at(i);
        switch (t.kind) {
        case Kind::DatePart: out += datePartText(tokens, i, p, twelveHour); break;
        case Kind::Elapsed: out += elapsedText(t, p); break;
        case Kind::AmPm:
            out += t.text == u"A/P" ? QString(p.hour < 12 ? u'A' : u'P')
                                    : QString(p.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
            break;
        case Kind::Literal: out += t.text; break;
        case Kind::Comma: out += u','; break;
        case Kind::Point: out += platform::regionalSettings().decimalSeparator; break;
        case Kind::Digit: out += u'0'; break;  // tenths of a second: whole seconds are shown
        default: break;
        }
    }
    return out;
}

// The section that shows the value, and whether a minus sign must be written before it.
const QString& chooseSection(const QStringList& sections, double value, bool& minus)
{
    // A negative value uses a non-empty second section without an added minus, because that
    // section writes its own sign, for example "(#,##0)". Zero uses a third section if there is
    // one. Otherwise the first section is used and a negative value gets "-", so -2 with "0.00"
    // shows "-2.00".
    minus = false;
    if (value < 0 && sections.size() >= 2 && !sections.at(1).isEmpty())
        return sections.at(1);
    if (value == 0 && sections.size() >= 3)
        return sections.at(2);
    minus = value < 0;
    return sections.at(0);
}

}  // namespace

QString BuiltInFormatCode(int id)
{
    // Ids 14 and 22 follow the system's short date; every other id comes from the table.
    if (id == 14)
        return platform::regionalSettings().shortDateFormat;  // the system's short date
    if (id == 22)
        return platform::regionalSettings().shortDateFormat + QStringLiteral(" h:mm");
    for (const BuiltInFormat& f : kBuiltInFormats)
        if (f.id == id)
            return QString::fromLatin1(f.code);
    return QStringLiteral("General");
}

bool IsDateFormatCode(const QString& code)
{
    // Only the first section decides. It always exists, even for an empty code.
    return isDateSection(tokenize(splitSections(code).at(0)));
}

QString FormatWorkbookDate(double dayNumber, const QString& code)
{
    // Negative, non-finite, and too-large day numbers show in general form. The "+ 1" keeps times
    // during the last day in range.
    if (!std::isfinite(dayNumber) || dayNumber < 0 || dayNumber >= kLastDayNumber + 1)
        return generalText(dayNumber);
    DateParts p;
    // Rounding to whole seconds happens before the split, so a fraction just short of midnight
    // becomes 00:00 of the next day rather than showing 60 seconds. Day number 1.5 gives 129600
    // seconds: day 1 at 12:00:00.
    p.totalSeconds = std::llround(dayNumber * 86400.0);
    p.date = QDate(1899, 12, 30).addDays(p.totalSeconds / 86400);
    const int secondsOfDay = static_cast<int>(p.totalSeconds % 86400);
    p.hour = secondsOfDay / 3600;
    p.minute = secondsOfDay / 60 % 60;
    p.second = secondsOfDay % 60;
    return renderDate(p, tokenize(splitSections(code).at(0)));
}

QString FormatWorkbookNumber(double value, const QString& code, bool date1904)
{
    if (!std::isfinite(value))
        return generalText(value);
    const QStringList sections = splitSections(code);
    bool minus = false;
    const QString& section = chooseSection(sections, value, minus);
    const Tokens tokens = tokenize(section);
    if (isDateSection(tokens)) {
        if (value < 0)
            return generalText(value);  // a spreadsheet fills the cell with "#" here
        // The 1900 system counts a 29 Feb 1900 that never was: dates before it are one day
        // behind the day numbers. Elapsed times are durations, not dates.
        double day = date1904 ? value + kDate1904Offset : value;
        if (!date1904 && value >= 1 && value < 60 && !hasKind(tokens, Kind::Elapsed))
            day += 1;
        // The chosen section is passed rather than the whole code, so the at(0) in
        // FormatWorkbookDate is exactly this section.
        return FormatWorkbookDate(day, section);
    }
    // minus is true only when the first section serves a negative value.
    return renderNumber(value, tokens, minus);
}
