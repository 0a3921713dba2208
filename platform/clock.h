#pragma once

// Time as the program sees it: the local date and time as a day number (day 0 is
// 30 December 1899, the fraction is the time of day), a millisecond tick and the local
// offset from UTC. Everything that reads the time goes through clock(), so tests fix it.

#include "platform/service_slot.h"

#include <QDateTime>
#include <QtGlobal>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time now, with milliseconds, as a day number.
    virtual double now() const = 0;
    // A monotonic millisecond counter (wraps like a 32-bit tick count).
    virtual quint32 tickCount() const = 0;
    // The local offset from UTC in minutes now (UTC-5 gives -300).
    virtual int utcOffsetMinutes() const = 0;
};

// The clock in force: the system clock unless a test has installed another.
Clock& clock();

// Installs a clock for the lifetime of the guard.
using ScopedClock = ScopedService<Clock>;

// Day-number arithmetic on the proleptic Gregorian calendar.
constexpr double kDayNumberEpochJulianDay = 2415019;  // 30 December 1899

// False (and out untouched) when the date does not exist or the year is outside 1..9999.
bool tryEncodeDate(int year, int month, int day, double& out);
double encodeDate(int year, int month, int day);  // 0 when the date does not exist
// False when an element is out of range (hour 0..23, minute and second 0..59, ms 0..999).
bool tryEncodeTime(int hour, int minute, int second, int millisecond, double& out);
void decodeDate(double dayNumber, int& year, int& month, int& day);
void decodeTime(double dayNumber, int& hour, int& minute, int& second, int& millisecond);
bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Conversions to and from Qt's types (local time without zone, milliseconds kept).
double dayNumberFromDateTime(const QDateTime& dateTime);
QDateTime dateTimeFromDayNumber(double dayNumber);

}  // namespace platform
