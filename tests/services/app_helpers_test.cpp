/*
 * Tests the application helper layer: message boxes sent through a swapped-in prompter, desktop
 * opening through a recording shell, a version suffix read from origin.txt beside the executable,
 * the application identity built from that version, and folder lookups driven by the XDG and
 * TMPDIR environment variables. Fakes are installed by scoped guards that last for one test, so no
 * test sees another's prompter, shell or executable path. Identity tests set the executable path
 * first and then call InitApplicationIdentity, whose results depend on what that folder holds.
 * Tests that change environment variables save the old value and put it back themselves.
 */
#include "fakes/fake_prompter.h"
#include "fakes/recording_shell.h"
#include "platform/special_folders.h"
#include "services/app_helpers.h"
#include "services/my_app.h"
#include "support/qstring_printer.h"
#include "support/whole_files.h"

#include <brenmoor_version.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

using testenv::writeAll;

// The first call gives no caption, so it takes the title set just before. Only one answer is
// queued, so the second call's return value is not checked. The flags value 16 must reach the
// prompter unchanged.
TEST(MessageBoxes, CaptionDefaultsToTheApplicationTitle)
{
    fakes::FakePrompter prompter;
    platform::ScopedPrompter scope(prompter);
    SetAppTitle(QStringLiteral("Brenmoor"));
    prompter.queueAnswer(platform::kIdOk);
    EXPECT_EQ(MsgBox(QStringLiteral("Cannot save to this file"), 16), platform::kIdOk);
    MsgBox(QStringLiteral("Hello"), 64, QStringLiteral("Own caption"));
    ASSERT_EQ(prompter.questions().size(), 2);
    EXPECT_EQ(prompter.questions()[0].caption, QStringLiteral("Brenmoor"));
    EXPECT_EQ(prompter.questions()[0].flags, 16u);
    EXPECT_EQ(prompter.questions()[1].caption, QStringLiteral("Own caption"));
}

TEST(MessageBoxes, AskYesNoAsksAQuestionWithYesAndNo)
{
    fakes::FakePrompter prompter;
    platform::ScopedPrompter scope(prompter);
    // Queued answers are used in order: the first call gets Yes and returns true, the second gets
    // No and returns false. AskYesNo's own flags are checked against the fixed value 36.
    prompter.queueAnswer(platform::kIdYes);
    prompter.queueAnswer(platform::kIdNo);
    EXPECT_TRUE(AskYesNo(QStringLiteral("Send?")));
    EXPECT_FALSE(AskYesNo(QStringLiteral("Send?")));
    EXPECT_EQ(prompter.questions()[0].flags, 36u);
}

TEST(Shell, OpenHandsTheTargetToTheDesktop)
{
    fakes::RecordingShell shell;
    // Both requests must still be recorded while the shell refuses them. The verb is checked only
    // on the first request.
    shell.setAccept(false);  // a refusal is not reported
    platform::ScopedShell scope(shell);
    ShellOpen(QStringLiteral("https://www.valdoria.example/brenmoor/help"));
    ShellOpenFile(QStringLiteral("/tmp/out.qfx"));
    ASSERT_EQ(shell.requests().size(), 2);
    EXPECT_EQ(shell.requests()[0].target, QStringLiteral("https://www.valdoria.example/brenmoor/help"));
    EXPECT_EQ(shell.requests()[0].verb, QStringLiteral("open"));
    EXPECT_EQ(shell.requests()[1].target, QStringLiteral("/tmp/out.qfx"));
}

struct OriginCase {
    const char* name;
    QByteArray content;  // empty name: no origin.txt at all
    const char* want;
};

// An empty name prints as "missing", so the case with no file is still named in test output.
void PrintTo(const OriginCase& c, std::ostream* os)
{
    *os << (c.name[0] ? c.name : "missing");
}


class OriginSuffix : public testing::TestWithParam<OriginCase> {};

TEST_P(OriginSuffix, FirstLineTrimmedToFiftyCharacters)
{
    QTemporaryDir dir;
    // The file is written only for named cases, so the first case's folder stays empty.
    if (GetParam().name[0] != '\0')
        writeAll(dir.filePath(QStringLiteral("origin.txt")), GetParam().content);
    EXPECT_EQ(AppendOriginSuffix(QStringLiteral("2.0.1.5"), dir.path()), QString::fromUtf8(GetParam().want));
}

