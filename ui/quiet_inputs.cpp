/*
 * Checks the inputs and the output of the conversion without a window before anything is read, and
 * gathers one message for each problem rather than stopping at the first. check first settles
 * whether a profile is in play: one named, or a first name taken for a mistyped one. When CSV
 * inputs are named with a profile, it reads that profile once and keeps its mapping in the result.
 * It then looks at each remaining input for readability, kind and sameness with the output, and
 * last at the output as a place to save. problems is check without the mapping.
 */
#include "ui/quiet_inputs.h"

#include "formats/csv_config.h"
#include "formats/statement_file.h"
#include "platform/file_identity.h"
#include "platform/path_parts.h"
#include "platform/whole_file.h"
#include "ui/command_line.h"
#include "ui/file_problem_text.h"
#include "ui/message_text.h"
#include "ui/quiet_texts.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Enough to find the one meant; a folder of hundreds is summed up.
constexpr qsizetype kMostProfilesListed = 50;

// Empty when the file's kind can be read: a statement always, a CSV export only when a profile is
// in play. A CSV file without a profile gets the message that shows the profile form of the
// command. Any other file gets the conversion's notInput text when a profile is in play, otherwise
// the window's notStatement text.
QString kindProblem(const QString& path, bool withProfile, const QString& profileFolder, const TLoadProblemTexts& texts,
                    const TQuietTexts& quietTexts)
{
    if (TStatementFile::isSupported(path))
        return QString();
    if (TQuietInputs::isCsvFile(path)) {
        if (withProfile)
            return QString();
        return TQuietInputs::csvNeedsProfileMessage(path, profileFolder, quietTexts);
    }
    if (withProfile)
        return fillMessage(quietTexts.notInput, {path});
    return fillMessage(texts.notStatement, {path});
}

// "brenmoor bnak export.csv out.qfx": the first of several names, which no file has, with
// no folder in it and no extension a statement or an export comes with, was meant as a
// profile name.
bool namesMissingProfile(const QStringList& inputs)
{
    // A single name is always taken as an input, never as a profile name.
    if (inputs.size() < 2)
        return false;
    const QString& name = inputs.first();
    // For "bnak export.csv", "bnak" is not empty, has no '/', names no existing file and has
    // neither a CSV nor a statement extension, so it is taken as a profile name; "./bnak" or
    // "bnak.qfx" would not be.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !QFileInfo::exists(name) &&
           !TQuietInputs::isCsvFile(name) && !TStatementFile::hasStatementExtension(name);
}

// Why the profile cannot serve the CSV inputs, empty when it can; its mapping then.
QString profileProblem(const QString& profile, const QString& profileFolder, const TLoadProblemTexts& texts,
                       const TQuietTexts& quietTexts, std::optional<TCSVConfig>& mapping)
{
    // The tests run in order (readable, maps a column, account type), and the first one that fails
    // is the one reported.
    const QString file = CSVProfilePath(profileFolder, profile);
    TCSVConfig config;
    platform::FileProblem problem;
    if (!LoadCSVProfileFile(file, config, &problem))
        return fillMessage(quietTexts.profileUnreadable, {file, FileProblemText(problem)});
    if (MappedColumns(config).isEmpty())
        return fillMessage(quietTexts.profileMapsNoColumn, {file});
    const QString type = ProfileAccountTypeProblem(texts.profileAccountType, file, config.OutputAccountOFXType);
    if (!type.isEmpty())
        return type;
    // The mapping is set only after every test has passed, so a mapping in TQuietCheck always
    // comes from a profile that raised no problem.
    mapping = config;
    return QString();
}

}  // namespace

bool TQuietInputs::isCsvFile(const QString& path)
{
    const QString extension = platform::lowerExtension(path);
    return extension == QLatin1String(".csv") || extension == QLatin1String(".txt")
        || extension == QLatin1String(".tsv");
}

