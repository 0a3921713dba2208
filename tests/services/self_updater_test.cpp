#include "services/self_updater.h"

#include "platform/http_client.h"
#include "platform/scoped_override.h"
#include "platform/special_folders.h"
#include "platform/whole_file.h"
#include "services/self_updater_system.h"
#include "services/zip_error.h"
#include "fakes/fake_prompter.h"
#include "update_package.h"
#include "support/case_printer.h"
#include "support/whole_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace {

using testenv::readAll;
using testenv::writeAll;
using updatetest::makeZip;

struct DescriptorCase {
    const char* name;
    const char* text;
    const char* version;
    const char* description;
};

void PrintTo(const DescriptorCase& c, std::ostream* os)
{
    *os << c.name;
}

class DescriptorReading : public testing::TestWithParam<DescriptorCase> {};

TEST_P(DescriptorReading, TakesNamesRightBeforeTheEqualsSign)
{
    const TUpdateDescriptor d = ParseUpdateDescriptor(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(d.version, QString::fromUtf8(GetParam().version));
    EXPECT_EQ(d.description, QString::fromUtf8(GetParam().description));
}

INSTANTIATE_TEST_SUITE_P(
    Descriptors, DescriptorReading,
    testing::Values(DescriptorCase{"CrLf", "version=3.1\r\ndescription=Faster = better\r\n", "3.1", "Faster = better"},
                    DescriptorCase{"CapitalName", "Version=3.1\ndescription=x", "3.1", "x"},
                    DescriptorCase{"BlanksAroundEquals", "version = 3.1\n", "", ""},  // the name is "version "
                    DescriptorCase{"LoneCr", "description=a\rversion=2.0", "2.0", "a"},
                    DescriptorCase{"ValueKeepsBlanks", "version= 3.1 ", " 3.1 ", ""},
                    DescriptorCase{"Missing", "name=Brenmoor\n", "", ""},
                    // The first line of a name counts, even when its value is empty.
                    DescriptorCase{"FirstLineWinsEvenWhenEmpty", "version=\nVERSION=9.9\ndescription=a\ndescription=b",
                                   "", "a"},
                    DescriptorCase{"Empty", "", "", ""}),
    [](const testing::TestParamInfo<DescriptorCase>& info) { return std::string(info.param.name); });

struct VersionCase {
    const char* remote;
    const char* running;
    bool newer;
};

void PrintTo(const VersionCase& c, std::ostream* os)
{
    caseprint::fields(os, c.remote, c.running);
}

class VersionOrder : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionOrder, ComparedAsText)
{
    EXPECT_EQ(IsNewerVersion(QString::fromLatin1(GetParam().remote), QString::fromLatin1(GetParam().running)),
              GetParam().newer);
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionOrder,
                         testing::Values(VersionCase{"3.1", "3.0.9.0", true},
                                         VersionCase{"3.0.10.0", "3.0.9.0", false},  // text, not numbers
                                         VersionCase{"3.0.9.0", "3.0.9.0", false},
                                         VersionCase{"3.0.9.0", "3.0.9.0-x", false},  // origin suffix sorts above
                                         VersionCase{"3.0.9.0-x", "3.0.9.0", true},
                                         VersionCase{"", "3.0.9.0", false}));

struct ProgressCase {
    qint64 count;
    qint64 length;
    int percent;
};

void PrintTo(const ProgressCase& c, std::ostream* os)
{
    caseprint::fields(os, c.count, c.length);
}

class DownloadProgress : public testing::TestWithParam<ProgressCase> {};

