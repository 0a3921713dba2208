// Reading QIF statements: the line loop and the entry points.
//
// Tolerated: lines in double quotes; header keywords in any case ("!type:bank"); a record
// ended by "^" with the next field joined behind it ("^D01/05/2020", written by some
// exporters); a record ended by a blank line when a "C" line follows it; records without
// a date (their date stays 0 and their line is kept, so the conversion can leave them out
// and name them); files without any header (one account for the file); debits marked "DR"
// beside credits marked "CR" in one file's amounts.
// Ignored: classes, tags, prices, budgets, investment items, templates and every letter
// or header not known. Field letters count with their case: "d" is no date line.

#include "formats/qif_parser.h"

#include "formats/qif_parser_records.h"
#include "formats/reader_numbers.h"
#include "model/parse_text.h"
#include "model/parsed_account.h"
#include "platform/text_file.h"
#include "platform/whole_file.h"


namespace {

using qifreader::QifLine;
using parsetext::trimControlsView;

// Hands out the trimmed lines of a file, one at a time. A line "^rest" is read as "^" and
// then "rest". Each line handed out stays valid until the next one is asked for.
class LineSource {
public:
    virtual ~LineSource() = default;
    virtual bool hasNext() const = 0;
    virtual QStringView next() = 0;
    // The line that next() will give, trimmed; empty at the end.
    virtual QStringView peek() const = 0;
    // Whether test holds for one of the lines after the one next() gave last, each as the
    // file has it (untrimmed; a "^rest" line whole).
    virtual bool anyAhead(bool (*test)(QStringView)) const = 0;
    // The file's line (from 1) of the line next() gave last; "rest" is on the line of its "^".
    int lineNumber() const { return m_lineNumber; }

protected:
    // A trimmed line "^rest" becomes "^"; the rest is kept to be read next.
    bool splitsOffCaret(QStringView line)
    {
        if (line.size() <= 1 || line.front() != QLatin1Char('^'))
            return false;
        m_pending = line.sliced(1);
        m_hasPending = true;
        return true;
    }

    QStringView m_pending;
    bool m_hasPending = false;
    int m_lineNumber = 0;
};

// The caller's list, which is rewritten to hold "^" and "rest" as two lines. The rewritten
// list is built in one pass beside the original and swapped in at the end, so a file of
// thousands of joined records costs no inserts into the middle of the list.
class ListLineSource final : public LineSource {
public:
    explicit ListLineSource(QStringList& list) : m_list(list) {}
    ~ListLineSource() override { commit(); }
    ListLineSource(const ListLineSource&) = delete;
    ListLineSource& operator=(const ListLineSource&) = delete;

    bool hasNext() const override { return m_hasPending || m_pos < m_list.size(); }

    QStringView next() override
    {
        const bool fromList = !m_hasPending;
        if (fromList) {
            m_current = m_list.at(m_pos++);
            ++m_lineNumber;
        }
        const QStringView raw = fromList ? QStringView(m_current) : m_pending;
        m_hasPending = false;
        const QStringView line = trimControlsView(raw);
        if (splitsOffCaret(line)) {
            if (!m_rewriting) {
                m_rewriting = true;
                m_out.reserve(m_list.size() + 16);
                m_out.append(m_list.mid(0, fromList ? m_pos - 1 : m_pos));
            }
            m_out.append(QStringLiteral("^"));
            return u"^";
        }
        if (m_rewriting)
            m_out.append(fromList ? m_current : raw.toString());
        return line;
    }

    QStringView peek() const override
    {
        if (m_hasPending)
            return trimControlsView(m_pending);
        return m_pos < m_list.size() ? trimControlsView(m_list.at(m_pos)) : QStringView();
    }

    bool anyAhead(bool (*test)(QStringView)) const override
    {
        if (m_hasPending && test(m_pending))
            return true;
        for (qsizetype i = m_pos; i < m_list.size(); ++i) {
            if (test(m_list.at(i)))
                return true;
        }
        return false;
    }

private:
    void commit()
    {
        if (!m_rewriting)
            return;
        if (m_hasPending)
            m_out.append(m_pending.toString());
        m_out.append(m_list.mid(m_pos));
        m_list.swap(m_out);
    }

    QStringList& m_list;
    QStringList m_out;
    QString m_current;  // the entry being read, which the pending rest is a view into
    qsizetype m_pos = 0;
    bool m_rewriting = false;
};

// The whole text of a file, split at CR LF, LF or a lone CR as platform::splitLines splits
// it, without a list of lines. The lines are views into the text, so it must outlive them.
class TextLineSource final : public LineSource {
public:
    explicit TextLineSource(QStringView text) : m_lines(text) {}
    explicit TextLineSource(QString&& text) = delete;

    bool hasNext() const override { return m_hasPending || !m_lines.atEnd(); }

    QStringView next() override
    {
        QStringView raw = m_pending;
        if (m_hasPending) {
            m_hasPending = false;
        } else {
            raw = m_lines.next();
            ++m_lineNumber;
        }
        const QStringView line = trimControlsView(raw);
        return splitsOffCaret(line) ? QStringView(u"^") : line;
    }

    QStringView peek() const override
    {
        if (m_hasPending)
            return trimControlsView(m_pending);
        platform::TextLines ahead = m_lines;
        return ahead.atEnd() ? QStringView() : trimControlsView(ahead.next());
    }

