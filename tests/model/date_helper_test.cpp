/*
 * Tests how TDateHelper turns text into dates under a fake clock and chosen regional settings. It
 * covers numeric, word, time and zone forms in US, UK and German settings, and the order a text
 * proves. It also covers the preferred and confirmed orders with the rescan flag, the dot switch,
 * the default and current years with the two-digit window, the start-up order taken from the
 * regional short date format, and the finders for dates, ranges and date pairs. Every fixture
 * installs its clock and settings and then resets the process state, so each test starts from the
 * same helper state.
 */
#include "model/date_helper.h"

#include "fakes/fake_clock.h"
#include "platform/clock.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"
#include "support/case_printer.h"

#include <gtest/gtest.h>

namespace {

double at13(int year, int month, int day)
{
    // 780 minutes out of 1440 in a day is 0.5417 of a day, that is 13:00, the time every expected
    // date carries.
    return platform::encodeDate(year, month, day) + 780.0 / 1440.0;
}

platform::RegionalSettings regional(const char* name)
{
    return platform::RegionalSettings::forLocaleName(QString::fromLatin1(name));
}

// A fixed clock in December 2017 and the given regional settings; the helper's process-wide
// state starts from them.
class DateHelperTest : public testing::Test {
protected:
    // The members are built in declaration order, so the clock and the settings guards are in
    // place before resetProcessState runs and the helper starts from them. The clock stands at
    // noon on 20 December of the given year.
    explicit DateHelperTest(const char* locale = "en-US", int year = 2017)
        : m_clock(platform::encodeDate(year, 12, 20) + 0.5), m_clockGuard(m_clock), m_settings(regional(locale))
    {
        platform::resetProcessState();
    }

    fakes::FakeClock m_clock;
    platform::ScopedClock m_clockGuard;
    platform::ScopedRegionalSettings m_settings;
};

// want 0 means no date. confirmed "" means that the text proved no order.
struct DateCase {
    const char* text;
    double want;
    const char* confirmed;
    // 0 leaves the year to the helper, -1 asks for no year, and any other value is the year to
    // use.
    int yearToUse = 0;
};

void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << caseprint::show(c.text);
    // Only a year that differs from the default is printed, so most case names stay the bare text.
    if (c.yearToUse != 0)
        *os << " year " << c.yearToUse;
}

void expectConversion(const DateCase& c)
{
    // Emptying the confirmed order first means any order seen afterwards was proved by this text
    // alone.
    TDateHelper::SetConfirmedDateFormat(QString());
    // A value other than 0 shows that a failed conversion really writes 0, because a failing case
    // expects exactly 0.
    double date = 12345;
    const bool ok = TDateHelper::ConvertDate(QString::fromUtf8(c.text), date, QString(), c.yearToUse);
    // Success is expected exactly when the case names a date.
    EXPECT_EQ(ok, c.want != 0) << c.text;
    EXPECT_DOUBLE_EQ(date, c.want) << c.text;
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QString::fromLatin1(c.confirmed)) << c.text;
}

class UsDates : public DateHelperTest, public testing::WithParamInterface<DateCase> {};

TEST_P(UsDates, ConvertsAndConfirms)
{
    // Guards that the rows are read under the month-first preference that en-US starts with.
    ASSERT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
    expectConversion(GetParam());
}

// A text confirms an order when another order cannot read it. 12/15/2017 confirms m/d/y because 15
// is no month, while 05/06/2017 fits both orders and confirms nothing.
INSTANTIATE_TEST_SUITE_P(
    Numeric, UsDates,
    testing::Values(DateCase{"12/15/2017", at13(2017, 12, 15), "m/d/y"},
                    DateCase{"15/12/2017", at13(2017, 12, 15), "d/m/y"},  // fails month first
                    DateCase{"05/06/2017", at13(2017, 5, 6), ""},         // ambiguous: proves nothing
                    DateCase{"2017-12-31", at13(2017, 12, 31), "y/m/d"},
                    DateCase{"20171231", at13(2017, 12, 31), "y/m/d"},
                    DateCase{"121517", at13(2017, 12, 15), ""},  // compact texts never confirm
                    DateCase{"12312017", at13(2017, 12, 31), ""},
                    DateCase{"31122017", 0, ""},  // 3112 read as the year
                    DateCase{"12/15", at13(2017, 12, 15), "m/d/y"},
                    DateCase{"12/15", 0, "", -1},  // no year wanted
                    DateCase{"12/15", at13(2015, 12, 15), "m/d/y", 2015},
                    DateCase{"12/15/XX", at13(2000, 12, 15), ""},
                    DateCase{"15/01/17", at13(2017, 1, 15), "d/m/y"},
                    DateCase{"15/01/16", at13(2016, 1, 15), ""},  // two digits confirm the current year only
                    DateCase{"#12/15/2017*", at13(2017, 12, 15), "m/d/y"}));

