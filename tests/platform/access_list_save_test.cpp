// Saves and copies over a file with an access-control list. The mode's group bits of such a
// file are the list's mask: a save that kept the mode and dropped the list turned
// "user:nobody:rw-, group::r--, mask::rw-" into "group::rw-", so the group gained writing
// and nobody lost access. The list is built here as the system stores it (the attribute
// system.posix_acl_access), so no tool is needed; each entry is checked.

#include "platform/whole_file.h"

#include "support/qstring_printer.h"
#include "support/unprivileged_user.h"
#include "support/whole_files.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

using testenv::readAll;
using testenv::writeAll;

constexpr char kAccessList[] = "system.posix_acl_access";
constexpr char kDefaultList[] = "system.posix_acl_default";
constexpr quint32 kNoId = 0xffffffff;

// The kinds of entry as getfacl names them: without an id, with one.
struct EntryKind {
    const char* name;
    quint16 withoutId;
    quint16 withId;
};
constexpr EntryKind kKinds[] = {{"user", 0x01, 0x02}, {"group", 0x04, 0x08}, {"mask", 0x10, 0}, {"other", 0x20, 0}};

// "user:65534:rw-" and the like, in the system's order, as the attribute's bytes.
QByteArray encodeList(const QStringList& entries)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(2, bytes.data());
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        char raw[8];
        for (const EntryKind& kind : kKinds) {
            if (parts[0] == QLatin1String(kind.name))
                qToLittleEndian<quint16>(parts[1].isEmpty() ? kind.withoutId : kind.withId, raw);
        }
        const QString& rights = parts[2];
        qToLittleEndian<quint16>((rights[0] == QLatin1Char('r') ? 4 : 0) | (rights[1] == QLatin1Char('w') ? 2 : 0)
                                     | (rights[2] == QLatin1Char('x') ? 1 : 0),
                                 raw + 2);
        qToLittleEndian<quint32>(parts[1].isEmpty() ? kNoId : parts[1].toUInt(), raw + 4);
        bytes.append(raw, sizeof raw);
    }
    return bytes;
}

QStringList decodeList(const QByteArray& bytes)
{
    QStringList entries;
    for (qsizetype at = 4; at + 8 <= bytes.size(); at += 8) {
        const quint16 tag = qFromLittleEndian<quint16>(bytes.constData() + at);
        const quint16 rights = qFromLittleEndian<quint16>(bytes.constData() + at + 2);
        const quint32 id = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        QString name = QStringLiteral("?");
        for (const EntryKind& kind : kKinds) {
            if (tag == kind.withoutId || (kind.withId != 0 && tag == kind.withId))
                name = QString::fromLatin1(kind.name);
        }
        const QString who = id == kNoId ? QString() : QString::number(id);
        entries.append(name + QLatin1Char(':') + who + QLatin1Char(':') + QLatin1Char(rights & 4 ? 'r' : '-')
                       + QLatin1Char(rights & 2 ? 'w' : '-') + QLatin1Char(rights & 1 ? 'x' : '-'));
    }
    return entries;
}

// The file's list, empty when it has none.
QStringList listOf(const QString& path)
{
    QByteArray bytes(1024, '\0');
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), kAccessList, bytes.data(), 1024);
    EXPECT_TRUE(size >= 0 || errno == ENODATA) << path.toStdString() << ": " << std::strerror(errno);
    bytes.resize(size < 0 ? 0 : size);
    return decodeList(bytes);
}

bool setList(const QString& path, const char* attribute, const QStringList& entries)
{
    const QByteArray bytes = encodeList(entries);
    return ::setxattr(QFile::encodeName(path).constData(), attribute, bytes.constData(), size_t(bytes.size()), 0)
        == 0;
}

mode_t modeOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
}

enum class Operation {
    Save,          // writeFileAtomically over the file
    CopyOver,      // copyFileOver from a file without a list over the file
    CopyToNewName  // copyFileOver from the file to a name where nothing stands
};

struct AccessListCase {
    const char* name;
    Operation operation;
    QStringList before;          // the file's list; empty: none
    mode_t mode;                 // the file's mode before its list is set
    QStringList folderDefault;   // the folder's default list for new files; empty: none
    bool byUserOutsideTheGroup;  // saved by "nobody", who cannot keep the file's group (root only)
    QStringList after;           // the list of the file in its place afterwards
    mode_t modeAfter;
};

void PrintTo(const AccessListCase& c, std::ostream* os)
{
    *os << c.name;
}

const QStringList kNamedUserMayWrite{QStringLiteral("user::rw-"), QStringLiteral("user:65534:rw-"),
                                     QStringLiteral("group::r--"), QStringLiteral("mask::rw-"),
                                     QStringLiteral("other::---")};

