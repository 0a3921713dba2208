// Numbers through a picture pattern ("0.00;-0.00", "#,##0.00", "0.00E+00") and the general
// form of floatToStr. Digits come from the shortest decimal form of the double and round
// half away from zero.

#include "platform/decimal_digits.h"
#include "platform/format.h"
#include "platform/pattern_text.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Beyond this the fixed form would be a long row of invented digits; the general form is
// written instead.
constexpr double kLargestFixed = 1e18;
constexpr int kMaxExponentDigits = 4;

// What a section asks for, read before any digit is written.
struct Layout {
    int intPlaces = 0;        // "0" and "#" before the decimal point
    int firstIntZero = -1;    // index of the first "0" among them
    int fracPlaces = 0;       // "0" and "#" after the decimal point
    int lastFracZero = -1;    // index of the last "0" among them
    bool grouping = false;    // a "," before the decimal point
    bool scientific = false;  // "E+" or "E-" followed by digits
};

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

bool startsExponent(const QString& s, qsizetype i)
{
    return (s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('e')) && i + 1 < s.size() &&
           (s.at(i + 1) == QLatin1Char('+') || s.at(i + 1) == QLatin1Char('-'));
}

Layout readLayout(const QString& s)
{
    Layout l;
    bool afterPoint = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (pattern::isQuote(c)) {
            i = pattern::endOfLiteral(s, i) - 1;
        } else if (startsExponent(s, i)) {
            l.scientific = true;
            break;
        } else if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',') && !afterPoint) {
            l.grouping = true;
        } else if (isPlaceholder(c) && !afterPoint) {
            if (c == QLatin1Char('0') && l.firstIntZero < 0)
                l.firstIntZero = l.intPlaces;
            ++l.intPlaces;
        } else if (isPlaceholder(c)) {
            if (c == QLatin1Char('0'))
                l.lastFracZero = l.fracPlaces;
            ++l.fracPlaces;
        }
    }
    return l;
}

QStringList splitSections(const QString& pattern)
{
    QStringList sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern::isQuote(pattern.at(i))) {
            i = pattern::endOfLiteral(pattern, i) - 1;
        } else if (pattern.at(i) == QLatin1Char(';')) {
            sections << pattern.mid(start, i - start);
            start = i + 1;
        }
    }
    sections << pattern.mid(start);
    return sections.mid(0, 3);
}

// Writes one section for a magnitude already rounded to what the section shows.
class SectionWriter {
public:
    SectionWriter(const QString& section, const Layout& layout, const DecimalDigits& value, int exponent,
                  const RegionalSettings& settings)
        : m_s(section), m_l(layout), m_value(value), m_exponent(exponent), m_settings(settings)
    {
        // Integer digits written: the value's own, at least as many as the zeros ask for.
        const int own = std::max(0, value.exponent);
        m_intLength = std::max(own, m_l.firstIntZero < 0 ? 0 : m_l.intPlaces - m_l.firstIntZero);
        m_fracShown = m_l.lastFracZero + 1;
        for (int i = m_l.fracPlaces; i > m_fracShown; --i) {
            if (value.digitAtPower(-i) != '0') {
                m_fracShown = i;
                break;
            }
        }
    }
    // The section text must outlive the writer.
    SectionWriter(QString&& section, const Layout& layout, const DecimalDigits& value, int exponent,
                  const RegionalSettings& settings) = delete;

    QString write()
    {
        // A section without placeholders ("Nil") writes its literals only.
        for (qsizetype i = 0; i < m_s.size(); ++i)
            i = writeAt(i);
        return m_out;
    }

private:
    // Writes what starts at i and returns the index of its last character.
    qsizetype writeAt(qsizetype i)
    {
        const QChar c = m_s.at(i);
        if (pattern::isQuote(c)) {
            const qsizetype end = pattern::endOfLiteral(m_s, i);
            m_out += pattern::literalText(m_s, i, end);
            return end - 1;
        }
        if (m_l.scientific && startsExponent(m_s, i))
            return writeExponent(i);
        if (isPlaceholder(c) && !m_afterPoint) {
            writeIntegerDigits(m_l.intPlaces - 1 - m_intSeen);
            ++m_intSeen;
        } else if (isPlaceholder(c)) {
            if (m_fracSeen < m_fracShown)
                m_out += QLatin1Char(m_value.digitAtPower(-1 - m_fracSeen));
            ++m_fracSeen;
        } else if (c == QLatin1Char('.') && !m_afterPoint) {
            m_afterPoint = true;
            if (!m_intDone)
                writeIntegerDigits(0);
            if (m_fracShown > 0)
                m_out += m_settings.decimalSeparator;
        } else if (c != QLatin1Char(',')) {
            m_out += c;
        }
        return i;
    }

