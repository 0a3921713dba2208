#include "platform/regional_settings.h"

namespace platform {
namespace {

QStringList names(const QLocale& locale, bool months, QLocale::FormatType type)
{
    QStringList out;
    const int count = months ? 12 : 7;
    for (int i = 1; i <= count; ++i) {
        // Qt numbers weekdays from Monday (1) to Sunday (7); the list starts at Sunday.
        const int day = i == 1 ? 7 : i - 1;
        out << (months ? locale.standaloneMonthName(i, type) : locale.dayName(day, type));
    }
    return out;
}

// Qt's short formats use two-digit years ("M/d/yy"); the system settings this program
// was designed around use four.
QString fourDigitYear(QString format)
{
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QChar firstSeparator(const QString& format, QChar fallback)
{
    for (const QChar c : format) {
        if (!c.isLetter())
            return c;
    }
    return fallback;
}

}  // namespace

RegionalSettings RegionalSettings::fromLocale(const QLocale& locale)
{
    RegionalSettings s;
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
    qtName.replace(QLatin1Char('-'), QLatin1Char('_'));
    RegionalSettings s = fromLocale(QLocale(qtName));
    // The system's own short date formats for the presets tests use most.
    if (name == QLatin1String("en-US"))
        s.shortDateFormat = QStringLiteral("M/d/yyyy");
    else if (name == QLatin1String("en-GB") || name == QLatin1String("en-CA"))
        s.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    else if (name == QLatin1String("de-DE"))
        s.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    s.dateSeparator = firstSeparator(s.shortDateFormat, QLatin1Char('/'));
    return s;
}

RegionalSettings& regionalSettings()
{
    static RegionalSettings settings = RegionalSettings::fromLocale(QLocale::system());
    return settings;
}

ScopedRegionalSettings::ScopedRegionalSettings(const RegionalSettings& replacement) : m_saved(regionalSettings())
{
    regionalSettings() = replacement;
}

ScopedRegionalSettings::~ScopedRegionalSettings()
{
    regionalSettings() = m_saved;
}

}  // namespace platform
