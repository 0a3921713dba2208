/*
 * Implements the two line sinks and the clock caches they share: an output asks the clock for the
 * time zone, the start time and the tick only on first use, then derives later times from the
 * tick. QfxLineOutput joins the parts into one QString per line. QfxByteOutput encodes the parts
 * into one byte buffer with CR LF after each line, beginning with a UTF-8 byte-order mark for
 * "Unicode".
 */
#include "formats/qfx_output.h"

#include "formats/ofx_writer_rules.h"
#include "platform/clock.h"
#include "platform/format.h"

namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

}  // namespace

const QString& QfxOutput::zoneText()
{
    if (!m_haveZone) {
        m_zone = ofxwriter::timeZoneText();
        m_haveZone = true;
    }
    return m_zone;
}

double QfxOutput::now()
{
    const quint32 tick = platform::clock().tickCount();
    if (!m_haveStart) {
        m_start = platform::clock().now();
        m_startTick = tick;
        m_haveStart = true;
    }
    // The tick difference is taken in quint32, so it stays right when the counter wraps past its
    // maximum. The start time is counted in days, so 1500 ticks after the start add 1500 /
    // 86400000 of a day.
    return m_start + static_cast<quint32>(tick - m_startTick) / kMillisecondsPerDay;
}

const QString& QfxOutput::timeStamp()
{
    const double current = now();
    const quint32 tick = platform::clock().tickCount();
    // An empty stamp means none has been made yet; otherwise the cached text is reused for every
    // call within the same tick.
    if (m_stamp.isEmpty() || tick != m_stampTick) {
        m_stamp = ofxwriter::timeStampText(current);
        m_stampTick = tick;
    }
    return m_stamp;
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
    // Matching is exact and case-sensitive, so "unicode" or "UTF8" fall to the system ANSI code
    // page.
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
    // Nearly every line is plain ASCII: the whole line goes into the buffer in one step,
    // and only a line with another character is taken back and encoded part by part.
    if (m_encoder.writesAsciiAsIs()) {
        // Two extra bytes for the CR LF that ends the line.
        qsizetype size = 2;
        for (const QStringView part : parts)
            size += part.size();
        const qsizetype start = m_bytes.size();
        m_bytes.resize(start + size);
        char* to = m_bytes.data() + start;
        char16_t seen = 0;
        for (const QStringView part : parts) {
            for (const QChar c : part) {
                // OR-ing every code unit leaves seen below 0x80 only when each unit was below
                // 0x80; a single 'é' (0xE9) sets bit 7.
                seen |= c.unicode();
                *to++ = static_cast<char>(c.unicode());
            }
        }
        if (seen < 0x80) {
            to[0] = '\r';
            to[1] = '\n';
            return;
        }
        // The bytes copied for a non-ASCII line are dropped, so the encoder writes the whole line
        // anew.
        m_bytes.truncate(start);
    }
    for (const QStringView part : parts)
        m_encoder.append(part, m_bytes);
    m_bytes.append("\r\n", 2);
}
