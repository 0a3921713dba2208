/*
 * Checks platform::formatFloat against number patterns, and platform::floatToStr in its general
 * form. Each NumberCase carries a pattern, a value, and the text wanted under en-US and de-DE. The
 * parameterised test installs each locale in turn with ScopedRegionalSettings and calls the
 * two-argument formatFloat. GeneralForm reuses NumberCase with an empty pattern and tests
 * floatToStr both with explicit settings and with installed ones. One plain test shows that a
 * settings argument overrides the installed settings without changing them.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::RegionalSettings;

// Each case is checked under a "." decimal separator with "," grouping (en-US) and under
// a "," decimal separator with "." grouping (de-DE), through the process-wide settings.
struct NumberCase {
    const char* pattern;
    double value;
    // A pattern always writes "." for the decimal mark and "," for grouping; the locale decides
    // which characters they print as.
    const char* dotWant;
    const char* commaWant;
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << '"' << c.pattern << "\" of " << c.value;
}

class NumberFormat : public testing::TestWithParam<NumberCase> {};

// Each locale gets its own block, so only one settings guard is alive at a time.
TEST_P(NumberFormat, FollowsPatternUnderBothDecimalSeparators)
{
    const NumberCase c = GetParam();
    {
        platform::ScopedRegionalSettings settings(RegionalSettings::forLocaleName(QStringLiteral("en-US")));
        EXPECT_EQ(platform::formatFloat(QString::fromUtf8(c.pattern), c.value).toStdString(), c.dotWant);
    }
    {
        platform::ScopedRegionalSettings settings(RegionalSettings::forLocaleName(QStringLiteral("de-DE")));
        EXPECT_EQ(platform::formatFloat(QString::fromUtf8(c.pattern), c.value).toStdString(), c.commaWant);
    }
}

// Rounding is half away from zero on the value's shortest decimal text. 1.005 is stored just under
// 1.005, yet its shortest text ends in 5 and gives 1.01; 0.125 gives 0.13, not the even 0.12. A
// negative value that rounds to 0.00 drops its sign, while -0.005 rounds to -0.01. With one
// section, negatives get a minus prepended, and an empty second section acts the same way.
INSTANTIATE_TEST_SUITE_P(
    AmountPattern, NumberFormat,
    testing::Values(NumberCase{"0.00;-0.00", 2.675, "2.68", "2,68"},         // half away on the shortest form
                    NumberCase{"0.00;-0.00", -2.675, "-2.68", "-2,68"},      //
                    NumberCase{"0.00;-0.00", 1.005, "1.01", "1,01"},         // binary 1.00499...
                    NumberCase{"0.00;-0.00", 0.125, "0.13", "0,13"},         // not half to even
                    NumberCase{"0.00;-0.00", -0.004, "0.00", "0,00"},        // rounds to zero: no minus
                    NumberCase{"0.00;-0.00", -0.005, "-0.01", "-0,01"},      //
                    NumberCase{"0.00;-0.00", -0.0, "0.00", "0,00"},          //
                    NumberCase{"0.00;-0.00", 1234567.891, "1234567.89", "1234567,89"},  // no grouping
                    NumberCase{"0.00;-0.00", 999.999, "1000.00", "1000,00"},  // carry into a new digit
                    NumberCase{"0.00;-0.00", 123456789012.345, "123456789012.35", "123456789012,35"},
                    NumberCase{"0.00", -3.1, "-3.10", "-3,10"},              // one section: minus added
                    NumberCase{"0.00;", -3.1, "-3.10", "-3,10"}));          // empty negative section

// The masks the QIF writer builds: "0." and up to 13 zeros, twice.
INSTANTIATE_TEST_SUITE_P(
    DecimalsMask, NumberFormat,
    testing::Values(NumberCase{"0.;-0.", 2.5, "3", "3"},                     // no separator without decimals
                    NumberCase{"0.;-0.", -2.5, "-3", "-3"},                  //
                    NumberCase{"0.;-0.", -0.4, "0", "0"},                    //
                    NumberCase{"0.000000;-0.000000", 1.23456789, "1.234568", "1,234568"},
                    NumberCase{"0.000000;-0.000000", -0.0000004, "0.000000", "0,000000"},
                    NumberCase{"0.0000000000000;-0.0000000000000", 0.1, "0.1000000000000", "0,1000000000000"}));

// A "," between digit placeholders turns on grouping every three integer digits, including zeros
// padded in by "0", so "0,000" of 5 gives 0,005. Under de-DE the group mark becomes "." and the
// decimal mark ","; 999.995 rounds up and gains a group. The "$" is copied as a literal.
INSTANTIATE_TEST_SUITE_P(
    Grouping, NumberFormat,
    testing::Values(NumberCase{"#,##0.00", 1234567.891, "1,234,567.89", "1.234.567,89"},
                    NumberCase{"#,##0.00", -1234.5, "-1,234.50", "-1.234,50"},  //
                    NumberCase{"#,##0.00", 0.5, "0.50", "0,50"},                //
                    NumberCase{"#,##0.00", 999.995, "1,000.00", "1.000,00"},    //
                    NumberCase{"#,##0", 100, "100", "100"},                     //
                    NumberCase{"#,##0", 1000, "1,000", "1.000"},                //
                    NumberCase{"#,##0", 123456789, "123,456,789", "123.456.789"},
                    NumberCase{"0,000", 5, "0,005", "0.005"},                   // grouping of padded zeros
                    NumberCase{"$#,##0.00", 1234, "$1,234.00", "$1.234,00"}));

// "0" always prints a digit, "#" only a significant one. So "0.0#" of 1 keeps one decimal, "0.##"
// of 1 prints no decimal mark at all, and "#.##" of 0.5 prints no integer digit. Integer
// placeholders set a minimum width, never a maximum, so "00" of 12345 prints all five digits.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, NumberFormat,
    testing::Values(NumberCase{"0.##", 1, "1", "1"},                         // no trailing separator
                    NumberCase{"0.##", 1.5, "1.5", "1,5"},                   //
                    NumberCase{"0.##", 1.256, "1.26", "1,26"},               //
                    NumberCase{"0.0#", 1.5, "1.5", "1,5"},                   //
                    NumberCase{"0.0#", 1, "1.0", "1,0"},                     //
                    NumberCase{"#.##", 0.5, ".5", ",5"},                     // no integer digit asked for
                    NumberCase{"000", 7, "007", "007"},                      //
                    NumberCase{"00", 12345, "12345", "12345"},               // more digits than places
                    NumberCase{"0", 0.5, "1", "1"},                          //
                    NumberCase{"0", -0.5, "-1", "-1"},                       //
                    NumberCase{"0", 2.5, "3", "3"}));

// Up to three sections split on an unquoted ";": positive, negative, zero. The zero section is
// chosen after rounding, so -0.001 under two decimals prints "Zero". A negative section prints the
// magnitude with its own literals and no added minus, as in "(5.00)". Text in either kind of quote
// is copied, a quoted ";" does not split, and an unclosed quote runs to the end of the pattern.
INSTANTIATE_TEST_SUITE_P(
    SectionsAndLiterals, NumberFormat,
    testing::Values(NumberCase{"0.00;(0.00);Zero", -5, "(5.00)", "(5,00)"},   // negative section
                    NumberCase{"0.00;(0.00);Zero", 0, "Zero", "Zero"},         // zero section
                    NumberCase{"0.00;(0.00);Zero", -0.001, "Zero", "Zero"},    // rounds to zero
                    NumberCase{"0.00 \"EUR\"", 1.5, "1.50 EUR", "1,50 EUR"},   // double-quoted literal
                    NumberCase{"'#'0", 5, "#5", "#5"},                         // single-quoted literal
                    NumberCase{"0.00 \"a;b\";-0", -1, "-1", "-1"},             // ";" inside quotes
                    NumberCase{"0 \"unclosed", 4, "4 unclosed", "4 unclosed"}));

// "E+" writes the exponent sign always, "E-" only for negative exponents, and the zeros after it
// set the exponent's minimum width. 9.999 rounds to 10.00 in the mantissa, so it is renormalised
// to 1.00 with the exponent raised to 01.
INSTANTIATE_TEST_SUITE_P(
    Exponent, NumberFormat,
    testing::Values(NumberCase{"0.00E+00", 12345, "1.23E+04", "1,23E+04"},
                    NumberCase{"0.00E+00", 0.00012345, "1.23E-04", "1,23E-04"},
                    NumberCase{"0.00E+00", -12345, "-1.23E+04", "-1,23E+04"},
                    NumberCase{"0.0E-0", 12345, "1.2E4", "1,2E4"},           // "-": sign only when negative
                    NumberCase{"0.00E+00", 0, "0.00E+00", "0,00E+00"},       //
                    NumberCase{"0.00E+00", 9.999, "1.00E+01", "1,00E+01"}));  // carry moves the exponent

// Values past 1E18, an empty pattern, NaN and infinities ignore the pattern's placeholders and
// print in the general form, which writes NAN and INF in capitals.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, NumberFormat,
    testing::Values(NumberCase{"0.00", 1e20, "1E20", "1E20"},                // general form past 1E18
                    NumberCase{"", 2.5, "2.5", "2,5"},                       // empty pattern: general form
                    NumberCase{"0.00", std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN"},
                    NumberCase{"0.00", std::numeric_limits<double>::infinity(), "INF", "INF"},
                    NumberCase{"0.00", -std::numeric_limits<double>::infinity(), "-INF", "-INF"}));

TEST(NumberFormat, ExplicitSettingsLeaveTheProcessWideOnesAlone)
{
    platform::ScopedRegionalSettings settings(RegionalSettings::forLocaleName(QStringLiteral("de-DE")));
    // Copies the installed de-DE settings and changes only the decimal mark, so the explicit
    // argument differs from what the two-argument call reads.
    RegionalSettings forced = platform::regionalSettings();
    forced.decimalSeparator = QLatin1Char('.');  // what the conversion does while it writes
    EXPECT_EQ(platform::formatFloat(QStringLiteral("0.00;-0.00"), -12.5, forced), QStringLiteral("-12.50"));
    // The same pattern without a settings argument still prints the installed comma, so changing
    // the copy left the installed settings as they were.
    EXPECT_EQ(platform::formatFloat(QStringLiteral("0.00;-0.00"), -12.5), QStringLiteral("-12,50"));
}

class GeneralForm : public testing::TestWithParam<NumberCase> {};

// The pattern field is unused here. Each value is formatted with en-US, with de-DE passed
// explicitly, and with de-DE installed; the last two must agree.
TEST_P(GeneralForm, WritesShortestTextUpToFifteenDigits)
{
    const NumberCase c = GetParam();
    const auto dot = RegionalSettings::forLocaleName(QStringLiteral("en-US"));
    const auto comma = RegionalSettings::forLocaleName(QStringLiteral("de-DE"));
    EXPECT_EQ(platform::floatToStr(c.value, dot).toStdString(), c.dotWant);
    EXPECT_EQ(platform::floatToStr(c.value, comma).toStdString(), c.commaWant);
    platform::ScopedRegionalSettings settings(comma);
    EXPECT_EQ(platform::floatToStr(c.value).toStdString(), c.commaWant);
}

// The general form keeps at most fifteen significant digits, which hides the binary tail of 0.1 +
// 0.2. It uses plain notation from 0.0001 up to fifteen integer digits and exponent notation
// outside that range, so 1e15, with sixteen digits, becomes 1E15. Exponents carry no plus sign or
// padding, and negative zero prints as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, GeneralForm,
    testing::Values(NumberCase{"", 2.5, "2.5", "2,5"},                       //
                    NumberCase{"", 100, "100", "100"},                       //
                    NumberCase{"", 0, "0", "0"},                             //
                    NumberCase{"", -0.0, "0", "0"},                          //
                    NumberCase{"", -1.5, "-1.5", "-1,5"},                    //
                    NumberCase{"", 0.1 + 0.2, "0.3", "0,3"},                 // 15 digits hide the binary noise
                    NumberCase{"", 1.0 / 3, "0.333333333333333", "0,333333333333333"},
                    NumberCase{"", 1234.5678, "1234.5678", "1234,5678"},     //
                    NumberCase{"", 0.0001, "0.0001", "0,0001"},              // smallest without exponent
                    NumberCase{"", 1e-5, "1E-5", "1E-5"},                    //
                    NumberCase{"", 1.5e-7, "1.5E-7", "1,5E-7"},              //
                    NumberCase{"", 123456789012345, "123456789012345", "123456789012345"},
                    NumberCase{"", 1e15, "1E15", "1E15"},                    // sixteen digits take the exponent
                    NumberCase{"", 1e20, "1E20", "1E20"},                    //
                    NumberCase{"", -2.5e100, "-2.5E100", "-2,5E100"},        //
                    NumberCase{"", std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN"}));

}  // namespace
