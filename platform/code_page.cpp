#include "platform/code_page.h"

namespace platform {

int systemAnsiCodePage()
{
    return kCodePageWestern;
}

QString decodeText(const QByteArray& bytes, int, bool* ok)
{
    if (ok)
        *ok = true;
    return QString::fromUtf8(bytes);
}

QByteArray encodeText(const QString& text, int)
{
    return text.toUtf8();
}

bool fitsCodePage(const QString&, int)
{
    return true;
}

QString decodeWithByteOrderMark(const QByteArray& bytes, int fallbackCodePage, int* detectedCodePage)
{
    if (detectedCodePage)
        *detectedCodePage = fallbackCodePage;
    return decodeText(bytes, fallbackCodePage);
}

QByteArray byteOrderMark(int)
{
    return {};
}

QString bestFitAscii(const QString& text)
{
    return text;
}

}  // namespace platform
