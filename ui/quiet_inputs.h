#pragma once

// What the conversion without a window checks before it reads or writes anything: a
// conversion from a script must never pass off some of the statements as all of them, nor
// write over a statement it was asked to read. No widgets here.
//
// Statement files (.ofx, .qfx, .qbo, .qif) are read as the window reads them; CSV exports
// (.csv, .txt, .tsv) have no layout of their own and are read only through a CSV profile
// named first on the command line.

#include "formats/csv_config.h"
#include "ui/load_problem_texts.h"
#include "ui/quiet_texts.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the check found: the problems, and the mapping of the CSV profile as it was read
// for the check, which the load then uses (the profile is read once: a profile saved anew
// between two reads was taken as checked in one and empty in the other).
struct TQuietCheck {
    QStringList problems;
    std::optional<TCSVConfig> mapping;  // read when CSV inputs were named with a profile
};

class TQuietInputs {
public:
    TQuietInputs() = delete;

    // Whether the file's extension (any letter case) is one CSV exports come with.
    static bool isCsvFile(const QString& path);

    // One message for each input that cannot be converted (missing, unreadable, no regular
    // file, too large, of a kind not read, CSV without a profile) and for an output that is
    // one of the inputs, in the order named, then one for an output that stands as no regular
    // file (a FIFO, a device, a socket, a folder); empty when the conversion may go ahead.
    // profile is the name of the CSV profile named first (empty: none), profileFolder
    // where profiles live. With CSV inputs, a profile that cannot be read or maps no column
    // is named first. Without a profile, a first name that no file has and that has no
    // extension of a statement is taken for a mistyped profile name and said so. A file
    // that is no statement or cannot be read is named in the window's words (texts), every
    // other problem in the words of the conversion without a window (quietTexts).
    static QStringList problems(const QStringList& inputs, const QString& output, const QString& profile,
                                const QString& profileFolder, const TLoadProblemTexts& texts = {},
                                const TQuietTexts& quietTexts = {});
    // The same problems, and the profile's mapping when it served (no problem with it).
    static TQuietCheck check(const QStringList& inputs, const QString& output, const QString& profile,
                             const QString& profileFolder, const TLoadProblemTexts& texts = {},
                             const TQuietTexts& quietTexts = {});

    // The message for a CSV file named without a profile: it shows the command's profile form.
    static QString csvNeedsProfileMessage(const QString& path, const QString& profileFolder,
                                          const TQuietTexts& texts = {});
    // The message for a profile name that no profile has: the folder and the profiles in it.
    static QString missingProfileMessage(const QString& name, const QString& profileFolder,
                                         const TQuietTexts& texts = {});
};
