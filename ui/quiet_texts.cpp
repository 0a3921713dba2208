/*
 * Builds the messages only the conversion without a window gives. translate puts a translated
 * string into the TQuietTexts field that matches a key. headerProblem explains which mapped
 * columns an export lacks, and shows the titles found there through foundText, which names the
 * titles line and passes the titles to titleList, which quotes each one. The number of titles and
 * the length of each are capped, so a huge header still gives a short message.
 */
#include "ui/quiet_texts.h"

#include "formats/csv_profile_fit.h"
#include "ui/message_text.h"

namespace {

// A header line can hold thousands of cells, and a cell or a profile value a megabyte: the
// message shows enough of them to recognise the export, not all of it.
constexpr qsizetype kMostTitlesShown = 30;
// A 100-character title is shown as its first 80 characters followed by "...".
constexpr qsizetype kLongestTitleShown = 80;

QString quoted(const QString& title)
{
    const QString shown = title.size() > kLongestTitleShown ? title.left(kLongestTitleShown) + QStringLiteral("...")
                                                            : title;
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString titleList(const QStringList& titles, const TQuietTexts& texts)
{
    QStringList shown;
    // With 45 titles, the first 30 are quoted and joined, and titlesAndMore adds "and 15 more".
    for (qsizetype i = 0; i < titles.size() && i < kMostTitlesShown; ++i)
        shown.append(quoted(titles.at(i)));
    const QString text = shown.join(QStringLiteral(", "));
    if (titles.size() <= kMostTitlesShown)
        return text;
    return fillMessage(texts.titlesAndMore, {text, QString::number(titles.size() - kMostTitlesShown)});
}

// Where the titles were looked for, and what was found there.
QString foundText(const QString& csvFile, const TCSVConfig& config, const QStringList& header,
                  const TQuietTexts& texts)
{
    // The line is given by the profile's StartLine and is used in all three wordings below.
    const QString line = fillMessage(texts.titlesLine, {QString::number(config.StartLine)});
    // No titles means the export has no such line. Without a header line (CHasHeader false), the
    // titles are the names given to the columns. Otherwise they are the titles read from that
    // line.
    if (header.isEmpty())
        return fillMessage(texts.noTitlesLine, {csvFile, line});
    if (!config.CHasHeader)
        return fillMessage(texts.noHeaderLine, {line, titleList(header, texts)});
    return fillMessage(texts.titlesOnLine, {line, titleList(header, texts)});
}

}  // namespace

bool TQuietMessage::translate(TQuietTexts& texts, quint16 key, const QString& value)
{
    // takeTranslation is given this table with kFirstKey. Its 22 entries match the 22 keys 10550
    // to 10571, so moving or inserting a field changes which key fills it.
    QString TQuietTexts::*const fields[] = {
        &TQuietTexts::noStatementNamed,
        &TQuietTexts::noTransactionsNamed,
        &TQuietTexts::nothingWritten,
        &TQuietTexts::readerFailed,
        &TQuietTexts::profileNotRead,
        &TQuietTexts::notInput,
        &TQuietTexts::csvNeedsProfile,
        &TQuietTexts::noSuchProfile,
        &TQuietTexts::noProfileThere,
        &TQuietTexts::profilesThere,
        &TQuietTexts::profilesThereAndMore,
        &TQuietTexts::outputIsInput,
        &TQuietTexts::outputNotWritable,
        &TQuietTexts::profileUnreadable,
        &TQuietTexts::profileMapsNoColumn,
        &TQuietTexts::profileReadsNoRow,
        &TQuietTexts::profileLacksColumns,
        &TQuietTexts::titlesLine,
        &TQuietTexts::noTitlesLine,
        &TQuietTexts::noHeaderLine,
        &TQuietTexts::titlesOnLine,
        &TQuietTexts::titlesAndMore,
    };
    constexpr quint16 kFirstKey = 10550;
    return takeTranslation(texts, fields, kFirstKey, key, value);
}

QString TQuietMessage::headerProblem(const QString& csvFile, const QString& profileFile, const TCSVConfig& config,
                                     const QStringList& header, const QStringList& lines, const TQuietTexts& texts)
{
    const QList<TCSVMappedColumn> missing = TCSVProfileFit::MissingColumns(config, header);
    // Nothing is missing: the export fits, and no message is given.
    if (missing.isEmpty())
        return QString();
    QStringList named;
    for (const TCSVMappedColumn& column : missing)
        named.append(column.Key + QLatin1Char('=') + quoted(column.Title));
    // When the export's lines are at hand, the titles are shown as the file writes them; otherwise
    // the header the row reader built is shown.
    const QStringList shown = lines.isEmpty() ? header : TCSVProfileFit::TitlesAsWritten(config, header, lines);
    return fillMessage(texts.profileLacksColumns,
                       {profileFile, csvFile, named.join(QStringLiteral(", ")), foundText(csvFile, config, shown, texts)});
}