// With the clock in 2017, 46 reads as 2046 and 70 as 1970, while 47 and 69 read as no year at all.
INSTANTIATE_TEST_SUITE_P(TwoDigitYears, UsDates,
                         testing::Values(DateCase{"12/31/46", at13(2046, 12, 31), ""}, DateCase{"12/31/47", 0, ""},
                                         DateCase{"12/31/69", 0, ""}, DateCase{"12/31/70", at13(1970, 12, 31), ""}));

INSTANTIATE_TEST_SUITE_P(
    Words, UsDates,
    testing::Values(DateCase{"AUGUST 1, 2017", at13(2017, 8, 1), ""},  // ST inside AUGUST goes, AUGU stays a month
                    DateCase{"AUGUST 1ST, 2017", 0, ""},
                    DateCase{"15 JAN 2017", at13(2017, 1, 15), "d/m/y"},
                    DateCase{"14DEC2017", at13(2017, 12, 14), "d/m/y"},
                    DateCase{"Thursday 14 December 2017", at13(2017, 12, 14), "d/m/y"},
                    DateCase{"Jan 15, 2017", at13(2017, 1, 15), "m/d/y"},
                    DateCase{"DEC.15.2017", at13(2017, 12, 15), "m/d/y"},
                    DateCase{"Dec. 15 2017", 0, ""},
                    DateCase{"Monday, December 4, 2017", 0, ""},  // an empty first part is left
                    DateCase{"4. Dezember 2017", at13(2017, 12, 4), ""},
                    DateCase{"1 f\xC3\xA9vrier 2018", at13(2018, 2, 1), ""},
                    DateCase{"15. M\xC3\xA4rz 2017", at13(2017, 3, 15), "d/m/y"},
                    DateCase{"4 de diciembre de 2017", 0, ""}));  // only the first "DE " goes

// Any time in the text is dropped, and the date still lands at 13:00. A time alone is no date.
INSTANTIATE_TEST_SUITE_P(
    TimesAndZones, UsDates,
    testing::Values(DateCase{"2017-12-04T10:22:33", at13(2017, 12, 4), ""},
                    DateCase{"12/04/2017 10:30 AM", at13(2017, 12, 4), ""},
                    DateCase{"14/12/2017 (UTC+1)", at13(2017, 12, 14), "d/m/y"},
                    DateCase{"14 Dec 2017 (UTC)", 0, ""},  // the zone cut keeps the day only
                    DateCase{"12:30", 0, ""}));

// A leading word, a currency sign, all zeros, empty text, a fourth part and a seven-digit run each
// give no date.
INSTANTIATE_TEST_SUITE_P(NoDate, UsDates,
                         testing::Values(DateCase{"BALANCE 12/15/2017", 0, ""}, DateCase{"$12/15/2017", 0, ""},
                                         DateCase{"00/00/0000", 0, ""}, DateCase{"", 0, ""},
                                         DateCase{"12/15/2017/1", 0, ""}, DateCase{"1234567", 0, ""}));

// A text that names no day of the calendar in any order reported success without a date.
INSTANTIATE_TEST_SUITE_P(TextNamingNoRealDayIsNoDate, UsDates,
                         testing::Values(DateCase{"29/02/2017", 0, ""}, DateCase{"02/30/2017", 0, ""},
                                         DateCase{"02/29/2016", at13(2016, 2, 29), "m/d/y"}));

class UkDates : public DateHelperTest, public testing::WithParamInterface<DateCase> {
protected:
    // en-GB starts with the day-first preference.
    UkDates() : DateHelperTest("en-GB") {}
};