    // The placeholder for `power`; the first one takes every higher digit too.
    void writeIntegerDigits(int power)
    {
        const int highest = m_intDone ? power : m_intLength - 1;
        m_intDone = true;
        for (int p = highest; p >= power; --p) {
            if (p >= m_intLength)
                continue;
            m_out += QLatin1Char(m_value.digitAtPower(p));
            if (m_l.grouping && p > 0 && p % 3 == 0)
                m_out += m_settings.thousandSeparator;
        }
    }

    qsizetype writeExponent(qsizetype i)
    {
        m_out += m_s.at(i);
        const bool alwaysSign = m_s.at(i + 1) == QLatin1Char('+');
        if (m_exponent < 0)
            m_out += QLatin1Char('-');
        else if (alwaysSign)
            m_out += QLatin1Char('+');
        qsizetype j = i + 2;
        int zeros = 0;
        for (; j < m_s.size() && m_s.at(j) == QLatin1Char('0') && zeros < kMaxExponentDigits; ++j)
            ++zeros;
        m_out += QString::number(std::abs(m_exponent)).rightJustified(zeros, QLatin1Char('0'));
        return j - 1;
    }

    const QString& m_s;
    const Layout m_l;
    const DecimalDigits& m_value;
    const int m_exponent;
    const RegionalSettings& m_settings;
    QString m_out;
    int m_intLength = 0;
    int m_fracShown = 0;
    int m_intSeen = 0;
    int m_fracSeen = 0;
    bool m_afterPoint = false;
    bool m_intDone = false;
};

// Rounds the magnitude for the section; scientific layouts keep intPlaces digits before
// the point and report the exponent.
DecimalDigits roundFor(const Layout& l, double value, int& exponent)
{
    DecimalDigits d = DecimalDigits::shortest(value);
    d.negative = false;
    exponent = 0;
    if (!l.scientific) {
        d.roundToFraction(l.fracPlaces);
        return d;
    }
    const int intPlaces = std::max(1, l.intPlaces);
    d.roundToLength(intPlaces + l.fracPlaces);
    if (!d.isZero()) {
        exponent = d.exponent - intPlaces;
        d.exponent = intPlaces;
    }
    return d;
}

QString infiniteOrNan(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString generalForm(const DecimalDigits& d, QChar decimalSeparator)
{
    const int e = d.exponent;
    QString out = d.negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(d.digits.data(), static_cast<qsizetype>(d.digits.size()));
    if (e > 15 || e < -3) {
        out += digits.left(1);
        if (digits.size() > 1)
            out += decimalSeparator + digits.mid(1);
        return out + QLatin1Char('E') + QString::number(e - 1);
    }
    if (e <= 0)
        return out + QLatin1Char('0') + decimalSeparator + QString(-e, QLatin1Char('0')) + digits;
    out += digits.left(e).leftJustified(e, QLatin1Char('0'));
    if (digits.size() > e)
        out += decimalSeparator + digits.mid(e);
    return out;
}

}  // namespace

QString formatFloat(const QString& pattern, double value)
{
    return formatFloat(pattern, value, regionalSettings());
}

QString formatFloat(const QString& pattern, double value, const RegionalSettings& settings)
{
    if (!std::isfinite(value))
        return infiniteOrNan(value);
    const QStringList sections = splitSections(pattern);
    const bool negative = value < 0;
    const bool ownNegative = negative && sections.size() > 1 && !sections.at(1).isEmpty();
    QString section = ownNegative ? sections.at(1) : sections.at(0);
    Layout layout = readLayout(section);
    if (section.isEmpty() || (std::fabs(value) >= kLargestFixed && !layout.scientific))
        return floatToStr(value, settings);
    int exponent = 0;
    DecimalDigits digits = roundFor(layout, value, exponent);
    // A value that rounds to zero takes the zero section, or the first one, and no sign.
    if (digits.isZero()) {
        const bool ownZero = sections.size() > 2 && !sections.at(2).isEmpty();
        section = ownZero ? sections.at(2) : sections.at(0);
        layout = readLayout(section);
        digits = DecimalDigits{};
        exponent = 0;
        return SectionWriter(section, layout, digits, exponent, settings).write();
    }
    const QString text = SectionWriter(section, layout, digits, exponent, settings).write();
    return negative && !ownNegative ? QLatin1Char('-') + text : text;
}

QString floatToStr(double value)
{
    return floatToStr(value, regionalSettings());
}

QString floatToStr(double value, const RegionalSettings& settings)
{
    if (!std::isfinite(value))
        return infiniteOrNan(value);
    if (value == 0)
        return QStringLiteral("0");
    return generalForm(DecimalDigits::rounded(value, 15), settings.decimalSeparator);
}

}  // namespace platform
