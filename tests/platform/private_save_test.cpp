// Saves that another account must not read or redirect. The file beside the target is
// watched while it is written (through the writer's hook): it is made open to its maker
// only and has the target's mode before its first byte, so a private statement is never
// readable half written, nor after a save that was killed. A link that another account
// put in a shared sticky folder (/tmp) is not followed, as the kernel would not follow it.

#include "platform/whole_file.h"

#include "platform/scoped_override.h"
#include "support/case_printer.h"
#include "support/file_problem_printer.h"
#include "support/unprivileged_user.h"
#include "support/whole_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

namespace {

using platform::FileProblem;
using testenv::readAll;
using testenv::writeAll;

// The size of the statement another account read whole while it was saved; many pieces.
constexpr qsizetype kStatementSize = 338101;

mode_t permissionsOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

// Sets the umask for a scope.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_saved(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_saved); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_saved;
};

struct PrivacyCase {
    const char* name;
    std::optional<mode_t> target;  // the mode of the file replaced; none: a new file
    mode_t umask;
    mode_t made;      // the file beside the target when it is made
    mode_t withData;  // and from its first byte on
    mode_t saved;     // the file in the target's place afterwards
};

void PrintTo(const PrivacyCase& c, std::ostream* os)
{
    *os << c.name;
}

class SaveInProgress : public testing::TestWithParam<PrivacyCase> {
protected:
    QString target() const { return m_dir.filePath(QStringLiteral("statement.qfx")); }

    QTemporaryDir m_dir;
};

TEST_P(SaveInProgress, IsNoMoreOpenThanTheFileItReplaces)
{
    const PrivacyCase& c = GetParam();
    if (c.target) {
        ASSERT_TRUE(writeAll(target(), "the old statement"));
        ASSERT_EQ(::chmod(QFile::encodeName(target()).constData(), *c.target), 0);
    }
    const ScopedUmask mask(c.umask);
    QList<QPair<qint64, mode_t>> seen;
    const platform::ScopedOverride<decltype(platform::WholeFileHooks::whileWriting)> hook(
        platform::wholeFileHooks().whileWriting,
        [&seen](const QString& beside, qint64 written) { seen.append({written, permissionsOf(beside)}); });
    const QByteArray statement(kStatementSize, 'x');
    FileProblem problem;
    ASSERT_TRUE(platform::writeFileAtomically(target(), statement, &problem)) << problem.systemText.toStdString();

    ASSERT_GT(seen.size(), 2) << "several pieces";
    EXPECT_EQ(seen.first().first, 0);
    EXPECT_EQ(seen.first().second, c.made) << "when made";
    for (qsizetype i = 1; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].second, c.withData) << "after " << seen[i].first << " bytes";
    EXPECT_EQ(seen.last().first, kStatementSize);
    EXPECT_EQ(permissionsOf(target()), c.saved);
    ASSERT_EQ(::chmod(QFile::encodeName(target()).constData(), 0600), 0);  // a write-only file, read
    EXPECT_EQ(readAll(target()), statement);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("statement.qfx")});
}

// The file beside the target is made with no more than 0600: rows on each side of it.
INSTANTIATE_TEST_SUITE_P(
    Modes, SaveInProgress,
    testing::Values(PrivacyCase{"NewFile", std::nullopt, 022, 0600, 0600, 0644},
                    PrivacyCase{"NewFileUnderAStrictUmask", std::nullopt, 077, 0600, 0600, 0600},
                    PrivacyCase{"NewFileUnderAGroupUmask", std::nullopt, 002, 0600, 0600, 0664},
                    PrivacyCase{"PrivateTarget", 0600, 022, 0600, 0600, 0600},
                    PrivacyCase{"TargetTheGroupMayRead", 0640, 022, 0600, 0640, 0640},
                    PrivacyCase{"TargetAnyoneMayRead", 0644, 077, 0600, 0644, 0644},
                    PrivacyCase{"TargetItsOwnerMayOnlyWrite", 0200, 022, 0200, 0200, 0200}),
    [](const testing::TestParamInfo<PrivacyCase>& info) { return std::string(info.param.name); });

// A save killed while it writes leaves its file beside the target; what is in it may be
// read by no one but the user (and by those the old file let read it).
struct KilledCase {
    const char* name;
    std::optional<mode_t> target;
    mode_t left;  // the mode of the file left beside it
};

