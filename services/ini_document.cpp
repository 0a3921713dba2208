/*
 * Parses INI bytes into a list of raw lines and edits those lines in place, so every line no edit
 * touches is written back as it was read. parse splits the bytes at CR, LF or CR LF, keeping the
 * byte-order mark and the first line end it meets, and toBytes joins the lines again with that one
 * line end. Every lookup first calls findSection for the header index and end of the first section
 * with that name, then findKey within that range. Edits change m_lines directly, so the next
 * lookup already sees them.
 */
#include "services/ini_document.h"

#include "platform/text_file.h"

namespace {

// Stored in m_bom when the input starts with it, and written first again by toBytes.
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// Callers pass trimmed lines; a line starting with "[" counts as a header even without a closing
// "]".
bool isHeader(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char('['));
}

QString headerName(const QString& trimmed)
{
    // With no "]" the name runs to the line's end; "[ Main ] x" gives close 7, so mid(1, 6) is "
    // Main ", trimmed to "Main".
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

// The key of a "key=value" line, or nothing for comments and lines without "=".
std::optional<QString> keyOf(const QString& trimmed)
{
    // Comments are tested before "=", so "; a=b" holds no key.
    if (trimmed.startsWith(QLatin1Char(';')) || isHeader(trimmed))
        return std::nullopt;
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    // The name ends at the first "=", so "a = b=c" has the key "a"; "=x" gives an empty name,
    // which still counts as a key.
    return trimmed.left(eq).trimmed();
}

QString unquote(QString value)
{
    value = value.trimmed();
    // Only one pair of outer quotes is removed, and only when both ends carry one; the size test
    // keeps a lone '"' from counting as both ends.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

QString quoteIfNeeded(QString value)
{
    // A line break would start a new line in the file, so each CR or LF becomes a blank.
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Quoting exactly these cases lets unquote give the value back: " a" is written as '" a"', and
    // '"x"' as '""x""', which reads back as '"x"'.
    const bool outerBlanks = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    const bool outerQuotes = value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'));
    if (outerBlanks || outerQuotes)
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

QByteArray keyLine(const QString& key, const QString& value)
{
    // The key is written in the caller's spelling, with no blanks around "=".
    return (key + QLatin1Char('=') + quoteIfNeeded(value)).toUtf8();
}

bool sameName(const QString& a, const QString& b)
{
    // Section and key names are compared without regard to case.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

IniDocument IniDocument::parse(const QByteArray& bytes)
{
    IniDocument doc;
    qsizetype pos = 0;
    if (bytes.startsWith(kUtf8Bom)) {
        doc.m_bom = kUtf8Bom;
        pos = kUtf8Bom.size();
    }
    bool lineEndSeen = false;
    const qsizetype size = bytes.size();
    // The loop stops at the end of the bytes, so a final line break adds no empty line: "a\n"
    // gives the one line "a". Empty input gives no lines and keeps the default "\n".
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        doc.m_lines.append(bytes.mid(pos, end - pos));
        qsizetype next = end;
        // CR LF counts as one line end, but LF CR counts as two: "a\n\rb" gives the lines "a", ""
        // and "b".
        if (next < size && bytes[next] == '\r')
            ++next;
        if (next < size && bytes[next] == '\n')
            ++next;
        // Only the first line end is kept; toBytes writes it after every line, whatever ends the
        // other lines.
        if (!lineEndSeen && next > end) {
            doc.m_lineEnd = bytes.mid(end, next - end);
            lineEndSeen = true;
        }
        pos = next;
    }
    return doc;
}

QByteArray IniDocument::toBytes() const
{
    QByteArray out = m_bom;
    // The line end also follows the last line, so "a" without a final break comes back as "a\n".
    for (const QByteArray& line : m_lines) {
        out += line;
        out += m_lineEnd;
    }
    return out;
}

IniDocument::Range IniDocument::findSection(const QString& section) const
{
    Range range;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // In UTF-8 and in Latin-1 alike the byte of "[" stands for nothing else, so a line
        // without it is no header; this spares decoding every item line of a long list.
        if (!m_lines[i].contains('['))
            continue;
        const QString trimmed = platform::decodeUtf8OrLatin1(m_lines[i]).trimmed();
        if (!isHeader(trimmed))
            continue;
        // Once the section is found, the next header of any name ends it, so a later section of
        // the same name is not joined to it.
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (sameName(headerName(trimmed), section))
            range.header = i;
    }
    // The last section runs to the end of the file; an absent one stays at {-1, -1}.
    if (range.header >= 0)
        range.end = m_lines.size();
    return range;
}

qsizetype IniDocument::findKey(const Range& range, const QString& key) const
{
    // Only the lines between the header and the range's end are searched; with no section the
    // range {-1, -1} gives no pass.
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const auto name = keyOf(platform::decodeUtf8OrLatin1(m_lines[i]).trimmed());
        if (name && sameName(*name, key))
            return i;
    }
    return -1;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const Range range = findSection(section);
    if (range.header < 0)
        return std::nullopt;
    const qsizetype at = findKey(range, key);
    if (at < 0)
        return std::nullopt;
    const QString line = platform::decodeUtf8OrLatin1(m_lines[at]);
    // The value is everything after the first "=", unquoted: "a=b=c" gives "b=c".
    return unquote(line.mid(line.indexOf(QLatin1Char('=')) + 1));
}

QHash<QString, QString> IniDocument::sectionValues(const QString& section) const
{
    QHash<QString, QString> values;
    const Range range = findSection(section);
    // The header test in the loop condition gives an empty hash for an absent section.
    for (qsizetype i = range.header + 1; range.header >= 0 && i < range.end; ++i) {
        const QString line = platform::decodeUtf8OrLatin1(m_lines[i]);
        const auto name = keyOf(line.trimmed());
        // Keys are stored in lower case, and a later duplicate does not replace the first.
        if (name && !values.contains(name->toLower()))
            values.insert(name->toLower(), unquote(line.mid(line.indexOf(QLatin1Char('=')) + 1)));
    }
    return values;
}

bool IniDocument::sectionHasKeys(const QString& section) const
{
    const Range range = findSection(section);
    for (qsizetype i = range.header + 1; range.header >= 0 && i < range.end; ++i) {
        // Comment lines and blank lines do not count as keys.
        if (keyOf(platform::decodeUtf8OrLatin1(m_lines[i]).trimmed()))
            return true;
    }
    return false;
}

QByteArray IniDocument::headerLine(const QString& section)
{
    return QByteArray('[' + section.toUtf8() + ']');
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const Range range = findSection(section);
    if (range.header < 0) {
        // A missing section is appended at the end of the document, together with its key.
        m_lines.append(headerLine(section));
        m_lines.append(keyLine(key, value));
        return;
    }
    const qsizetype at = findKey(range, key);
    if (at >= 0) {
        // The whole line is rewritten, so its old spacing is not kept.
        m_lines[at] = keyLine(key, value);
        return;
    }
    // A new key goes after the section's last non-blank line, before the blank lines
    // that separate it from the next section.
    qsizetype insertAt = range.end;
    // With [h, a=1, "", "", next] the range is 0 to 4, insertAt falls to 2, and the key goes right
    // after "a=1". A section holding only blank lines gets the key right after its header.
    while (insertAt > range.header + 1 && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, keyLine(key, value));
}

bool IniDocument::removeKey(const QString& section, const QString& key)
{
    const Range range = findSection(section);
    if (range.header < 0)
        return false;
    const qsizetype at = findKey(range, key);
    if (at < 0)
        return false;
    // Only the first matching line goes; a later duplicate then becomes the one that is read.
    m_lines.removeAt(at);
    return true;
}

bool IniDocument::removeSection(const QString& section)
{
    const Range range = findSection(section);
    if (range.header < 0)
        return false;
    // Everything from the header up to the next header goes, including the comments and blank
    // lines before that header.
    m_lines.remove(range.header, range.end - range.header);
    return true;
}

bool IniDocument::replaceListSection(const QString& section, const QStringList& items)
{
    // removeSection runs only when the section has keys, so a header with only comments or blank
    // lines stays, and erased stays false.
    const bool erased = sectionHasKeys(section) && removeSection(section);
    if (items.isEmpty())
        return erased;
    // The header can still be found when it held no keys, or when a second section of the same
    // name is now the first.
    if (findSection(section).header < 0) {
        // The common case: the section is new and every item follows its header in order,
        // as setting them one by one would place them.
        m_lines.reserve(m_lines.size() + items.size() + 1);
        m_lines.append(headerLine(section));
        for (qsizetype i = 0; i < items.size(); ++i)
            m_lines.append(keyLine(QString::number(i), items[i]));
        return true;
    }
    // A header without keys, or a second section of the same name: each item finds its
    // place as a single write would put it.
    for (qsizetype i = 0; i < items.size(); ++i)
        setValue(section, QString::number(i), items[i]);
    return true;
}
