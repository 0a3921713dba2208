#pragma once

// Whether a mapping profile fits a CSV export, for the conversion without a window. A
// profile that maps no column, or names a column title the export lacks (a typing slip, a
// bank that renamed a column, a profile written for another export), turns every row into
// an undated 0.00 or into nothing at all; the conversion refuses such a profile with a
// message that says what is missing and what the export has, rather than write a file the
// user cannot tell from a right one.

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

    // Why the export CsvFile does not fit the profile: every missing title with its key,
    // the line the titles were taken from and the titles found there (Header, the column
    // titles the row reader built from the profile's start line). Given the export's Lines
    // as read, the titles are shown as that line writes them, blanks kept. Empty when every
    // mapped title is there.
    static QString HeaderProblem(const QString& CsvFile, const QString& ProfileFile, const TCSVConfig& Config,
                                 const QStringList& Header, const QStringList& Lines = {});

    // "The CSV profile <file> cannot be read: <reason>."
    static QString UnreadableMessage(const QString& ProfileFile, const QString& Reason);
    // A profile without a single column title (empty, junk, or values only).
    static QString NoColumnMessage(const QString& ProfileFile);
    // A profile whose titles are all there, but no row under them gives a transaction.
    static QString NoRowMessage(const QString& CsvFile, const QString& ProfileFile);
};
