/*
 * Checks the regional settings built from a locale name against a table of three presets. It also
 * checks that a scoped replacement of the process-wide settings is undone when its scope ends, and
 * that settings made from a QLocale have four-digit years and a date separator that is no letter.
 */
#include "platform/regional_settings.h"

#include <gtest/gtest.h>

namespace {

using platform::RegionalSettings;

// One row per locale name: four single Latin-1 separators, the short date pattern, and one sample
// from each name list.
struct PresetCase {
    const char* name;
    char decimal;
    char thousands;
    char date;
    char list;
    const char* shortDate;
    const char* march;       // short month name, UTF-8
    const char* januaryLong;
    const char* fridayShort;
};

void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << c.name;
}

class RegionalPreset : public testing::TestWithParam<PresetCase> {};

TEST_P(RegionalPreset, ReportsWhatWindowsReports)
{
    const PresetCase c = GetParam();
    const RegionalSettings s = RegionalSettings::forLocaleName(QString::fromLatin1(c.name));
    EXPECT_EQ(s.decimalSeparator, QLatin1Char(c.decimal));
    EXPECT_EQ(s.thousandSeparator, QLatin1Char(c.thousands));
    EXPECT_EQ(s.dateSeparator, QLatin1Char(c.date));
    EXPECT_EQ(s.listSeparator, QLatin1Char(c.list));
    EXPECT_EQ(s.shortDateFormat, QString::fromLatin1(c.shortDate));
    ASSERT_EQ(s.shortMonthNames.size(), 12);
    ASSERT_EQ(s.longMonthNames.size(), 12);
    ASSERT_EQ(s.shortDayNames.size(), 7);
    ASSERT_EQ(s.longDayNames.size(), 7);
    // Index 2 is March and index 5 of the seven days is Friday, so month lists start at January
    // and day lists at Sunday.
    EXPECT_EQ(s.shortMonthNames.at(2), QString::fromUtf8(c.march));
    EXPECT_EQ(s.longMonthNames.at(0), QString::fromUtf8(c.januaryLong));
    EXPECT_EQ(s.shortDayNames.at(5), QString::fromUtf8(c.fridayShort));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RegionalPreset,
    testing::Values(PresetCase{"en-US", '.', ',', '/', ',', "M/d/yyyy", "Mar", "January", "Fri"},
                    PresetCase{"en-GB", '.', ',', '/', ',', "dd/MM/yyyy", "Mar", "January", "Fri"},
                    PresetCase{"de-DE", ',', '.', '.', ';', "dd.MM.yyyy", "M\xC3\xA4r", "Januar", "Fr"}));

TEST(RegionalSettings, ScopedSettingsAreRestored)
{
    const RegionalSettings before = platform::regionalSettings();
    {
        platform::ScopedRegionalSettings german(RegionalSettings::forLocaleName(QStringLiteral("de-DE")));
        EXPECT_EQ(platform::regionalSettings().decimalSeparator, QLatin1Char(','));
        // The write after the German values proves the scope's end restores the copy taken before
        // it, not merely the German values.
        platform::regionalSettings().decimalSeparator = QLatin1Char('.');  // as the conversion does
    }
    EXPECT_EQ(platform::regionalSettings().decimalSeparator, before.decimalSeparator);
    EXPECT_EQ(platform::regionalSettings().shortDateFormat, before.shortDateFormat);
}

TEST(RegionalSettings, ShortDateFormatsUseFourDigitYears)
{
    // These names go through QLocale rather than forLocaleName, so the four-digit year must hold
    // for formats the table does not list.
    for (const char* name : {"fr_FR", "ja_JP", "he_IL", "en_AU"}) {
        const RegionalSettings s = RegionalSettings::fromLocale(QLocale(QString::fromLatin1(name)));
        EXPECT_TRUE(s.shortDateFormat.contains(QLatin1String("yyyy"))) << name << " " << s.shortDateFormat.toStdString();
        EXPECT_FALSE(s.dateSeparator.isLetter()) << name;
    }
}

}  // namespace