TEST_P(DownloadProgress, PerCentRoundedHalfToEven)
{
    EXPECT_EQ(DownloadPercent(GetParam().count, GetParam().length), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(Progress, DownloadProgress,
                         testing::Values(ProgressCase{0, 0, 100},      // no length announced
                                         ProgressCase{500, 0, 100},
                                         ProgressCase{50, 200, 25},
                                         ProgressCase{1, 8, 12},       // 12.5 goes to even
                                         ProgressCase{3, 8, 38},       // 37.5 goes to even
                                         ProgressCase{200, 200, 100},
                                         ProgressCase{300, 200, 100}));  // more than announced

TEST(MajorUpgrade, VersionIsTheTextBeforeTheFirstDot)
{
    EXPECT_EQ(TSelfUpdater::MajorVersion(QStringLiteral("3.0.9.0")), QStringLiteral("3"));
    EXPECT_EQ(TSelfUpdater::MajorVersion(QStringLiteral("7")), QStringLiteral("0"));
    EXPECT_EQ(TSelfUpdater::MajorVersion(QStringLiteral(".5")), QString());
    const QString key = TSelfUpdater::MajorUpgradeParameters(QStringLiteral("Brenmoor"));
    EXPECT_TRUE(key.startsWith(QStringLiteral("?key=")));
    EXPECT_EQ(key.size(), 5 + 32 + 24);
}

// Answers every GET with the same body.
class CannedHttpClient final : public platform::HttpClient {
public:
    explicit CannedHttpClient(QByteArray body) : m_body(std::move(body)) {}
    platform::HttpReply get(const platform::HttpRequest&) override { return {true, 200, m_body, {}, {}, {}}; }
    platform::HttpReply post(const platform::HttpRequest&, const QByteArray&, const QByteArray&) override { return {}; }
    platform::HttpReply getToDevice(const platform::HttpRequest&, QIODevice&, const platform::HttpWorkEvent&) override
    {
        return {};
    }
    platform::HttpReply postMultipart(const platform::HttpRequest&, const QList<platform::HttpFormField>&,
                                      const platform::HttpFilePart&) override
    {
        return {};
    }

private:
    QByteArray m_body;
};

// The updater draws no window: it offers a newer version through the dialogs the program
// installs, and without them the offer counts as postponed.
TEST(UpdateOffer, GoesThroughTheInstalledDialog)
{
    CannedHttpClient client("version=3.1\r\ndescription=Faster\r\n");
    platform::ScopedHttpClient installedClient(client);
    const auto check = [] {
        TSelfUpdater updater;
        return updater.DoUpdate(QStringLiteral("3.0.9.0"), QStringLiteral("https://host/brenmoor.inf"),
                                QStringLiteral("https://host/brenmoor.zip"), QString(), QStringLiteral("Brenmoor.zip"),
                                QStringLiteral("https://host/download"));
    };
    EXPECT_EQ(check(), kUpdateNoAnswer);

    QStringList offers;
    TUpdateDialogs dialogs;
    dialogs.showUpdate = [&offers](const QString& version, const QString& description,
                                   const TUpdateProceedProc& proceed, const QString& label, const QString& url,
                                   bool upgrade) {
        offers.append(QStringList{version, description, label, url, upgrade ? QStringLiteral("upgrade") : QString()}
                          .join(QLatin1Char('|')));
        return proceed ? 3 : 0;  // the failure result of a download that did not go through
    };
    const platform::ScopedOverride<TUpdateDialogs> installed(updateDialogs(), dialogs);
    EXPECT_EQ(check(), kUpdateFailed);
    EXPECT_EQ(offers, QStringList{QStringLiteral("3.1|Faster|https://host/download|https://host/download|")});
}

// Unpacking the package beside it; the executable's entry must sit at the root.
class Unpacking : public testing::Test {
protected:
    QString package() const { return m_dir.filePath(QStringLiteral("Brenmoor.zip")); }
    QString executable() const { return m_dir.filePath(QStringLiteral("Brenmoor.exe")); }

    QTemporaryDir m_dir;
    const QByteArray m_program = QByteArray("#!/bin/sh\necho new\n").repeated(200);
};

TEST_F(Unpacking, WritesTheExecutableRunnable)
{
    ASSERT_TRUE(writeAll(package(), makeZip({{"readme.txt", "x"}, {"Brenmoor.exe", m_program}})));
    EXPECT_EQ(UnzipUpdate(package()), executable());
    EXPECT_EQ(readAll(executable()), m_program);
    EXPECT_TRUE(QFileInfo(executable()).isExecutable());
}

TEST_F(Unpacking, EntryWithWrongCrcIsNotUsedAndNotLeftBehind)
{
    ASSERT_TRUE(writeAll(package(), updatetest::withWrongCrc(makeZip({{"Brenmoor.exe", m_program}}))));
    EXPECT_EQ(UnzipUpdate(package()), QString());
    EXPECT_FALSE(QFile::exists(executable()));
}

// The executable is made anew: whatever stands at its name, a link or a file of someone
// else's, is neither written nor written through, and the unpacking stops with the reason.
struct PlantedCase {
    const char* name;
    bool link;  // a link to the file "elsewhere", else a file at the name itself
    bool linkTargetExists;
};

void PrintTo(const PlantedCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnpackingOverAPlantedName : public Unpacking, public testing::WithParamInterface<PlantedCase> {};

TEST_P(UnpackingOverAPlantedName, IsRefusedAndLeavesItAlone)
{
    const PlantedCase& c = GetParam();
    ASSERT_TRUE(writeAll(package(), makeZip({{"Brenmoor.exe", m_program}})));
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
    if (c.link) {
        if (c.linkTargetExists) {
            ASSERT_TRUE(writeAll(elsewhere, "someone's file"));
        }
        ASSERT_TRUE(QFile::link(elsewhere, executable()));
    } else {
        ASSERT_TRUE(writeAll(executable(), "someone's file"));
        ASSERT_EQ(::chmod(QFile::encodeName(executable()).constData(), 0777), 0);
    }
    try {
        UnzipUpdate(package());
        ADD_FAILURE() << "unpacked over a planted name";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Cannot create file ") + executable() + QStringLiteral(": File exists"));
    }
    if (c.link) {
        EXPECT_EQ(QFileInfo(executable()).symLinkTarget(), elsewhere);
        EXPECT_EQ(QFileInfo::exists(elsewhere), c.linkTargetExists);
        EXPECT_EQ(readAll(elsewhere), c.linkTargetExists ? QByteArray("someone's file") : QByteArray());
    } else {
        EXPECT_EQ(readAll(executable()), "someone's file");
        EXPECT_EQ(QFileInfo(executable()).permissions() & QFileDevice::ExeOther, QFileDevice::ExeOther);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, UnpackingOverAPlantedName,
                         testing::Values(PlantedCase{"LinkToAFile", true, true},
                                         PlantedCase{"LinkToNothing", true, false},
                                         PlantedCase{"FileAnyoneMayWrite", false, false}),
                         [](const testing::TestParamInfo<PlantedCase>& info) { return std::string(info.param.name); });

// The unpacked executable has a bound; one past it is not unpacked at all.
struct EntrySizeCase {
    const char* name;
    qint64 over;  // bytes beyond the bound
};

void PrintTo(const EntrySizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnpackingAgainstTheBound : public Unpacking, public testing::WithParamInterface<EntrySizeCase> {};

TEST_P(UnpackingAgainstTheBound, PastItLeavesNothing)
{
    updater::Limits limits;
    limits.entryMaxBytes = m_program.size() - GetParam().over;
    const platform::ScopedOverride<updater::Limits> bound(updater::limits(), limits);
    ASSERT_TRUE(writeAll(package(), makeZip({{"Brenmoor.exe", m_program}})));
    const bool within = GetParam().over <= 0;
    EXPECT_EQ(UnzipUpdate(package()), within ? executable() : QString());
    EXPECT_EQ(readAll(executable()), within ? m_program : QByteArray());
    EXPECT_EQ(QFile::exists(executable()), within);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UnpackingAgainstTheBound,
                         testing::Values(EntrySizeCase{"AtTheBound", 0}, EntrySizeCase{"OneByteOver", 1}),
                         [](const testing::TestParamInfo<EntrySizeCase>& info) {
                             return std::string(info.param.name);
                         });

// What keeps a package from giving its program is told apart: no archive at all, no
// program in it, or a program that cannot be unpacked (compressed by a method the reader
// does not know, which was reported as no archive).
struct MissingCase {
    const char* name;
    QByteArray package;
    TUpdateFailureKind kind;
};

void PrintTo(const MissingCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnpackingWithoutExecutable : public Unpacking, public testing::WithParamInterface<MissingCase> {};

TEST_P(UnpackingWithoutExecutable, YieldsNothing)
{
    ASSERT_TRUE(writeAll(package(), GetParam().package));
    TUpdateFailure failure;
    EXPECT_EQ(UnzipUpdate(package(), &failure), QString());
    EXPECT_EQ(failure.kind, GetParam().kind);
    EXPECT_FALSE(QFile::exists(executable()));
}

// Deflate is method 8; 99 is none that zip archives use.
constexpr quint16 kUnknownMethod = 99;

INSTANTIATE_TEST_SUITE_P(
    Packages, UnpackingWithoutExecutable,
    testing::Values(MissingCase{"OtherName", makeZip({{"Setup.exe", "x"}}), TUpdateFailureKind::NoProgram},
                    MissingCase{"InAFolder", makeZip({{"dir/Brenmoor.exe", "x"}}), TUpdateFailureKind::NoProgram},
                    MissingCase{"NotAnArchive", QByteArray("<html>Not found</html>"), TUpdateFailureKind::NotAnArchive},
                    MissingCase{"Empty", QByteArray(), TUpdateFailureKind::NotAnArchive},
                    MissingCase{"ProgramCompressedByAnUnknownMethod",
                                updatetest::withMethod(makeZip({{"Brenmoor.exe", "x"}}), "Brenmoor.exe",
                                                       kUnknownMethod),
                                TUpdateFailureKind::DamagedProgram}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// Only the program's entry must be readable: another one compressed by a method the reader
// does not know is never opened.
TEST_F(Unpacking, OtherEntryOfAnUnknownMethodDoesNotMatter)
{
    ASSERT_TRUE(writeAll(package(), updatetest::withMethod(makeZip({{"readme.txt", "x"}, {"Brenmoor.exe", m_program}}),
                                                           "readme.txt", kUnknownMethod)));
    TUpdateFailure failure;
    EXPECT_EQ(UnzipUpdate(package(), &failure), executable());
    EXPECT_EQ(failure.kind, TUpdateFailureKind::None);
    EXPECT_EQ(readAll(executable()), m_program);
}

// The "setup" start of the new executable: keep the old one, copy over it, start it.
class SelfInstall : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeAll(m_new, "new program"));
        ASSERT_TRUE(writeAll(m_installed, "old program"));
        ASSERT_TRUE(QFile::setPermissions(m_installed, QFile::permissions(m_installed) | QFileDevice::ExeOwner));
    }

    QTemporaryDir m_dir;
    const QString m_new = m_dir.filePath(QStringLiteral("Brenmoor.exe"));
    const QString m_installed = m_dir.filePath(QStringLiteral("app/Brenmoor.exe"));
    const bool m_madeFolder = QDir(m_dir.path()).mkdir(QStringLiteral("app"));
    bool m_elevated = true;
    QList<int> m_sleeps;
    QStringList m_started;
    platform::ScopedOverride<updater::ElevationQuery> m_elevation{updater::elevationQuery(),
                                                                  [this] { return m_elevated; }};
    platform::ScopedOverride<updater::Sleeper> m_sleeper{updater::sleeper(), [this](int ms) { m_sleeps.append(ms); }};
    platform::ScopedOverride<updater::InvokingUser> m_user{updater::invokingUser(),
                                                           [] { return std::optional<QString>(); }};
    platform::ScopedOverride<updater::Launcher> m_launcher{
        updater::launcher(), [this](const QString& program, const QString& verb, const QStringList& parameters) {
            m_started.append(verb + QLatin1Char(' ') + program + QLatin1Char(' ') + parameters.join(QLatin1Char(' ')));
            return updater::LaunchResult{true, 0, false, {}, {}, {}};
        }};
};

TEST_F(SelfInstall, CopyKeepsThePreviousVersionAndReplacesTheInstalledOne)
{
    EXPECT_TRUE(TSelfUpdater::CopyMe(m_new, m_installed));
    EXPECT_EQ(readAll(m_installed), "new program");
    EXPECT_EQ(readAll(m_dir.filePath(QStringLiteral("app/Brenmoor_previous.exe"))), "old program");
    EXPECT_EQ(m_sleeps, QList<int>{1000});
}

// Each copy is made beside its target, under a name of its own, before it takes the
// target's place. Run with administrator rights, a copy made through a link left at that
// name would write into the file the link names. The link is planted where and when the
// copy is really made (at the first name it tries, right before it makes the file there),
// and the copy goes to another name.
TEST_F(SelfInstall, LinksLeftWhereTheCopiesAreMadeAreNotWrittenThrough)
{
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(writeAll(elsewhere, "someone's file"));
    QStringList planted;
    const platform::ScopedOverride<decltype(platform::WholeFileHooks::besideName)> plant(
        platform::wholeFileHooks().besideName, [&](const QString& target, int attempt) {
            if (attempt > 0)
                return QString();
            const QString name = target + QStringLiteral(".planted");
            EXPECT_TRUE(QFile::link(elsewhere, name));
            planted.append(name);
            return name;
        });
    EXPECT_TRUE(TSelfUpdater::CopyMe(m_new, m_installed));
    const QString previous = m_dir.filePath(QStringLiteral("app/Brenmoor_previous.exe"));
    EXPECT_EQ(planted, (QStringList{previous + QStringLiteral(".planted"), m_installed + QStringLiteral(".planted")}));
    EXPECT_EQ(readAll(elsewhere), "someone's file");
    for (const QString& link : planted)
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), elsewhere);
    EXPECT_FALSE(QFileInfo(m_installed).isSymLink());
    EXPECT_EQ(readAll(m_installed), "new program");
    EXPECT_FALSE(QFileInfo(previous).isSymLink());
    EXPECT_EQ(readAll(previous), "old program");
}

// A link left at the previous version's name is replaced, not followed, and the copy takes
// the installed program's mode: made as root, it took the link's own mode, 0777, and the
// previous program was writable by everyone.
TEST_F(SelfInstall, LinkAtThePreviousVersionsNameIsReplacedWithTheInstalledProgramsMode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(m_installed).constData(), 0755), 0);
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(writeAll(elsewhere, "someone's file"));
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0640), 0);
    const QString previous = m_dir.filePath(QStringLiteral("app/Brenmoor_previous.exe"));
    ASSERT_TRUE(QFile::link(elsewhere, previous));
    EXPECT_TRUE(TSelfUpdater::CopyMe(m_new, m_installed));
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(previous).constData(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, mode_t(0755));
    EXPECT_EQ(readAll(previous), "old program");
    EXPECT_EQ(readAll(elsewhere), "someone's file");
    ASSERT_EQ(::stat(QFile::encodeName(elsewhere).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode_t(0640));
}

