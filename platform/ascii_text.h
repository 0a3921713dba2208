#pragma once

// ASCII characters in text: the digits 0 to 9 (and a to f in hexadecimal), the letters a to
// z and A to Z, and their case. Case changes those letters only; every other character
// stays as it is, so a text keeps its length and a position found in the upper-case copy
// holds in the original. The formats' tags, keywords, extensions, type words and codes are
// ASCII words compared this way; Unicode's rules would also fold "ß", the dotless "ı" or
// the Kelvin sign onto them, and count Arabic-Indic or fullwidth digits as digits. These
// run over every character of whole statements, so they stay inline, and a text without a
// letter to change is handed back without a copy.

#include <QChar>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <utility>

namespace platform {

constexpr bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

constexpr bool isAsciiDigit(QChar c)
{
    return isAsciiDigit(c.unicode());
}

constexpr bool isAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

constexpr bool isAsciiLetter(QChar c)
{
    return isAsciiLetter(c.unicode());
}

// The value of c as a digit of a number in base 10 or 16 (after 0 to 9, the letters a to f
// in either case count 10 to 15), or -1 when it is none.
constexpr int asciiDigitValue(char16_t c, int base)
{
    if (isAsciiDigit(c))
        return c - u'0';
    if (base != 16)
        return -1;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

constexpr int asciiDigitValue(QChar c, int base)
{
    return asciiDigitValue(c.unicode(), base);
}

constexpr char16_t asciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

constexpr char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

constexpr QChar asciiUpper(QChar c)
{
    return QChar(asciiUpper(c.unicode()));
}

constexpr QChar asciiLower(QChar c)
{
    return QChar(asciiLower(c.unicode()));
}

namespace asciicase {

// The text with each character mapped, copied only from the first one that changes.
template <char16_t (*Map)(char16_t)>
QString mapped(QString text)
{
    const char16_t* begin = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && Map(begin[i]) == begin[i])
        ++i;
    if (i == size)
        return text;
    char16_t* data = reinterpret_cast<char16_t*>(text.data());
    for (; i < size; ++i)
        data[i] = Map(data[i]);
    return text;
}

}  // namespace asciicase

inline QString asciiUpper(QString text)
{
    return asciicase::mapped<asciiUpper>(std::move(text));
}

inline QString asciiLower(QString text)
{
    return asciicase::mapped<asciiLower>(std::move(text));
}

// Whether text is word with the letters a to z in either case ("cd" and "Cd" are "CD");
// word holds ASCII only.
inline bool equalsIgnoringAsciiCase(QStringView text, QLatin1StringView word)
{
    if (text.size() != word.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (asciiUpper(text[i].unicode()) != asciiUpper(char16_t(static_cast<unsigned char>(word[i].toLatin1()))))
            return false;
    }
    return true;
}

}  // namespace platform
