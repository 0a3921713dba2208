#include "formats/ofx_header.h"

#include "platform/ascii_text.h"
#include "platform/code_page.h"

#include <QByteArrayView>
#include <QString>

namespace ofxheader {
namespace {

// A header runs to a few hundred bytes; nothing past this is looked at.
constexpr qsizetype kHeaderLimit = 4096;

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The bytes from the first that is no blank and no line end on, after a UTF-8 byte-order
// mark, at most kHeaderLimit of them.
QByteArrayView headerStart(const QByteArray& bytes)
{
    QByteArrayView head(bytes.constData(), qMin(bytes.size(), kHeaderLimit));
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    qsizetype start = 0;
    while (start < head.size() && isBlankByte(head[start]))
        ++start;
    return head.sliced(start);
}

int codePageNamed(QByteArrayView name)
{
    return platform::codePageNamed(QString::fromLatin1(name.trimmed()));
}

bool namesUtf8(QByteArrayView encoding)
{
    const QString name = QString::fromLatin1(encoding.trimmed());
    return platform::equalsIgnoringAsciiCase(name, QLatin1StringView("UNICODE")) ||
           platform::codePageNamed(name) == platform::kCodePageUtf8;
}

// The encoding of an XML declaration; head begins with "<?xml".
int xmlDeclared(QByteArrayView head)
{
    const qsizetype end = head.indexOf("?>");
    if (end < 0)
        return 0;
    const QByteArrayView declaration = head.first(end);
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return platform::kCodePageUtf8;
    at += 8;
    while (at < declaration.size() && isBlankByte(declaration[at]))
        ++at;
    if (at >= declaration.size() || declaration[at] != '=')
        return 0;
    ++at;
    while (at < declaration.size() && isBlankByte(declaration[at]))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return 0;
    const qsizetype close = declaration.indexOf(declaration[at], at + 1);
    if (close < 0)
        return 0;
    return codePageNamed(declaration.sliced(at + 1, close - at - 1));
}

// The ENCODING and CHARSET of an OFX 1 header block; head begins with its first line.
int sgmlDeclared(QByteArrayView head)
{
    bool isOfx = false;
    QByteArrayView encoding;
    QByteArrayView charset;
    qsizetype from = 0;
    while (from < head.size()) {
        qsizetype end = from;
        while (end < head.size() && head[end] != '\r' && head[end] != '\n')
            ++end;
        const QByteArrayView line = head.sliced(from, end - from).trimmed();
        // The block ends at a blank line, at the body's first tag, or at a line of another kind.
        const qsizetype colon = line.indexOf(':');
        if (line.isEmpty() || line.startsWith('<') || colon < 0)
            break;
        const QString key = QString::fromLatin1(line.first(colon).trimmed());
        const QByteArrayView value = line.sliced(colon + 1);
        if (platform::equalsIgnoringAsciiCase(key, QLatin1StringView("OFXHEADER")))
            isOfx = true;
        else if (platform::equalsIgnoringAsciiCase(key, QLatin1StringView("ENCODING")))
            encoding = value;
        else if (platform::equalsIgnoringAsciiCase(key, QLatin1StringView("CHARSET")))
            charset = value;
        // One line end: CR LF counts once, so that it does not read as the blank line.
        from = end + (end + 1 < head.size() && head[end] == '\r' && head[end + 1] == '\n' ? 2 : 1);
    }
    if (!isOfx)
        return 0;
    if (namesUtf8(encoding))
        return platform::kCodePageUtf8;
    return codePageNamed(charset);
}

}  // namespace

int declaredCodePage(const QByteArray& bytes)
{
    const QByteArrayView head = headerStart(bytes);
    if (head.startsWith("<?xml"))
        return xmlDeclared(head);
    return sgmlDeclared(head);
}

}  // namespace ofxheader
