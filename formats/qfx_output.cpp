#include "formats/qfx_output.h"

#include "formats/ofx_writer_rules.h"

const QString& QfxOutput::zoneText()
{
    if (!m_haveZone) {
        m_zone = ofxwriter::timeZoneText();
        m_haveZone = true;
    }
    return m_zone;
}

void QfxLineOutput::line(std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (const QStringView part : parts)
        size += part.size();
    QString text;
    text.reserve(size);
    for (const QStringView part : parts)
        text.append(part);
    m_lines.append(std::move(text));
}

int QfxByteOutput::codePageOf(const QString& encoding)
{
    if (encoding == QLatin1String("Japanese"))
        return platform::kCodePageShiftJis;
    if (encoding == QLatin1String("Hebrew"))
        return platform::kCodePageHebrew;
    if (encoding == QLatin1String("Unicode"))
        return platform::kCodePageUtf8;
    return platform::systemAnsiCodePage();
}

QfxByteOutput::QfxByteOutput(const QString& encoding, qsizetype expectedSize)
    : m_encoder(codePageOf(encoding))
{
    m_bytes.reserve(expectedSize);
    if (encoding == QLatin1String("Unicode"))
        m_bytes.append(platform::byteOrderMark(platform::kCodePageUtf8));
}

void QfxByteOutput::line(std::initializer_list<QStringView> parts)
{
    for (const QStringView part : parts)
        m_encoder.append(part, m_bytes);
    m_bytes.append("\r\n", 2);
}