INSTANTIATE_TEST_SUITE_P(
    Files, OriginSuffix,
    testing::Values(OriginCase{"", "", "2.0.1.5"},  // no file
                    OriginCase{"empty", "", "2.0.1.5"},
                    OriginCase{"blank_first_line", "   \t\r\nsecond\r\n", "2.0.1.5"},
                    OriginCase{"simple", "  shop \r\nignored", "2.0.1.5-shop"},
                    OriginCase{"cr_only", "mag\rignored", "2.0.1.5-mag"},
                    OriginCase{"sixty", QByteArray(48, 'a') + "  bbbbbbbbbb", "2.0.1.5-aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},  // 50 kept, then trimmed
                    OriginCase{"ansi", "caf\xE9 \x80", "2.0.1.5-caf\xC3\xA9 \xE2\x82\xAC"},
                    // Saved by an editor that marks UTF-8: the mark is no part of the tag.
                    OriginCase{"utf8_with_mark", "\xEF\xBB\xBF" "caf\xC3\xA9\r\n", "2.0.1.5-caf\xC3\xA9"}),
    [](const testing::TestParamInfo<OriginCase>& info) { return std::string(info.param.name[0] ? info.param.name : "missing"); });

TEST(Identity, FilledInWithTheProjectNameVersionAndAddresses)
{
    QTemporaryDir dir;
    // The executable path points into an empty temporary folder. No suffix is found, so the
    // version must equal the build's version text exactly.
    platform::ScopedExecutablePath exe(dir.filePath(QStringLiteral("brenmoor")));
    InitApplicationIdentity();
    const QString version = QStringLiteral(BRENMOOR_VERSION_TEXT);
    EXPECT_EQ(AppVersionText, version);
    EXPECT_EQ(MyApp().Name, QStringLiteral("Brenmoor"));
    // The caption is the name followed by the version in parentheses.
    EXPECT_EQ(MyApp().Caption(), QStringLiteral("Brenmoor (") + version + QLatin1Char(')'));
    EXPECT_EQ(MyApp().VersionURL, QStringLiteral("https://download.valdoria.example/brenmoor.inf?version=") + version);
    EXPECT_EQ(MyApp().DownloadURL, QStringLiteral("https://download.valdoria.example/brenmoor.zip?version=") + version);
    EXPECT_EQ(MyApp().DownloadWebURL, QStringLiteral("https://www.valdoria.example/brenmoor/download"));
    EXPECT_EQ(MyApp().ManualURL, QStringLiteral("https://www.valdoria.example/brenmoor/help"));
    EXPECT_EQ(MyApp().InstallNoticeURL, QStringLiteral("https://www.valdoria.example/lib/install.php"));
    EXPECT_EQ(MyApp().SetupFileName, QStringLiteral("Brenmoor.zip"));
    EXPECT_EQ(AppTitle(), QStringLiteral("Brenmoor"));
}

TEST(Identity, OriginSuffixIsPercentEncodedInUpdateAddresses)
{
    QTemporaryDir dir;
    // The blank, "&", "=" and "#" stay as they are in AppVersionText but are percent-encoded in
    // the query (%20, %26, %3D, %23). The trailing CR LF is not part of the suffix.
    writeAll(dir.filePath(QStringLiteral("origin.txt")), "beta test&x=1#top\r\n");
    platform::ScopedExecutablePath exe(dir.filePath(QStringLiteral("brenmoor")));
    InitApplicationIdentity();
    const QString version = QStringLiteral(BRENMOOR_VERSION_TEXT);
    EXPECT_EQ(AppVersionText, version + QStringLiteral("-beta test&x=1#top"));
    EXPECT_EQ(MyApp().Version, AppVersionText);
    EXPECT_EQ(MyApp().VersionURL,
              QStringLiteral("https://download.valdoria.example/brenmoor.inf?version=") + version + QStringLiteral("-beta%20test%26x%3D1%23top"));
    EXPECT_TRUE(MyApp().DownloadURL.endsWith(QStringLiteral("-beta%20test%26x%3D1%23top")));
}

TEST(Identity, FileWithoutVersionAndOriginHasEmptyVersion)
{
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("other.exe"));
    writeAll(other, "x");
    // A one-byte file carries no version, so the result is an empty string.
    EXPECT_EQ(GetAppVersion(other), QString());
    TMyApp app;
    app.Name = QStringLiteral("Brenmoor");
    // The parentheses stay even when the version is empty.
    EXPECT_EQ(app.Caption(), QStringLiteral("Brenmoor ()"));
}

