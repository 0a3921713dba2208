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

QString TextHashFNV(const QString& text)
{
    constexpr quint32 kOffsetBasis = 2166136261u;
    constexpr quint32 kPrime = 16777619u;
    quint32 hash = kOffsetBasis;
    const QByteArray bytes = text.toUtf8();
    for (const char byte : bytes) {
        hash ^= static_cast<quint8>(byte);
        hash *= kPrime;  // unsigned arithmetic wraps modulo 2^32
    }
    return QString::number(hash);
}

int IntMax(int a, int b)
{
    return b > a ? b : a;
}

QString IfThenStr(bool Flag, const QString& TrueText, const QString& FalseText)
{
    return Flag ? TrueText : FalseText;
}
