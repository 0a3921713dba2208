// The "setup" hand-off of an update: the new executable, run elevated, copies itself over
// the installed program. Elevated it could replace any file it is named, so it takes only a
// regular, executable file named as the program is, says why it refuses anything else, and
// leaves the installed program whole when a copy fails part-way (a full disk). The program
// it installs keeps the mode and owner of the one it replaces: the unpacked copy is private
// (0700, the user's), and the installed program took that over, so nobody but root could
// run it after an update.

#include "services/self_updater.h"

#include "fakes/fake_prompter.h"
#include "platform/scoped_override.h"
#include "platform/whole_file.h"
#include "services/self_updater_system.h"
#include "support/case_printer.h"
#include "support/file_size_limit.h"
#include "support/unprivileged_user.h"
#include "support/whole_files.h"
#include "update_package.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

using testenv::readAll;
using testenv::writeAll;
using updatetest::noise;

enum class Target { File, Link, Folder, Missing };

struct TargetCase {
    const char* name;
    const char* fileName;  // the installed program's name in its folder
    Target target;
    mode_t mode;  // of the installed file (of the link's file for a link)
    qsizetype newSize;  // of the new program
    rlim_t diskRoom;  // the most one file may take (0: no limit)
    const char* refusal;  // the reason the hand-off gives, nullptr when it copies
    bool replaced;
    bool otherOwner = false;  // the installed program belongs to another account (as root only)
};

void PrintTo(const TargetCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr qsizetype kNewSize = 1000;
constexpr rlim_t kDiskRoom = 64 * 1024;
const char* const kNotExecutable = "it is not an executable file";
const char* const kOtherName = "its name is not the program's (Brenmoor)";

class SelfInstallTarget : public testing::TestWithParam<TargetCase> {
protected:
    QString installed() const
    {
        return m_dir.filePath(QStringLiteral("app/") + QString::fromUtf8(GetParam().fileName));
    }

    // Makes the installed program as the case has it; its content, when there is one.
    QByteArray install()
    {
        const TargetCase& c = GetParam();
        const QByteArray old = "old program";
        switch (c.target) {
        case Target::File:
            EXPECT_TRUE(writeAll(installed(), old));
            EXPECT_EQ(::chmod(QFile::encodeName(installed()).constData(), c.mode), 0);
            if (c.otherOwner) {
                EXPECT_EQ(::chown(QFile::encodeName(installed()).constData(), testenv::unprivilegedUid(),
                                  testenv::unprivilegedUid()),
                          0);
            }
            return old;
        case Target::Link: {
            const QString real = m_dir.filePath(QStringLiteral("real-program"));
            EXPECT_TRUE(writeAll(real, old));
            EXPECT_EQ(::chmod(QFile::encodeName(real).constData(), c.mode), 0);
            EXPECT_TRUE(QFile::link(real, installed()));
            return old;
        }
        case Target::Folder:
            EXPECT_TRUE(QDir().mkpath(installed() + QStringLiteral("/inside")));
            return {};
        case Target::Missing:
            return {};
        }
        return {};
    }

    QTemporaryDir m_dir;
    const bool m_madeFolder = QDir(m_dir.path()).mkdir(QStringLiteral("app"));
    QList<int> m_sleeps;
    fakes::FakePrompter m_prompter;
    platform::ScopedPrompter m_prompterGuard{m_prompter};
    platform::ScopedOverride<updater::ElevationQuery> m_elevation{updater::elevationQuery(), [] { return true; }};
    platform::ScopedOverride<updater::Sleeper> m_sleeper{updater::sleeper(), [this](int ms) { m_sleeps.append(ms); }};
};

struct Identity {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    bool operator==(const Identity&) const = default;
};

void PrintTo(const Identity& identity, std::ostream* os)
{
    *os << std::oct << identity.mode << std::dec << " " << identity.owner << ":" << identity.group;
}

Identity identityOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return {status.st_mode & 07777, status.st_uid, status.st_gid};
}

TEST_P(SelfInstallTarget, IsReplacedOnlyWhenItIsTheProgram)
{
    const TargetCase& c = GetParam();
    if (c.otherOwner && testenv::unprivilegedUid() < 0)
        GTEST_SKIP() << "a program of another account needs root to make";
    const QByteArray old = install();
    const Identity installedBefore = c.target == Target::File ? identityOf(installed()) : Identity();
    // The new program as the update unpacks it: for its user only.
    const QString source = m_dir.filePath(QStringLiteral("Brenmoor.exe"));
    const QByteArray fresh = noise(c.newSize);
    ASSERT_TRUE(writeAll(source, fresh));
    ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0700), 0);
    const QStringList before =
        QDir(m_dir.filePath(QStringLiteral("app"))).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

    bool copied = false;
    {
        std::optional<testenv::ScopedFileSizeLimit> limit;
        if (c.diskRoom > 0)
            limit.emplace(c.diskRoom);
        copied = TSelfUpdater::CopyMe(source, installed());
    }

    EXPECT_EQ(copied, c.replaced);
    const QStringList after =
        QDir(m_dir.filePath(QStringLiteral("app"))).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    const QString previous = QFileInfo(installed()).completeBaseName() + QStringLiteral("_previous.exe");
    if (c.replaced) {
        EXPECT_EQ(readAll(installed()), fresh);
        EXPECT_EQ(readAll(m_dir.filePath(QStringLiteral("app/") + previous)), old);
        EXPECT_EQ(identityOf(installed()), installedBefore) << "mode and owner kept";
        EXPECT_EQ(identityOf(m_dir.filePath(QStringLiteral("app/") + previous)), installedBefore);
    } else if (c.target != Target::Folder) {
        EXPECT_EQ(readAll(installed()), old);  // whole, as it was
        EXPECT_EQ(QFileInfo(installed()).isSymLink(), c.target == Target::Link);
    }
    if (c.refusal) {
        ASSERT_EQ(m_prompter.questions().size(), 1);
        EXPECT_EQ(m_prompter.questions()[0].text,
                  QStringLiteral("The update does not replace %1: %2.").arg(installed(), QString::fromUtf8(c.refusal)));
        EXPECT_EQ(after, before) << "nothing made or changed beside it";
        EXPECT_TRUE(m_sleeps.isEmpty());
    } else {
        if (c.replaced) {
            EXPECT_TRUE(m_prompter.questions().isEmpty());
        } else {
            ASSERT_EQ(m_prompter.questions().size(), 1);
            EXPECT_EQ(m_prompter.questions()[0].text,
                      QStringLiteral("The update could not replace %1: %2.")
                          .arg(installed(), QString::fromLocal8Bit(std::strerror(EFBIG))));
        }
        // No half copy left: the program and the copy of the one it replaced, nothing else.
        EXPECT_EQ(after, (QStringList{QFileInfo(installed()).fileName(), previous}));
        EXPECT_EQ(m_sleeps.size(), c.replaced ? 1 : 4);
    }
}

