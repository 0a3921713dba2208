/*
 * Checks platform::formatDateTime against date patterns under two regional settings. Each DateCase
 * holds a pattern, a day number, and the text wanted under en-US and under de-DE. The
 * parameterised test installs each locale in turn with ScopedRegionalSettings and calls the
 * two-argument formatDateTime, which reads those installed settings. Day numbers are built by
 * at(). Plain tests then check day numbers outside the calendar, settings without name lists, and
 * a short date format that contains its own specifier.
 */
#include "platform/clock.h"
#include "platform/format.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using platform::RegionalSettings;

// Builds a day number: encodeDate gives the whole days, and tryEncodeTime writes the time of day
// into time, which is added as the fraction. For example, at(2020, 1, 5, 12) is that day plus 0.5.
double at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    double time = 0;
    platform::tryEncodeTime(hour, minute, second, ms, time);
    return platform::encodeDate(year, month, day) + time;
}

// en-US writes "/" between date parts, de-DE "." (and "," as its decimal separator).
struct DateCase {
    const char* pattern;
    // The whole part counts days and the fraction is the time of day; 0 is 1899-12-30 and -1.25 is
    // 1899-12-29 06:00, as the DayNumbers cases show.
    double dayNumber;
    const char* usWant;
    const char* deWant;
};

// Lets GoogleTest show a failing case as its quoted pattern and day number.
void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << '"' << c.pattern << "\" of " << c.dayNumber;
}

class DateFormat : public testing::TestWithParam<DateCase> {};

// Each locale gets its own block, so only one settings guard is alive at a time and the de-DE call
// cannot see the en-US settings.
TEST_P(DateFormat, FollowsPatternUnderBothSettings)
{
    const DateCase c = GetParam();
    {
        platform::ScopedRegionalSettings settings(RegionalSettings::forLocaleName(QStringLiteral("en-US")));
        EXPECT_EQ(platform::formatDateTime(QString::fromUtf8(c.pattern), c.dayNumber).toStdString(), c.usWant);
    }
    {
        platform::ScopedRegionalSettings settings(RegionalSettings::forLocaleName(QStringLiteral("de-DE")));
        EXPECT_EQ(platform::formatDateTime(QString::fromUtf8(c.pattern), c.dayNumber).toStdString(), c.deWant);
    }
}

// The 42 milliseconds show up only where a pattern asks for them, as "042" under ZZZ.
const double kDecember15 = at(2017, 12, 15, 13, 5, 9, 42);  // a Friday
const double kJanuary5 = at(2020, 1, 5);

// Patterns the readers, writers and the review list use.
INSTANTIATE_TEST_SUITE_P(
    InUse, DateFormat,
    testing::Values(DateCase{"yyyy-MMM-dd", kDecember15, "2017-Dec-15", "2017-Dez-15"},
                    DateCase{"YYYY\"-\"MMM\"-\"DD\"", kDecember15, "2017-Dec-15", "2017-Dez-15"},  // unpaired quote
                    DateCase{"MM\"/\"DD\"/\"YYYY", kDecember15, "12/15/2017", "12/15/2017"},  // quoted separator
                    DateCase{"mm/dd/yyyy", kDecember15, "12/15/2017", "12.15.2017"},  // regional separator
                    DateCase{"m/dd/yyyy", kJanuary5, "1/05/2020", "1.05.2020"},       //
                    DateCase{"dd/mm/yyyy", kJanuary5, "05/01/2020", "05.01.2020"},    //
                    DateCase{"MM\"/\"DD\"'\"YYYY", kJanuary5, "01/05'2020", "01/05'2020"},
                    DateCase{"yyyyMMDDHHNNSS\".000\"", kDecember15, "20171215130509.000", "20171215130509.000"},
                    DateCase{"YYYYMMDDHHNNSS", kDecember15, "20171215130509", "20171215130509"},
                    DateCase{"YYYYMMDDHHNNSSZZZ", kDecember15, "20171215130509042", "20171215130509042"},
                    DateCase{"yyyyMMDD", kDecember15, "20171215", "20171215"},
                    DateCase{"YYYY\"-\"MM\"-\"DD", kJanuary5, "2020-01-05", "2020-01-05"}));

