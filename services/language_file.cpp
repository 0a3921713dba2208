#include "services/language_file.h"

#include "platform/number_text.h"
#include "platform/text_file.h"
#include "platform/whole_file.h"

namespace {

// The bytes without a UTF-8 sequence that the end cuts off (a lead byte whose continuation
// bytes are missing); anything else stays, to be decoded as it is.
QByteArray withoutCutSequence(const QByteArray& bytes)
{
    qsizetype lead = bytes.size() - 1;
    // A sequence is at most four bytes: its lead is among the last four.
    while (lead >= 0 && lead > bytes.size() - 4 && (static_cast<unsigned char>(bytes[lead]) & 0xC0) == 0x80)
        --lead;
    if (lead < 0)
        return bytes;
    const auto first = static_cast<unsigned char>(bytes[lead]);
    const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return lead + length > bytes.size() ? bytes.left(lead) : bytes;
}

}  // namespace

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
    return SplitLanguageFileLines(bytes->size() < kLanguageFileReadLimit ? *bytes : withoutCutSequence(*bytes));
}

QString CutCaption(QStringView text)
{
    if (text.size() <= kCaptionLengthLimit)
        return text.toString();
    qsizetype length = kCaptionLengthLimit;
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
        if (!current.Lines.isEmpty())
            sections.append(current);
        const qsizetype close = line.indexOf(QLatin1Char(']'), open + 1);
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