TEST_P(UkDates, ConvertsAndConfirms)
{
    ASSERT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("d/m/y"));
    expectConversion(GetParam());
}

// Ambiguous and compact texts read day first here, so 05/06/2017 and 050617 are both 5 June.
INSTANTIATE_TEST_SUITE_P(Table, UkDates,
                         testing::Values(DateCase{"05/06/2017", at13(2017, 6, 5), ""},
                                         DateCase{"15/12/2017", at13(2017, 12, 15), "d/m/y"},
                                         DateCase{"12/15/2017", at13(2017, 12, 15), "m/d/y"},
                                         DateCase{"121517", at13(2017, 12, 15), ""},  // month 15 fails day first
                                         DateCase{"050617", at13(2017, 6, 5), ""},
                                         DateCase{"2017-12-31", at13(2017, 12, 31), "y/m/d"}));

class GermanDates : public DateHelperTest, public testing::WithParamInterface<DateCase> {
protected:
    // de-DE starts day first and has the dot as its regional separator.
    GermanDates() : DateHelperTest("de-DE") {}
};

TEST_P(GermanDates, ConvertsAndConfirms)
{
    ASSERT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("d/m/y"));
    expectConversion(GetParam());
}

// 5.12.2017 proves nothing and 15.12.2017 proves d/m/y, the same split as for slashes: 15 cannot
// be a month.
INSTANTIATE_TEST_SUITE_P(
    Table, GermanDates,
    testing::Values(DateCase{"15.12.2017", at13(2017, 12, 15), "d/m/y"},
                    DateCase{"5.12.2017", at13(2017, 12, 5), ""},
                    DateCase{"4. Dez. 2017", at13(2017, 12, 4), ""},  // regional short month name
                    DateCase{"14 Okt 2017", at13(2017, 10, 14), "d/m/y"},
                    DateCase{"31. Dezember 2017", at13(2017, 12, 31), "d/m/y"}));

using DateOrders = DateHelperTest;

// An ambiguous text leaves rescan off. A text proving d/m/y against the preferred m/d/y turns it
// on. Adopting the confirmed order as preferred turns it off again.
TEST_F(DateOrders, ProvedOrderBecomesPreferredAfterRescan)
{
    double date = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("05/06/2017"), date, QString(), 0));
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("15/12/2017"), date, QString(), 0));
    EXPECT_TRUE(TDateHelper::RescanNeeded());
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    // The raw dates of the file are read again in the proved order.
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("05/06/2017"), date));
    EXPECT_DOUBLE_EQ(date, at13(2017, 6, 5));
}

TEST_F(DateOrders, OrderIsKnownByItsFirstLetter)
{
    // The index comes from the first letter, in either case: Y gives 2, d gives 1, and an unknown
    // letter gives -1.
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QStringLiteral("YYYY-MM-DD")), 2);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QStringLiteral("dd.MM.yyyy")), 1);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QStringLiteral("x/y/z")), -1);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QString()), 0);  // the preferred order
    // Setting the preferred order writes it in lowercase and also sets the confirmed order.
    TDateHelper::SetPreferredDateFormat(QStringLiteral("Y/M/D"));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("y/m/d"));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("y/m/d"));
    // An unknown order falls back to m/d/y.
    TDateHelper::SetPreferredDateFormat(QStringLiteral("x"));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
    TDateHelper::SetPreferredDateFormat(QStringLiteral("d"));
    TDateHelper::SetPreferredDateFormat(QString());  // keeps the order
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("d/m/y"));
    // Indexes outside the list give m/d/y for -3 and an empty string for 3. A list that is passed
    // in is used instead of the built-in orders.
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(-3), QStringLiteral("m/d/y"));
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(3), QString());
    const QStringList other{QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(1, &other), QStringLiteral("b"));
}

TEST_F(DateOrders, OrderGivenByCallerIsTriedFirst)
{
    double date = 0;
    // The order given by the caller wins over the en-US preference, so 05/06/2017 reads as 5 June.
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("05/06/2017"), date, QStringLiteral("D/M/Y"), 0));
    EXPECT_DOUBLE_EQ(date, at13(2017, 6, 5));
    // An eight-digit run is year first only for a capital Y.
    EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("12312017"), date, QStringLiteral("Y/M/D"), 0));
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("12312017"), date, QStringLiteral("y/m/d"), 0));
    EXPECT_DOUBLE_EQ(date, at13(2017, 12, 31));
}