TEST_F(SelfInstall, NotElevatedCopiesNothing)
{
    m_elevated = false;
    EXPECT_FALSE(TSelfUpdater::CopyMe(m_new, m_installed));
    EXPECT_EQ(readAll(m_installed), "old program");
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("app/Brenmoor_previous.exe"))));
    EXPECT_TRUE(m_sleeps.isEmpty());
}

TEST_F(SelfInstall, StartOpensAnExistingProgramAfterHalfASecond)
{
    EXPECT_TRUE(TSelfUpdater::StartMe(m_installed));
    EXPECT_EQ(m_sleeps, QList<int>{500});
    EXPECT_EQ(m_started, QStringList{QStringLiteral("open ") + m_installed + QLatin1Char(' ')});
}

// The self-install runs through pkexec as root; the restarted program belongs to the user
// who asked for the update, not to root.
TEST_F(SelfInstall, StartThroughPkexecRunsTheProgramAsTheUserWhoAskedForIt)
{
    platform::ScopedOverride<updater::InvokingUser> user{updater::invokingUser(),
                                                         [] { return std::optional<QString>(QStringLiteral("ann")); }};
    EXPECT_TRUE(TSelfUpdater::StartMe(m_installed));
    EXPECT_EQ(m_started, QStringList{QStringLiteral("open runuser -u ann -- ") + m_installed});
}