void PrintTo(const KilledCase& c, std::ostream* os)
{
    *os << c.name;
}

class KilledSave : public testing::TestWithParam<KilledCase> {};

TEST_P(KilledSave, LeavesNothingOthersMayRead)
{
    const KilledCase& c = GetParam();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("statement.qfx"));
    if (c.target) {
        ASSERT_TRUE(writeAll(target, "the old statement"));
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), *c.target), 0);
    }
    const ScopedUmask mask(022);
    const pid_t child = ::fork();
    if (child == 0) {
        // The kill comes with the first piece of data.
        platform::wholeFileHooks().whileWriting = [](const QString&, qint64 written) {
            if (written > 0)
                ::_exit(0);
        };
        platform::writeFileAtomically(target, QByteArray(kStatementSize, 'x'));
        ::_exit(1);
    }
    int status = 1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "killed while writing";
    const QStringList left = QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("statement.qfx."));
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(permissionsOf(dir.filePath(left.first())), c.left);
    if (c.target) {
        EXPECT_EQ(readAll(target), "the old statement");
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, KilledSave,
                         testing::Values(KilledCase{"NewFile", std::nullopt, 0600},
                                         KilledCase{"PrivateTarget", 0600, 0600}),
                         [](const testing::TestParamInfo<KilledCase>& info) { return std::string(info.param.name); });

// A file replaced keeps its owner and group: root saving over a user's statement does not
// take it over.
TEST(SaveOverAnotherAccountsFile, KeepsItsOwnerAndMode)
{
    if (testenv::unprivilegedUid() < 0)
        GTEST_SKIP() << "only root can save over another account's file";
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("statement.qfx"));
    ASSERT_TRUE(writeAll(target, "the old statement"));
    const int other = testenv::unprivilegedUid();
    ASSERT_EQ(::chown(QFile::encodeName(target).constData(), other, other), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
    EXPECT_TRUE(platform::writeFileAtomically(target, QByteArray("new")));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_EQ(status.st_uid, uid_t(other));
    EXPECT_EQ(status.st_gid, gid_t(other));
    EXPECT_EQ(status.st_mode & 07777, mode_t(0600));
    EXPECT_EQ(readAll(target), "new");
}

// Links at the output name, in a folder whose mode and owner the case sets. Linux follows a
// link in a folder that is sticky and that anyone may write only for the link's owner, or
// when the folder's owner owns the link; root's save followed such a link itself and wrote
// over the file it named (or made it, when it named none).
enum class Owner { Me, Other };

struct LinkCase {
    const char* name;
    mode_t folderMode;
    Owner folderOwner;
    Owner linkOwner;
    bool linkTargetExists;
    bool followed;
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.name;
}

class LinkInAFolder : public testing::TestWithParam<LinkCase> {};

// Saves "QFX text" at output and checks that it was written, or else refused for another
// account's link with the reason, which the look before a save gives as well.
void expectSavedOrRefusedForALink(const QString& output, bool followed)
{
    const FileProblem why = followed ? FileProblem() : FileProblem::of(FileProblem::Kind::LinkOfAnotherAccount);
    FileProblem problem;
    EXPECT_EQ(platform::writeFileAtomically(output, QByteArray("QFX text"), &problem), followed)
        << problem.systemText.toStdString();
    EXPECT_EQ(problem, why);
    EXPECT_EQ(platform::saveTargetProblem(output), why);
}

TEST_P(LinkInAFolder, IsFollowedWhereTheKernelWouldFollowIt)
{
    const LinkCase& c = GetParam();
    const int other = testenv::unprivilegedUid();
    if (other < 0 && (c.folderOwner == Owner::Other || c.linkOwner == Owner::Other))
        GTEST_SKIP() << "a link or folder of another account needs root to make";
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString linked = dir.filePath(QStringLiteral("root-owned"));
    if (c.linkTargetExists) {
        ASSERT_TRUE(writeAll(linked, "root's own file"));
    }
    const QString link = folder + QStringLiteral("/report.qfx");
    ASSERT_TRUE(QFile::link(linked, link));
    const QByteArray linkName = QFile::encodeName(link);
    if (c.linkOwner == Owner::Other) {
        ASSERT_EQ(::lchown(linkName.constData(), other, other), 0);
    }
    if (c.folderOwner == Owner::Other) {
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), other, other), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);

    expectSavedOrRefusedForALink(link, c.followed);

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    if (c.followed) {
        EXPECT_EQ(readAll(linked), "QFX text");
    } else {
        EXPECT_EQ(QFileInfo::exists(linked), c.linkTargetExists);
        if (c.linkTargetExists) {
            EXPECT_EQ(readAll(linked), "root's own file");
        }
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("report.qfx")});
}

