#include "formats/ofx_reader_tokenizer.h"

#include "model/parse_text.h"

#include <algorithm>

namespace {

// Segments before the first unconsumed one are dropped once there are this many of them
// and they make up half of the list, so each is moved at most a few times.
constexpr size_t kCompactAfter = 1024;

}  // namespace

OfxReaderTokenizer::OfxReaderTokenizer(OfxLineSource lines)
    : m_lines(lines)
{
}

void OfxReaderTokenizer::feed()
{
    if (m_needInput && !m_lines.atEnd())
        takeLine();
    m_moreLines = !m_lines.atEnd();
}

void OfxReaderTokenizer::takeLine()
{
    static constexpr QStringView kRoot = u"<OFX>";
    static constexpr QStringView kOldRoot = u"<OFC>";
    while (!m_lines.atEnd()) {
        const QStringView line = m_lines.next();
        if (m_started) {
            append(parsetext::trimControlsView(line));
            return;
        }
        // The root tag is matched exactly: a lower-case root means the file is not read.
        qsizetype at = line.indexOf(kRoot);
        if (at < 0)
            at = line.indexOf(kOldRoot);
        if (at < 0)
            continue;
        m_started = true;
        append(parsetext::trimControlsView(line.mid(at + kRoot.size())));
        if (!m_lines.atEnd())
            append(parsetext::trimControlsView(m_lines.next()));
        return;
    }
}

void OfxReaderTokenizer::append(QStringView text)
{
    if (text.isEmpty())
        return;
    m_segments.push_back({text, m_end});
    m_end += text.size();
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
    qsizetype lt = findFrom(u'<', m_noOpenUntil);
    qsizetype gt = findFrom(u'>', m_noCloseUntil);
    if (lt < 0) {
        if (m_moreLines) {
            m_needInput = true;
            return;
        }
        lt = m_end;
    }
    if (gt < 0) {
        if (m_moreLines) {
            m_needInput = true;
            return;
        }
        gt = m_end;
    }
    if (lt < gt) {
        // A tag cut off by the end of the file runs to the end of the text.
        const qsizetype stop = std::min(gt + 1, m_end);
        m_tag = slice(lt, stop, m_tagText);
        m_haveTag = true;
        consumeTo(stop);
    } else if (gt < lt) {
        consumeTo(gt + 1);  // a stray ">" and whatever came before it
    } else {
        consumeTo(m_end);  // the last text holds no tag at all
    }
}

void OfxReaderTokenizer::readValue()
{
    qsizetype lt = findFrom(u'<', m_noOpenUntil);
    if (lt < 0) {
        if (m_moreLines) {
            m_needInput = true;
            return;
        }
        lt = m_end;
    }
    // Trimming a copy keeps what it trims inside the copy; the view is all that counts.
    m_value = parsetext::trimControlsView(slice(m_pos, lt, m_valueText));
    m_haveValue = true;
    consumeTo(lt);
}

qsizetype OfxReaderTokenizer::segmentAt(qsizetype position) const
{
    // The last unconsumed segment that starts at or before the position; mostly the last
    // segment of all, since a token seldom runs over a line end.
    const qsizetype last = static_cast<qsizetype>(m_segments.size()) - 1;
    if (m_segments[static_cast<size_t>(last)].start <= position)
        return last;
    const auto after = std::upper_bound(m_segments.begin() + static_cast<std::ptrdiff_t>(m_first), m_segments.end(),
                                        position, [](qsizetype p, const Segment& s) { return p < s.start; });
    return std::max<qsizetype>(static_cast<qsizetype>(m_first), (after - m_segments.begin()) - 1);
}

qsizetype OfxReaderTokenizer::findFrom(char16_t c, qsizetype& knownFreeUntil) const
{
    const qsizetype from = std::max(m_pos, knownFreeUntil);
    if (from >= m_end) {
        knownFreeUntil = m_end;
        return -1;
    }
    for (size_t i = static_cast<size_t>(segmentAt(from)); i < m_segments.size(); ++i) {
        const Segment& segment = m_segments[i];
        const qsizetype offset = std::max<qsizetype>(0, from - segment.start);
        // The next bracket is mostly a few characters away: a plain scan finds it sooner
        // than the general search, whose set-up outweighs such a short run.
        const auto found = std::find(segment.text.begin() + offset, segment.text.end(), QChar(c));
        if (found != segment.text.end()) {
            knownFreeUntil = segment.start + (found - segment.text.begin());
            return knownFreeUntil;
        }
    }
    knownFreeUntil = m_end;
    return -1;
}

QStringView OfxReaderTokenizer::slice(qsizetype from, qsizetype to, QString& copy) const
{
    copy = QString();
    if (to <= from)
        return {};
    size_t i = static_cast<size_t>(segmentAt(from));
    const Segment& first = m_segments[i];
    if (to <= first.start + first.text.size())
        return first.text.mid(from - first.start, to - from);
    copy.reserve(to - from);
    for (; i < m_segments.size() && m_segments[i].start < to; ++i) {
        const Segment& segment = m_segments[i];
        const qsizetype begin = std::max(from, segment.start) - segment.start;
        const qsizetype end = std::min(to, segment.start + segment.text.size()) - segment.start;
        copy.append(segment.text.mid(begin, end - begin));
    }
    return copy;
}

void OfxReaderTokenizer::consumeTo(qsizetype newPos)
{
    m_pos = newPos;
    if (m_pos >= m_end) {
        m_segments.clear();
        m_first = 0;
        m_noOpenUntil = m_noCloseUntil = m_pos = m_end;
        return;
    }
    while (m_first + 1 < m_segments.size() && m_segments[m_first + 1].start <= m_pos)
        ++m_first;
    if (m_first >= kCompactAfter && m_first * 2 >= m_segments.size()) {
        m_segments.erase(m_segments.begin(), m_segments.begin() + static_cast<std::ptrdiff_t>(m_first));
        m_first = 0;
    }
}

void OfxReaderTokenizer::dropToken()
{
    m_tag = {};
    m_value = {};
    m_tagText = QString();
    m_valueText = QString();
    m_haveTag = false;
    m_haveValue = false;
}