TEST_F(SelfInstall, StartThroughPkexecForAUserWithoutANameReportsTheUpdateInstead)
{
    platform::ScopedOverride<updater::InvokingUser> user{updater::invokingUser(),
                                                         [] { return std::optional<QString>(QString()); }};
    fakes::FakePrompter prompter;
    platform::ScopedPrompter installed(prompter);
    EXPECT_TRUE(TSelfUpdater::StartMe(m_installed));
    EXPECT_TRUE(m_started.isEmpty());
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions()[0].text, UpdateInstalledMessage);
}

struct InvokingUserCase {
    const char* name;
    bool root;
    const char* pkexecUid;  // nullptr: not set
    bool startsAsUser;      // a name comes back
    bool startsNormally;    // no pkexec hand-off at all
};

void PrintTo(const InvokingUserCase& c, std::ostream* os)
{
    *os << c.name;
}

class InvokingUserReading : public testing::TestWithParam<InvokingUserCase> {};

TEST_P(InvokingUserReading, OnlyARootProcessStartedForAnotherUserHasOne)
{
    const InvokingUserCase& c = GetParam();
    QString uid = c.pkexecUid ? QString::fromLatin1(c.pkexecUid) : QString();
    if (uid == QLatin1String("nobody")) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr)
            GTEST_SKIP() << "no user \"nobody\" on this system";
        uid = QString::number(nobody->pw_uid);
    }
    const std::optional<QString> user = updater::invokingUserOf(c.root, uid, c.pkexecUid != nullptr);
    EXPECT_EQ(!user.has_value(), c.startsNormally);
    EXPECT_EQ(user.has_value() && !user->isEmpty(), c.startsAsUser);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, InvokingUserReading,
    testing::Values(InvokingUserCase{"NotRoot", false, "1000", false, true},
                    InvokingUserCase{"RootWithoutPkexec", true, nullptr, false, true},
                    InvokingUserCase{"RootAskedByRoot", true, "0", false, true},
                    InvokingUserCase{"RootAskedByAnotherUser", true, "nobody", true, false},
                    InvokingUserCase{"RootAskedByAnUnknownUser", true, "4000000000", false, false},
                    InvokingUserCase{"RootWithGarbage", true, "12ab", false, false}),
    [](const testing::TestParamInfo<InvokingUserCase>& info) { return std::string(info.param.name); });

