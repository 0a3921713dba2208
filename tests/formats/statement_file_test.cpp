// Reading statement files into text: encodings by byte-order mark or content, files that
// cannot be read, the size limit and the extensions the window loads.

#include "formats/reader_dispatch.h"
#include "formats/statement_file.h"
#include "support/qstring_printer.h"
#include "support/case_printer.h"
#include "support/fifo_watchdog.h"
#include "support/file_problem_printer.h"
#include "support/whole_files.h"

#include <QFile>
#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

struct EncodingCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << c.name;
}

QByteArray utf16(const QString& text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (QChar c : text) {
        const char low = static_cast<char>(c.unicode() & 0xFF);
        const char high = static_cast<char>(c.unicode() >> 8);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    }
    return bytes;
}

const QString kText = QStringLiteral("NAME:Caf\u00e9\r\nMEMO:Cr\u00e8me\r\n");

class Encodings : public testing::TestWithParam<EncodingCase> {};

TEST_P(Encodings, DecodeToTheSameText)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("statement.qfx"));
    ASSERT_TRUE(testenv::writeAll(path, GetParam().bytes));

    const std::optional<QString> text = TStatementFile::readText(path);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, kText);
}

INSTANTIATE_TEST_SUITE_P(
    Statement, Encodings,
    testing::Values(EncodingCase{"Utf16LittleEndian", utf16(kText, true)},
                    EncodingCase{"Utf16BigEndian", utf16(kText, false)},
                    EncodingCase{"Utf8WithMark", QByteArray("\xEF\xBB\xBF") + kText.toUtf8()},
                    EncodingCase{"Utf8WithoutMark", kText.toUtf8()},
                    EncodingCase{"Ansi", QByteArray("NAME:Caf\xE9\r\nMEMO:Cr\xE8me\r\n")}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

using platform::FileProblem;

TEST(StatementFile, UnreadableFileGivesNothing)
{
    QTemporaryDir folder;
    EXPECT_FALSE(TStatementFile::readText(folder.filePath(QStringLiteral("missing.qfx"))).has_value());
    EXPECT_FALSE(TStatementFile::readText(folder.path()).has_value());
}

TEST(StatementFile, OnlyFourExtensionsOfExistingFilesAreSupported)
{
    QTemporaryDir folder;
    for (const char* name : {"a.qbo", "b.QIF", "c.Ofx", "d.qfx", "e.ofc", "f.aso", "g.csv", "h.qmtf", "noext"}) {
        ASSERT_TRUE(testenv::writeAll(folder.filePath(QLatin1String(name)), QByteArray()));
    }
    const auto supported = [&](const char* name) { return TStatementFile::isSupported(folder.filePath(QLatin1String(name))); };
    EXPECT_TRUE(supported("a.qbo"));
    EXPECT_TRUE(supported("b.QIF"));
    EXPECT_TRUE(supported("c.Ofx"));
    EXPECT_TRUE(supported("d.qfx"));
    EXPECT_FALSE(supported("e.ofc"));
    EXPECT_FALSE(supported("f.aso"));
    EXPECT_FALSE(supported("g.csv"));
    EXPECT_FALSE(supported("h.qmtf"));
    EXPECT_FALSE(supported("noext"));
    EXPECT_FALSE(supported("missing.qfx"));
}

// The gate takes the extension as the reader dispatch does, A to Z in either case: a dotless
// i upper-cases to "I" in full Unicode, but "statement.qıf" is no QIF file and no reader
// would read it.
TEST(StatementFile, ExtensionWithDotlessIIsNoQif)
{
    QTemporaryDir folder;
    const QString dotlessI = folder.filePath(QStringLiteral("statement.q\u0131f"));
    ASSERT_TRUE(testenv::writeAll(dotlessI, QByteArray()));
    EXPECT_FALSE(TStatementFile::isSupported(dotlessI));
    EXPECT_EQ(readerExtension(dotlessI), QStringLiteral("Q\u0131F"));
}

// A row on each side of the limit: 512 MB is read, one byte more is not.
TEST(StatementFile, SizeLimit)
{
    EXPECT_EQ(TStatementFile::kSizeLimit, 536870912);
    EXPECT_FALSE(TStatementFile::exceedsSizeLimit(TStatementFile::kSizeLimit));
    EXPECT_TRUE(TStatementFile::exceedsSizeLimit(TStatementFile::kSizeLimit + 1));
}

// A sparse file: refusing it must not read its half gigabyte.
TEST(StatementFile, FileOverTheLimitIsRefusedBeforeItIsRead)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("huge.ofx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(TStatementFile::kSizeLimit + 1));
    file.close();
    FileProblem problem;
    EXPECT_FALSE(TStatementFile::readText(path, &problem).has_value());
    EXPECT_EQ(problem, FileProblem::tooLarge(TStatementFile::kSizeLimit));
    EXPECT_EQ(TStatementFile::unreadableProblem(path), problem);
}

struct ReasonCase {
    const char* name;
    FileProblem problem;  // None: readable
};

void PrintTo(const ReasonCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnreadableReasons : public testing::TestWithParam<ReasonCase> {};

// The name of each case is the file made for it in a fresh folder.
TEST_P(UnreadableReasons, SayWhy)
{
    QTemporaryDir folder;
    const QString name = QString::fromUtf8(GetParam().name);
    const QString path = folder.filePath(name);
    if (name == QStringLiteral("folder"))
        ASSERT_TRUE(QDir(folder.path()).mkdir(name));
    else if (name == QStringLiteral("pipe"))
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else if (name == QStringLiteral("statement")) {
        ASSERT_TRUE(testenv::writeAll(path, "NAME:x\n"));
    }
    const testenv::FifoWatchdog watchdog(path);
    FileProblem problem;
    EXPECT_EQ(TStatementFile::unreadableProblem(path), GetParam().problem);
    EXPECT_EQ(TStatementFile::readText(path, &problem).has_value(), GetParam().problem.isNone());
    EXPECT_EQ(problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableReasons,
    testing::Values(ReasonCase{"missing", FileProblem::of(FileProblem::Kind::Missing)},
                    ReasonCase{"folder", FileProblem::of(FileProblem::Kind::Folder)},
                    // Reading a pipe would wait for a writer.
                    ReasonCase{"pipe", FileProblem::notRegular(FileProblem::Type::Untold)},
                    ReasonCase{"statement", FileProblem()}),
    [](const testing::TestParamInfo<ReasonCase>& info) { return std::string(info.param.name); });

}  // namespace
