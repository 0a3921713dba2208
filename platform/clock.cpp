/*
 * Provides the system Clock behind clock() and the day-number arithmetic: dates become whole days
 * counted from the epoch Julian day, and times become a fraction of 86,400,000 ms. split is the
 * one decoding step shared by decodeDate, decodeTime and dateTimeFromDayNumber, so they agree on
 * rounding. dayNumberFromDateTime is its inverse.
 */
#include "platform/clock.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTime>
#include <QTimeZone>

#include <cmath>

namespace platform {
namespace {

constexpr qint64 kMillisecondsPerDay = 86400000;

class SystemClock final : public Clock {
public:
    SystemClock() { m_started.start(); }

    double now() const override { return dayNumberFromDateTime(QDateTime::currentDateTime()); }

    // The sum is cut to 32 bits, so the count wraps every 2^32 ms, about 49.7 days.
    quint32 tickCount() const override
    {
        // Start from a value far from zero so callers never see an unset-looking tick.
        return static_cast<quint32>(static_cast<quint64>(m_started.msecsSinceReference()) + m_started.elapsed());
    }

    int utcOffsetMinutes() const override
    {
        // offsetFromUtc is in seconds; integer division truncates toward zero.
        return QDateTime::currentDateTime().offsetFromUtc() / 60;
    }

private:
    QElapsedTimer m_started;
};


// Splits a day number into whole days and milliseconds of the day, the way day numbers
// before day 0 carry their time as a positive fraction after the minus sign.
void split(double dayNumber, qint64& days, qint64& millis)
{
    // Example: -1.25 gives whole -1 and fraction 0.25, so days -1 and millis 21,600,000 (06:00).
    const double whole = std::trunc(dayNumber);
    double fraction = std::fabs(dayNumber - whole);
    millis = std::llround(fraction * kMillisecondsPerDay);
    days = static_cast<qint64>(whole);
    // A fraction within half a millisecond of a whole day rounds to 86,400,000 and is carried away
    // from zero. For example, 0.9999999999 becomes day 1 at 0 ms, and -2.9999999999 becomes day
    // -3.
    if (millis >= kMillisecondsPerDay) {
        millis -= kMillisecondsPerDay;
        days += dayNumber < 0 ? -1 : 1;
    }
}

}  // namespace

Clock& clock()
{
    // The function-local static is built on first use and lives to program exit, so references to
    // it stay valid.
    static SystemClock system;
    return installedOr<Clock>(system);
}

bool isLeapYear(int year)
{
    // 1900 is not a leap year; 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool tryEncodeDate(int year, int month, int day, double& out)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return false;
    // Example: 31 December 1899 is Julian day 2415020, which gives day number 1.
    out = static_cast<double>(QDate(year, month, day).toJulianDay() - static_cast<qint64>(kDayNumberEpochJulianDay));
    return true;
}

double encodeDate(int year, int month, int day)
{
    double out = 0;
    // out stays 0 when the date is rejected.
    tryEncodeDate(year, month, day, out);
    return out;
}

bool tryEncodeTime(int hour, int minute, int second, int millisecond, double& out)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0
        || millisecond > 999)
        return false;
    // Example: 12:00:00.000 is 43,200,000 / 86,400,000 = 0.5.
    out = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / kMillisecondsPerDay;
    return true;
}

void decodeDate(double dayNumber, int& year, int& month, int& day)
{
    qint64 days = 0;
    qint64 millis = 0;
    split(dayNumber, days, millis);
    const QDate date = QDate::fromJulianDay(days + static_cast<qint64>(kDayNumberEpochJulianDay));
    year = date.year();
    month = date.month();
    day = date.day();
}

void decodeTime(double dayNumber, int& hour, int& minute, int& second, int& millisecond)
{
    qint64 days = 0;
    qint64 millis = 0;
    split(dayNumber, days, millis);
    // split keeps millis below one day, so hour stays within 0..23.
    hour = static_cast<int>(millis / 3600000);
    minute = static_cast<int>(millis / 60000 % 60);
    second = static_cast<int>(millis / 1000 % 60);
    millisecond = static_cast<int>(millis % 1000);
}

double dayNumberFromDateTime(const QDateTime& dateTime)
{
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    const double days = static_cast<double>(date.toJulianDay() - static_cast<qint64>(kDayNumberEpochJulianDay));
    const double fraction = time.msecsSinceStartOfDay() / static_cast<double>(kMillisecondsPerDay);
    // This mirrors split: day -1 at 06:00 is -1.25, not -0.75.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime dateTimeFromDayNumber(double dayNumber)
{
    qint64 days = 0;
    qint64 millis = 0;
    split(dayNumber, days, millis);
    const QDate date = QDate::fromJulianDay(days + static_cast<qint64>(kDayNumberEpochJulianDay));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(millis)));
}

}  // namespace platform
