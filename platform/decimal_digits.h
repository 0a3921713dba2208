#pragma once

// A finite double as decimal digits, for the formatting routines: value = 0.d1d2d3... x
// 10^exponent. The digits are the shortest ones that read back to the same double, so
// rounding works on what the user sees (2.675 rounds to 2.68, not to the 2.67 its binary
// value would give).

#include <string>

namespace platform {

struct DecimalDigits {
    std::string digits;  // no leading or trailing zeros; empty for zero
    int exponent = 0;
    bool negative = false;

    bool isZero() const { return digits.empty(); }

    // Shortest round-trip digits of a finite value.
    static DecimalDigits shortest(double value);
    // The value correctly rounded to at most `significant` digits (1..17).
    static DecimalDigits rounded(double value, int significant);

    // Keeps the first `keep` digits, rounding half away from zero on the next one.
    void roundToLength(int keep);
    // Rounds to `fractionDigits` digits after the decimal point.
    void roundToFraction(int fractionDigits) { roundToLength(exponent + fractionDigits); }
    // Digit at the given power of ten (0 = units), '0' outside the digits.
    char digitAtPower(int power) const;
};

}  // namespace platform