class SaveOverAnAccessList : public testing::TestWithParam<AccessListCase> {
protected:
    void SetUp() override
    {
        if (GetParam().byUserOutsideTheGroup && testenv::unprivilegedUid() < 0)
            GTEST_SKIP() << "a file of a group its saver is not in needs root to make";
        ASSERT_TRUE(m_folder.isValid());
        const QString probe = m_folder.filePath(QStringLiteral("probe"));
        ASSERT_TRUE(writeAll(probe, "x"));
        const bool kept = setList(probe, kAccessList, kNamedUserMayWrite);
        const int error = errno;
        QFile::remove(probe);
        if (!kept && (error == ENOTSUP || error == EOPNOTSUPP))
            GTEST_SKIP() << "the file system of " << m_folder.path().toStdString()
                         << " keeps no access-control lists";
        ASSERT_TRUE(kept) << std::strerror(error);
    }

    testenv::UnprivilegedFolder m_folder;
};

TEST_P(SaveOverAnAccessList, KeepsItAndGivesNoClassMoreRights)
{
    const AccessListCase& c = GetParam();
    const QString file = m_folder.filePath(QStringLiteral("statement.qfx"));
    const QString other = m_folder.filePath(QStringLiteral("other.qfx"));
    ASSERT_TRUE(writeAll(file, "the old statement"));
    // Only files made from now on take the folder's default list.
    if (!c.folderDefault.isEmpty()) {
        ASSERT_TRUE(setList(m_folder.path(), kDefaultList, c.folderDefault));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.mode), 0);
    if (c.byUserOutsideTheGroup) {
        // The unprivileged user's file, of root's group.
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), testenv::unprivilegedUid(), 0), 0);
    }
    if (!c.before.isEmpty()) {
        ASSERT_TRUE(setList(file, kAccessList, c.before)) << std::strerror(errno);
    }
    ASSERT_EQ(listOf(file), c.before);

    platform::FileProblem problem;
    bool done = false;
    QString result = file;
    switch (c.operation) {
    case Operation::Save: {
        std::optional<testenv::ScopedUnprivilegedUser> unprivileged;
        if (c.byUserOutsideTheGroup)
            unprivileged.emplace();
        done = platform::writeFileAtomically(file, QByteArray("QFX text"), &problem);
        break;
    }
    case Operation::CopyOver:
        ASSERT_TRUE(writeAll(other, "QFX text"));
        ASSERT_EQ(::chmod(QFile::encodeName(other).constData(), 0700), 0);
        done = platform::copyFileOver(other, file, &problem);
        break;
    case Operation::CopyToNewName:
        done = platform::copyFileOver(file, other, &problem);
        result = other;
        break;
    }

    ASSERT_TRUE(done) << problem.systemText.toStdString();
    EXPECT_EQ(listOf(result), c.after);
    EXPECT_EQ(modeOf(result), c.modeAfter);
    EXPECT_EQ(readAll(result), c.operation == Operation::CopyToNewName ? "the old statement" : "QFX text");
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SaveOverAnAccessList,
    testing::Values(
        AccessListCase{"SavedOver", Operation::Save, kNamedUserMayWrite, 0640, {}, false, kNamedUserMayWrite, 0660},
        AccessListCase{"ProgramCopiedOver", Operation::CopyOver, kNamedUserMayWrite, 0750, {}, false,
                       kNamedUserMayWrite, 0660},
        AccessListCase{"ProgramCopiedToANewName", Operation::CopyToNewName, kNamedUserMayWrite, 0750, {}, false,
                       kNamedUserMayWrite, 0660},
        // A file without a list keeps having none: the list the folder gives new files would
        // let the named user read it.
        AccessListCase{"FileWithoutAListInAFolderWithADefaultOne",
                       Operation::Save,
                       {},
                       0640,
                       {QStringLiteral("user::rwx"), QStringLiteral("user:65534:rwx"), QStringLiteral("group::r-x"),
                        QStringLiteral("mask::rwx"), QStringLiteral("other::r-x")},
                       false,
                       {},
                       0640},
        // Saved by a user outside the file's group: the file gets that user's group, which
        // must not get the rights of the group it had.
        AccessListCase{"SavedByAUserOutsideItsGroup",
                       Operation::Save,
                       kNamedUserMayWrite,
                       0640,
                       {},
                       true,
                       {QStringLiteral("user::rw-"), QStringLiteral("user:65534:rw-"), QStringLiteral("group::---"),
                        QStringLiteral("mask::rw-"), QStringLiteral("other::---")},
                       0660}),
    [](const testing::TestParamInfo<AccessListCase>& info) { return std::string(info.param.name); });

}  // namespace
