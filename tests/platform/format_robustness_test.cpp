/*
 * Feeds malformed, empty and very long patterns to formatFloat and formatDateTime, with values
 * ranging from zero and subnormals to NaN and infinities. It checks only that every call returns;
 * the results are thrown away. A second test checks that patterns longer than a double's precision
 * still get one output digit per placeholder.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Patterns come from settings files and user input; none may crash or hang the formatter.
TEST(FormatRobustness, OddPatternsNeverBreakTheFormatters)
{
    const auto settings = platform::RegionalSettings::forLocaleName(QStringLiteral("de-DE"));
    // These include an empty pattern, lone quotes, bare separators, exponent markers without
    // digits, runs of repeated specifiers, and patterns with 600 and over 400 placeholders.
    const QStringList patterns = {
        QString(), QStringLiteral("\""), QStringLiteral("'"), QStringLiteral(";;;;"), QStringLiteral("E+"),
        QStringLiteral("0E"), QStringLiteral("0.0E+"), QStringLiteral("0.0E-0000000"), QStringLiteral(".,.,"),
        QStringLiteral("#,#,#.#.#"), QStringLiteral("ddddddddddd"), QStringLiteral("cccc"), QStringLiteral("a/"),
        QStringLiteral("am/p"), QStringLiteral("hhhhmmmmmmm"), QStringLiteral("\"0;'\";'0\""),
        QString(300, QLatin1Char('0')) + QLatin1Char('.') + QString(300, QLatin1Char('#')),
        QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("E+0")};
    // Several values lie outside the day range, so formatDateTime also meets its failing inputs
    // here; -0.0 and 5e-324 exercise the sign and subnormal paths.
    const double values[] = {0,
                             -0.0,
                             1,
                             -1,
                             0.5,
                             123456.789,
                             -9.99e17,
                             1e18,
                             -1e308,
                             5e-324,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::infinity()};
    for (const QString& pattern : patterns) {
        for (const double value : values) {
            platform::formatFloat(pattern, value, settings);
            platform::formatDateTime(pattern, value, settings);
        }
    }
    SUCCEED();
}

TEST(FormatRobustness, LongPatternsKeepEveryDigit)
{
    const auto us = platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"));
    // Thirty required decimals of 0.1 give 1 followed by 29 padding zeros, with no binary noise
    // digits.
    const QString text = platform::formatFloat(QStringLiteral("0.") + QString(30, QLatin1Char('0')), 0.1, us);
    EXPECT_EQ(text, QStringLiteral("0.1") + QString(29, QLatin1Char('0')));
    // Twenty-five required integer places pad 5 with 24 leading zeros.
    EXPECT_EQ(platform::formatFloat(QString(25, QLatin1Char('0')), 5, us), QString(24, QLatin1Char('0')) + '5');
}

}  // namespace
