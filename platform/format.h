#pragma once

// Dates and numbers written through the classic picture-pattern language the file formats
// and messages use: "yyyy-mm-dd hh:nn:ss", "mmm dd", "#,##0.00", "0.00;-0.00".
//
// Date specifiers (any letter case): d dd ddd dddd, m mm mmm mmmm (minutes when right
// after h/hh), yy yyyy, h hh, n nn, s ss, z zzz, am/pm, a/p; "/" and ":" write the regional
// date and time separators; text in "double" or 'single' quotes is written as it stands.
//
// Number patterns: "0" a digit always written, "#" a digit written when significant, "."
// the decimal separator (written as the regional one), "," anywhere in the integer part
// turns on thousands grouping, "E+"/"E-" an exponent, quoted literals, and up to three
// sections split by ";" (positive; negative; zero). Values round half away from zero on the
// shortest decimal form of the double, so "0.00" of 2.675 is "2.68".

#include "platform/regional_settings.h"

#include <QString>

namespace platform {

// A day number (day 0 = 30 December 1899, the fraction is the time of day) through a pattern.
QString formatDateTime(const QString& pattern, double dayNumber);
QString formatDateTime(const QString& pattern, double dayNumber, const RegionalSettings& settings);
// False (and out untouched) when the day number is not a date of the years 1 to 9999;
// formatDateTime then gives an empty text.
bool tryFormatDateTime(const QString& pattern, double dayNumber, const RegionalSettings& settings, QString& out);

QString formatFloat(const QString& pattern, double value);
QString formatFloat(const QString& pattern, double value, const RegionalSettings& settings);

// The general form: shortest text that reads back to the value with up to 15 significant
// digits, an exponent only for very large or small values ("1E20", "1E-5").
QString floatToStr(double value);
QString floatToStr(double value, const RegionalSettings& settings);

}  // namespace platform