// A failed conversion overwrites the date passed in with 0, so callers never keep an earlier date.
TEST_F(DateOrders, FailedConversionClearsEarlierDate)
{
    double date = at13(2017, 1, 1);
    EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("no date"), date));
    EXPECT_EQ(date, 0);
}

TEST_F(DateOrders, DotSwitchDecidesDotsNotBehindSmallNumber)
{
    // With the switch off, the dot is missing from the separators. A dot behind the small number 5
    // is still read, month first, as 12 May. A dot behind 15 is not.
    TDateHelper::ConsiderDotAsSeparator(false);
    EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator());
    EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList{"/", "-", "'"}));
    double date = 0;
    EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("15.12.2017"), date));
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("5.12.2017"), date));  // first dot rule
    EXPECT_DOUBLE_EQ(date, at13(2017, 5, 12));
    // Turning the switch on inserts the dot third in the list, after "/" and "-".
    TDateHelper::ConsiderDotAsSeparator(true);
    EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList{"/", "-", ".", "'"}));
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("15.12.2017"), date));
    EXPECT_DOUBLE_EQ(date, at13(2017, 12, 15));
}

TEST_F(DateOrders, DefaultYearCompletesDayAndMonth)
{
    // The default year starts as the clock's year and completes texts with a day and a month only.
    EXPECT_EQ(TDateHelper::DefaultYear(), 2017);
    TDateHelper::SetDefaultYear(2019);
    double date = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("03/04"), date));
    EXPECT_DOUBLE_EQ(date, at13(2019, 3, 4));
    EXPECT_EQ(TDateHelper::CurrentYear(), 2017);
    // 12/31/15 reads under current year 2017. Moved to 1980, the window no longer takes 15.
    // InitCurrentYear restores the year from the clock.
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("12/31/15"), date));
    TDateHelper::SetCurrentYear(1980);  // the two-digit window follows the current year
    EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("12/31/15"), date));
    TDateHelper::InitCurrentYear();
    EXPECT_EQ(TDateHelper::CurrentYear(), 2017);
}

struct StartupCase {
    const char* shortDateFormat;
    const char* preferred;
    const char* regional;  // the order the window's input date box starts from
};

void PrintTo(const StartupCase& c, std::ostream* os)
{
    caseprint::fields(os, c.shortDateFormat, c.preferred, c.regional);
}

class StartupOrder : public testing::TestWithParam<StartupCase> {};

// The settings are installed before resetProcessState, so the start-up state is taken from this
// short date format. The guard restores the previous settings when the test ends.
TEST_P(StartupOrder, ComesFromRegionalShortDateFormat)
{
    platform::RegionalSettings settings = regional("en-US");
    settings.shortDateFormat = QString::fromLatin1(GetParam().shortDateFormat);
    platform::ScopedRegionalSettings guard(settings);
    platform::resetProcessState();  // the start-up of a process with these settings
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QString::fromLatin1(GetParam().preferred));
    EXPECT_EQ(TDateHelper::RegionalDateFormat(), QString::fromLatin1(GetParam().regional));
    EXPECT_FALSE(TDateHelper::RescanNeeded());
}

// Day-first formats give d/m/y. A year-first format or an unrecognised one gives m/d/y. An empty
// format leaves the preferred order in capitals, M/D/Y, while the regional order is m/d/y.
INSTANTIATE_TEST_SUITE_P(Table, StartupOrder,
                         testing::Values(StartupCase{"M/d/yyyy", "m/d/y", "m/d/y"},
                                         StartupCase{"dd/MM/yyyy", "d/m/y", "d/m/y"},
                                         StartupCase{"dd.MM.yy", "d/m/y", "d/m/y"},
                                         StartupCase{"yyyy-MM-dd", "m/d/y", "m/d/y"},  // year first gives month first
                                         StartupCase{"ddd d MMM", "d/m/y", "d/m/y"}, StartupCase{"x", "m/d/y", "m/d/y"},
                                         StartupCase{"", "M/D/Y", "m/d/y"}));

