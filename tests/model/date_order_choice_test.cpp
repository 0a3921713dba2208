// The one date order of a statement file, weighed over all of its date texts: an order that
// reads some date as no date is out; the preferred one wins among those left, else the one
// whose dates lie closest together; a file that no order reads whole goes with the order
// that reads the most. Two-digit years count like four-digit ones, whatever the clock says.

#include "model/date_order_choice.h"

#include "fakes/fake_clock.h"
#include "model/date_helper.h"
#include "platform/clock.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"
#include "support/case_printer.h"

#include <gtest/gtest.h>

namespace {

constexpr int kMonthFirst = 0;  // "m/d/y"
constexpr int kDayFirst = 1;  // "d/m/y"
constexpr int kYearFirst = 2;  // "y/m/d"

struct ChoiceCase {
    const char* name;
    QStringList texts;
    int preferred;
    int want;
};

void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

// A January clock, so that every two-digit year below is not the clock's own.
class DateOrderChoiceTest : public testing::TestWithParam<ChoiceCase> {
protected:
    DateOrderChoiceTest() { platform::resetProcessState(); }

    fakes::FakeClock m_clock{platform::encodeDate(2024, 1, 15) + 0.5};
    platform::ScopedClock m_clockGuard{m_clock};
    platform::ScopedRegionalSettings m_settings{platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"))};
};

TEST_P(DateOrderChoiceTest, PicksTheOrderThatSuitsEveryDate)
{
    const ChoiceCase& c = GetParam();
    TDateOrderChoice choice;
    for (const QString& text : c.texts)
        choice.add(text);
    EXPECT_EQ(choice.chosen(c.preferred), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DateOrderChoiceTest,
    testing::Values(
        // A German export: the 29th is no month, whatever year "18" is.
        ChoiceCase{"DottedTwoDigitYearsDayFirst", {"03.04.18", "29.03.18"}, kMonthFirst, kDayFirst},
        ChoiceCase{"SlashedTwoDigitYearsDayFirst", {"03/01/18", "13/01/18"}, kMonthFirst, kDayFirst},
        ChoiceCase{"FourDigitYearsDayFirst", {"03/01/2018", "13/01/2018"}, kMonthFirst, kDayFirst},
        // Either side of the largest month: a 12 leaves the preferred order standing.
        ChoiceCase{"DayTwelveKeepsThePreferredOrder", {"03/01/18", "12/01/18"}, kMonthFirst, kMonthFirst},
        ChoiceCase{"DayThirteenRulesItOut", {"03/01/18", "13/01/18"}, kMonthFirst, kDayFirst},
        // Days that never pass 12 read every way: the preferred order stays.
        ChoiceCase{"AmbiguousStaysMonthFirst", {"03.04.18", "05.04.18", "11.04.18"}, kMonthFirst, kMonthFirst},
        ChoiceCase{"AmbiguousStaysDayFirst", {"03.04.18", "05.04.18", "11.04.18"}, kDayFirst, kDayFirst},
        // yy/mm/dd: read day first the same texts span 27 years, year first 17 days.
        ChoiceCase{"YearFirstSpanDecides", {"18/03/29", "18/04/02", "18/04/15"}, kMonthFirst, kYearFirst},
        ChoiceCase{"DayFirstSpanDecides", {"13/01/14", "14/01/14"}, kMonthFirst, kDayFirst},
        ChoiceCase{"YearFirstOneDayApart", {"13/01/14", "13/01/15"}, kMonthFirst, kYearFirst},
        // Equal spans: the order tried first after the preferred one.
        ChoiceCase{"EqualSpansGoToTheNextOrderTried", {"13/02/13"}, kMonthFirst, kDayFirst},
        ChoiceCase{"EqualSpansAfterYearFirst", {"13/02/13"}, kYearFirst, kYearFirst},
        // A December statement under a January clock: "23" is not this year.
        ChoiceCase{"DecemberUnderAJanuaryClock", {"03/12/23", "29/12/23"}, kMonthFirst, kDayFirst},
        // No order reads them all: the one that reads the most; a tie keeps the preferred.
        ChoiceCase{"MixedGoesWithTheMost", {"12/15/2024", "15/12/2024", "01/20/2024"}, kDayFirst, kMonthFirst},
        ChoiceCase{"MixedTieKeepsThePreferred", {"12/15/2024", "15/12/2024"}, kDayFirst, kDayFirst},
        // Texts that are no date in any order weigh nothing.
        ChoiceCase{"NoDatesAtAll", {"Pending", "", "n/a"}, kDayFirst, kDayFirst},
        ChoiceCase{"NoDateBesideDates", {"Pending", "29/03/18", "03/04/18"}, kMonthFirst, kDayFirst},
        // A month name reads in every order its month: it rules none out, and the numeric
        // dates alone decide, whichever order is preferred ("1 Apr 2012" is no date month
        // first, "Apr 1, 2012" none day first).
        ChoiceCase{"MonthNameBesideMonthFirst", {"12/05/01", "1 Apr 2012"}, kMonthFirst, kMonthFirst},
        ChoiceCase{"DashedMonthNameBesideMonthFirst", {"12/05/2024", "3-Jun-2024"}, kMonthFirst, kMonthFirst},
        ChoiceCase{"MonthNameBesideDayFirst", {"05/12/01", "Apr 1, 2012"}, kDayFirst, kDayFirst},
        ChoiceCase{"NumericDayFirstBesideAMonthName", {"13/05/2024", "Apr 1, 2024"}, kMonthFirst, kDayFirst},
        // Without a numeric date the month names decide as they read.
        ChoiceCase{"MonthNamesOnly", {"1 Apr 2012", "07-Mar-2024"}, kMonthFirst, kDayFirst},
        ChoiceCase{"MonthNameOnlyUnderDayFirst", {"Apr 1, 2012"}, kDayFirst, kMonthFirst}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(DateReadings, EachOrderAloneAndNothingConfirmed)
{
    platform::resetProcessState();
    fakes::FakeClock clock(platform::encodeDate(2018, 6, 1) + 0.5);
    platform::ScopedClock clockGuard(clock);
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    const TDateHelper::OrderReadings readings = TDateHelper::ReadInEachOrder(QStringLiteral("29/03/18"));
    EXPECT_FALSE(readings.read[kMonthFirst]);
    ASSERT_TRUE(readings.read[kDayFirst]);
    EXPECT_DOUBLE_EQ(readings.date[kDayFirst], platform::encodeDate(2018, 3, 29) + 780.0 / 1440.0);
    ASSERT_TRUE(readings.read[kYearFirst]);  // 2029-03-18
    EXPECT_DOUBLE_EQ(readings.date[kYearFirst], platform::encodeDate(2029, 3, 18) + 780.0 / 1440.0);
    // The day of 29 written with the clock's year would prove day first to ConvertDate.
    EXPECT_FALSE(TDateHelper::RescanNeeded());
}

// Which orders take the month from a name: "Apr 1, 12" reads month first with the name as
// its month, and year first too, where the name stands for the year 2000 and the month is 1.
TEST(DateReadings, SayWhereTheMonthIsAName)
{
    platform::resetProcessState();
    fakes::FakeClock clock(platform::encodeDate(2018, 6, 1) + 0.5);
    platform::ScopedClock clockGuard(clock);
    const TDateHelper::OrderReadings named = TDateHelper::ReadInEachOrder(QStringLiteral("APR1,12"));
    ASSERT_TRUE(named.read[kMonthFirst]);
    EXPECT_TRUE(named.monthByName[kMonthFirst]);
    ASSERT_TRUE(named.read[kYearFirst]);
    EXPECT_FALSE(named.monthByName[kYearFirst]);
    EXPECT_DOUBLE_EQ(named.date[kYearFirst], platform::encodeDate(2000, 1, 12) + 780.0 / 1440.0);
    EXPECT_TRUE(named.namesMonth());
    const TDateHelper::OrderReadings numeric = TDateHelper::ReadInEachOrder(QStringLiteral("12/05/01"));
    EXPECT_TRUE(numeric.read[kMonthFirst] && numeric.read[kDayFirst] && numeric.read[kYearFirst]);
    EXPECT_FALSE(numeric.namesMonth());
}

}  // namespace