TEST(Folders, SpecialFoldersFollowTheDesktopsLocations)
{
    // The expected values come from the variables themselves. With XDG_CONFIG_HOME unset the
    // result is the home fallback (see the next test), which differs from an empty cleaned path,
    // so this test holds only when the variables are set to absolute paths.
    EXPECT_EQ(GetSpecialFolder(CSIDL_APPDATA), QDir::cleanPath(qEnvironmentVariable("XDG_CONFIG_HOME")));
    // Unlike GetSpecialFolder, this result ends with a slash.
    EXPECT_EQ(GetCommonAppDataFolder(), QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME")) + QLatin1Char('/'));
    // An id the lookup does not know gives an empty string.
    EXPECT_EQ(GetSpecialFolder(12345), QString());
    EXPECT_TRUE(GetTempFolder().endsWith(QLatin1Char('/')));
    // An empty path becomes "/", not an empty string.
    EXPECT_EQ(IncludeTrailingPathDelimiter(QString()), QStringLiteral("/"));
}

TEST(Folders, ApplicationDataDefaultsUnderHomeWithoutXdgVariable)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    // With the variable unset, the folder is ".config" under the home folder.
    EXPECT_EQ(GetSpecialFolder(CSIDL_APPDATA), QDir::homePath() + QStringLiteral("/.config"));
    qputenv("XDG_CONFIG_HOME", "relative/path");  // not absolute: ignored
    EXPECT_EQ(GetSpecialFolder(CSIDL_APPDATA), QDir::homePath() + QStringLiteral("/.config"));
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST(Folders, DownloadsFallsBackToDocumentsWhenMissing)
{
    const QString downloads = platform::downloadsFolder();
    ASSERT_FALSE(downloads.isEmpty());
    QDir(downloads).removeRecursively();
    // While the downloads folder is missing, the documents folder is returned in its place.
    EXPECT_EQ(GetDownloadsFolder(), GetMyDocumentsFolder());
    QDir().mkpath(downloads);
    // Once the folder exists again it is returned with a trailing slash.
    EXPECT_EQ(GetDownloadsFolder(), downloads + QLatin1Char('/'));
}

// The temporary folder follows TMPDIR. One that names nothing gave no folder at all, and
// the update's folder was made at the root of the file system; the system's default
// serves instead. One that names a file stays, so the update fails naming it.
struct TempFolderCase {
    const char* name;
    const char* tmpdir;  // under the test's folder; nullptr: not set
    bool made;           // the folder exists
    const char* want;    // under the test's folder, or an absolute path
};

void PrintTo(const TempFolderCase& c, std::ostream* os)
{
    *os << c.name;
}

class TempFolder : public testing::TestWithParam<TempFolderCase> {
protected:
    // The fixture is destroyed after each case, so every case starts from the TMPDIR the process
    // had.
    ~TempFolder() override { qputenv("TMPDIR", m_saved); }

    QTemporaryDir m_dir;
    // Member initialisers run before the test body, so the value saved here is the one from before
    // any case changed it.
    const QByteArray m_saved = qgetenv("TMPDIR");
};

TEST_P(TempFolder, TmpdirThatNamesNothingGivesTheSystemsFolderNotTheRoot)
{
    const TempFolderCase& c = GetParam();
    // Expected paths are built from the canonical form of the test folder, because the folder's
    // own path may pass through a link.
    const QString canonical = QDir(m_dir.path()).canonicalPath() + QLatin1Char('/');
    if (c.tmpdir) {
        if (c.made) {
            // The folder is made only when the case asks for it. For "gone/tmp" neither level
            // exists.
            ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QString::fromLatin1(c.tmpdir))));
        }
        qputenv("TMPDIR", QFile::encodeName(m_dir.filePath(QString::fromLatin1(c.tmpdir))));
    } else {
        qunsetenv("TMPDIR");
    }
    const QString want = QString::fromLatin1(c.want);
    // A relative "want" lies under the test folder, and an absolute one is used as it is. For
    // example, TMPDIR set to the missing "gone" must give "/tmp/".
    EXPECT_EQ(GetTempFolder(), (want.startsWith(QLatin1Char('/')) ? want : canonical + want) + QLatin1Char('/'));
}

INSTANTIATE_TEST_SUITE_P(Variables, TempFolder,
                         testing::Values(TempFolderCase{"Folder", "tmp", true, "tmp"},
                                         TempFolderCase{"FolderThatDoesNotExist", "gone", false, "/tmp"},
                                         TempFolderCase{"InsideAFolderThatDoesNotExist", "gone/tmp", false, "/tmp"},
                                         TempFolderCase{"NotSet", nullptr, false, "/tmp"}),
                         [](const testing::TestParamInfo<TempFolderCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Folders, ForceDataFolderCreatesEveryMissingParent)
{
    QTemporaryDir dir;
    // All missing levels, "a/b/Brenmoor/lang", are created under the given base, and the path
    // comes back with a trailing slash.
    const QString folder = ForceDataFolder(QStringLiteral("Brenmoor/lang"), QString(), dir.path() + QStringLiteral("/a/b"));
    EXPECT_EQ(folder, dir.path() + QStringLiteral("/a/b/Brenmoor/lang/"));
    EXPECT_TRUE(QDir(folder).exists());
    // With no base given, the folder goes under the documents folder.
    EXPECT_EQ(ForceDataFolder(QStringLiteral("Maps")), GetMyDocumentsFolder() + QStringLiteral("Maps/"));
}

TEST(Folders, DataFolderNamesTheFolderWithoutMakingIt)
{
    QTemporaryDir dir;
    EXPECT_EQ(DataFolder(QStringLiteral("CSV Mappings"), dir.path() + QStringLiteral("/a")),
              dir.path() + QStringLiteral("/a/CSV Mappings/"));
    // Not even the base folder is created; DataFolder only composes the path.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/a")));
}

}  // namespace
