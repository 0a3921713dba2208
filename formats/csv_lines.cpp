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

// The separators the layout detection tries. Lines are joined before the separator is
// known, so a quote right after any of them may open a quoted cell.
bool isCandidateSeparator(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('\t') || c == QLatin1Char('|');
}

// Quotes in the RFC 4180 sense: a quote opens a quoted cell only where the cell starts
// (blanks aside), and inside it a doubled quote is one quote character. A quote anywhere
// else is an ordinary character: a screen size such as 55" (tests/data/csv/two_inches.csv).
class CellQuotes {
public:
    enum class Kind { Text, Quote, Separator };

    // What s[i] is; a doubled quote inside a quoted cell is Text, with i moved onto its
    // second quote.
    Kind step(const QString& s, qsizetype& i, bool isSeparator)
    {
        const QChar c = s[i];
        if (m_open) {
            if (c != kQuote)
                return Kind::Text;
            if (i + 1 < s.size() && s[i + 1] == kQuote) {
                ++i;
                return Kind::Text;
            }
            m_open = false;
            return Kind::Quote;
        }
        if (isSeparator) {
            m_quoted = false;
            m_blank = true;
            return Kind::Separator;
        }
        if (c == kQuote && m_blank && !m_quoted) {
            m_open = m_quoted = true;
            return Kind::Quote;
        }
        m_blank = m_blank && parsetext::isBlankOrControl(c);
        return Kind::Text;
    }

    // True while a quoted cell has not met its closing quote.
    bool isOpen() const { return m_open; }

private:
    bool m_open = false;
    bool m_quoted = false;  // the cell began with a quote
    bool m_blank = true;    // the cell holds nothing but blanks so far
};

// Feeds one line to the quote state of the record it belongs to.
void scanQuotes(CellQuotes& quotes, const QString& line)
{
    if (!quotes.isOpen() && !line.contains(kQuote))
        return;
    for (qsizetype i = 0; i < line.size(); ++i)
        quotes.step(line, i, isCandidateSeparator(line[i]));
}

bool leavesCellOpen(const QString& line)
{
    CellQuotes quotes;
    scanQuotes(quotes, line);
    return quotes.isOpen();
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

// Once a file shows a date written with "/", dotted numbers no longer read as dates. Every
// cell is tested; most are names and memos that plainly are no date. A date in a memo or
// payee may be written in another order than the date column, so this test confirms no
// order: the date column's own reading and the layout detection's date tests do.
void noteSlashDate(const QString& cell)
{
    if (TDateHelper::CannotBeDate(cell))
        return;
    if (TDateHelper::IsDateInText(cell) && cell.contains(QLatin1Char('/')) && TDateHelper::IsDotConsideredAsSeparator())
        TDateHelper::ConsiderDotAsSeparator(false);
}

void endCell(const QString& cell, QStringList& Cells)
{
    Cells.append(parsetext::trimControls(cell));
    noteSlashDate(cell);
}

// The text of one cell as the splitter collects it. Most cells are a stretch of the line
// as it stands and are cut out of it in one piece; a cell with quotes to drop, a doubled
// quote, a no-break space or a line break is built character by character. A line break,
// which stands only in a quoted cell of a record put together over several lines
// (JoinQuotedLineBreaks), reads as one blank: German exports put the purpose of a payment
// on lines of its own ("SEPA LASTSCHRIFT", "STADTWERKE MUENCHEN"), and a value of a
// statement is one line.
class CellText {
public:
    explicit CellText(const QString& line) : m_line(line) {}
    explicit CellText(QString&& line) = delete;  // the line must outlive the cell

    // The cell from here on starts at position i of the line.
    void startAt(qsizetype i)
    {
        m_start = i;
        m_built.clear();
        m_building = false;
    }
    // The character at i belongs to the cell; first tells where the step that led to it
    // began (a doubled quote is one quote character).
    void take(qsizetype first, qsizetype i)
    {
        const QChar c = m_line[i];
        const bool blank = c == kNoBreakSpace || c == kLineBreak;
        if (!m_building && first == i && !blank)
            return;
        build(first);
        m_built += blank ? QLatin1Char(' ') : c;
    }
    // A quote at i that opens or closes the quoted part is dropped.
    void drop(qsizetype i) { build(i); }
    // The cell, ending before position end.
    QString text(qsizetype end) const { return m_building ? m_built : m_line.mid(m_start, end - m_start); }

private:
    static constexpr QChar kNoBreakSpace = QChar(0x00A0);
    static constexpr QChar kLineBreak = QLatin1Char('\n');

    // From here on the cell is built: what it held up to position end is copied first.
    void build(qsizetype end)
    {
        if (!m_building) {
            m_built = m_line.mid(m_start, end - m_start);
            m_building = true;
        }
    }

    const QString& m_line;
    qsizetype m_start = 0;
    bool m_building = false;
    QString m_built;
};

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
    if (!TDateHelper::CannotBeDate(v) && TDateHelper::ConvertDateInCurrentFormat(v, date, 0))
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
    return platform::readStatementLines(Bytes, platform::AnsiFallback::ByteOrderMark);
}

