// Number format codes rendered as a spreadsheet shows the cell, with US regional settings.
#include "services/workbook_number_format.h"

#include "platform/regional_settings.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// One row of the parameter table: value rendered with code must give want. date1904 defaults to
// false, so only the case that sets it uses the 1904 date system.
struct FormatCase {
    const char* name;
    double value;
    const char* code;
    const char* want;
    bool date1904 = false;
};

// Lets gtest print a failing case by its name rather than by the struct's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class WorkbookNumberFormat : public testing::TestWithParam<FormatCase> {
protected:
    // Pins US regional settings for every case, so separators, month and day names and AM/PM do
    // not follow the machine's locale.
    platform::ScopedRegionalSettings m_settings{platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"))};
};

TEST_P(WorkbookNumberFormat, ShowsTheNumberAsTheCodeDoes)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatWorkbookNumber(c.value, QString::fromUtf8(c.code), c.date1904), QString::fromUtf8(c.want));
}

// The last argument names each instance after its name field, so names must stay unique and
// contain only letters, digits and underscores. Worked dates: serial 43831 is 1/1/2020; in the
// 1904 system it is 1462 days later, 1/2/2024. Serial 60 is the nonexistent 29 Feb 1900, which 59
// and 61 straddle. For [h], 1.5 days gives 36 hours.
INSTANTIATE_TEST_SUITE_P(Codes, WorkbookNumberFormat, testing::Values(
    FormatCase{"general_fraction", 12.3456789, "General", "12.3456789"},
    FormatCase{"general_float_noise", 0.1 + 0.2, "General", "0.3"},
    FormatCase{"general_huge", 1e20, "General", "1E+20"},
    FormatCase{"general_whole_negative", -42, "General", "-42"},
    FormatCase{"grouped_two_decimals", 1234.5, "#,##0.00", "1,234.50"},
    FormatCase{"minus_sign_with_one_section", -5, "0.00", "-5.00"},
    FormatCase{"brackets_in_negative_section", -1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
    FormatCase{"colour_bracket_skipped", -3, "0;[Red]-0", "-3"},
    FormatCase{"zero_section_literal", 0, "#,##0.00;-#,##0.00;\"-\"", "-"},
    FormatCase{"percent", 0.125, "0.0%", "12.5%"},
    FormatCase{"quoted_currency", 1234.5, "\"$\"#,##0.00", "$1,234.50"},
    FormatCase{"locale_currency_bracket", 1234.5, "[$€-407] #,##0.00", "€ 1,234.50"},
    FormatCase{"scaled_thousands", 1500000, "#,##0,\"K\"", "1,500K"},
    FormatCase{"optional_integer_digit", 0.5, "#.00", ".50"},
    FormatCase{"optional_decimals", 2.5, "0.0##", "2.5"},
    FormatCase{"padding_underscore", 7, "0_)", "7 "},
    FormatCase{"exponent_falls_back_to_general", 12345, "0.00E+00", "12345"},
    FormatCase{"date_us", 43831, "m/d/yyyy", "1/1/2020"},
    FormatCase{"date_time_24h", 43831.75, "yyyy-mm-dd hh:mm", "2020-01-01 18:00"},
    FormatCase{"time_12h", 43831.75, "h:mm AM/PM", "6:00 PM"},
    FormatCase{"month_name_short", 43831, "d-mmm-yy", "1-Jan-20"},
    FormatCase{"day_and_month_names", 43831, "dddd, mmmm d", "Wednesday, January 1"},
    FormatCase{"minutes_before_seconds", 0.5 + 61.0 / 86400, "mm:ss", "01:01"},
    FormatCase{"elapsed_hours", 1.5, "[h]:mm", "36:00"},
    FormatCase{"date_1904_system", 43831, "m/d/yyyy", "1/2/2024", true},
    FormatCase{"before_the_leap_day_that_never_was", 59, "m/d/yyyy", "2/28/1900"},
    FormatCase{"after_the_leap_day_that_never_was", 61, "m/d/yyyy", "3/1/1900"},
    FormatCase{"negative_date_shows_a_number", -1, "m/d/yyyy", "-1"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(WorkbookBuiltInFormats, ShortDateFollowsTheRegionalSettings)
{
    platform::ScopedRegionalSettings british(platform::RegionalSettings::forLocaleName(QStringLiteral("en-GB")));
    // Built-in format 14 follows the regional short date, so en-GB shows day first with two-digit
    // fields.
    EXPECT_EQ(FormatWorkbookNumber(43831, BuiltInFormatCode(14)), QStringLiteral("01/01/2020"));
    EXPECT_TRUE(IsDateFormatCode(BuiltInFormatCode(22)));
    EXPECT_FALSE(IsDateFormatCode(BuiltInFormatCode(4)));
    // An id with no built-in code falls back to General.
    EXPECT_EQ(BuiltInFormatCode(300), QStringLiteral("General"));
}

}  // namespace
