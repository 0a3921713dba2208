// Reading QIF statements: the line loop and the entry points.
//
// Tolerated: lines in double quotes; header keywords in any case ("!type:bank"); a record
// ended by "^" with the next field joined behind it ("^D01/05/2020", written by some
// exporters); a record ended by a blank line when a "C" line follows it; records without
// a date (they get today); files without any header (one account for the file).
// Ignored: classes, tags, prices, budgets, investment items, templates and every letter
// or header not known. Field letters count with their case: "d" is no date line.

#include "formats/qif_parser.h"

#include "formats/qif_parser_records.h"
#include "model/parse_text.h"
#include "model/parsed_account.h"
#include "platform/text_file.h"
#include "platform/whole_file.h"


namespace {

using parsetext::trimControls;

// Hands out the trimmed lines of the caller's list. A line "^rest" is read as "^" and then
// "rest"; the list is rewritten to hold them as two lines. The rewritten list is built in
// one pass beside the original and swapped in at the end, so a file of thousands of joined
// records costs no inserts into the middle of the list.
class LineSource {
public:
    explicit LineSource(QStringList& list) : m_list(list) {}
    ~LineSource() { commit(); }
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;

    bool hasNext() const { return m_hasPending || m_pos < m_list.size(); }

    QString next()
    {
        const bool fromList = !m_hasPending;
        QString raw = fromList ? m_list.at(m_pos++) : std::exchange(m_pending, QString());
        m_hasPending = false;
        QString line = trimControls(raw);
        if (line.size() > 1 && line.at(0) == QLatin1Char('^')) {
            if (!m_rewriting) {
                m_rewriting = true;
                m_out.reserve(m_list.size() + 16);
                m_out.append(m_list.mid(0, fromList ? m_pos - 1 : m_pos));
            }
            m_out.append(QStringLiteral("^"));
            m_pending = line.mid(1);
            m_hasPending = true;
            return QStringLiteral("^");
        }
        if (m_rewriting)
            m_out.append(std::move(raw));
        return line;
    }

    // The line that next() will give, trimmed; empty at the end.
    QString peek() const
    {
        if (m_hasPending)
            return trimControls(m_pending);
        return m_pos < m_list.size() ? trimControls(m_list.at(m_pos)) : QString();
    }

private:
    void commit()
    {
        if (!m_rewriting)
            return;
        if (m_hasPending)
            m_out.append(m_pending);
        m_out.append(m_list.mid(m_pos));
        m_list.swap(m_out);
    }

    QStringList& m_list;
    QStringList m_out;
    qsizetype m_pos = 0;
    QString m_pending;
    bool m_hasPending = false;
    bool m_rewriting = false;
};

void readLines(LineSource& source, qifreader::RecordReader& reader, const TLoadCallback& LoadCallback)
{
    TagValue line;
    while (source.hasNext()) {
        if (!LoadCallback(1, reader.count()))
            break;
        const QString text = source.next();
        if (text.isEmpty() && source.hasNext() && reader.hasTouchedRecord()) {
            // A blank line followed by the cleared mark ends the record in some exports.
            TagValue following;
            SplitQIFLine(source.peek(), following);
            if (following.Tag == QLatin1String("C")) {
                SplitQIFLine(QStringLiteral("^"), line);
                reader.readLine(line);
                continue;
            }
        }
        SplitQIFLine(text, line);
        reader.readLine(line);
    }
}

}  // namespace

void SplitQIFLine(const QString& text, TagValue& value)
{
    value = TagValue();
    QString s = trimControls(text);
    if (s.isEmpty())
        return;
    if (s.startsWith(QLatin1Char('"'))) {
        s.remove(0, 1);
        if (s.size() > 1 && s.endsWith(QLatin1Char('"')))
            s.chop(1);
        if (s.isEmpty())
            return;
    }
    const qsizetype tagLength = s.at(0) == QLatin1Char('K') ? 2 : 1;
    value.Tag = s.left(tagLength);
    value.FullValue = s.mid(tagLength);
    value.Value = value.FullValue;
    if (value.Tag == QLatin1String("M") || value.Tag == QLatin1String("!")) {
        const qsizetype colon = value.FullValue.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            value.SubTag = value.FullValue.left(colon).trimmed();
            value.Value = value.FullValue.mid(colon + 1).trimmed();
        }
    }
}

int TQIFParser::ParseStrings(QStringList& list, const QString& filename, const TLoadCallback& LoadCallback,
                             const TImportItemCallback& ViewCallback,
                             const TImportCategoryItemCallback& ViewCategoryCallback,
                             const TImportMemorizedItemCallback& ViewMemorizedCallback,
                             const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                             const QString& aCurrency)
{
    Q_UNUSED(ResetCallback);  // dates are read once; the caller converts them again if needed
    qifreader::RecordReader reader(filename, {ViewCallback, ViewCategoryCallback, ViewMemorizedCallback},
                                   aDateFormat, aCurrency);
    LoadCallback(0, 0);
    try {
        LineSource source(list);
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