qsizetype DropLeadingBlankLines(QStringList& Lines)
{
    qsizetype blank = 0;
    while (blank < Lines.size() && parsetext::trimControls(Lines.at(blank)).isEmpty())
        ++blank;
    Lines.remove(0, blank);
    return blank;
}

void JoinQuotedLineBreaks(QStringList& Lines)
{
    qsizetype first = 0;
    while (first < Lines.size() && !leavesCellOpen(Lines.at(first)))
        ++first;
    if (first == Lines.size())
        return;
    QStringList joined;
    joined.reserve(Lines.size());
    joined.append(Lines.mid(0, first));
    for (qsizetype i = first; i < Lines.size(); ++i) {
        CellQuotes quotes;
        scanQuotes(quotes, Lines.at(i));
        if (!quotes.isOpen()) {
            joined.append(Lines.at(i));
            continue;
        }
        qsizetype close = i + 1;
        const qsizetype last = qMin(Lines.size() - 1, i + kMaxJoinedLines);
        for (; close <= last; ++close) {
            scanQuotes(quotes, Lines.at(close));
            if (!quotes.isOpen())
                break;
        }
        if (close > last) {
            joined.append(Lines.at(i));  // a stray quote: the line stays as it is
            continue;
        }
        joined.append(Lines.mid(i, close - i + 1).join(QLatin1Char('\n')));
        i = close;
    }
    Lines = joined;
}

qsizetype PrepareCSVLines(QStringList& Lines)
{
    const qsizetype dropped = DropLeadingBlankLines(Lines);
    JoinQuotedLineBreaks(Lines);
    return dropped;
}

namespace {

// The cells of a line; trimmed and looked at for dates as a reader takes them, or as the
// line writes them.
enum class CellForm { Read, AsWritten };

void splitCells(const QString& Line, QStringList& Cells, QChar Sep, CellForm form)
{
    Cells.clear();
    const QString s = unwrapWholeLineQuotes(trimKeepingSeparator(Line, Sep), Sep);
    if (s.isEmpty())
        return;
    const auto end = [&Cells, form](const QString& text) {
        if (form == CellForm::Read)
            endCell(text, Cells);
        else
            Cells.append(text);
    };
    CellText cell(s);
    CellQuotes quotes;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const qsizetype first = i;
        switch (quotes.step(s, i, s[i] == Sep)) {
        case CellQuotes::Kind::Separator:
            end(cell.text(i));
            cell.startAt(i + 1);
            break;
        case CellQuotes::Kind::Text:
            cell.take(first, i);
            break;
        case CellQuotes::Kind::Quote:
            cell.drop(i);
            break;
        }
    }
    end(cell.text(s.size()));
}

}  // namespace

void SplitCSVLine(const QString& Line, QStringList& Cells, QChar Sep)
{
    splitCells(Line, Cells, Sep, CellForm::Read);
}

QStringList SplitCSVLineAsWritten(const QString& Line, QChar Sep)
{
    QStringList cells;
    splitCells(Line, cells, Sep, CellForm::AsWritten);
    return cells;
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
