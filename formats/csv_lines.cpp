#include "formats/csv_lines.h"

#include "formats/csv_config.h"
#include "model/amount_parser.h"
#include "model/date_helper.h"
#include "model/parse_text.h"
#include "platform/text_file.h"
#include "platform/regional_settings.h"

#include <cmath>

namespace {

const QChar kQuote = QLatin1Char('"');

// A record is joined over at most this many further lines; a longer memo is improbable,
// and the bound keeps a stray quote from swallowing the rest of the file.
constexpr qsizetype kMaxJoinedLines = 20;

bool hasOddQuotes(const QString& line)
{
    return line.count(kQuote) % 2 == 1;
}

// Trims blanks and control characters except Sep: a TAB-separated line whose first or
// last cell is empty starts or ends with its separator.
QString trimKeepingSeparator(const QString& line, QChar Sep)
{
    auto trimmable = [Sep](QChar c) { return parsetext::isBlankOrControl(c) && c != Sep; };
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && trimmable(line[begin]))
        ++begin;
    while (end > begin && trimmable(line[end - 1]))
        --end;
    return line.mid(begin, end - begin);
}

// Once a file shows a date written with "/", dotted numbers no longer read as dates.
void noteSlashDate(const QString& cell)
{
    if (TDateHelper::IsDate(cell, false) && cell.contains(QLatin1Char('/')) &&
        TDateHelper::IsDotConsideredAsSeparator())
        TDateHelper::ConsiderDotAsSeparator(false);
}

void endCell(QString& cell, QStringList& Cells)
{
    Cells.append(parsetext::trimControls(cell));
    noteSlashDate(cell);
    cell.clear();
}

QString unwrapWholeLineQuotes(const QString& s, QChar Sep)
{
    if (s.size() < 2 || !s.startsWith(kQuote) || !s.endsWith(kQuote))
        return s;
    const QString inner = s.mid(1, s.size() - 2);
    return inner.contains(Sep) && !inner.contains(kQuote) ? inner : s;
}

// The signature letter of one trimmed cell.
QString signatureOf(const QString& v, const QString& EmptyMark)
{
    if (v.isEmpty())
        return EmptyMark;
    double date = 0;
    if (TDateHelper::ConvertDateInCurrentFormat(v, date, 0))
        return QStringLiteral("D");
    double x = 0;
    if (!StrToAmount(v, x, true))
        return QStringLiteral("S");
    if (x != std::trunc(x) || v.contains(QLatin1Char('.')))
        return QStringLiteral("F");
    const QChar decimal = platform::regionalSettings().decimalSeparator;
    if (decimal != QLatin1Char('.') && v.contains(decimal))
        return QStringLiteral("F");
    return QStringLiteral("N");
}

}  // namespace

QStringList CSVTextToLines(const QString& Text)
{
    return platform::splitLines(Text);
}

QStringList DecodeCSVFile(const QByteArray& Bytes)
{
    return platform::byteOrderMarkOrAnsiLines(Bytes);
}

void DropLeadingBlankLines(QStringList& Lines)
{
    qsizetype blank = 0;
    while (blank < Lines.size() && parsetext::trimControls(Lines.at(blank)).isEmpty())
        ++blank;
    Lines.remove(0, blank);
}

void JoinQuotedLineBreaks(QStringList& Lines)
{
    bool anyOpen = false;
    for (const QString& line : Lines)
        anyOpen = anyOpen || hasOddQuotes(line);
    if (!anyOpen)
        return;
    QStringList joined;
    joined.reserve(Lines.size());
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        if (!hasOddQuotes(Lines.at(i))) {
            joined.append(Lines.at(i));
            continue;
        }
        qsizetype close = i + 1;
        const qsizetype last = qMin(Lines.size() - 1, i + kMaxJoinedLines);
        while (close <= last && !hasOddQuotes(Lines.at(close)))
            ++close;
        if (close > last) {
            joined.append(Lines.at(i));  // a stray quote: the line stays as it is
            continue;
        }
        joined.append(Lines.mid(i, close - i + 1).join(QLatin1Char('\n')));
        i = close;
    }
    Lines = joined;
}

void PrepareCSVLines(QStringList& Lines)
{
    DropLeadingBlankLines(Lines);
    JoinQuotedLineBreaks(Lines);
}

void SplitCSVLine(const QString& Line, QStringList& Cells, QChar Sep)
{
    Cells.clear();
    const QString s = unwrapWholeLineQuotes(trimKeepingSeparator(Line, Sep), Sep);
    if (s.isEmpty())
        return;
    QString cell;
    bool inQuotes = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i] == QChar(0x00A0) ? QLatin1Char(' ') : s[i];
        if (c == kQuote && inQuotes) {
            if (i + 1 < s.size() && s[i + 1] == kQuote) {
                cell += kQuote;
                ++i;
            } else {
                inQuotes = false;
            }
        } else if (c == kQuote) {
            inQuotes = true;
        } else if (c == Sep && !inQuotes) {
            endCell(cell, Cells);
        } else {
            cell += c;
        }
    }
    endCell(cell, Cells);
}

QStringList SplitCSVLine(const QString& Line, QChar Sep)
{
    QStringList cells;
    SplitCSVLine(Line, cells, Sep);
    return cells;
}

QString RowSignature(const QStringList& Cells, const QString& EmptyMark)
{
    QString out;
    for (const QString& cell : Cells)
        out += signatureOf(parsetext::trimControls(cell), EmptyMark);
    return out;
}

bool GetHeaderFields(const QStringList& Lines, QStringList& Header, const TCSVConfig& Config)
{
    Header.clear();
    const qsizetype start = qMax<qsizetype>(Config.StartLine, 1);
    if (Lines.size() < start)
        return false;
    SplitCSVLine(Lines.at(start - 1), Header, Config.CFieldSeparator);
    for (qsizetype i = 0; i < Header.size(); ++i) {
        if (!Config.CHasHeader || Header.at(i).isEmpty())
            Header[i] = QStringLiteral("Field%1").arg(i + 1);
    }
    if (Lines.size() - start >= 2) {
        const qsizetype width = SplitCSVLine(Lines.at(start), Config.CFieldSeparator).size();
        while (Header.size() < width)
            Header.append(QStringLiteral("Field%1").arg(Header.size() + 1));
    }
    return true;
}
