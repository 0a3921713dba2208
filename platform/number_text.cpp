#include "platform/number_text.h"

#include "platform/ascii_text.h"
#include "platform/regional_settings.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace platform {
namespace {

// Exponents beyond this say "out of range" as surely as any larger one.
constexpr long long kExponentBound = 1'000'000'000;

}  // namespace

bool tryStrToFloat(const QString& text, double& out, QChar decimalSeparator)
{
    const QString t = text.trimmed();
    // Rebuild the number in C form so only the shapes checked here reach the conversion.
    std::string c;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        if (t[i] == QLatin1Char('-'))
            c += '-';
        ++i;
    }
    // The power of ten of the first significant digit tells a value too small for a double
    // from one too large.
    long long magnitude = -1;
    bool significant = false;
    int digits = 0;
    while (i < t.size() && isAsciiDigit(t[i])) {
        significant = significant || t[i] != QLatin1Char('0');
        magnitude += significant ? 1 : 0;
        c += static_cast<char>(t[i++].unicode());
        ++digits;
    }
    if (i < t.size() && t[i] == decimalSeparator) {
        c += '.';
        ++i;
        for (long long power = -1; i < t.size() && isAsciiDigit(t[i]); --power) {
            if (!significant && t[i] != QLatin1Char('0')) {
                significant = true;
                magnitude = power;
            }
            c += static_cast<char>(t[i++].unicode());
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        c += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
            negativeExponent = t[i] == QLatin1Char('-');
            c += static_cast<char>(t[i++].unicode());
        }
        long long exponent = 0;
        int expDigits = 0;
        while (i < t.size() && isAsciiDigit(t[i])) {
            exponent = std::min(exponent * 10 + (t[i].unicode() - u'0'), kExponentBound);
            c += static_cast<char>(t[i++].unicode());
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
        magnitude += negativeExponent ? -exponent : exponent;
    }
    if (i != t.size())
        return false;
    // std::from_chars reads the C form whatever LC_NUMERIC says (QCoreApplication sets the
    // user's locale, and a decimal comma there would make strtod stop at the point), with
    // the same correctly rounded result as strtod in the C locale.
    double value = 0;
    const auto [end, error] = std::from_chars(c.data(), c.data() + c.size(), value);
    if (end != c.data() + c.size())
        return false;
    if (error == std::errc::result_out_of_range) {
        // Too large fails; too small is zero with its sign, as strtod gives it.
        if (!significant || magnitude >= 0)
            return false;
        value = c.front() == '-' ? -0.0 : 0.0;
    } else if (error != std::errc()) {
        return false;
    }
    out = value;
    return true;
}

bool tryStrToFloat(const QString& text, double& out)
{
    return tryStrToFloat(text, out, regionalSettings().decimalSeparator);
}

bool tryStrToInt(const QString& text, int& out)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        negative = t[i++] == QLatin1Char('-');
    int base = 10;
    if (i < t.size() && t[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == QLatin1Char('0') && (t[i + 1] == QLatin1Char('x') || t[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i == t.size())
        return false;
    qint64 value = 0;
    for (; i < t.size(); ++i) {
        const int digit = asciiDigitValue(t[i], base);
        if (digit < 0)
            return false;
        value = value * base + digit;
        if (value > static_cast<qint64>(std::numeric_limits<quint32>::max()) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (base == 16 && !negative && value <= std::numeric_limits<quint32>::max())
        value = static_cast<qint32>(static_cast<quint32>(value));  // "$FFFFFFFF" is -1
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}

int strToIntDef(const QString& text, int fallback)
{
    int out = 0;
    return tryStrToInt(text, out) ? out : fallback;
}

}  // namespace platform
