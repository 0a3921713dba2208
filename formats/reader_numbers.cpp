#include "formats/reader_numbers.h"

#include "model/amount_parser.h"
#include "platform/ascii_text.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/regional_settings.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>

namespace readernumbers {
namespace {

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactIntegers = std::uint64_t(1) << 53;
constexpr int kMaxDigits = 18;  // fits an unsigned 64-bit number

// Digits as a whole number and how many of them stand behind the point: "12.50" is 1250
// and 2. False when the text holds anything else or too many digits.
bool readDigits(QStringView text, std::uint64_t& number, int& decimals, bool allowPoint)
{
    number = 0;
    decimals = -1;
    int digits = 0;
    for (const QChar c : text) {
        if (platform::isAsciiDigit(c)) {
            if (++digits > kMaxDigits)
                return false;
            number = number * 10 + (c.unicode() - u'0');
            if (decimals >= 0)
                ++decimals;
        } else if (c == QLatin1Char('.') && allowPoint && decimals < 0 && digits > 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (decimals < 0)
        decimals = 0;
    return digits > 0;
}

// number / 10^decimals, correctly rounded as strtod rounds the same digits: both operands
// are exact doubles, so the one division rounds once.
bool exactQuotient(std::uint64_t number, int decimals, double& out)
{
    if (number >= kExactIntegers || decimals >= static_cast<int>(kExactPowersOfTen.size()))
        return false;
    out = static_cast<double>(number) / kExactPowersOfTen[static_cast<size_t>(decimals)];
    return true;
}

// A plain [+|-]digits[.digits] amount, read as StrToAmount reads it when no separator
// override is set and the regional decimal separator is "." or ","; accepted tells whether
// StrToAmount takes it (it refuses a positive amount beyond the bound, which is then 0).
bool plainAmount(QStringView text, double& out, bool& accepted)
{
    if (text.isEmpty() || !AmountSeparatorOverride().isEmpty())
        return false;
    const QChar separator = platform::regionalSettings().decimalSeparator;
    if (separator != QLatin1Char('.') && separator != QLatin1Char(','))
        return false;
    const bool negative = text.front() == QLatin1Char('-');
    if (negative || text.front() == QLatin1Char('+'))
        text = text.sliced(1);
    std::uint64_t number = 0;
    int decimals = 0;
    double value = 0;
    if (!readDigits(text, number, decimals, true) || !exactQuotient(number, decimals, value))
        return false;
    // Beyond the bound the general routine rejects the amount.
    accepted = !(value > kAmountBound && !negative);
    out = accepted ? (negative ? -value : value) : 0;
    return true;
}

// One date or time part ("2024", "01"): digits read as a number, an empty part 0, anything
// else as the general integer routine reads it (blanks and a sign allowed).
int datePart(QStringView date, qsizetype from, qsizetype count)
{
    if (from >= date.size())
        return 0;
    const QStringView part = date.sliced(from, std::min(count, date.size() - from));
    int value = 0;
    for (const QChar c : part) {
        if (!platform::isAsciiDigit(c))
            return platform::strToIntDef(part.toString(), 0);
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The milliseconds of a fraction ".5", ".123": the fraction as a double times 1000, cut;
// -1 for one that is no finite number of milliseconds. A fraction that is no number
// counts as 0.
int fractionMilliseconds(QStringView fraction)
{
    double value = 0;
    std::uint64_t number = 0;
    int decimals = 0;
    const QStringView digits = fraction.sliced(1);
    const bool plain = readDigits(digits, number, decimals, false);
    if (!(plain && exactQuotient(number, static_cast<int>(digits.size()), value))) {
        // OFX always writes the fraction with a point, whatever the regional separator.
        if (!platform::tryStrToFloat(fraction.toString(), value, QLatin1Char('.')))
            return 0;
    }
    const double ms = std::trunc(value * 1000);
    return std::isfinite(ms) && std::fabs(ms) < 1e9 ? static_cast<int>(ms) : -1;
}

}  // namespace

bool tryAmount(QStringView text, double& out, TCreditMarker cr, TAmountMarkers* markers)
{
    bool accepted = false;
    if (plainAmount(text, out, accepted)) {
        if (markers)
            *markers = {};
        return accepted;
    }
    return StrToAmount(text.toString(), out, false, cr, markers);
}

double amountOf(QStringView text)
{
    double value = 0;
    tryAmount(text, value);
    return value;
}

double ofxDate(QStringView text)
{
    QStringView date = text;
    const qsizetype zone = date.indexOf(QLatin1Char('['));
    if (zone >= 0)
        date = date.first(zone);
    int millisecond = 0;
    const qsizetype dot = date.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        millisecond = fractionMilliseconds(date.sliced(dot));
        date = date.first(dot);
    }
    double day = 0;
    double time = 0;
    if (!platform::tryEncodeDate(datePart(date, 0, 4), datePart(date, 4, 2), datePart(date, 6, 2), day))
        return 0;
    if (!platform::tryEncodeTime(datePart(date, 8, 2), datePart(date, 10, 2), datePart(date, 12, 2), millisecond,
                                 time))
        return 0;
    return day >= 0 ? day + time : day - time;
}

}  // namespace readernumbers
