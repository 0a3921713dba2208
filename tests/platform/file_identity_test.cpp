// Two paths, one file: the same name, a symbolic link, a hard link; and two files alike.

#include "platform/file_identity.h"
#include "support/whole_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using platform::isSameFile;

// Writes two files with identical bytes into a temporary folder that is deleted with the fixture,
// taking the links the tests make along with it.
class FileIdentity : public testing::Test {
protected:
    FileIdentity()
    {
        for (const QString& name : {QStringLiteral("a.qfx"), QStringLiteral("b.qfx")})
            testenv::writeAll(m_folder.filePath(name), "same bytes");
    }
    QString path(const char* name) const { return m_folder.filePath(QLatin1String(name)); }

    QTemporaryDir m_folder;
};

TEST_F(FileIdentity, LinksAndSpellingsLeadToTheSameFile)
{
    EXPECT_TRUE(isSameFile(path("a.qfx"), path("a.qfx")));
    EXPECT_TRUE(isSameFile(path("a.qfx"), m_folder.path() + QStringLiteral("/./a.qfx")));
    // QFile::link makes a symbolic link; the hard link below needs POSIX link(), with the paths
    // converted by QFile::encodeName.
    ASSERT_TRUE(QFile::link(path("a.qfx"), path("soft.qfx")));
    EXPECT_TRUE(isSameFile(path("soft.qfx"), path("a.qfx")));
    ASSERT_EQ(::link(QFile::encodeName(path("a.qfx")).constData(), QFile::encodeName(path("hard.qfx")).constData()), 0);
    EXPECT_TRUE(isSameFile(path("a.qfx"), path("hard.qfx")));
}

TEST_F(FileIdentity, EqualContentOrAMissingFileIsNotTheSameFile)
{
    // Equal bytes do not make two files the same, and a missing path matches nothing, not even
    // itself.
    EXPECT_FALSE(isSameFile(path("a.qfx"), path("b.qfx")));
    EXPECT_FALSE(isSameFile(path("a.qfx"), path("missing.qfx")));
    EXPECT_FALSE(isSameFile(path("missing.qfx"), path("missing.qfx")));
}

}  // namespace