class Dates2026 : public DateHelperTest, public testing::WithParamInterface<DateCase> {
protected:
    // The clock in 2026 moves the two-digit window.
    Dates2026() : DateHelperTest("en-US", 2026) {}
};

TEST_P(Dates2026, TwoDigitYearWindowMoves)
{
    expectConversion(GetParam());
}

// In 2026, 49 reads as 2049 and 50 to 55 read as the 1950s. 56 and 69 read as no year. 26, the
// current year, also proves m/d/y.
INSTANTIATE_TEST_SUITE_P(Table, Dates2026,
                         testing::Values(DateCase{"01/02/50", at13(1950, 1, 2), ""},
                                         DateCase{"01/02/55", at13(1955, 1, 2), ""},
                                         DateCase{"01/02/56", 0, ""}, DateCase{"01/02/69", 0, ""},
                                         DateCase{"01/02/49", at13(2049, 1, 2), ""},
                                         DateCase{"01/15/26", at13(2026, 1, 15), "m/d/y"}));

}  // namespace

namespace {

class GermanSeparators : public DateHelperTest {
protected:
    GermanSeparators() : DateHelperTest("de-DE") {}
};

TEST_F(GermanSeparators, RegionalDotLeadsTheListAndStaysWithSwitchOff)
{
    // The regional dot leads the list ahead of the built-in separators, and switching dots off
    // does not remove it.
    EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList{".", "/", "-", "'"}));
    TDateHelper::ConsiderDotAsSeparator(false);
    EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList{".", "/", "-", "'"}));
    double date = 0;
    // The switch is consulted before the regional separator is replaced.
    EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("15.12.2017"), date));
}

TEST_F(GermanSeparators, FindersReadRangesAndDatePairs)
{
    double from = 0;
    double to = 0;
    // A range is read from the words around two German dates, and each end lands at 13:00.
    ASSERT_TRUE(TDateHelper::FindDateRange(QStringLiteral("Zeitraum from 01.12.2017 to 31.12.2017"), from, to));
    EXPECT_DOUBLE_EQ(from, at13(2017, 12, 1));
    EXPECT_DOUBLE_EQ(to, at13(2017, 12, 31));
    QString first;
    QString second;
    // Two day-and-month texts standing side by side are split into their two texts, with nothing
    // between them.
    ASSERT_TRUE(TDateHelper::TwoDatesTogether(QStringLiteral("1 Dez 31 Dez"), first, second));
    EXPECT_EQ(first, QStringLiteral("1 Dez"));
    EXPECT_EQ(second, QStringLiteral("31 Dez"));
}

using DateHelperFinders = DateHelperTest;

TEST_F(DateHelperFinders, FindDateSkipsLeadingWordsAndWantsAYear)
{
    double date = 0;
    // Leading words are skipped, but a date without a year is not found.
    ASSERT_TRUE(TDateHelper::FindDate(QStringLiteral("Statement date 12/15/2017"), date));
    EXPECT_DOUBLE_EQ(date, at13(2017, 12, 15));
    ASSERT_TRUE(TDateHelper::FindDate(QStringLiteral("Closing Dec 15 2017"), date));
    EXPECT_DOUBLE_EQ(date, at13(2017, 12, 15));
    EXPECT_FALSE(TDateHelper::FindDate(QStringLiteral("Closing on 12/15"), date));
    double from = 0;
    double to = 0;
    ASSERT_TRUE(TDateHelper::FindDateRange(QStringLiteral("12/01/2017 - 12/31/2017"), from, to));
    EXPECT_DOUBLE_EQ(from, at13(2017, 12, 1));
    EXPECT_DOUBLE_EQ(to, at13(2017, 12, 31));
    // A text with only one date gives that date for both ends, and a text with none fails.
    ASSERT_TRUE(TDateHelper::FindDateRange(QStringLiteral("Statement through 12/31/2017"), from, to));
    EXPECT_DOUBLE_EQ(from, to);  // one date serves as both ends
    EXPECT_FALSE(TDateHelper::FindDateRange(QStringLiteral("no dates to read"), from, to));
}

}  // namespace
