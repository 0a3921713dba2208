#pragma once

// The conversion without a window, "brenmoor [profile] statement... output.qfx" run from a
// script: it checks every input before it reads one (TQuietInputs), reads the CSV profile
// once, reads every input file itself and hands the statements' texts and the exports'
// lines (through that mapping) to the window's load, drives the window's Convert, names
// the transactions it leaves out, and answers with the exit status: 0 when the output file
// was written, 1 when nothing was. Its messages go to the prompter, which is the standard
// error stream in this mode.
//
// A script that gets a file must get every statement it named, so a single input that
// cannot be read, gives no transaction or does not fit its profile stops the conversion;
// every such input is named, not only the first.
//
// The window answers through TQuietWindow, the few of its operations the conversion needs;
// TfmMainQuietWindow (ui/main_window_quiet.h) is the main window's side.

#include "formats/csv_config.h"
#include "platform/file_problem.h"
#include "ui/load_problem_texts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TParsedTransaction;
struct TCommandLine;
struct TLeftOutTexts;
struct TQuietCheck;
struct TQuietTexts;

// What reading one CSV export through a mapping gave.
struct TQuietCsvRead {
    int transactions = 0;
    QStringList header;  // the column titles the row reader built from the mapping's start line
};

// The window's operations that the conversion drives.
class TQuietWindow {
public:
    virtual ~TQuietWindow() = default;

    // Where the CSV profiles live, with a trailing separator.
    virtual QString profilesFolder() const = 0;
    // The window's words for the messages it shares with the conversion.
    virtual const TLoadProblemTexts& loadProblemTexts() const = 0;
    virtual const TLeftOutTexts& leftOutTexts() const = 0;
    // Its words for the messages only the conversion says.
    virtual const TQuietTexts& quietTexts() const = 0;

    // Empties the review list.
    virtual void clearList() = 0;
    // Runs read for each file in turn within one load of the window (the list is rebuilt
    // once, at its end), until read says false; false then.
    virtual bool readInOneLoad(const QStringList& files, const std::function<bool(const QString&)>& read) = 0;
    // Reads the text of a statement file (.ofx, .qfx, .qbo, .qif) as Browse does, adding its
    // transactions to the list: how many it added; none when its reader failed (the window
    // has said why).
    virtual std::optional<qsizetype> readStatement(const QString& text, const QString& fileName) = 0;
    // Reads the lines of a CSV export under mapping and nothing else, as the window's CSV
    // road does, adding its transactions to the list.
    virtual TQuietCsvRead readCsv(const QString& fileName, const QStringList& lines, const TCSVConfig& mapping) = 0;

    // Checks every row of the list.
    virtual void checkAll() = 0;
    virtual bool hasCheckedTransaction() const = 0;
    // The checked rows' transactions that are not written (no date or no amount), in the
    // order they were read; *anyWritten: whether a checked row is written.
    virtual QList<const TParsedTransaction*> checkedLeftOut(bool* anyWritten) const = 0;
    // Writes the checked rows to fileName with the output options as Convert does; false,
    // after saying why, when the file was not written.
    virtual bool save(const QString& fileName) = 0;
};

class TQuietConversion {
public:
    explicit TQuietConversion(TQuietWindow& window) : m_window(window) {}

    // The conversion the command line names; the exit status. A command line that names no
    // statement (a profile and an output name alone) converts nothing.
    int run(const TCommandLine& commandLine);
    // The conversion once its inputs are checked (TQuietInputs::check): refuses with the
    // problems found, or reads the inputs, CSV exports through the mapping the check read,
    // and writes outputName. 0 when the file was written, otherwise 1.
    int convertChecked(const QStringList& inputs, const QString& outputName, const QString& profile,
                       const TQuietCheck& checked);

private:
    // How reading one input went.
    enum class InputRead {
        Gave,  // it gave at least one transaction
        GaveNothing,  // it gave none, or could not be read or fit; it has been named
        ReaderFailed,  // its reader failed; the window has said why
    };
    InputRead readInput(const QString& fileName, const QString& profile, const std::optional<TCSVConfig>& mapping);
    InputRead readStatement(const QString& fileName);
    // A CSV export read through the mapping of the profile named on the command line.
    InputRead readCsv(const QString& fileName, const QString& profile, const std::optional<TCSVConfig>& mapping);
    // Names the checked transactions left out and writes the others; the exit status.
    int writeChecked(const QString& outputName);
    int nothingWritten(const QString& outputName) const;

    TQuietWindow& m_window;
};
