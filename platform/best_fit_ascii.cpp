// The closest US-ASCII text, for fields that only plain ASCII may reach.

#include "platform/code_page.h"

#include <array>

namespace platform {
namespace {

// A character and the ASCII text that stands for it.
struct PlainSpelling {
    char16_t character;
    const char* plain;
};

// Letters that Unicode does not decompose into an ASCII letter and a mark: those with a
// stroke or without their dot, and the ligatures and old letters that Western European
// names and addresses are full of ("Straße", "Œuvre", "Ærø", "Þórsdóttir"), written the way
// their own languages spell them in ASCII.
constexpr std::array kPlainSpellings = {
    PlainSpelling{u'Ø', "O"},  PlainSpelling{u'ø', "o"},  PlainSpelling{u'Đ', "D"},  PlainSpelling{u'đ', "d"},
    PlainSpelling{u'Ł', "L"},  PlainSpelling{u'ł', "l"},  PlainSpelling{u'Ħ', "H"},  PlainSpelling{u'ħ', "h"},
    PlainSpelling{u'ı', "i"},  PlainSpelling{u'Ŧ', "T"},  PlainSpelling{u'ŧ', "t"},  PlainSpelling{u'ƀ', "b"},
    PlainSpelling{u'ß', "ss"}, PlainSpelling{u'Æ', "AE"}, PlainSpelling{u'æ', "ae"}, PlainSpelling{u'Œ', "OE"},
    PlainSpelling{u'œ', "oe"}, PlainSpelling{u'Ð', "D"},  PlainSpelling{u'ð', "d"},  PlainSpelling{u'Þ', "TH"},
    PlainSpelling{u'þ', "th"},
};

// Typographic punctuation with a plain look-alike: quotes and primes, dashes and the minus
// sign, the ellipsis and the bullet. Card and bank descriptions use them freely
// ("Trader Joe’s “Market” – Café…").
constexpr std::array kLookAlikes = {
    PlainSpelling{u'‘', "'"},  PlainSpelling{u'’', "'"},  PlainSpelling{u'‚', "'"},   PlainSpelling{u'‛', "'"},
    PlainSpelling{u'′', "'"},  PlainSpelling{u'“', "\""}, PlainSpelling{u'”', "\""},  PlainSpelling{u'„', "\""},
    PlainSpelling{u'″', "\""}, PlainSpelling{u'«', "\""}, PlainSpelling{u'»', "\""},  PlainSpelling{u'‐', "-"},
    PlainSpelling{u'‑', "-"},  PlainSpelling{u'‒', "-"},  PlainSpelling{u'–', "-"},   PlainSpelling{u'—', "-"},
    PlainSpelling{u'―', "-"},  PlainSpelling{u'−', "-"},  PlainSpelling{u'…', "..."}, PlainSpelling{u'•', "*"},
};

// The ASCII text that the table gives c, or nullptr.
template <std::size_t N>
const char* spellingIn(const std::array<PlainSpelling, N>& table, QChar c)
{
    for (const PlainSpelling& s : table) {
        if (s.character == c.unicode())
            return s.plain;
    }
    return nullptr;
}

// The ASCII text standing for a punctuation mark or a special space (no-break, thin,
// ideographic...), or nullptr when there is none.
const char* plainPunctuation(QChar c)
{
    if (const char* plain = spellingIn(kLookAlikes, c))
        return plain;
    return c.category() == QChar::Separator_Space ? " " : nullptr;
}

// The plain letter of a letter with diacritics, or 0 when there is none. Only a base that
// is an ASCII letter counts: "й" and "ά" decompose too, into a Cyrillic and a Greek letter.
char plainLetter(QChar c)
{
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
        if (const char* spelling = plainPunctuation(c)) {
            out += QLatin1String(spelling);
            continue;
        }
        if (const char* spelling = spellingIn(kPlainSpellings, c)) {
            out += QLatin1String(spelling);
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
