#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/case_printer.h"
#include "support/file_size_limit.h"

namespace {

using platform::readFileBytes;
using platform::readRegularFileBytes;
using platform::writeFileAtomically;

class WholeFile : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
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
    QString reason = QStringLiteral("untouched");
    const std::optional<QByteArray> bytes = readFileBytes(path, &reason);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->isEmpty());
    EXPECT_EQ(reason, QStringLiteral("untouched"));
}

TEST_F(WholeFile, MissingFileOrFolderIsAnErrorWithItsReason)
{
    for (const QString& path : {m_dir.filePath(QStringLiteral("absent.txt")), m_dir.path()}) {
        QString reason;
        EXPECT_FALSE(readFileBytes(path, &reason).has_value()) << path.toStdString();
        EXPECT_FALSE(reason.isEmpty()) << path.toStdString();
    }
}

// A file that opens but fails while it is read: the kernel answers every read of a
// process's own memory file at offset 0 with an input/output error.
TEST_F(WholeFile, FailingReadIsAnErrorNotAShortContent)
{
    QString reason;
    EXPECT_FALSE(readFileBytes(QStringLiteral("/proc/self/mem"), &reason).has_value());
    EXPECT_FALSE(reason.isEmpty());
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
    QString reason;
    EXPECT_FALSE(writeFileAtomically(m_dir.filePath(QStringLiteral("missing/out.txt")), QByteArray("x"), &reason));
    EXPECT_FALSE(reason.isEmpty());
}

// A disk that takes only part of the new content: the old file stays whole, and nothing
// is left beside it. Small contents wait in the file's buffer until the end, where a
// failure to write them was not noticed and the short file replaced the old one.
TEST_F(WholeFile, WriteThatFailsPartWayKeepsTheOldFile)
{
    for (const qsizetype size : {qsizetype(1000), qsizetype(100000)}) {  // buffered, and written at once
        const QString path = write(QStringLiteral("kept.txt"), QByteArray("the old content"));
        QString reason;
        bool written = true;
        {
            const testenv::ScopedFileSizeLimit limit(64);
            written = writeFileAtomically(path, QByteArray(size, 'x'), &reason);
        }
        EXPECT_FALSE(written) << size;
        EXPECT_FALSE(reason.isEmpty()) << size;
        EXPECT_EQ(readFileBytes(path), QByteArray("the old content")) << size;
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt")}) << size;
    }
}

// A bounded read takes a file of up to its bound whole and refuses one byte more.
struct BoundCase {
    qsizetype size;
    qint64 maxBytes;
    const char* reason;  // empty: read whole
};

void PrintTo(const BoundCase& c, std::ostream* os)
{
    caseprint::fields(os, c.size, c.maxBytes, c.reason);
}

class RegularFileBound : public WholeFile, public testing::WithParamInterface<BoundCase> {};

TEST_P(RegularFileBound, ReadsUpToTheBoundAndRefusesMore)
{
    const BoundCase& c = GetParam();
    const QByteArray content(c.size, 'x');
    const QString path = write(QStringLiteral("bounded.txt"), content);
    QString reason;
    const std::optional<QByteArray> bytes = readRegularFileBytes(path, c.maxBytes, &reason);
    if (*c.reason) {
        EXPECT_FALSE(bytes.has_value());
        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
    } else {
        EXPECT_EQ(bytes, content) << reason.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RegularFileBound,
                         testing::Values(BoundCase{0, 10, ""}, BoundCase{10, 10, ""},
                                         BoundCase{11, 10, "larger than 10 bytes"}, BoundCase{2048, 2048, ""},
                                         BoundCase{2049, 2048, "larger than 2 KB"}, BoundCase{100000, 100000, ""}));

TEST_F(WholeFile, BoundedReadGivesTheSameFailuresAsPlainOnes)
{
    QString reason;
    EXPECT_FALSE(readRegularFileBytes(m_dir.filePath(QStringLiteral("absent.txt")), 10, &reason).has_value());
    EXPECT_EQ(reason, QStringLiteral("no such file"));
    EXPECT_FALSE(readRegularFileBytes(QStringLiteral("/proc/self/mem"), 10, &reason).has_value());
    EXPECT_FALSE(reason.isEmpty());
}

}  // namespace
