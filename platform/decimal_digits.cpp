/*
 * Prints the magnitude of a double with std::to_chars in scientific form and reads that text back
 * as digits and a power of ten. shortest lets to_chars pick the shortest round-trip digits, and
 * rounded asks it for a fixed count. roundToLength and digitAtPower then work only on the digits
 * string and the exponent.
 */
#include "platform/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

// Reads the "d.ddde+XX" text std::to_chars writes in scientific form.
DecimalDigits fromScientific(const char* begin, const char* end, bool negative)
{
    DecimalDigits out;
    out.negative = negative;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            out.digits.push_back(*p);
    }
    int exponent = 0;
    if (p != end)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    // "2.675e+00" gives digits "2675" and exponent 1, that is 0.2675 x 10^1; zero's "0" is
    // stripped below to empty digits.
    out.exponent = exponent + 1;
    const auto last = out.digits.find_last_not_of('0');
    out.digits.resize(last == std::string::npos ? 0 : last + 1);
    return out;
}

}  // namespace

DecimalDigits DecimalDigits::shortest(double value)
{
    char buffer[64];
    const double magnitude = std::fabs(value);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    // The value != 0 test keeps -0.0 from counting as negative.
    return fromScientific(buffer, result.ptr, std::signbit(value) && value != 0);
}

DecimalDigits DecimalDigits::rounded(double value, int significant)
{
    char buffer[64];
    const double magnitude = std::fabs(value);
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, significant - 1);
    return fromScientific(buffer, result.ptr, std::signbit(value) && value != 0);
}

void DecimalDigits::roundToLength(int keep)
{
    if (keep >= static_cast<int>(digits.size()))
        return;
    if (keep < 0) {
        digits.clear();
        return;
    }
    // Carry example: "995" with exponent 1 (9.95) kept to 2 digits turns "99" into "00", inserts
    // "1" and raises the exponent; once the trailing zeros go, that is "1" x 10^2 = 10.
    const bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i)
            digits[static_cast<size_t>(i)] = '0';
        if (i >= 0) {
            ++digits[static_cast<size_t>(i)];
        } else {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    const auto last = digits.find_last_not_of('0');
    digits.resize(last == std::string::npos ? 0 : last + 1);
}

char DecimalDigits::digitAtPower(int power) const
{
    const long index = static_cast<long>(exponent) - 1 - power;
    if (index < 0 || index >= static_cast<long>(digits.size()))
        return '0';
    return digits[static_cast<size_t>(index)];
}

}  // namespace platform