TEST(ElevatedStart, PkexecCarriesTheDisplayOfTheUserAndNothingElse)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    environment.insert(QStringLiteral("XAUTHORITY"), QStringLiteral("/run/user/1000/xauth"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral("/tmp/evil.so"));
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/ann"));
    EXPECT_EQ(updater::pkexecArguments(QStringLiteral("/tmp/Brenmoor.exe"),
                                       {QStringLiteral("setup"), QStringLiteral("/opt/Brenmoor")}, environment),
              QStringList({QStringLiteral("/usr/bin/env"), QStringLiteral("DISPLAY=:0"),
                           QStringLiteral("XAUTHORITY=/run/user/1000/xauth"), QStringLiteral("/tmp/Brenmoor.exe"),
                           QStringLiteral("setup"), QStringLiteral("/opt/Brenmoor")}));
    // env would read a path with "=" as one more variable.
    EXPECT_EQ(updater::pkexecArguments(QStringLiteral("/tmp/a=b/Brenmoor.exe"), {QStringLiteral("setup")}, environment),
              QStringList({QStringLiteral("/tmp/a=b/Brenmoor.exe"), QStringLiteral("setup")}));
}

// The updater removes the new executable's folder once its elevated start returns, so that
// start returns only when the program has ended: the "setup" run has copied it out by then.
// It says how the run ended and what the program said, and ends a run that takes longer
// than the hand-off's time limit, which the updater waited on for good.
struct HandOffRunCase {
    const char* name;
    const char* script;  // run by /bin/sh
    bool ok;
    int exitCode;
    bool timedOut;
    const char* output;
};