QString TQuietInputs::csvNeedsProfileMessage(const QString& path, const QString& profileFolder,
                                             const TQuietTexts& texts)
{
    return fillMessage(texts.csvNeedsProfile, {path, profileFolder, kCSVProfileExtension});
}

QString TQuietInputs::missingProfileMessage(const QString& name, const QString& profileFolder,
                                            const TQuietTexts& texts)
{
    // Only files are profiles to choose: a link to nothing, a pipe or a device is left out.
    QStringList names = CSVProfileNames(profileFolder, QDir::Files | QDir::Hidden);
    // The total is counted before trimming, so with 120 profiles the first 50 are shown, followed
    // by "and 70 more".
    const qsizetype total = names.size();
    names = names.mid(0, kMostProfilesListed);
    for (QString& profile : names)
        profile = QLatin1Char('"') + profile + QLatin1Char('"');
    const QString shown = names.join(QStringLiteral(", "));
    QString listed;
    // Three wordings: no profile at all, a trimmed list with the number left out, or the whole
    // list.
    if (names.isEmpty())
        listed = texts.noProfileThere;
    else if (total > names.size())
        listed = fillMessage(texts.profilesThereAndMore, {shown, QString::number(total - names.size())});
    else
        listed = fillMessage(texts.profilesThere, {shown});
    return fillMessage(texts.noSuchProfile, {name, profileFolder, kCSVProfileExtension, listed});
}

QStringList TQuietInputs::problems(const QStringList& inputs, const QString& output, const QString& profile,
                                   const QString& profileFolder, const TLoadProblemTexts& texts,
                                   const TQuietTexts& quietTexts)
{
    return check(inputs, output, profile, profileFolder, texts, quietTexts).problems;
}

TQuietCheck TQuietInputs::check(const QStringList& inputs, const QString& output, const QString& profile,
                                const QString& profileFolder, const TLoadProblemTexts& texts,
                                const TQuietTexts& quietTexts)
{
    TQuietCheck checked;
    QStringList& messages = checked.problems;
    // A copy, so that a name taken for a profile can be dropped from the inputs without touching
    // the caller's list.
    QStringList statements = inputs;
    bool withProfile = !profile.isEmpty();
    // When the first name is taken for a missing profile, only that is reported and no profile is
    // read, so the mapping stays empty. A named profile is read only when at least one input is a
    // CSV file.
    if (!withProfile && namesMissingProfile(inputs)) {
        messages << missingProfileMessage(inputs.first(), profileFolder, quietTexts);
        statements.removeFirst();
        // Treated as if a profile were named, so that the CSV files after it are not each told
        // they need a profile as well.
        withProfile = true;
    } else if (withProfile && std::any_of(inputs.begin(), inputs.end(), &TQuietInputs::isCsvFile)) {
        const QString problem = profileProblem(profile, profileFolder, texts, quietTexts, checked.mapping);
        if (!problem.isEmpty())
            messages << problem;
    }
    for (const QString& input : std::as_const(statements)) {
        // Readability is checked first, and the kind only for a readable file. The same-file test
        // runs only when neither gave a message, so each input gets at most one message.
        const platform::FileProblem problem = TStatementFile::unreadableProblem(input);
        QString message = problem.isNone() ? kindProblem(input, withProfile, profileFolder, texts, quietTexts)
                                           : UnreadableText(texts.unreadable, input, problem);
        if (!message.isEmpty())
            messages << message;
        else if (platform::isSameFile(input, output))
            messages << fillMessage(quietTexts.outputIsInput, {output, input});
    }
    // Told before any statement is read; the save would refuse it only after the work.
    if (const platform::FileProblem problem = platform::saveTargetProblem(output); !problem.isNone())
        messages << fillMessage(quietTexts.outputNotWritable, {output, FileProblemText(problem)});
    // problems is empty when the conversion may go ahead; even then, mapping is empty when no CSV
    // input was named.
    return checked;
}
