/*
 * Turns a platform::FileProblem into the words that explain it, picking a translatable text key
 * for each problem kind and, for a file that is not regular, for what it is instead. Each call
 * builds the key table anew with its English defaults for section TfmMain. The two public wording
 * functions differ only in which size-limit text a too-large file gets. Of the two message
 * builders, one fills the caller's template and the other appends the file and reason in
 * parentheses.
 */
#include "ui/file_problem_text.h"

#include "ui/language_texts.h"
#include "ui/message_text.h"

namespace {

constexpr quint16 kNoSuchFile = 10580;
constexpr quint16 kFolder = 10581;
constexpr quint16 kNotRegular = 10582;
constexpr quint16 kNotRegularButFolder = 10583;
constexpr quint16 kNotRegularButFifo = 10584;
constexpr quint16 kNotRegularButDevice = 10585;
constexpr quint16 kNotRegularButSocket = 10586;
constexpr quint16 kLargerThan = 10587;
constexpr quint16 kLargerThanTheMostRead = 10588;
constexpr quint16 kLinkOfAnotherAccount = 10589;

TLanguageTexts problemTexts()
{
    return TLanguageTexts(QStringLiteral("TfmMain"),
                          {
                              {kNoSuchFile, "no such file"},
                              {kFolder, "it is a folder"},
                              {kNotRegular, "not a regular file"},
                              {kNotRegularButFolder, "not a regular file but a folder"},
                              {kNotRegularButFifo, "not a regular file but a FIFO"},
                              {kNotRegularButDevice, "not a regular file but a device"},
                              {kNotRegularButSocket, "not a regular file but a socket"},
                              {kLargerThan, "larger than %0:s"},
                              {kLargerThanTheMostRead, "larger than %0:s, the most Brenmoor reads"},
                              {kLinkOfAnotherAccount,
                               "it is a link of another account in a folder that anyone may write to"},
                          });
}

// Maps what a non-regular file turned out to be onto its key. Untold, and any value no case names,
// falls back to plain "not a regular file".
quint16 notRegularKey(platform::FileProblem::Type type)
{
    using Type = platform::FileProblem::Type;
    switch (type) {
    case Type::Untold:
        return kNotRegular;
    case Type::Folder:
        return kNotRegularButFolder;
    case Type::Fifo:
        return kNotRegularButFifo;
    case Type::Device:
        return kNotRegularButDevice;
    case Type::Socket:
        return kNotRegularButSocket;
    }
    return kNotRegular;
}

// tooLargeKey: the words for a file over its limit.
QString problemText(const platform::FileProblem& problem, quint16 tooLargeKey)
{
    using Kind = platform::FileProblem::Kind;
    // None gives an empty string, so callers can test the result for emptiness; System passes the
    // system's own words through untranslated.
    switch (problem.kind) {
    case Kind::None:
        return QString();
    case Kind::System:
        return problem.systemText;
    case Kind::Missing:
        return problemTexts().text(kNoSuchFile);
    case Kind::Folder:
        return problemTexts().text(kFolder);
    case Kind::NotRegular:
        return problemTexts().text(notRegularKey(problem.type));
    case Kind::TooLarge:
        // The limit, rendered by SizeText, fills placeholder %0:s of whichever key the caller
        // chose, so the same limit reads "larger than <size>" or "larger than <size>, the most
        // Brenmoor reads".
        return fillMessage(problemTexts().text(tooLargeKey), {SizeText(problem.limit)});
    case Kind::LinkOfAnotherAccount:
        return problemTexts().text(kLinkOfAnotherAccount);
    }
    // Reached only for a kind value that no case names.
    return QString();
}

}  // namespace

QString FileProblemText(const platform::FileProblem& problem)
{
    return problemText(problem, kLargerThan);
}

QString StatementProblemText(const platform::FileProblem& problem)
{
    return problemText(problem, kLargerThanTheMostRead);
}

QString UnreadableText(const QString& unreadable, const QString& fileName, const platform::FileProblem& problem)
{
    // The template's %0:s gets the file name and %1:s the reason, worded with the statement size
    // limit.
    return fillMessage(unreadable, {fileName, StatementProblemText(problem)});
}

QString CannotSaveText(const QString& cannotSave, const QString& fileName, const platform::FileProblem& problem)
{
    // The template is prefixed here rather than filled: "Cannot save to this file", "out.qfx" and
    // "it is a folder" give "Cannot save to this file (out.qfx: it is a folder)".
    return QStringLiteral("%1 (%2: %3)").arg(cannotSave, fileName, FileProblemText(problem));
}