// Each "m" is a month unless it follows an hour, where it means minutes, so "hh mm dd mm" gives 13
// 05 15 12; "n" is always minutes. "ddddd" expands to the settings' own short date format, so the
// day order differs between the two locales.
INSTANTIATE_TEST_SUITE_P(
    Specifiers, DateFormat,
    testing::Values(DateCase{"d/m/yy", kJanuary5, "5/1/20", "5.1.20"},       //
                    DateCase{"y", kJanuary5, "20", "20"},                    // one "y" is two digits
                    DateCase{"yyy", kJanuary5, "2020", "2020"},              //
                    DateCase{"mmmm", kDecember15, "December", "Dezember"},   //
                    DateCase{"MMM", at(2020, 3, 1), "Mar", "M\xC3\xA4r"},    //
                    DateCase{"ddd dddd", kDecember15, "Fri Friday", "Fr Freitag"},
                    DateCase{"ddddd", kJanuary5, "1/5/2020", "05.01.2020"},  // short date format
                    DateCase{"hh:mm:ss", kDecember15, "13:05:09", "13:05:09"},  // "m" after an hour: minutes
                    DateCase{"h:n:s.z", at(2020, 1, 5, 7, 8, 9, 5), "7:8:9.5", "7:8:9.5"},
                    DateCase{"h:nn am/pm", kDecember15, "1:05 pm", "1:05 pm"},
                    DateCase{"hh:nn AM/PM", at(2020, 1, 5, 0, 30), "12:30 AM", "12:30 AM"},
                    DateCase{"h A/P", at(2020, 1, 5, 12), "12 P", "12 P"},   //
                    DateCase{"hh mm dd mm", kDecember15, "13 05 15 12", "13 05 15 12"},  // later "mm" is the month
                    DateCase{"'at' hh\"h\"", kDecember15, "at 13h", "at 13h"},  // literals in either quote
                    DateCase{"Week", kDecember15, "Week", "Week"}));         // letters that are no specifier stay

// 2958465 and -693593 are the last accepted day numbers; one further fails in the test below. A
// negative number takes its time from the absolute fraction, so -1.25 is day -1 at 06:00.
// 1.9999999999 is less than a millisecond short of day 2, so it rounds into 1900-01-01
// 00:00:00.000 instead of showing 23:59:59.999.
INSTANTIATE_TEST_SUITE_P(
    DayNumbers, DateFormat,
    testing::Values(DateCase{"yyyy-mm-dd hh:nn", 0, "1899-12-30 00:00", "1899-12-30 00:00"},  // day 0
                    DateCase{"yyyy-mm-dd hh:nn", -1.25, "1899-12-29 06:00", "1899-12-29 06:00"},  // time is |fraction|
                    DateCase{"yyyy-mm-dd", 2958465, "9999-12-31", "9999-12-31"},
                    DateCase{"yyyy-mm-dd", -693593, "0001-01-01", "0001-01-01"},
                    DateCase{"hh:nn:ss.zzz", 0.99999999, "23:59:59.999", "23:59:59.999"},
                    DateCase{"yyyy-mm-dd hh:nn:ss.zzz", 1.9999999999, "1900-01-01 00:00:00.000",
                             "1900-01-01 00:00:00.000"}));  // rounds up into the next day

// Each value that is NaN, infinite or outside the day range must make tryFormatDateTime return
// false without writing to out, and must make formatDateTime return an empty string.
TEST(DateFormat, DayNumbersOutsideTheCalendarFail)
{
    const RegionalSettings us = RegionalSettings::forLocaleName(QStringLiteral("en-US"));
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 2958466.0, -693594.0, 1e300, -1e300}) {
        QString out = QStringLiteral("untouched");
        EXPECT_FALSE(platform::tryFormatDateTime(QStringLiteral("yyyy"), bad, us, out)) << bad;
        EXPECT_EQ(out, QStringLiteral("untouched"));
        EXPECT_TRUE(platform::formatDateTime(QStringLiteral("yyyy"), bad, us).isEmpty()) << bad;
    }
}

TEST(DateFormat, SettingsWithoutNamesFallBackToEnglish)
{
    // A default RegionalSettings carries no month or day name lists, so the English names are
    // used.
    const RegionalSettings bare;  // built by hand, no name lists
    EXPECT_EQ(platform::formatDateTime(QStringLiteral("ddd d mmm, dddd mmmm"), kDecember15, bare),
              QStringLiteral("Fri 15 Dec, Friday December"));
}

TEST(DateFormat, ShortDateFormatThatRefersToItselfStops)
{
    RegionalSettings looping = RegionalSettings::forLocaleName(QStringLiteral("en-US"));
    // The short date format itself contains "ddddd"; expanding it must end and still give text
    // instead of expanding forever.
    looping.shortDateFormat = QStringLiteral("ddddd-c");
    EXPECT_FALSE(platform::formatDateTime(QStringLiteral("ddddd"), kJanuary5, looping).isEmpty());
}

}  // namespace
