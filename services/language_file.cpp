/*
 * Reads language files and splits them into named sections and key/text entries.
 * ReadLanguageFileLines reads at most the byte limit and decodes it into lines.
 * ParseLanguageSections groups those lines under their headers, and FindLanguageSection picks one
 * section by name. ParseLanguageLine splits each of its lines into a 16-bit key and a caption cut
 * by CutCaption.
 */
#include "services/language_file.h"

#include "platform/number_text.h"
#include "platform/text_file.h"
#include "platform/whole_file.h"

QStringList SplitLanguageFileLines(const QByteArray& bytes)
{
    // A damaged language file still loads; its bad bytes show as U+FFFD.
    return platform::splitLines(platform::decodeUtf8Text(bytes));
}

std::optional<QStringList> ReadLanguageFileLines(const QString& path)
{
    const std::optional<QByteArray> bytes = platform::readFileBytes(path, nullptr, kLanguageFileReadLimit);
    if (!bytes)
        return std::nullopt;
    // A file of exactly the limit is also treated as possibly cut, even when it ended there.
    if (bytes->size() < kLanguageFileReadLimit)
        return SplitLanguageFileLines(*bytes);
    // The read stopped at the limit, perhaps inside a character.
    return platform::splitLines(platform::decodeUtf8Start(*bytes));
}

QString CutCaption(QStringView text)
{
    if (text.size() <= kCaptionLengthLimit)
        return text.toString();
    qsizetype length = kCaptionLengthLimit;
    // If the last character kept would be a high surrogate, cutting there would split a pair, so
    // only 319 characters are kept.
    if (text[length - 1].isHighSurrogate())
        --length;
    return text.left(length).toString();
}

QList<TLanguageSection> ParseLanguageSections(const QStringList& lines)
{
    QList<TLanguageSection> sections;
    TLanguageSection current{kDefaultLanguageSection, {}};
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        const qsizetype open = line.indexOf(QLatin1Char('['));
        if (open < 0) {
            current.Lines.append(line);
            continue;
        }
        // A section is kept only when it has lines, so a header followed directly by another
        // header is dropped.
        if (!current.Lines.isEmpty())
            sections.append(current);
        const qsizetype close = line.indexOf(QLatin1Char(']'), open + 1);
        // "]" is searched only after the "[", so "[Main" gives "Main".
        current = TLanguageSection{line.mid(open + 1, close < 0 ? -1 : close - open - 1), {}};
    }
    if (!current.Lines.isEmpty())
        sections.append(current);
    return sections;
}

const TLanguageSection* FindLanguageSection(const QList<TLanguageSection>& sections, const QString& name)
{
    for (const TLanguageSection& section : sections) {
        if (section.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

void ParseLanguageLine(const QString& line, quint16& key, QString& text)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) {
        key = 0;
        text.clear();
        return;
    }
    // Keys travel as 16-bit numbers; a larger one wraps, as the window's key type does.
    key = static_cast<quint16>(platform::strToIntDef(line.left(eq).trimmed(), 0));
    text = CutCaption(QStringView(line).mid(eq + 1).trimmed());
}
