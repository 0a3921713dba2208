#include "formats/ofx_reader_tokenizer.h"

#include <QStringView>

#include <algorithm>

namespace {

// The consumed front of the buffer is cut off once it is at least this long and makes up
// half of the buffer, so each character is moved at most a few times.
constexpr qsizetype kCompactAfter = 4096;

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20;
}

QStringView trimmedView(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrControl(text[first]))
        ++first;
    while (last > first && isBlankOrControl(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

// Tags compare in upper case; only the letters a to z change (a Turkish dotless i or a
// German sharp s in a tag name must not turn into something else).
QString upperAscii(QStringView text)
{
    QString out = text.toString();
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

}  // namespace

OfxReaderTokenizer::OfxReaderTokenizer(const QStringList& lines)
    : m_lines(lines)
{
}

QString OfxReaderTokenizer::trimControls(const QString& text)
{
    return trimmedView(text).toString();
}

void OfxReaderTokenizer::feed()
{
    if (m_needInput && m_nextLine < m_lines.size())
        takeLine();
    m_moreLines = m_nextLine < m_lines.size();
}

void OfxReaderTokenizer::takeLine()
{
    static const QString kRoot = QStringLiteral("<OFX>");
    static const QString kOldRoot = QStringLiteral("<OFC>");
    while (m_nextLine < m_lines.size()) {
        const QString& line = m_lines[m_nextLine++];
        if (m_started) {
            appendTrimmed(line, 0);
            return;
        }
        // The root tag is matched exactly: a lower-case root means the file is not read.
        qsizetype at = line.indexOf(kRoot);
        if (at < 0)
            at = line.indexOf(kOldRoot);
        if (at < 0)
            continue;
        m_started = true;
        appendTrimmed(line, at + kRoot.size());
        if (m_nextLine < m_lines.size())
            appendTrimmed(m_lines[m_nextLine++], 0);
        return;
    }
}

void OfxReaderTokenizer::appendTrimmed(const QString& text, qsizetype from)
{
    m_buffer.append(trimmedView(QStringView(text).mid(from)));
}

void OfxReaderTokenizer::tokenize()
{
    m_needInput = false;
    if (tokenReady())
        return;
    if (bufferEmpty()) {
        m_needInput = true;
        return;
    }
    if (!m_haveTag)
        readTag();
    else
        readValue();
}

void OfxReaderTokenizer::readTag()
{
    const qsizetype end = m_buffer.size();
    qsizetype lt = findFrom(QLatin1Char('<'), m_noOpenUntil);
    qsizetype gt = findFrom(QLatin1Char('>'), m_noCloseUntil);
    if (lt < 0) {
        if (m_moreLines) {
            m_needInput = true;
            return;
        }
        lt = end;
    }
    if (gt < 0) {
        if (m_moreLines) {
            m_needInput = true;
            return;
        }
        gt = end;
    }
    if (lt < gt) {
        // A tag cut off by the end of the file runs to the end of the text.
        const qsizetype stop = std::min(gt + 1, end);
        m_tag = upperAscii(QStringView(m_buffer).mid(lt, stop - lt));
        m_haveTag = true;
        consumeTo(stop);
    } else if (gt < lt) {
        consumeTo(gt + 1);  // a stray ">" and whatever came before it
    } else {
        consumeTo(end);  // the last text holds no tag at all
    }
}

void OfxReaderTokenizer::readValue()
{
    qsizetype lt = findFrom(QLatin1Char('<'), m_noOpenUntil);
    if (lt < 0) {
        if (m_moreLines) {
            m_needInput = true;
            return;
        }
        lt = m_buffer.size();
    }
    m_value = trimmedView(QStringView(m_buffer).mid(m_pos, lt - m_pos)).toString();
    m_haveValue = true;
    consumeTo(lt);
}

qsizetype OfxReaderTokenizer::findFrom(QChar c, qsizetype& knownFreeUntil)
{
    const qsizetype from = std::max(m_pos, knownFreeUntil);
    const qsizetype at = m_buffer.indexOf(c, from);
    knownFreeUntil = at < 0 ? m_buffer.size() : at;
    return at;
}

void OfxReaderTokenizer::consumeTo(qsizetype newPos)
{
    m_pos = newPos;
    if (m_pos >= m_buffer.size()) {
        m_buffer.clear();
        m_pos = m_noOpenUntil = m_noCloseUntil = 0;
        return;
    }
    if (m_pos < kCompactAfter || m_pos * 2 < m_buffer.size())
        return;
    m_buffer.remove(0, m_pos);
    m_noOpenUntil = std::max<qsizetype>(0, m_noOpenUntil - m_pos);
    m_noCloseUntil = std::max<qsizetype>(0, m_noCloseUntil - m_pos);
    m_pos = 0;
}

void OfxReaderTokenizer::dropToken()
{
    m_tag.clear();
    m_value.clear();
    m_haveTag = false;
    m_haveValue = false;
}
