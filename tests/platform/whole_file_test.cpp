#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/case_printer.h"
#include "support/fifo_swap.h"
#include "support/fifo_watchdog.h"
#include "support/file_problem_printer.h"
#include "support/file_size_limit.h"
#include "support/unprivileged_user.h"
#include "support/whole_files.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

namespace {

using platform::FileProblem;
using platform::readFileBytes;
using platform::rewriteFileInPlace;
using platform::readRegularFileBytes;
using platform::writeFileAtomically;

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

mode_t modeOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(encoded(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode;
}

class WholeFile : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        testenv::writeAll(path, bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(WholeFile, GivesTheWholeFileOrItsStart)
{
    const QString path = write(QStringLiteral("a.txt"), QByteArray("first\r\nsecond"));
    EXPECT_EQ(readFileBytes(path), QByteArray("first\r\nsecond"));
    EXPECT_EQ(readFileBytes(path, nullptr, 5), QByteArray("first"));
    EXPECT_EQ(readFileBytes(path, nullptr, 100), QByteArray("first\r\nsecond"));
}

TEST_F(WholeFile, EmptyFileIsEmptyContentNotAnError)
{
    const QString path = write(QStringLiteral("empty.txt"), QByteArray());
    FileProblem problem = FileProblem::system(EIO);
    const std::optional<QByteArray> bytes = readFileBytes(path, &problem);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->isEmpty());
    EXPECT_EQ(problem, FileProblem::system(EIO));  // untouched
}

TEST_F(WholeFile, MissingFileOrFolderIsAnErrorWithItsReason)
{
    const QString file = write(QStringLiteral("a.txt"), QByteArray("x"));
    const std::pair<QString, FileProblem> cases[] = {
        {m_dir.filePath(QStringLiteral("absent.txt")), FileProblem::of(FileProblem::Kind::Missing)},
        {m_dir.filePath(QStringLiteral("absent/in.txt")), FileProblem::of(FileProblem::Kind::Missing)},
        {file + QStringLiteral("/in.txt"), FileProblem::of(FileProblem::Kind::Missing)},  // its folder is a file
        {m_dir.path(), FileProblem::of(FileProblem::Kind::Folder)},
    };
    for (const auto& [path, want] : cases) {
        FileProblem problem;
        EXPECT_FALSE(readFileBytes(path, &problem).has_value()) << path.toStdString();
        EXPECT_EQ(problem, want) << path.toStdString();
    }
}

// A file that opens but fails while it is read: the kernel answers every read of a
// process's own memory file at offset 0 with an input/output error.
TEST_F(WholeFile, FailingReadIsAnErrorNotAShortContent)
{
    FileProblem problem;
    EXPECT_FALSE(readFileBytes(QStringLiteral("/proc/self/mem"), &problem).has_value());
    EXPECT_EQ(problem, FileProblem::system(EIO));
}

TEST_F(WholeFile, WriteReplacesTheWholeFile)
{
    const QString path = write(QStringLiteral("out.txt"), QByteArray("a longer old content"));
    EXPECT_TRUE(writeFileAtomically(path, QByteArray("new")));
    EXPECT_EQ(readFileBytes(path), QByteArray("new"));
    const QString fresh = m_dir.filePath(QStringLiteral("fresh.txt"));
    EXPECT_TRUE(writeFileAtomically(fresh, QByteArray()));
    EXPECT_EQ(readFileBytes(fresh), QByteArray());
}

TEST_F(WholeFile, WriteIntoAMissingFolderFailsWithItsReason)
{
    FileProblem problem;
    EXPECT_FALSE(writeFileAtomically(m_dir.filePath(QStringLiteral("missing/out.txt")), QByteArray("x"), &problem));
    EXPECT_EQ(problem, FileProblem::system(ENOENT));
}

// A disk that takes only part of the new content: the old file stays whole, nothing is left
// beside it, and the reason is the system's own. Small contents wait in the file's buffer
// until the end, where a failure to write them was not noticed and the short file replaced
// the old one; a write the disk took in part was reported as "Unknown error".
struct FullDiskCase {
    qsizetype size;
    bool written;
};

void PrintTo(const FullDiskCase& c, std::ostream* os)
{
    caseprint::fields(os, c.size, c.written);
}

class WholeFileOnAFullDisk : public WholeFile, public testing::WithParamInterface<FullDiskCase> {};

constexpr rlim_t kDiskRoom = 64;

TEST_P(WholeFileOnAFullDisk, KeepsTheOldFileAndSaysWhy)
{
    const FullDiskCase& c = GetParam();
    const QString path = write(QStringLiteral("kept.txt"), QByteArray("the old content"));
    FileProblem problem;
    bool written = false;
    {
        const testenv::ScopedFileSizeLimit limit(kDiskRoom);
        written = writeFileAtomically(path, QByteArray(c.size, 'x'), &problem);
    }
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(readFileBytes(path), c.written ? QByteArray(c.size, 'x') : QByteArray("the old content"));
    EXPECT_EQ(problem, c.written ? FileProblem() : FileProblem::system(EFBIG));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt")});
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeFileOnAFullDisk,
                         testing::Values(FullDiskCase{qsizetype(kDiskRoom), true},  // just fits
                                         FullDiskCase{qsizetype(kDiskRoom) + 1, false},  // one byte too many
                                         FullDiskCase{1000, false},  // waits in a buffer
                                         FullDiskCase{100000, false}));  // written at once

// What stands in the file's place and is no regular file is left as it is: a FIFO would be
// swapped for a regular file under its reader, a device node (reached through a link, as
// root may) replaced by the output. The save neither waits for a reader nor leaves a file.
struct NotRegularCase {
    const char* name;
    std::function<QString(const QString& folder)> make;  // the path to write to
    FileProblem problem;
};

void PrintTo(const NotRegularCase& c, std::ostream* os)
{
    *os << c.name;
}

class WholeFileNotRegular : public WholeFile, public testing::WithParamInterface<NotRegularCase> {};

TEST_P(WholeFileNotRegular, IsRefusedAndLeftAsItIs)
{
    const QString path = GetParam().make(m_dir.path());
    if (path.isEmpty())
        GTEST_SKIP() << "no device node can be made here";
    const testenv::FifoWatchdog watchdog(path);
    const mode_t before = modeOf(path);
    const QStringList entries = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    FileProblem problem;
    EXPECT_FALSE(writeFileAtomically(path, QByteArray("output"), &problem));
    EXPECT_EQ(problem, GetParam().problem);
    EXPECT_EQ(modeOf(path), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), entries);
    EXPECT_EQ(platform::saveTargetProblem(path), GetParam().problem);
    // The in-place rewrite of a settings file refuses it as well.
    problem = {};
    EXPECT_FALSE(rewriteFileInPlace(path, QByteArray("output"), &problem));
    EXPECT_EQ(problem, GetParam().problem);
}

QString makeFifo(const QString& folder)
{
    const QString path = folder + QStringLiteral("/out.qfx");
    EXPECT_EQ(::mkfifo(encoded(path).constData(), 0644), 0);
    return path;
}

QString makeSocket(const QString& folder)
{
    const QString path = folder + QStringLiteral("/out.qfx");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = encoded(path);
    EXPECT_LT(static_cast<size_t>(name.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    return path;
}

// A device node of its own in the test's folder (the null device's numbers), so that a
// writer that replaced devices would replace only this copy, never the system's. Empty
// where nodes cannot be made (not root).
QString makeDevice(const QString& folder)
{
    const QString path = folder + QStringLiteral("/null");
    if (::mknod(encoded(path).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        return QString();
    return path;
}

QString makeLinkTo(const QString& folder, const QString& target)
{
    const QString path = folder + QStringLiteral("/out.qfx");
    EXPECT_TRUE(QFile::link(target, path));
    return path;
}

QString makeLinkToAFifo(const QString& folder)
{
    makeFifo(folder);
    EXPECT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
    return makeLinkTo(folder + QStringLiteral("/sub"), folder + QStringLiteral("/out.qfx"));
}

QString makeLinkToADevice(const QString& folder)
{
    const QString device = makeDevice(folder);
    return device.isEmpty() ? device : makeLinkTo(folder, device);
}

// A link that leads back to itself has no file at its end; writing over its name would
// swap the link for a regular file.
QString makeLinkToItself(const QString& folder)
{
    return makeLinkTo(folder, folder + QStringLiteral("/out.qfx"));
}

QString makeFolder(const QString& folder)
{
    EXPECT_TRUE(QDir(folder).mkdir(QStringLiteral("out.qfx")));
    return folder + QStringLiteral("/out.qfx");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WholeFileNotRegular,
    testing::Values(NotRegularCase{"Fifo", makeFifo, FileProblem::notRegular(FileProblem::Type::Fifo)},
                    NotRegularCase{"LinkToAFifo", makeLinkToAFifo, FileProblem::notRegular(FileProblem::Type::Fifo)},
                    NotRegularCase{"Socket", makeSocket, FileProblem::notRegular(FileProblem::Type::Socket)},
                    NotRegularCase{"Device", makeDevice, FileProblem::notRegular(FileProblem::Type::Device)},
                    NotRegularCase{"LinkToADevice", makeLinkToADevice,
                                   FileProblem::notRegular(FileProblem::Type::Device)},
                    NotRegularCase{"Folder", makeFolder, FileProblem::notRegular(FileProblem::Type::Folder)},
                    NotRegularCase{"LinkToItself", makeLinkToItself, FileProblem::system(ELOOP)}),
    [](const testing::TestParamInfo<NotRegularCase>& info) { return std::string(info.param.name); });

// A file read whole is judged by what was opened, and the open never waits: one of a FIFO
// would wait for a writer that never comes. Every way of reading refuses what is no regular
// file, with the same reason, and reads a regular file (the row on the other side).
struct ReadKindCase {
    const char* name;
    std::function<QString(const QString& folder)> make;  // the path to read
    FileProblem problem;
};

void PrintTo(const ReadKindCase& c, std::ostream* os)
{
    *os << c.name;
}

class WholeFileReadKinds : public WholeFile, public testing::WithParamInterface<ReadKindCase> {};

TEST_P(WholeFileReadKinds, RefuseWhatIsNoRegularFileWithoutWaiting)
{
    const ReadKindCase& c = GetParam();
    const QString path = c.make(m_dir.path());
    const testenv::FifoWatchdog watchdog(path);
    const bool regular = c.problem.isNone();
    const platform::FileRead read = platform::readWholeFile(path, -1);
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_EQ(read.bytes.has_value(), regular);
    EXPECT_EQ(platform::readProblem(path, 100), c.problem);
    FileProblem problem;
    EXPECT_EQ(readFileBytes(path, &problem), regular ? std::optional(QByteArray("statement")) : std::nullopt);
    EXPECT_EQ(problem, c.problem);
    problem = {};
    EXPECT_EQ(readRegularFileBytes(path, 100, &problem).has_value(), regular);
    EXPECT_EQ(problem, c.problem);
}

QString makeRegular(const QString& folder)
{
    const QString path = folder + QStringLiteral("/in.qfx");
    testenv::writeAll(path, QByteArray("statement"));
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WholeFileReadKinds,
    testing::Values(ReadKindCase{"RegularFile", makeRegular, {}},
                    ReadKindCase{"Fifo", makeFifo, FileProblem::of(FileProblem::Kind::NotRegular)},
                    ReadKindCase{"LinkToAFifo", makeLinkToAFifo, FileProblem::of(FileProblem::Kind::NotRegular)},
                    ReadKindCase{"LinkToTheNullDevice",
                                 [](const QString& folder) { return makeLinkTo(folder, QStringLiteral("/dev/null")); },
                                 FileProblem::of(FileProblem::Kind::NotRegular)},
                    ReadKindCase{"Folder", makeFolder, FileProblem::of(FileProblem::Kind::Folder)}),
    [](const testing::TestParamInfo<ReadKindCase>& info) { return std::string(info.param.name); });

// A link to a regular file is followed: the file at its end gets the new content and keeps
// its permissions, and the link stays a link.
TEST_F(WholeFile, LinkToARegularFileWritesThatFileAndStaysALink)
{
    const QString target = write(QStringLiteral("real.qfx"), QByteArray("old"));
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("links")));
    const QString link = m_dir.filePath(QStringLiteral("links/out.qfx"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../real.qfx"), link));  // relative to the link's folder
    EXPECT_TRUE(writeFileAtomically(link, QByteArray("new")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFileBytes(target), QByteArray("new"));
    EXPECT_EQ(modeOf(target) & 0777, mode_t(0640));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("real.qfx")});
}

// A file in another's place takes its permission bits, never a set-user or set-group bit:
// a program copied over a set-user one would otherwise run with its owner's rights. What
// stands at a copy's target and is no regular file gives nothing: a link there is replaced,
// not followed, and the copy takes the mode of its source, not the link's own 0777 (the
// updater's previous program, written as root, became writable by everyone) nor that of the
// file the link names.
enum class Replace {
    Save,           // writeFileAtomically over the target
    CopyOver,       // copyFileOver from the source over the target
    CopyToNewName,  // copyFileOver from the source to a name where nothing stands
};

enum class Target {
    File,          // a regular file of targetMode
    LinkToAFile,   // a link to a regular file of targetMode elsewhere
    DanglingLink,  // a link to nothing
};

struct ModeCase {
    const char* name;
    Replace replace;
    Target target;
    mode_t sourceMode;  // the copy's source
    mode_t targetMode;
    mode_t want;
};

void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReplacedModes : public WholeFile, public testing::WithParamInterface<ModeCase> {};

TEST_P(ReplacedModes, KeepPermissionBitsOnly)
{
    const ModeCase& c = GetParam();
    const QString source = write(QStringLiteral("source"), QByteArray("new program"));
    ASSERT_EQ(::chmod(encoded(source).constData(), c.sourceMode), 0);
    const QString elsewhere = write(QStringLiteral("elsewhere"), QByteArray("someone's file"));
    ASSERT_EQ(::chmod(encoded(elsewhere).constData(), c.targetMode), 0);
    const QString target = m_dir.filePath(QStringLiteral("target"));
    if (c.replace != Replace::CopyToNewName) {
        if (c.target == Target::File) {
            ASSERT_TRUE(QFile::rename(elsewhere, target));
        } else {
            const QString named = c.target == Target::LinkToAFile ? elsewhere : m_dir.filePath(QStringLiteral("gone"));
            ASSERT_TRUE(QFile::link(named, target));
        }
    }
    ASSERT_EQ(modeOf(source) & 07777, c.sourceMode) << "the system took no set-user or set-group bit";
    FileProblem problem;
    const bool done = c.replace == Replace::Save ? writeFileAtomically(target, QByteArray("new program"), &problem)
                                                 : platform::copyFileOver(source, target, &problem);
    ASSERT_TRUE(done) << testing::PrintToString(problem);
    // A save follows a link to a regular file (LinkToARegularFileWritesThatFileAndStaysALink);
    // a copy replaces it.
    const QString written = c.replace == Replace::Save && c.target == Target::LinkToAFile ? elsewhere : target;
    EXPECT_TRUE(S_ISREG(modeOf(written)));
    EXPECT_EQ(modeOf(written) & 07777, c.want);
    EXPECT_EQ(readFileBytes(written), QByteArray("new program"));
    if (c.replace != Replace::Save && c.target == Target::LinkToAFile) {
        EXPECT_EQ(readFileBytes(elsewhere), QByteArray("someone's file"));
        EXPECT_EQ(modeOf(elsewhere) & 07777, c.targetMode);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ReplacedModes,
    testing::Values(ModeCase{"SaveOverAFile", Replace::Save, Target::File, 0600, 0751, 0751},
                    ModeCase{"SaveOverASetUserFile", Replace::Save, Target::File, 0600, 04751, 0751},
                    ModeCase{"SaveOverASetGroupFile", Replace::Save, Target::File, 0600, 02751, 0751},
                    ModeCase{"SaveThroughALinkToASetUserFile", Replace::Save, Target::LinkToAFile, 0600, 04751, 0751},
                    ModeCase{"CopyOverAFile", Replace::CopyOver, Target::File, 0700, 0751, 0751},
                    ModeCase{"CopyOverASetUserFile", Replace::CopyOver, Target::File, 0700, 04751, 0751},
                    ModeCase{"CopyOverASetGroupFile", Replace::CopyOver, Target::File, 0700, 02751, 0751},
                    ModeCase{"CopyOfAFileToANewName", Replace::CopyToNewName, Target::File, 0751, 0600, 0751},
                    ModeCase{"CopyOfASetUserFileToANewName", Replace::CopyToNewName, Target::File, 04751, 0600, 0751},
                    ModeCase{"CopyOfASetGroupFileToANewName", Replace::CopyToNewName, Target::File, 02751, 0600, 0751},
                    ModeCase{"CopyOverALinkToAFile", Replace::CopyOver, Target::LinkToAFile, 0750, 0604, 0750},
                    ModeCase{"CopyOverADanglingLink", Replace::CopyOver, Target::DanglingLink, 0750, 0604, 0750}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// A file the user made read-only is not replaced, though the folder would allow it.
TEST_F(WholeFile, ReadOnlyFileIsKeptWithTheSystemsReason)
{
    testenv::UnprivilegedFolder folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("locked.qfx"));
    FileProblem problem;
    bool written = true;
    {
        const testenv::ScopedUnprivilegedUser nobody;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
        written = writeFileAtomically(path, QByteArray("new"), &problem);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(problem, FileProblem::system(EACCES));
    EXPECT_EQ(readFileBytes(path), QByteArray("old"));
}

// For a folder that takes no new file: the settings file is rewritten where it stands.
TEST_F(WholeFile, RewriteInPlaceKeepsTheFileAndReportsAFullDisk)
{
    const QString path = write(QStringLiteral("settings.ini"), QByteArray("a longer old content"));
    struct stat before {};
    ASSERT_EQ(::stat(encoded(path).constData(), &before), 0);
    EXPECT_TRUE(rewriteFileInPlace(path, QByteArray("new")));
    EXPECT_EQ(readFileBytes(path), QByteArray("new"));
    struct stat after {};
    ASSERT_EQ(::stat(encoded(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    FileProblem problem;
    bool written = true;
    {
        const testenv::ScopedFileSizeLimit limit(kDiskRoom);
        written = rewriteFileInPlace(path, QByteArray(1000, 'x'), &problem);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(problem, FileProblem::system(EFBIG));
    EXPECT_FALSE(rewriteFileInPlace(m_dir.filePath(QStringLiteral("missing.ini")), QByteArray("x"), &problem));
    EXPECT_EQ(problem, FileProblem::system(ENOENT));
}

// A FIFO put in the settings file's place after the rewrite looked at the name is opened
// without waiting for a reader that never comes, and refused; the file is not written.
TEST_F(WholeFile, RewriteInPlaceOfAFifoSwappedInDoesNotWait)
{
    const QString path = write(QStringLiteral("settings.ini"), QByteArray("old"));
    const testenv::ScopedFifoSwap swap(path);
    FileProblem problem;
    EXPECT_FALSE(rewriteFileInPlace(path, QByteArray("new"), &problem));
    EXPECT_TRUE(swap.swapped());
    EXPECT_EQ(problem, FileProblem::system(ENXIO));
}

// A bounded read takes a file of up to its bound whole and refuses one byte more.
struct BoundCase {
    qsizetype size;
    qint64 maxBytes;
    bool whole;  // false: refused as larger than maxBytes
};

void PrintTo(const BoundCase& c, std::ostream* os)
{
    caseprint::fields(os, c.size, c.maxBytes, c.whole);
}

class RegularFileBound : public WholeFile, public testing::WithParamInterface<BoundCase> {};

TEST_P(RegularFileBound, ReadsUpToTheBoundAndRefusesMore)
{
    const BoundCase& c = GetParam();
    const QByteArray content(c.size, 'x');
    const QString path = write(QStringLiteral("bounded.txt"), content);
    FileProblem problem;
    const std::optional<QByteArray> bytes = readRegularFileBytes(path, c.maxBytes, &problem);
    if (!c.whole) {
        EXPECT_FALSE(bytes.has_value());
        EXPECT_EQ(problem, FileProblem::tooLarge(c.maxBytes));
    } else {
        EXPECT_EQ(bytes, content) << testing::PrintToString(problem);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RegularFileBound,
                         testing::Values(BoundCase{0, 10, true}, BoundCase{10, 10, true}, BoundCase{11, 10, false},
                                         BoundCase{2048, 2048, true}, BoundCase{2049, 2048, false},
                                         BoundCase{100000, 100000, true}));

// A file whose size the system does not tell beforehand (files of /proc report 0 bytes) is
// bounded while it is read: up to the bound it is read whole, one byte over it is refused
// rather than cut short. /proc/self/cmdline holds this test's own command line.
struct UnannouncedCase {
    qint64 boundOverSize;  // the bound minus the file's size
    bool whole;
};

void PrintTo(const UnannouncedCase& c, std::ostream* os)
{
    caseprint::fields(os, c.boundOverSize, c.whole);
}

class UnannouncedSize : public WholeFile, public testing::WithParamInterface<UnannouncedCase> {};

TEST_P(UnannouncedSize, IsBoundedWhileRead)
{
    const QString path = QStringLiteral("/proc/self/cmdline");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    ASSERT_EQ(QFileInfo(path).size(), 0) << "the size is told beforehand";
    const qint64 bound = content.size() + GetParam().boundOverSize;
    FileProblem problem;
    const std::optional<QByteArray> bytes = readRegularFileBytes(path, bound, &problem);
    if (GetParam().whole) {
        EXPECT_EQ(bytes, content) << testing::PrintToString(problem);
    } else {
        EXPECT_FALSE(bytes.has_value());
        EXPECT_EQ(problem, FileProblem::tooLarge(bound));
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, UnannouncedSize,
                         testing::Values(UnannouncedCase{1, true}, UnannouncedCase{0, true},
                                         UnannouncedCase{-1, false}));

TEST_F(WholeFile, BoundedReadGivesTheSameFailuresAsPlainOnes)
{
    FileProblem problem;
    EXPECT_FALSE(readRegularFileBytes(m_dir.filePath(QStringLiteral("absent.txt")), 10, &problem).has_value());
    EXPECT_EQ(problem, FileProblem::of(FileProblem::Kind::Missing));
    EXPECT_FALSE(readRegularFileBytes(QStringLiteral("/proc/self/mem"), 10, &problem).has_value());
    EXPECT_EQ(problem, FileProblem::system(EIO));
}

}  // namespace
