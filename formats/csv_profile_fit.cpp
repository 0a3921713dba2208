#include "formats/csv_profile_fit.h"

#include "formats/csv_lines.h"

namespace {

// A header line can hold thousands of cells, and a cell or a profile value a megabyte: the
// message shows enough of them to recognise the export, not all of it.
constexpr qsizetype kMostTitlesShown = 30;
constexpr qsizetype kLongestTitleShown = 80;

QString quoted(const QString& title)
{
    const QString shown = title.size() > kLongestTitleShown ? title.left(kLongestTitleShown) + QStringLiteral("...")
                                                            : title;
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString titleList(const QStringList& titles)
{
    QStringList shown;
    for (qsizetype i = 0; i < titles.size() && i < kMostTitlesShown; ++i)
        shown.append(quoted(titles.at(i)));
    QString text = shown.join(QStringLiteral(", "));
    if (titles.size() > kMostTitlesShown)
        text += QStringLiteral(" and %1 more").arg(titles.size() - kMostTitlesShown);
    return text;
}

// The titles to show: as the export's start line writes them (blanks around them kept, so
// that a profile value that differs only there can be seen), where that line gave them.
QStringList titlesAsWritten(const TCSVConfig& config, const QStringList& header, const QStringList& lines)
{
    QStringList prepared = lines;
    PrepareCSVLines(prepared);
    const qsizetype start = qMax<qsizetype>(config.StartLine, 1);
    if (!config.CHasHeader || prepared.size() < start)
        return header;
    const QStringList written = SplitCSVLineAsWritten(prepared.at(start - 1), config.CFieldSeparator);
    QStringList shown = header;
    for (qsizetype i = 0; i < shown.size() && i < written.size(); ++i) {
        if (SameColumnTitle(written.at(i), shown.at(i)))
            shown[i] = written.at(i);
    }
    return shown;
}

// Where the titles were looked for, and what was found there.
QString foundText(const QString& csvFile, const TCSVConfig& config, const QStringList& header)
{
    const QString line =
        QStringLiteral("line %1 (STARTLINE=%1, counted from the first line that is not blank)").arg(config.StartLine);
    if (header.isEmpty())
        return QStringLiteral("%1 has no %2 to take the titles from.").arg(csvFile, line);
    if (!config.CHasHeader)
        return QStringLiteral(
                   "The profile says the export has no line of titles (HASHEADER=0), so the columns from "
                   "%1 on are named %2.")
            .arg(line, titleList(header));
    return QStringLiteral("The titles on %1 are: %2.").arg(line, titleList(header));
}

}  // namespace

QList<TCSVMappedColumn> TCSVProfileFit::MissingColumns(const TCSVConfig& Config, const QStringList& Header)
{
    QList<TCSVMappedColumn> missing;
    for (const TCSVMappedColumn& column : MappedColumns(Config)) {
        if (ColumnTitleIndex(Header, column.Title) < 0)
            missing.append(column);
    }
    return missing;
}

QString TCSVProfileFit::HeaderProblem(const QString& CsvFile, const QString& ProfileFile, const TCSVConfig& Config,
                                      const QStringList& Header, const QStringList& Lines)
{
    const QList<TCSVMappedColumn> missing = MissingColumns(Config, Header);
    if (missing.isEmpty())
        return QString();
    QStringList named;
    for (const TCSVMappedColumn& column : missing)
        named.append(column.Key + QLatin1Char('=') + quoted(column.Title));
    const QStringList shown = Lines.isEmpty() ? Header : titlesAsWritten(Config, Header, Lines);
    return QStringLiteral("The CSV profile %1 names columns that %2 does not have: %3. %4")
        .arg(ProfileFile, CsvFile, named.join(QStringLiteral(", ")), foundText(CsvFile, Config, shown));
}

QString TCSVProfileFit::UnreadableMessage(const QString& ProfileFile, const QString& Reason)
{
    return QStringLiteral("The CSV profile %1 cannot be read: %2.").arg(ProfileFile, Reason);
}

QString TCSVProfileFit::NoColumnMessage(const QString& ProfileFile)
{
    return QStringLiteral(
               "The CSV profile %1 maps no column: it needs lines that name the export's columns by their "
               "titles, such as DATE=Posted and AMOUNT=Amount.")
        .arg(ProfileFile);
}

QString TCSVProfileFit::NoRowMessage(const QString& CsvFile, const QString& ProfileFile)
{
    return QStringLiteral(
               "The CSV profile %1 reads no transaction from %2: no row under its titles has a date, an "
               "amount or a quantity in the columns the profile names.")
        .arg(ProfileFile, CsvFile);
}
