#include "formats/ofx_reader_tokenizer.h"

#include "model/parse_text.h"
#include "platform/ascii_text.h"

#include <algorithm>

namespace {

// Segments before the first unconsumed one are dropped once there are this many of them
// and they make up half of the list, so each is moved at most a few times.
constexpr size_t kCompactAfter = 1024;

constexpr QStringView kCdataOpen = u"<![CDATA[";
constexpr QStringView kCdataClose = u"]]>";

// The character after a "<" that makes it open a tag: a name, a closing tag, a comment or
// declaration, a processing instruction.
bool opensTag(QChar next)
{
    return platform::isAsciiLetter(next) || next == QLatin1Char('/') || next == QLatin1Char('!') ||
           next == QLatin1Char('?');
}

// CDATA text as the file would have written it outside the section.
void appendEscaped(QString& out, QChar c)
{
    if (c == QLatin1Char('&'))
        out += u"&amp;";
    else if (c == QLatin1Char('<'))
        out += u"&lt;";
    else if (c == QLatin1Char('>'))
        out += u"&gt;";
    else
        out += c;
}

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
    qsizetype lt = findTagOpener();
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
    qsizetype lt = findTagOpener();
    if (lt < 0) {
        if (m_moreLines) {
            m_needInput = true;
            return;
        }
        lt = m_end;
    }
    // Trimming a copy keeps what it trims inside the copy; the view is all that counts.
    m_value = parsetext::trimControlsView(m_cdata.empty() ? slice(m_pos, lt, m_valueText, true)
                                                          : cdataValueSlice(m_pos, lt, m_valueText));
    m_haveValue = true;
    consumeTo(lt);
}

inline qsizetype OfxReaderTokenizer::findTagOpener()
{
    // Nearly every "<" is followed by a letter or "/" on the line taken last: that is told
    // without a search for the line that holds the character after it.
    const qsizetype at = findFrom(u'<', m_noOpenUntil);
    if (at < 0)
        return -1;
    const Segment& last = m_segments.back();
    if (at + 1 < m_end && at >= last.start) {
        const QChar c = last.text[at + 1 - last.start];
        if (platform::isAsciiLetter(c) || c == QLatin1Char('/'))
            return at;
    }
    return findTagOpenerAfter(at);
}

qsizetype OfxReaderTokenizer::findTagOpenerAfter(qsizetype at)
{
    for (;; at = findFrom(u'<', m_noOpenUntil)) {
        if (at < 0)
            return -1;
        if (at + 1 >= m_end) {
            // What follows is not read yet; at the end of the text, a last "<" is text.
            if (!m_moreLines)
                m_noOpenUntil = m_end;
            return -1;
        }
        const QChar next = charAt(at + 1);
        if (!opensTag(next)) {
            m_noOpenUntil = at + 1;  // "PRICE < 5": text of the value
            continue;
        }
        if (next != QLatin1Char('!'))
            return at;
        const qsizetype available = m_end - at;
        if (available < kCdataOpen.size() && m_moreLines && startsWithAt(at, kCdataOpen.first(available)))
            return -1;  // it may yet be a CDATA section
        if (!startsWithAt(at, kCdataOpen))
            return at;  // a comment or a declaration
        const qsizetype close = cdataClose(at);
        if (close < 0 && m_moreLines)
            return -1;
        m_cdata.push_back({at, close < 0 ? m_end : close});
        m_noOpenUntil = close < 0 ? m_end : close + kCdataClose.size();
    }
}

qsizetype OfxReaderTokenizer::cdataClose(qsizetype open)
{
    // Resumes where the last search for this section's end stopped, so that a section over
    // many lines is scanned once.
    qsizetype from = std::max(open + kCdataOpen.size(), m_noCdataCloseUntil);
    for (;;) {
        const qsizetype at = findFrom(u']', from);
        if (at < 0)
            break;
        if (startsWithAt(at, kCdataClose))
            return at;
        from = at + 1;
    }
    // A "]]" at the end may be closed by the next line.
    m_noCdataCloseUntil = std::max(open + kCdataOpen.size(), m_end - (kCdataClose.size() - 1));
    return -1;
}

QChar OfxReaderTokenizer::charAt(qsizetype position) const
{
    const Segment& segment = m_segments[static_cast<size_t>(segmentAt(position))];
    return segment.text[position - segment.start];
}

bool OfxReaderTokenizer::startsWithAt(qsizetype position, QStringView text) const
{
    if (m_end - position < text.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (charAt(position + i) != text[i])
            return false;
    }
    return true;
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

QStringView OfxReaderTokenizer::slice(qsizetype from, qsizetype to, QString& copy, bool blankAtLineEnds) const
{
    copy = QString();
    if (to <= from)
        return {};
    size_t i = static_cast<size_t>(segmentAt(from));
    const Segment& first = m_segments[i];
    if (to <= first.start + first.text.size())
        return first.text.mid(from - first.start, to - from);
    copy.reserve(to - from + (blankAtLineEnds ? 16 : 0));
    for (; i < m_segments.size() && m_segments[i].start < to; ++i) {
        const Segment& segment = m_segments[i];
        const qsizetype begin = std::max(from, segment.start) - segment.start;
        const qsizetype end = std::min(to, segment.start + segment.text.size()) - segment.start;
        if (blankAtLineEnds && !copy.isEmpty())
            copy.append(QLatin1Char(' '));
        copy.append(segment.text.mid(begin, end - begin));
    }
    return copy;
}

QStringView OfxReaderTokenizer::cdataValueSlice(qsizetype from, qsizetype to, QString& copy) const
{
    // Its markers go, its text is escaped; character by character, as this is seldom met.
    copy = QString();
    copy.reserve(to - from);
    auto section = m_cdata.begin();
    bool lineEnded = false;
    for (auto i = static_cast<size_t>(segmentAt(from)); i < m_segments.size() && m_segments[i].start < to; ++i) {
        const Segment& segment = m_segments[i];
        lineEnded = lineEnded || segment.start > from;
        const qsizetype end = std::min(to, segment.start + segment.text.size());
        for (qsizetype p = std::max(from, segment.start); p < end; ++p) {
            while (section != m_cdata.end() && p >= section->close + kCdataClose.size())
                ++section;
            const bool inSection = section != m_cdata.end() && p >= section->open;
            if (inSection && (p < section->open + kCdataOpen.size() || p >= section->close))
                continue;  // "<![CDATA[" or "]]>"
            if (lineEnded && !copy.isEmpty())
                copy += QLatin1Char(' ');
            lineEnded = false;
            const QChar c = segment.text[p - segment.start];
            if (inSection)
                appendEscaped(copy, c);
            else
                copy += c;
        }
    }
    return copy;
}

void OfxReaderTokenizer::consumeTo(qsizetype newPos)
{
    // Every section noted lies before the "<" that the last search stopped at: consumed up
    // to that token, or dropped as text before a tag, none is wanted again.
    m_cdata.clear();
    m_pos = newPos;
    if (m_pos >= m_end) {
        m_segments.clear();
        m_first = 0;
        m_noOpenUntil = m_noCloseUntil = m_noCdataCloseUntil = m_pos = m_end;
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
