#pragma once

// Whether a mapping profile fits a CSV export, for the conversion without a window. A
// profile that maps no column, or names a column title the export lacks (a typing slip, a
// bank that renamed a column, a profile written for another export), turns every row into
// an undated 0.00 or into nothing at all; the conversion refuses such a profile, saying what
// is missing and what the export has, rather than write a file the user cannot tell from a
// right one. Here are the facts; the conversion words them (ui/quiet_texts.h).

#include "formats/csv_config.h"

#include <QList>
#include <QString>
#include <QStringList>

class TCSVProfileFit {
public:
    TCSVProfileFit() = delete;

    // The mapped columns whose titles Header lacks, in the profile's key order. Titles are
    // compared as the row reader finds its columns (SameColumnTitle): letter case and the
    // blanks around them aside.
    static QList<TCSVMappedColumn> MissingColumns(const TCSVConfig& Config, const QStringList& Header);

    // The titles to show for Header, the column titles the row reader built from the
    // profile's start line: as the export's Lines (as read) write that line, blanks around
    // a title kept, so that a profile value that differs only there can be seen; Header
    // itself where that line gave no titles (HASHEADER=0, a start line past the end).
    static QStringList TitlesAsWritten(const TCSVConfig& Config, const QStringList& Header, const QStringList& Lines);
};