void PrintTo(const HandOffRunCase& c, std::ostream* os)
{
    *os << c.name;
}

class ElevatedStart : public testing::TestWithParam<HandOffRunCase> {};

// The "setup" start of a shell script with administrator rights (so directly, not through
// pkexec) and a time limit of two seconds; the script's $0 is argument.
updater::LaunchResult runElevatedScript(const QString& script, const QString& argument)
{
    const platform::ScopedOverride<updater::ElevationQuery> elevated(updater::elevationQuery(), [] { return true; });
    updater::Limits limits;
    limits.handOffMs = 2000;
    const platform::ScopedOverride<updater::Limits> bound(updater::limits(), limits);
    return updater::launchProgram(QStringLiteral("/bin/sh"), QStringLiteral("runas"),
                                  {QStringLiteral("-c"), script, argument});
}

TEST_P(ElevatedStart, RunsTheProgramToItsEndOrItsTimeLimitAndHandsOnWhatItSaid)
{
    const HandOffRunCase& c = GetParam();
    QTemporaryDir dir;
    const QString mark = dir.filePath(QStringLiteral("ended"));
    const updater::LaunchResult result = runElevatedScript(QString::fromUtf8(c.script), mark);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.timedOut, c.timedOut);
    EXPECT_EQ(result.output, QString::fromUtf8(c.output));
    if (!c.timedOut) {
        EXPECT_TRUE(QFile::exists(mark)) << "returned before the program ended";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ElevatedStart,
    testing::Values(
        // Only a start that waits for the end knows the status it ended with.
        HandOffRunCase{"EndsWell", ": > \"$0\"", true, 0, false, ""},
        HandOffRunCase{"EndsWithAStatusOfItsOwn", ": > \"$0\"; exit 3", false, 3, false, ""},
        HandOffRunCase{"RefusesWithItsReason",
                       "echo 'Brenmoor: The update does not replace /bin/ls: its name is not the program'\"'\"'s.' >&2;"
                       " : > \"$0\"; exit 1",
                       false, 1, false,
                       "Brenmoor: The update does not replace /bin/ls: its name is not the program's."},
        // Waits for a window that nobody closes.
        HandOffRunCase{"NeverEnds", "echo waiting; exec sleep 600", false, -1, true, "waiting"}),
    [](const testing::TestParamInfo<HandOffRunCase>& info) { return std::string(info.param.name); });

