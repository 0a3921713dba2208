#include "platform/text_file.h"

#include "platform/code_page.h"

#include <QStringDecoder>

namespace platform {

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString decodeUtf8Text(const QByteArray& bytes, bool* ok)
{
    // Stateless, so that a sequence cut off at the end is an error rather than kept back.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (ok)
        *ok = !decoder.hasError();
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString readStatementText(const QByteArray& bytes, AnsiFallback fallback)
{
    bool utf8 = false;
    QString text = decodeUtf8Text(bytes, &utf8);
    if (utf8 && !text.isEmpty())
        return text;
    if (fallback == AnsiFallback::ByteOrderMark)
        return decodeWithByteOrderMark(bytes, systemAnsiCodePage());
    return decodeText(bytes, systemAnsiCodePage());
}

QStringList readStatementLines(const QByteArray& bytes, AnsiFallback fallback)
{
    return splitLines(readStatementText(bytes, fallback));
}

QStringList byteOrderMarkOrAnsiLines(const QByteArray& bytes)
{
    return splitLines(decodeWithByteOrderMark(bytes, systemAnsiCodePage()));
}

}  // namespace platform
