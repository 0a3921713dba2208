/*
 * Builds RegionalSettings from Qt locale data and keeps one process-wide copy. fromLocale reads
 * separators, date formats and name lists from a QLocale, widens the short date's year to four
 * digits and takes the date separator from that format. forLocaleName starts from the same data,
 * then overwrites a few named presets with fixed values. regionalSettings builds the shared
 * instance lazily from the system locale.
 */
#include "platform/regional_settings.h"

#include <utility>

namespace platform {
namespace {

QStringList names(const QLocale& locale, bool months, QLocale::FormatType type)
{
    // Filled in the order the struct's fields document: 12 months with January first, or 7 days
    // with Sunday first.
    QStringList out;
    const int count = months ? 12 : 7;
    for (int i = 1; i <= count; ++i) {
        // Qt numbers weekdays from Monday (1) to Sunday (7); the list starts at Sunday.
        const int day = i == 1 ? 7 : i - 1;
        // For i = 2 the day is 1 (Monday), so Sunday (7) lands at index 0 and Saturday (6) at
        // index 6. Months use Qt's standalone names rather than the forms used inside a date.
        out << (months ? locale.standaloneMonthName(i, type) : locale.dayName(day, type));
    }
    return out;
}

// Qt's short formats use two-digit years ("M/d/yy"). The short date format here keeps the
// century ("M/d/yyyy"), so the dates the program shows in it and reads back in it are
// whole.
QString fourDigitYear(QString format)
{
    // Only a format without "yyyy" is widened, so a four-digit year never grows to eight digits;
    // "dd/MM/yy" becomes "dd/MM/yyyy".
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QChar firstSeparator(const QString& format, QChar fallback)
{
    // The first non-letter is the separator: "dd.MM.yyyy" gives '.' and "M/d/yyyy" gives '/'. A
    // format made only of letters gets the fallback.
    for (const QChar c : format) {
        if (!c.isLetter())
            return c;
    }
    return fallback;
}

void englishNames(RegionalSettings& s)
{
    s.decimalSeparator = QLatin1Char('.');
    s.thousandSeparator = QLatin1Char(',');
    s.listSeparator = QLatin1Char(',');
    s.longMonthNames = QStringList{QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                                   QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                                   QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                                   QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    s.longDayNames = QStringList{QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                                 QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                 QStringLiteral("Saturday")};
    // Short names are the first three letters of the long ones ("January" gives "Jan", "Sunday"
    // gives "Sun"), so the long lists must be set first.
    s.shortMonthNames.clear();
    for (const QString& month : std::as_const(s.longMonthNames))
        s.shortMonthNames << month.left(3);
    s.shortDayNames.clear();
    for (const QString& day : std::as_const(s.longDayNames))
        s.shortDayNames << day.left(3);
}

void germanNames(RegionalSettings& s)
{
    s.decimalSeparator = QLatin1Char(',');
    s.thousandSeparator = QLatin1Char('.');
    s.listSeparator = QLatin1Char(';');
    s.longMonthNames = QStringList{QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("M\u00e4rz"),
                                   QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
                                   QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
                                   QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    s.shortMonthNames = QStringList{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("M\u00e4r"),
                                    QStringLiteral("Apr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
                                    QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                    QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
    s.longDayNames = QStringList{QStringLiteral("Sonntag"),  QStringLiteral("Montag"),  QStringLiteral("Dienstag"),
                                 QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
                                 QStringLiteral("Samstag")};
    s.shortDayNames.clear();
    for (const QString& day : std::as_const(s.longDayNames))
        s.shortDayNames << day.left(2);
}

}  // namespace

RegionalSettings RegionalSettings::fromLocale(const QLocale& locale)
{
    RegionalSettings s;
    // Qt gives the separators as strings. Only the first character is kept, and an empty string
    // falls back to the US default.
    s.decimalSeparator = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    s.thousandSeparator = locale.groupSeparator().isEmpty() ? QLatin1Char(',') : locale.groupSeparator().at(0);
    s.shortDateFormat = fourDigitYear(locale.dateFormat(QLocale::ShortFormat));
    s.longDateFormat = locale.dateFormat(QLocale::LongFormat);
    s.dateSeparator = firstSeparator(s.shortDateFormat, QLatin1Char('/'));
    s.timeSeparator = QLatin1Char(':');
    // Where the decimal separator is a comma, lists are separated by semicolons.
    s.listSeparator = s.decimalSeparator == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
    s.shortMonthNames = names(locale, true, QLocale::ShortFormat);
    s.longMonthNames = names(locale, true, QLocale::LongFormat);
    s.shortDayNames = names(locale, false, QLocale::ShortFormat);
    s.longDayNames = names(locale, false, QLocale::LongFormat);
    return s;
}

RegionalSettings RegionalSettings::forLocaleName(const QString& name)
{
    QString qtName = name;
    // QLocale expects an underscore: "en-US" becomes "en_US".
    qtName.replace(QLatin1Char('-'), QLatin1Char('_'));
    // Fields a preset below leaves alone keep what fromLocale derived. So a name without a preset,
    // and en-CA's names and long format, follow the Qt build's data.
    RegionalSettings s = fromLocale(QLocale(qtName));
    // The presets tests use most carry the values Windows reports for them, whatever the
    // locale data of the Qt build says ("Sept" for en-GB, "Fr." for de-DE in newer data).
    if (name == QLatin1String("en-US")) {
        s.shortDateFormat = QStringLiteral("M/d/yyyy");
        s.longDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
        englishNames(s);
    } else if (name == QLatin1String("en-GB")) {
        s.shortDateFormat = QStringLiteral("dd/MM/yyyy");
        s.longDateFormat = QStringLiteral("dd MMMM yyyy");
        englishNames(s);
    } else if (name == QLatin1String("en-CA")) {
        s.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    } else if (name == QLatin1String("de-DE")) {
        s.shortDateFormat = QStringLiteral("dd.MM.yyyy");
        s.longDateFormat = QStringLiteral("dddd, d. MMMM yyyy");
        germanNames(s);
    }
    // Recomputed because a preset may have replaced the short date format after fromLocale derived
    // the separator from Qt's format.
    s.dateSeparator = firstSeparator(s.shortDateFormat, QLatin1Char('/'));
    return s;
}

RegionalSettings& regionalSettings()
{
    // Built on the first call only. The returned reference is what ScopedRegionalSettings
    // overrides and what callers may change in place.
    static RegionalSettings settings = RegionalSettings::fromLocale(QLocale::system());
    return settings;
}

}  // namespace platform