INSTANTIATE_TEST_SUITE_P(
    HandOff, SelfInstallTarget,
    testing::Values(
        TargetCase{"ProgramsOwnName", "Brenmoor.exe", Target::File, 0755, kNewSize, 0, nullptr, true},
        TargetCase{"InstalledName", "brenmoor", Target::File, 0755, kNewSize, 0, nullptr, true},
        TargetCase{"ExtensionInCapitals", "BRENMOOR.EXE", Target::File, 0755, kNewSize, 0, nullptr, true},
        TargetCase{"OnlyTheOwnerMayRunIt", "brenmoor", Target::File, 0700, kNewSize, 0, nullptr, true},
        TargetCase{"AnyoneMayRunIt", "brenmoor", Target::File, 0755, kNewSize, 0, nullptr, true},
        TargetCase{"InstalledForAnotherAccount", "brenmoor", Target::File, 0750, kNewSize, 0, nullptr, true, true},
        TargetCase{"NotExecutable", "brenmoor", Target::File, 0644, kNewSize, 0, kNotExecutable, false},
        TargetCase{"OtherName", "notes.txt", Target::File, 0755, kNewSize, 0, kOtherName, false},
        TargetCase{"NameWithMore", "brenmoor2", Target::File, 0755, kNewSize, 0, kOtherName, false},
        TargetCase{"NameWithLess", "brenmoo.exe", Target::File, 0755, kNewSize, 0, kOtherName, false},
        TargetCase{"Link", "brenmoor", Target::Link, 0755, kNewSize, 0, "it is a link, not the program itself", false},
        TargetCase{"Folder", "Brenmoor.exe", Target::Folder, 0755, kNewSize, 0, "it is not a regular file", false},
        TargetCase{"Missing", "brenmoor", Target::Missing, 0755, kNewSize, 0, "No such file or directory", false},
        // The disk takes the new program exactly, or all but its last byte.
        TargetCase{"CopyJustFits", "brenmoor", Target::File, 0755, qsizetype(kDiskRoom), kDiskRoom, nullptr, true},
        TargetCase{"CopyFailsPartWay", "brenmoor", Target::File, 0755, qsizetype(kDiskRoom) + 1, kDiskRoom, nullptr,
                   false}),
    [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// The copies the hand-off makes beside the installed program are open to root alone until
// they take their place, and only then get the installed program's mode: nobody runs or
// reads a program half copied.
TEST(SelfInstallCopies, ArePrivateUntilTheyTakeTheirPlace)
{
    QTemporaryDir dir;
    const QString installed = dir.filePath(QStringLiteral("brenmoor"));
    ASSERT_TRUE(writeAll(installed, "old program"));
    ASSERT_EQ(::chmod(QFile::encodeName(installed).constData(), 0755), 0);
    const QString source = dir.filePath(QStringLiteral("new/Brenmoor.exe"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(source).path()));
    ASSERT_TRUE(writeAll(source, noise(300 * 1024)));
    ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0700), 0);
    QList<mode_t> seen;
    const platform::ScopedOverride<decltype(platform::WholeFileHooks::whileWriting)> hook(
        platform::wholeFileHooks().whileWriting, [&seen](const QString& beside, qint64) {
            struct stat status {};
            EXPECT_EQ(::lstat(QFile::encodeName(beside).constData(), &status), 0);
            seen.append(status.st_mode & 07777);
        });
    const platform::ScopedOverride<updater::ElevationQuery> elevated(updater::elevationQuery(), [] { return true; });
    const platform::ScopedOverride<updater::Sleeper> noWait(updater::sleeper(), [](int) {});
    ASSERT_TRUE(TSelfUpdater::CopyMe(source, installed));
    EXPECT_GT(seen.size(), 4) << "both copies, in several pieces";
    EXPECT_EQ(seen.count(0600), seen.size());
    EXPECT_EQ(identityOf(installed).mode, mode_t(0755));
    EXPECT_EQ(identityOf(dir.filePath(QStringLiteral("brenmoor_previous.exe"))).mode, mode_t(0755));
}

}  // namespace