// Each row differs from the refused one by one condition: the sticky bit, the right of
// others to write, the link's owner, the folder's owner.
INSTANTIATE_TEST_SUITE_P(
    Folders, LinkInAFolder,
    testing::Values(LinkCase{"OthersLinkInStickySharedFolder", 01777, Owner::Me, Owner::Other, true, false},
                    LinkCase{"OthersLinkToNothingInStickySharedFolder", 01777, Owner::Me, Owner::Other, false, false},
                    LinkCase{"OwnLinkInStickySharedFolder", 01777, Owner::Me, Owner::Me, true, true},
                    LinkCase{"LinkOfTheFoldersOwner", 01777, Owner::Other, Owner::Other, true, true},
                    LinkCase{"OthersLinkInSharedFolderWithoutStickyBit", 0777, Owner::Me, Owner::Other, true, true},
                    LinkCase{"OthersLinkInStickyFolderOthersMayNotWrite", 01775, Owner::Me, Owner::Other, true,
                             true}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// Links on the way to the output, not at its name: a folder link, or a ".." after one. The
// kernel's rule covers every link a name goes through, and a ".." goes up from where the
// link before it led. Root's save judged only the last name, and that by the name's text:
// another account's link to a folder only root may write, planted in a sticky shared
// folder, took root's save into it; and with x a link to shared/sub, "x/../l.qfx" was
// judged beside x rather than in shared, where the kernel finds l.qfx.
enum class Way {
    FolderLink,          // shared/d is a link to the private folder; the save goes to shared/d/a.qfx
    FileLinkAfterDotDot  // x is root's link to shared/sub; shared/l.qfx links to private/a.qfx; x/../l.qfx
};

struct PathLinkCase {
    const char* name;
    mode_t sharedMode;
    Owner sharedOwner;
    Owner linkOwner;  // of the link in the shared folder
    Way way;
    bool fileExists;  // private/a.qfx is there before the save
    bool followed;
};

void PrintTo(const PathLinkCase& c, std::ostream* os)
{
    *os << c.name;
}

class LinkOnThePath : public testing::TestWithParam<PathLinkCase> {
protected:
    // What the private folder holds, nothing hidden left out.
    QStringList privateEntries() const
    {
        return QDir(m_private).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
    const QString m_shared = m_dir.filePath(QStringLiteral("shared"));
    const QString m_private = m_dir.filePath(QStringLiteral("private"));
};

TEST_P(LinkOnThePath, IsFollowedWhereTheKernelWouldFollowIt)
{
    const PathLinkCase& c = GetParam();
    const int other = testenv::unprivilegedUid();
    if (other < 0 && (c.sharedOwner == Owner::Other || c.linkOwner == Owner::Other))
        GTEST_SKIP() << "a link or folder of another account needs root to make";
    ASSERT_TRUE(QDir().mkdir(m_shared));
    ASSERT_TRUE(QDir().mkdir(m_private));
    ASSERT_EQ(::chmod(QFile::encodeName(m_private).constData(), 0700), 0);
    const QString file = m_private + QStringLiteral("/a.qfx");
    if (c.fileExists) {
        ASSERT_TRUE(writeAll(file, "root's own file"));
    }
    QString planted;
    QString output;
    if (c.way == Way::FolderLink) {
        planted = m_shared + QStringLiteral("/d");
        ASSERT_TRUE(QFile::link(m_private, planted));
        output = planted + QStringLiteral("/a.qfx");
    } else {
        ASSERT_TRUE(QDir().mkdir(m_shared + QStringLiteral("/sub")));
        planted = m_shared + QStringLiteral("/l.qfx");
        ASSERT_TRUE(QFile::link(file, planted));
        const QString own = m_dir.filePath(QStringLiteral("x"));
        ASSERT_TRUE(QFile::link(m_shared + QStringLiteral("/sub"), own));
        output = own + QStringLiteral("/../l.qfx");
    }
    if (c.linkOwner == Owner::Other) {
        ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), other, other), 0);
    }
    if (c.sharedOwner == Owner::Other) {
        ASSERT_EQ(::chown(QFile::encodeName(m_shared).constData(), other, other), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(m_shared).constData(), c.sharedMode), 0);
    const QStringList sharedBefore =
        QDir(m_shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    expectSavedOrRefusedForALink(output, c.followed);

    EXPECT_TRUE(QFileInfo(planted).isSymLink());
    if (c.followed) {
        EXPECT_EQ(readAll(file), "QFX text");
        EXPECT_EQ(privateEntries(), QStringList{QStringLiteral("a.qfx")});
    } else {
        EXPECT_EQ(privateEntries(), c.fileExists ? QStringList{QStringLiteral("a.qfx")} : QStringList());
        if (c.fileExists) {
            EXPECT_EQ(readAll(file), "root's own file");
        }
    }
    EXPECT_EQ(QDir(m_shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              sharedBefore);
}

// Each followed row differs from a refused one by one condition: the sticky bit, the right
// of others to write, the link's owner, the folder's owner.
INSTANTIATE_TEST_SUITE_P(
    Paths, LinkOnThePath,
    testing::Values(
        PathLinkCase{"OthersFolderLinkInStickySharedFolder", 01777, Owner::Me, Owner::Other, Way::FolderLink, true,
                     false},
        PathLinkCase{"OthersFolderLinkInStickySharedFolderToANewFile", 01777, Owner::Me, Owner::Other,
                     Way::FolderLink, false, false},
        PathLinkCase{"OthersFileLinkFoundByDotDotAfterOwnFolderLink", 01777, Owner::Me, Owner::Other,
                     Way::FileLinkAfterDotDot, true, false},
        PathLinkCase{"OwnFileLinkFoundByDotDotAfterOwnFolderLink", 01777, Owner::Me, Owner::Me,
                     Way::FileLinkAfterDotDot, true, true},
        PathLinkCase{"OwnFolderLinkInStickySharedFolder", 01777, Owner::Me, Owner::Me, Way::FolderLink, true, true},
        PathLinkCase{"FolderOwnersFolderLinkInStickySharedFolder", 01777, Owner::Other, Owner::Other,
                     Way::FolderLink, true, true},
        PathLinkCase{"OthersFolderLinkOutsideStickyFolders", 0777, Owner::Me, Owner::Other, Way::FolderLink, true,
                     true},
        PathLinkCase{"OthersFolderLinkInStickyFolderOthersMayNotWrite", 01775, Owner::Me, Owner::Other,
                     Way::FolderLink, true, true},
        PathLinkCase{"OthersFolderLinkToANewFileOutsideStickyFolders", 0777, Owner::Me, Owner::Other,
                     Way::FolderLink, false, true}),
    [](const testing::TestParamInfo<PathLinkCase>& info) { return std::string(info.param.name); });

// A chain of links is judged link by link: an own link that leads to another account's link
// in a shared folder goes no further.
TEST(LinkChain, StopsAtTheFirstLinkThatMayNotBeFollowed)
{
    const int other = testenv::unprivilegedUid();
    if (other < 0)
        GTEST_SKIP() << "a link of another account needs root to make";
    QTemporaryDir dir;
    const QString shared = dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString linked = dir.filePath(QStringLiteral("root-owned"));
    ASSERT_TRUE(writeAll(linked, "root's own file"));
    const QString planted = shared + QStringLiteral("/report.qfx");
    ASSERT_TRUE(QFile::link(linked, planted));
    ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), other, other), 0);
    const QString mine = dir.filePath(QStringLiteral("out.qfx"));
    ASSERT_TRUE(QFile::link(planted, mine));
    FileProblem problem;
    EXPECT_FALSE(platform::writeFileAtomically(mine, QByteArray("QFX text"), &problem));
    EXPECT_EQ(problem, FileProblem::of(FileProblem::Kind::LinkOfAnotherAccount));
    EXPECT_EQ(readAll(linked), "root's own file");
}

}  // namespace
