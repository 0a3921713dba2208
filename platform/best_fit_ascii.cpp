// The closest US-ASCII text, for fields that only plain ASCII may reach.

#include "platform/code_page.h"

#include <array>

namespace platform {
namespace {

// Letters whose mark (a stroke or a missing dot) Unicode does not decompose.
struct StrokeLetter {
    char16_t letter;
    char plain;
};
constexpr std::array kStrokeLetters = {
    StrokeLetter{u'Ø', 'O'}, StrokeLetter{u'ø', 'o'}, StrokeLetter{u'Đ', 'D'}, StrokeLetter{u'đ', 'd'},
    StrokeLetter{u'Ł', 'L'}, StrokeLetter{u'ł', 'l'}, StrokeLetter{u'Ħ', 'H'}, StrokeLetter{u'ħ', 'h'},
    StrokeLetter{u'ı', 'i'}, StrokeLetter{u'Ŧ', 'T'}, StrokeLetter{u'ŧ', 't'}, StrokeLetter{u'ƀ', 'b'},
};

// Typographic punctuation with a plain look-alike: quotes and primes, dashes and the minus
// sign, the ellipsis and the bullet. Card and bank descriptions use them freely
// ("Trader Joe’s “Market” – Café…").
struct LookAlike {
    char16_t mark;
    const char* plain;
};
constexpr std::array kLookAlikes = {
    LookAlike{u'‘', "'"},  LookAlike{u'’', "'"},  LookAlike{u'‚', "'"},  LookAlike{u'‛', "'"},
    LookAlike{u'′', "'"},  LookAlike{u'“', "\""}, LookAlike{u'”', "\""}, LookAlike{u'„', "\""},
    LookAlike{u'″', "\""}, LookAlike{u'«', "\""}, LookAlike{u'»', "\""}, LookAlike{u'‐', "-"},
    LookAlike{u'‑', "-"},  LookAlike{u'‒', "-"},  LookAlike{u'–', "-"},  LookAlike{u'—', "-"},
    LookAlike{u'―', "-"},  LookAlike{u'−', "-"},  LookAlike{u'…', "..."}, LookAlike{u'•', "*"},
};

// The ASCII text standing for a punctuation mark or a special space (no-break, thin,
// ideographic...), or nullptr when there is none.
const char* plainPunctuation(QChar c)
{
    for (const LookAlike& l : kLookAlikes) {
        if (l.mark == c.unicode())
            return l.plain;
    }
    return c.category() == QChar::Separator_Space ? " " : nullptr;
}

// The plain letter of a letter with diacritics, or 0 when there is none.
char plainLetter(QChar c)
{
    for (const StrokeLetter& s : kStrokeLetters) {
        if (s.letter == c.unicode())
            return s.plain;
    }
    if (!c.isLetter())
        return 0;
    const QString parts = QString(c).normalized(QString::NormalizationForm_D);
    if (parts.size() < 2 || parts.at(0).unicode() >= 0x80 || !parts.at(0).isLetter())
        return 0;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts.at(i).category() != QChar::Mark_NonSpacing)
            return 0;
    }
    return static_cast<char>(parts.at(0).unicode());
}

}  // namespace

QString bestFitAscii(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        if (const char* punctuation = plainPunctuation(c)) {
            out += QLatin1String(punctuation);
            continue;
        }
        const char plain = plainLetter(c);
        out += plain ? QChar::fromLatin1(plain) : QLatin1Char('?');
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;  // one "?" for the whole character
    }
    return out;
}

}  // namespace platform
