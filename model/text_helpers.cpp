#include "model/text_helpers.h"

#include <QByteArray>

QString ReplaceNbsp(const QString& text)
{
    // Only the real no-break space: U+C2A0 is a Hangul syllable, not the UTF-8 bytes of
    // a no-break space read as one character, and must survive.
    QString result = text;
    result.replace(QChar(0x00A0), QLatin1Char(' '));
    return result;
}

namespace {

// FNV-1a of the text's UTF-8 bytes; unsigned arithmetic wraps modulo the word's size.
template <typename Word>
Word fnv1a(const QString& text, Word offsetBasis, Word prime)
{
    Word hash = offsetBasis;
    const QByteArray bytes = text.toUtf8();
    for (const char byte : bytes) {
        hash ^= static_cast<quint8>(byte);
        hash *= prime;
    }
    return hash;
}

}  // namespace

QString TextHashFNV(const QString& text)
{
    return QString::number(fnv1a<quint32>(text, 2166136261U, 16777619U));
}

quint64 TextHashFNV64(const QString& text)
{
    return fnv1a<quint64>(text, 14695981039346656037ULL, 1099511628211ULL);
}

int IntMax(int a, int b)
{
    return b > a ? b : a;
}

QString IfThenStr(bool Flag, const QString& TrueText, const QString& FalseText)
{
    return Flag ? TrueText : FalseText;
}
