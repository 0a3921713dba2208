#pragma once

// The words only the conversion without a window says: that nothing was named or written,
// why an input or the output is refused before anything is read, and why a CSV profile
// does not serve an export (TCSVProfileFit finds what is missing). They go to standard
// error in the window's language, keys 10550 to 10571 of the section "TfmMain" (the
// English texts are built in); fillMessage (ui/message_text.h) puts the values in.

#include "formats/csv_config.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

struct TQuietTexts {
    QString noStatementNamed = QStringLiteral("No statement file was named, so nothing was written.");
    QString noTransactionsNamed =
        QStringLiteral("No transactions were found in the files named, so %0:s was not written.");
    QString nothingWritten = QStringLiteral("Nothing was written to %0:s.");
    QString readerFailed = QStringLiteral("%0:s could not be read.");
    QString profileNotRead = QStringLiteral("The CSV profile %0:s was not read, so %1:s is not converted.");
    QString notInput = QStringLiteral("%0:s is not an OFX, QFX, QBO, QIF or CSV (.csv, .txt, .tsv) file.");
    QString csvNeedsProfile = QStringLiteral(
        "%0:s is a CSV file, which is read through a CSV profile: name the profile first, as in "
        "\"brenmoor PROFILE %0:s output.qfx\", where PROFILE%2:s is a profile in %1:s.");
    QString noSuchProfile = QStringLiteral("There is no CSV profile named \"%0:s\": %1:s holds no %0:s%2:s. %3:s");
    QString noProfileThere = QStringLiteral("It holds no profile.");
    QString profilesThere = QStringLiteral("The profiles there: %0:s.");
    QString profilesThereAndMore = QStringLiteral("The profiles there: %0:s and %1:d more.");
    QString outputIsInput =
        QStringLiteral("The output file %0:s is the input file %1:s, which is never written over.");
    QString outputNotWritable = QStringLiteral("The output file %0:s cannot be written: %1:s.");
    QString profileUnreadable = QStringLiteral("The CSV profile %0:s cannot be read: %1:s.");
    QString profileMapsNoColumn = QStringLiteral(
        "The CSV profile %0:s maps no column: it needs lines that name the export's columns by their titles, such as "
        "DATE=Posted and AMOUNT=Amount.");
    QString profileReadsNoRow = QStringLiteral(
        "The CSV profile %0:s reads no transaction from %1:s: no row under its titles has a date, an amount or a "
        "quantity in the columns the profile names.");
    QString profileLacksColumns = QStringLiteral("The CSV profile %0:s names columns that %1:s does not have: %2:s. %3:s");
    QString titlesLine = QStringLiteral("line %0:d (STARTLINE=%0:d, counted from the first line that is not blank)");
    QString noTitlesLine = QStringLiteral("%0:s has no %1:s to take the titles from.");
    QString noHeaderLine = QStringLiteral(
        "The profile says the export has no line of titles (HASHEADER=0), so the columns from %0:s on are named %1:s.");
    QString titlesOnLine = QStringLiteral("The titles on %0:s are: %1:s.");
    QString titlesAndMore = QStringLiteral("%0:s and %1:d more");
};

class TQuietMessage {
public:
    TQuietMessage() = delete;

    // Takes the translation of key into texts; false for a key that is not one of them.
    static bool translate(TQuietTexts& texts, quint16 key, const QString& value);

    // Why the export CsvFile does not fit the profile ProfileFile: every mapped column whose
    // title Header (the column titles the row reader built from the profile's start line)
    // lacks, with its key, the line the titles were taken from and the titles found there,
    // as the export's Lines (as read) write them. Empty when every mapped title is there.
    static QString headerProblem(const QString& csvFile, const QString& profileFile, const TCSVConfig& config,
                                 const QStringList& header, const QStringList& lines, const TQuietTexts& texts);
};
