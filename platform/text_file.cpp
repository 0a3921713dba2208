#include "platform/text_file.h"

#include "platform/code_page.h"

#include <QStringDecoder>

namespace platform {

QStringView TextLines::next()
{
    const char16_t* text = m_text.utf16();
    const qsizetype size = m_text.size();
    const qsizetype start = m_next;
    qsizetype i = start;
    while (i < size && text[i] != u'\n' && text[i] != u'\r')
        ++i;
    m_next = i + 1;
    if (i + 1 < size && text[i] == u'\r' && text[i + 1] == u'\n')
        ++m_next;
    return m_text.sliced(start, i - start);
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    TextLines source(text);
    while (!source.atEnd())
        lines.append(source.next().toString());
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

QString decodeUtf8Start(const QByteArray& bytes)
{
    // Stateful: a sequence cut off at the end is kept back for bytes that never come.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString decodeUtf8OrLatin1(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString::fromLatin1(bytes) : text;
}

namespace {

QString decodeByFallback(const QByteArray& bytes, AnsiFallback fallback)
{
    if (fallback == AnsiFallback::ByteOrderMark)
        return decodeWithByteOrderMark(bytes, systemAnsiCodePage());
    return decodeText(bytes, systemAnsiCodePage());
}

// The U+FFFD that stand for stray bytes in the UTF-8 reading of a file, when its other
// characters beyond ASCII outnumber them: a UTF-8 file with a few damaged bytes. A file in
// another code page under a UTF-8 label reads as stray bytes nearly throughout; -1 then.
int fewStrayBytes(const QString& utf8Text)
{
    int stray = 0;
    int valid = 0;
    for (const QChar c : utf8Text) {
        if (c.unicode() == 0xFFFD)
            ++stray;
        else if (c.unicode() >= 0x80 && !c.isLowSurrogate())
            ++valid;
    }
    return valid > stray ? stray : -1;
}

}  // namespace

QString readStatementText(const QByteArray& bytes, AnsiFallback fallback, int declaredCodePage, int* strayBytes)
{
    if (strayBytes)
        *strayBytes = 0;
    bool utf8 = false;
    QString text = decodeUtf8Text(bytes, &utf8);
    if (utf8 && !text.isEmpty())
        return text;
    if (declaredCodePage == 0 || byteOrderMarkCodePage(bytes) != 0)
        return decodeByFallback(bytes, fallback);
    if (declaredCodePage != kCodePageUtf8)
        return decodeText(bytes, declaredCodePage);
    const int stray = fewStrayBytes(text);
    if (stray < 0)
        return decodeByFallback(bytes, fallback);
    if (strayBytes)
        *strayBytes = stray;
    return text;
}

QStringList readStatementLines(const QByteArray& bytes, AnsiFallback fallback)
{
    return splitLines(readStatementText(bytes, fallback));
}

}  // namespace platform