// Whether the process pid has ended: it is gone, or its end shows within a bound that only a
// process still running reaches.
bool hasEnded(pid_t pid)
{
    const int handle = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (handle < 0)
        return errno == ESRCH;
    pollfd ended{handle, POLLIN, 0};
    const bool readable = ::poll(&ended, 1, 10000) == 1;
    ::close(handle);
    return readable;
}

// A hand-off that started a program of its own and hung: at its time limit only the direct
// child was ended, and the program it started ran on. The whole process group goes.
TEST(HandOffTimedOut, EndsTheProgramItStartedToo)
{
    if (const int own = static_cast<int>(::syscall(SYS_pidfd_open, ::getpid(), 0)); own >= 0)
        ::close(own);
    else
        GTEST_SKIP() << "the kernel has no pidfd_open (Linux 5.3 and later) to wait on a process's end";
    QTemporaryDir dir;
    const QString pids = dir.filePath(QStringLiteral("pids"));
    const updater::LaunchResult result =
        runElevatedScript(QStringLiteral("sleep 600 & echo $$ $! > \"$0\"; wait"), pids);
    EXPECT_TRUE(result.timedOut);
    const QList<QByteArray> started = testenv::readAll(pids).trimmed().split(' ');
    ASSERT_EQ(started.size(), 2) << "the run and the program it started";
    for (const QByteArray& pid : started) {
        const bool ended = hasEnded(static_cast<pid_t>(pid.toInt()));
        EXPECT_TRUE(ended) << "process " << pid.toStdString() << " still runs";
        if (!ended)
            ::kill(static_cast<pid_t>(pid.toInt()), SIGKILL);
    }
}

