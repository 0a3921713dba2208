#pragma once

// The user's regional format settings as the program reads them: separators, the short
// date format and the month names. They are read once from the system locale into one
// process-wide object that stays mutable (the conversion sets the decimal separator to "."
// while it writes), and tests replace them with ScopedRegionalSettings.

#include "platform/scoped_override.h"

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace platform {

struct RegionalSettings {
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(',');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QChar listSeparator = QLatin1Char(',');
    QString shortDateFormat = QStringLiteral("M/d/yyyy");
    QString longDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
    QStringList shortMonthNames;  // 12 names, January first
    QStringList longMonthNames;   // 12 names, January first
    QStringList shortDayNames;    // 7 names, Sunday first
    QStringList longDayNames;     // 7 names, Sunday first

    // Settings as a system with the given locale would report them (Windows-style short
    // date format such as "M/d/yyyy", "dd/MM/yyyy" or "dd.MM.yyyy").
    static RegionalSettings fromLocale(const QLocale& locale);
    // Fixed presets for tests and defaults: "en-US", "en-GB", "de-DE" and the like.
    static RegionalSettings forLocaleName(const QString& name);
};

// The process-wide settings, read from the system locale on first use.
RegionalSettings& regionalSettings();

// Replaces the process-wide settings for the lifetime of the guard.
class ScopedRegionalSettings : public ScopedOverride<RegionalSettings> {
public:
    explicit ScopedRegionalSettings(const RegionalSettings& replacement)
        : ScopedOverride(regionalSettings(), replacement)
    {
    }
};

}  // namespace platform
