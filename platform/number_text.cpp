#include "platform/number_text.h"

#include "platform/regional_settings.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {
namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

bool tryStrToFloat(const QString& text, double& out, QChar decimalSeparator)
{
    const QString t = text.trimmed();
    // Rebuild the number in C form so only the shapes checked here ever reach strtod.
    std::string c;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        c += static_cast<char>(t[i++].unicode());
    int digits = 0;
    while (i < t.size() && isDigit(t[i])) {
        c += static_cast<char>(t[i++].unicode());
        ++digits;
    }
    if (i < t.size() && t[i] == decimalSeparator) {
        c += '.';
        ++i;
        while (i < t.size() && isDigit(t[i])) {
            c += static_cast<char>(t[i++].unicode());
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        c += 'e';
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            c += static_cast<char>(t[i++].unicode());
        int expDigits = 0;
        while (i < t.size() && isDigit(t[i])) {
            c += static_cast<char>(t[i++].unicode());
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != t.size())
        return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(c.c_str(), &end);
    if (errno == ERANGE && (value == HUGE_VAL || value == -HUGE_VAL))
        return false;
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
        const int digit = QString(t[i]).toInt(nullptr, base);
        const bool valid = base == 10 ? isDigit(t[i]) : (isDigit(t[i]) || (t[i].toLower() >= QLatin1Char('a') && t[i].toLower() <= QLatin1Char('f')));
        if (!valid)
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