// The inner half of HandOffOnATerminal.TakesTheTerminalWhileItRuns: a copy of this program
// that runs on a terminal of its own, where the hand-off reads a line from the terminal as
// pkexec's text prompt for the password does.
constexpr char kTerminalAnswerVariable[] = "BRENMOOR_TEST_TERMINAL_ANSWER";

TEST(HandOffOnATerminal, ReadsFromTheTerminalItWasStartedFrom)
{
    const QString answerFile = qEnvironmentVariable(kTerminalAnswerVariable);
    if (answerFile.isEmpty())
        GTEST_SKIP() << "the inner half of HandOffOnATerminal.TakesTheTerminalWhileItRuns";
    const updater::LaunchResult result =
        runElevatedScript(QStringLiteral("read answer </dev/tty && echo \"$answer\" > \"$0\""), answerFile);
    EXPECT_TRUE(result.ok) << "timed out: " << result.timedOut;
}

// Started from a shell prompt, the hand-off ran in a group of its own that did not hold the
// terminal: pkexec's text prompt for the password (where no desktop agent asks for it) was
// stopped by its first read until the time limit ended the update.
TEST(HandOffOnATerminal, TakesTheTerminalWhileItRuns)
{
    if (qEnvironmentVariableIsSet(kTerminalAnswerVariable))
        GTEST_SKIP() << "runs the inner half only";
    QTemporaryDir dir;
    const QString answer = dir.filePath(QStringLiteral("answer"));
    // Made before the fork: the child only execs.
    const QByteArray variable = QByteArray(kTerminalAnswerVariable) + '=' + QFile::encodeName(answer);
    std::vector<char*> environment{const_cast<char*>(variable.constData())};
    for (char** entry = environ; *entry != nullptr; ++entry)
        environment.push_back(*entry);
    environment.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char filter[] = "--gtest_filter=HandOffOnATerminal.ReadsFromTheTerminalItWasStartedFrom";
    char* const arguments[] = {self, filter, nullptr};

    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0)
        GTEST_SKIP() << "no terminal to be had: " << std::strerror(errno);
    if (child == 0) {
        ::execve(self, arguments, environment.data());
        ::_exit(127);
    }
    const char line[] = "yes\n";
    EXPECT_EQ(::write(terminal, line, sizeof line - 1), static_cast<ssize_t>(sizeof line - 1));
    // What the inner run prints is read, so that it never waits on a full terminal; the read
    // ends when its side of the terminal closes.
    QByteArray printed;
    char buffer[4096];
    for (ssize_t got = 0; (got = ::read(terminal, buffer, sizeof buffer)) > 0;)
        printed.append(buffer, got);
    ::close(terminal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed.toStdString();
    EXPECT_EQ(readAll(answer), QByteArray("yes\n"));
}

// Without pkexec the start failed with "execvp: No such file or directory", which named
// neither the program nor what to install.
TEST(ElevatedStartWithoutPkexec, NamesTheMissingProgram)
{
    const platform::ScopedOverride<updater::ElevationQuery> notElevated(updater::elevationQuery(), [] { return false; });
    QTemporaryDir nothingToRun;
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(nothingToRun.path()));
    const updater::LaunchResult result =
        updater::launchProgram(QStringLiteral("/bin/true"), QStringLiteral("runas"), {});
    qputenv("PATH", savedPath);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.missingProgram, QStringLiteral("pkexec"));
    EXPECT_EQ(result.error, QString());
}

TEST_F(SelfInstall, StartOfAMissingProgramAnswersFalse)
{
    EXPECT_FALSE(TSelfUpdater::StartMe(m_dir.filePath(QStringLiteral("gone.exe"))));
    EXPECT_EQ(m_sleeps, QList<int>{500});
    EXPECT_TRUE(m_started.isEmpty());
}

}  // namespace