    bool anyAhead(bool (*test)(QStringView)) const override
    {
        if (m_hasPending && test(m_pending))
            return true;
        for (platform::TextLines ahead = m_lines; !ahead.atEnd();) {
            if (test(ahead.next()))
                return true;
        }
        return false;
    }

private:
    platform::TextLines m_lines;
};

// An amount line ("T", "U", "$", also behind a "^") whose amount carries a debit marker.
bool carriesDebitMarker(QStringView text)
{
    QStringView line = trimControlsView(text);
    if (line.startsWith(QLatin1Char('^')))
        line = line.sliced(1);
    if (line.isEmpty() || (line.front() != QLatin1Char('T') && line.front() != QLatin1Char('U') &&
                           line.front() != QLatin1Char('$')))
        return false;
    double amount = 0;
    TAmountMarkers markers;
    return readernumbers::tryAmount(qifreader::splitLine(line).value, amount, TCreditMarker::Negative, &markers) &&
           markers.debit;
}

void readLines(LineSource& source, qifreader::RecordReader& reader, const TLoadCallback& LoadCallback)
{
    while (source.hasNext()) {
        if (!LoadCallback(1, reader.count()))
            break;
        const QStringView text = source.next();
        // A blank line followed by the cleared mark ends the record in some exports.
        if (text.isEmpty() && source.hasNext() && reader.hasTouchedRecord()
            && qifreader::splitLine(source.peek()).tag == u"C") {
            reader.readLine(qifreader::splitLine(u"^"), source.lineNumber());
            continue;
        }
        reader.readLine(qifreader::splitLine(text), source.lineNumber());
    }
}

int parseLines(LineSource& source, const QString& filename, const TLoadCallback& LoadCallback,
               const TImportItemCallback& ViewCallback, const TImportCategoryItemCallback& ViewCategoryCallback,
               const TImportMemorizedItemCallback& ViewMemorizedCallback, const QString& aDateFormat,
               const QString& aCurrency)
{
    qifreader::RecordReader reader(filename, {ViewCallback, ViewCategoryCallback, ViewMemorizedCallback},
                                   aDateFormat, aCurrency);
    reader.setDebitMarkerAhead([&source] { return source.anyAhead(carriesDebitMarker); });
    LoadCallback(0, 0);
    try {
        readLines(source, reader, LoadCallback);
        reader.finish();
    } catch (...) {
        reader.settle();
        LoadCallback(2, 0);
        throw;
    }
    reader.settle();
    LoadCallback(2, 0);
    return reader.count();
}

}  // namespace

void SplitQIFLine(const QString& text, TagValue& value)
{
    const QifLine line = qifreader::splitLine(text);
    value.Tag = line.tag.toString();
    value.SubTag = line.subTag.toString();
    value.Value = line.value.toString();
    value.FullValue = line.fullValue.toString();
}

int TQIFParser::ParseStrings(QStringList& list, const QString& filename, const TLoadCallback& LoadCallback,
                             const TImportItemCallback& ViewCallback,
                             const TImportCategoryItemCallback& ViewCategoryCallback,
                             const TImportMemorizedItemCallback& ViewMemorizedCallback,
                             const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                             const QString& aCurrency)
{
    Q_UNUSED(ResetCallback);  // dates are read once; the caller converts them again if needed
    ListLineSource source(list);
    return parseLines(source, filename, LoadCallback, ViewCallback, ViewCategoryCallback, ViewMemorizedCallback,
                      aDateFormat, aCurrency);
}

int TQIFParser::ParseText(const QString& text, const QString& filename, const TLoadCallback& LoadCallback,
                          const TImportItemCallback& ViewCallback,
                          const TImportCategoryItemCallback& ViewCategoryCallback,
                          const TImportMemorizedItemCallback& ViewMemorizedCallback,
                          const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                          const QString& aCurrency)
{
    Q_UNUSED(ResetCallback);
    TextLineSource source(text);
    return parseLines(source, filename, LoadCallback, ViewCallback, ViewCategoryCallback, ViewMemorizedCallback,
                      aDateFormat, aCurrency);
}

int TQIFParser::ParseFile(const QString& filename, const TLoadCallback& LoadCallback,
                          const TImportItemCallback& ViewCallback,
                          const TImportCategoryItemCallback& ViewCategoryCallback,
                          const TImportMemorizedItemCallback& ViewMemorizedCallback,
                          const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                          const QString& aCurrency)
{
    try {
        const std::optional<QByteArray> bytes = platform::readFileBytes(filename);
        if (!bytes)
            return 0;
        QStringList lines = platform::readStatementLines(*bytes, platform::AnsiFallback::ByteOrderMark);
        return ParseStrings(lines, filename, LoadCallback, ViewCallback, ViewCategoryCallback,
                            ViewMemorizedCallback, ResetCallback, aDateFormat, aCurrency);
    } catch (...) {
        return 0;
    }
}

void TQIFParser::SetRemap(quint8 PayeeAs, quint8 MemoAs, quint8 CheckAs, quint8 CategoryAs)
{
    qifreader::remapCodes() = {PayeeAs, MemoAs, CheckAs, CategoryAs};
}
