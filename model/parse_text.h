#pragma once

// Small text primitives shared by the date, amount and description parsers. They mirror
// the way the statement formats are read: trimming drops blanks and control characters
// only (a no-break space is content), and a whole number either reads completely or gives
// the caller's default. Letter case is platform/ascii_text.h's.

#include "platform/ascii_text.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace parsetext {

inline bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20;
}

// Control characters (below U+0020, DEL, U+0080 to U+009F) and the line and paragraph
// separators U+2028 and U+2029: nothing that a value of one line may hold. A tab or a line
// break inside a payee or memo reads and is written as a blank.
constexpr bool isControlOrLineBreak(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// Whether the text holds one. Every value a statement writes is checked, so the whole text
// is looked at without a branch for each character, which the compiler can do in blocks.
inline bool hasControlOrLineBreak(QStringView s)
{
    const char16_t* text = s.utf16();
    unsigned found = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = text[i];
        found |= unsigned(c < 0x20) | unsigned(char16_t(c - 0x7F) <= 0x9F - 0x7F) | unsigned(char16_t(c | 1) == 0x2029);
    }
    return found != 0;
}

// Trims blanks and control characters (everything up to U+0020) at both ends.
inline QStringView trimControlsView(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlankOrControl(s[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

inline QString trimControls(const QString& s)
{
    const QStringView trimmed = trimControlsView(s);
    return trimmed.size() == s.size() ? s : trimmed.toString();
}

// True when s holds ASCII characters other than letters only (digits, blanks, punctuation):
// no word, whatever its case, can be found in it.
inline bool isAsciiWithoutLetters(const QString& s)
{
    for (const QChar c : s) {
        if (c.unicode() >= 128 || platform::isAsciiLetter(c))
            return false;
    }
    return true;
}

// Which characters a text holds, as far as a search for a word needs to know: one bit per
// ASCII character and one for all other characters together. A word with a character that
// the text lacks cannot occur in it, so the search can be skipped. Folded presence keeps
// each character as a search that ignores case compares it (Unicode simple case folding,
// so the Kelvin sign counts as "k"); exact presence keeps it as it stands.
class CharPresence {
public:
    enum class Mode { Exact, Folded };

    CharPresence(QStringView text, Mode mode) : m_mode(mode) { add(text); }

    // The characters of a word of a table, worked out once.
    static CharPresence of(QStringView word, Mode mode) { return CharPresence(word, mode); }

    // Characters that a replacement brought into the text; what it removed may stay, so
    // the presence only ever errs on the side of searching.
    void add(QStringView text)
    {
        for (const QChar c : text) {
            const char32_t k = key(c);
            if (k < 128)
                m_ascii[k / 64] |= quint64(1) << (k % 64);
            else
                m_other = true;
        }
    }

    // False only when a word with the characters of needed surely does not occur in the
    // text (both made in the same mode).
    bool mayHold(const CharPresence& needed) const
    {
        return (needed.m_ascii[0] & ~m_ascii[0]) == 0 && (needed.m_ascii[1] & ~m_ascii[1]) == 0 &&
               (!needed.m_other || m_other);
    }
    bool mayHold(QStringView word) const { return mayHold(CharPresence(word, m_mode)); }

private:
    char32_t key(QChar c) const
    {
        const char16_t u = c.unicode();
        if (m_mode == Mode::Exact)
            return u;
        if (u < 128)
            return platform::asciiLower(u);
        return QChar::toCaseFolded(char32_t(u));
    }

    quint64 m_ascii[2] = {0, 0};
    bool m_other = false;
    Mode m_mode;
};

// Reads s as a whole decimal number: leading blanks and one sign allowed, then at least
// one digit and nothing after. False when it is not one or does not fit in 32 bits.
inline bool tryWholeNumber(const QString& s, int& out)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        negative = s[i++] == QLatin1Char('-');
    if (i >= s.size())
        return false;
    qint64 value = 0;
    for (; i < s.size(); ++i) {
        if (!platform::isAsciiDigit(s[i]))
            return false;
        value = value * 10 + (s[i].unicode() - '0');
        if (value > qint64(2147483648))
            return false;
    }
    value = negative ? -value : value;
    if (value > 2147483647 || value < -qint64(2147483648))
        return false;
    out = static_cast<int>(value);
    return true;
}

// The whole number in s, or fallback when s is not one.
inline int wholeNumberOr(const QString& s, int fallback)
{
    int value = 0;
    return tryWholeNumber(s, value) ? value : fallback;
}

}  // namespace parsetext
