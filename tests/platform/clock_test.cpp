/*
 * Checks how calendar dates map to day numbers, with 1899-12-30 as day 0 and earlier days
 * negative, and how times of day map to the fraction added to a day number. Each date is encoded,
 * then decoded with a time of day added, so the fraction must not move the day. Impossible dates
 * are refused without changing the output. A ScopedClock puts a fake clock in place of the global
 * one until it leaves scope.
 */
#include "fakes/fake_clock.h"
#include "platform/clock.h"
#include "support/case_printer.h"

#include <gtest/gtest.h>

namespace {

struct DayCase {
    int year, month, day;
    double dayNumber;
};

void PrintTo(const DayCase& c, std::ostream* os)
{
    caseprint::fields(os, c.year, c.month, c.day);
}

class DayNumbers : public testing::TestWithParam<DayCase> {};

TEST_P(DayNumbers, EncodeAndDecodeAgree)
{
    const DayCase c = GetParam();
    EXPECT_DOUBLE_EQ(platform::encodeDate(c.year, c.month, c.day), c.dayNumber);
    int y = 0, m = 0, d = 0;
    // The time of day never changes the day: before day 0 the fraction follows the minus sign.
    platform::decodeDate(c.dayNumber < 0 ? c.dayNumber - 0.75 : c.dayNumber + 0.75, y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
}

// 1900-01-01 is day 2, two days after day 0; 2000 has a leap day because it is a multiple of 400.
INSTANTIATE_TEST_SUITE_P(Calendar, DayNumbers,
                         testing::Values(DayCase{1899, 12, 30, 0},    // day 0
                                         DayCase{1900, 1, 1, 2},      //
                                         DayCase{2017, 12, 15, 43084},  //
                                         DayCase{2000, 2, 29, 36585},   // leap day of a century year
                                         DayCase{1899, 12, 29, -1}));

TEST(DayNumbers, ImpossibleDatesAreRefused)
{
    // It starts at 5 so the last check shows that each refused date left it as it was.
    double out = 5;
    EXPECT_FALSE(platform::tryEncodeDate(2017, 2, 29, out));
    EXPECT_FALSE(platform::tryEncodeDate(2017, 13, 1, out));
    EXPECT_FALSE(platform::tryEncodeDate(0, 1, 1, out));
    EXPECT_FALSE(platform::tryEncodeDate(10000, 1, 1, out));
    EXPECT_DOUBLE_EQ(out, 5);
    // 1900 has no 29 February, and encodeDate answers an impossible date with 0.
    EXPECT_DOUBLE_EQ(platform::encodeDate(1900, 2, 29), 0);
}

TEST(DayNumbers, TimeOfDayRoundTripsWithMilliseconds)
{
    double time = 0;
    ASSERT_TRUE(platform::tryEncodeTime(13, 5, 59, 123, time));
    int h = 0, n = 0, s = 0, ms = 0;
    // 43084 is 2017-12-15, so the day number's fraction alone carries the time.
    platform::decodeTime(43084 + time, h, n, s, ms);
    EXPECT_EQ(h, 13);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(s, 59);
    EXPECT_EQ(ms, 123);
    const QDateTime dt = platform::dateTimeFromDayNumber(43084 + time);
    EXPECT_EQ(dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")), QStringLiteral("2017-12-15 13:05:59.123"));
    EXPECT_DOUBLE_EQ(platform::dayNumberFromDateTime(dt), 43084 + time);
}

TEST(Clock, ScopedClockReplacesAndRestores)
{
    platform::Clock* before = &platform::clock();
    {
        fakes::FakeClock fake(43084.5, -300);
        platform::ScopedClock guard(fake);
        EXPECT_DOUBLE_EQ(platform::clock().now(), 43084.5);
        EXPECT_EQ(platform::clock().utcOffsetMinutes(), -300);
    }
    // Once the guard leaves its scope, clock() gives back the clock it gave before.
    EXPECT_EQ(&platform::clock(), before);
}

}  // namespace
