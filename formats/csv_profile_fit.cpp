/*
 * Checks a mapping profile against an export's header. MissingColumns lists each mapped column
 * whose title matches no header entry. TitlesAsWritten splits the start line again with the blanks
 * around each title kept, and uses that written form wherever SameColumnTitle finds it is the same
 * title as the one in Header.
 */
#include "formats/csv_profile_fit.h"

#include "formats/csv_lines.h"

QList<TCSVMappedColumn> TCSVProfileFit::MissingColumns(const TCSVConfig& Config, const QStringList& Header)
{
    QList<TCSVMappedColumn> missing;
    for (const TCSVMappedColumn& column : MappedColumns(Config)) {
        if (ColumnTitleIndex(Header, column.Title) < 0)
            missing.append(column);
    }
    return missing;
}

QStringList TCSVProfileFit::TitlesAsWritten(const TCSVConfig& Config, const QStringList& Header,
                                            const QStringList& Lines)
{
    // The lines are prepared as ParseCSVLines prepares them, so StartLine points to the same entry
    // for both.
    QStringList prepared = Lines;
    PrepareCSVLines(prepared);
    const qsizetype start = qMax<qsizetype>(Config.StartLine, 1);
    if (!Config.CHasHeader || prepared.size() < start)
        return Header;
    const QStringList written = SplitCSVLineAsWritten(prepared.at(start - 1), Config.CFieldSeparator);
    QStringList shown = Header;
    for (qsizetype i = 0; i < shown.size() && i < written.size(); ++i) {
        if (SameColumnTitle(written.at(i), shown.at(i)))
            shown[i] = written.at(i);
    }
    return shown;
}
