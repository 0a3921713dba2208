/*
 * Keeps the caption for message boxes that name none, and hands platform::ProcessStateReset a
 * lambda that clears it. Builds version text from the build's version plus a suffix from the first
 * line of origin.txt, read through readFileBytes with a 4096-byte limit; a missing or unreadable
 * file leaves the version unchanged. Message boxes and desktop requests go to the installed
 * prompter or shell, or else to an error-stream prompter and a shell that opens nothing. Folder
 * numbers map to the user's folders, with a trailing "/" where a routine promises one.
 */
#include "services/app_helpers.h"

#include "platform/code_page.h"
#include "platform/process_state.h"
#include "platform/prompter.h"
#include "platform/shell.h"
#include "platform/special_folders.h"
#include "platform/standard_error_prompter.h"
#include "platform/whole_file.h"

#include <brenmoor_version.h>

#include <QDir>
#include <QFileInfo>

namespace {

// A function-local static exists on first use, so SetAppTitle works whenever it is called.
QString& appTitle()
{
    static QString title;
    return title;
}

// The program installs the message box and the desktop's shell (ui/desktop_services.h).
// Before that, and in runs without windows, messages go to the error stream with the safe
// answer, and nothing is handed to a desktop.
class NoDesktopShell final : public platform::Shell {
public:
    // Every request is refused, so ShellExecute answers false and ShellOpen does nothing.
    bool open(const QString&, const QString&, const QStringList&) override { return false; }
};

platform::Prompter& prompter()
{
    static platform::StandardErrorPrompter standardError;
    return platform::installedOr<platform::Prompter>(standardError);
}

platform::Shell& shell()
{
    static NoDesktopShell none;
    return platform::installedOr<platform::Shell>(none);
}

// The cut happens before trimming, so a 50-character line that ends in blanks gives fewer
// characters.
constexpr qsizetype kOriginMaxLength = 50;

// Blanks and control characters at both ends go; inner ones stay.
QString trimControls(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    // Everything at or below U+0020 counts: blank, tab, CR and the other C0 controls; "\t beta
    // \x01" gives "beta".
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

}  // namespace

const QString& AppTitle()
{
    return appTitle();
}

void SetAppTitle(const QString& Title)
{
    appTitle() = Title;
}

namespace {

const platform::ProcessStateReset kStateReset([] { appTitle().clear(); });

}  // namespace

QString AppendOriginSuffix(const QString& versionText, const QString& folder)
{
    // Only the first line counts; a megabyte without a line break is cut early.
    const std::optional<QByteArray> start =
        platform::readFileBytes(IncludeTrailingPathDelimiter(folder) + QStringLiteral("origin.txt"), nullptr, 4096);
    if (!start)
        return versionText;
    const QByteArray& firstLine = *start;
    // The cut falls at whichever of '\n' or '\r' comes first, so "1.2\r\n", "1.2\r" and "1.2\n"
    // all give "1.2". With neither, all bytes read (up to 4096) are kept.
    const qsizetype lineEnd = firstLine.indexOf('\n');
    const qsizetype crEnd = firstLine.indexOf('\r');
    qsizetype cut = firstLine.size();
    if (lineEnd >= 0)
        cut = lineEnd;
    if (crEnd >= 0 && crEnd < cut)
        cut = crEnd;
    // Editors that save UTF-8 with a byte-order mark are common; the mark read as ANSI
    // would become three letters of the tag.
    static const QByteArray kUtf8Mark("\xEF\xBB\xBF");
    const bool marked = firstLine.startsWith(kUtf8Mark);
    // The mark is removed after the cut, so a first line holding only the mark gives no suffix.
    const QByteArray lineBytes = firstLine.left(cut).mid(marked ? kUtf8Mark.size() : 0);
    const QString line = platform::decodeText(lineBytes, marked ? platform::kCodePageUtf8 : platform::systemAnsiCodePage());
    const QString suffix = trimControls(line.left(kOriginMaxLength));
    // Version "3.1" with the line "  nightly " gives "3.1-nightly".
    return suffix.isEmpty() ? versionText : versionText + QLatin1Char('-') + suffix;
}

QString GetAppVersion(const QString& FileName)
{
    const QString running = platform::executablePath();
    const QString file = FileName.isEmpty() ? running : FileName;
    // Our executables carry the build's version; any other file has none to offer.
    const bool isRunning = !running.isEmpty() && QFileInfo(file).canonicalFilePath() == QFileInfo(running).canonicalFilePath();
    const QString version = isRunning || FileName.isEmpty() ? QStringLiteral(BRENMOOR_VERSION_TEXT) : QString();
    // The suffix comes from the origin.txt in the folder of the file asked about, not the folder
    // of the running program.
    return AppendOriginSuffix(version, QFileInfo(file).absolutePath());
}

int MsgBox(const QString& Text, unsigned Flags, const QString& Caption)
{
    return prompter().messageBox(Text, Caption.isEmpty() ? AppTitle() : Caption, Flags);
}

bool AskYesNo(const QString& Text)
{
    return MsgBox(Text, platform::kMbYesNo | platform::kMbIconQuestion) == platform::kIdYes;
}

void ShellOpen(const QString& Target)
{
    shell().open(Target, QStringLiteral("open"));
}

void ShellOpenFile(const QString& Target)
{
    ShellOpen(Target);
}

bool ShellExecute(const QString& Target, const QString& Verb, const QStringList& Parameters)
{
    return shell().open(Target, Verb, Parameters);
}

QString IncludeTrailingPathDelimiter(const QString& Path)
{
    // An empty path gives "/".
    return Path.endsWith(QLatin1Char('/')) ? Path : Path + QLatin1Char('/');
}

QString GetSpecialFolder(int CSIDL)
{
    switch (CSIDL) {
    case CSIDL_PERSONAL:
        return platform::documentsFolder();
    case CSIDL_APPDATA:
        return platform::applicationDataFolder();
    case CSIDL_COMMON_APPDATA:
        return platform::commonApplicationDataFolder();
    case CSIDL_PROFILE:
        return platform::profileFolder();
    default:
        // Unknown numbers give an empty path; the callers above then answer just "/".
        return QString();
    }
}

QString GetCommonAppDataFolder()
{
    return IncludeTrailingPathDelimiter(GetSpecialFolder(CSIDL_COMMON_APPDATA));
}

QString GetMyDocumentsFolder()
{
    return IncludeTrailingPathDelimiter(GetSpecialFolder(CSIDL_PERSONAL));
}

QString GetDownloadsFolder()
{
    const QString downloads = platform::downloadsFolder();
    // Falls back to documents when the downloads folder is unknown or is not an existing folder.
    if (!downloads.isEmpty() && QFileInfo(downloads).isDir())
        return IncludeTrailingPathDelimiter(downloads);
    return GetMyDocumentsFolder();
}

QString GetTempFolder()
{
    return IncludeTrailingPathDelimiter(platform::tempFolder());
}

QString DataFolder(const QString& SubFolder, const QString& BaseFolder)
{
    const QString base = BaseFolder.isEmpty() ? GetMyDocumentsFolder() : BaseFolder;
    // A base of "/home/u" and a SubFolder of "Data" give "/home/u/Data/".
    return IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(base) + SubFolder);
}

QString ForceDataFolder(const QString& SubFolder, const QString& Prompt, const QString& BaseFolder)
{
    Q_UNUSED(Prompt);
    const QString folder = DataFolder(SubFolder, BaseFolder);
    // The result of mkpath is not checked, so the caller learns of a failure only when it uses the
    // folder.
    QDir().mkpath(folder);
    return folder;
}
