// The Excel-to-IIF command on workbooks and CSV files made in the test, its questions and
// its reports.
#include "ui/excel_to_iif.h"

#include "fakes/fake_prompter.h"
#include "platform/regional_settings.h"
#include "services/app_helpers.h"
#include "services/workbook_fixtures.h"
#include "support/fifo_watchdog.h"
#include "support/file_size_limit.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

namespace {

// Each test gets US regional settings, a fake prompter that records every question and answers
// from a queue, and a workspace folder for its input and output files.
class ExcelToIIF : public testing::Test {
protected:
    // Gives back the input path on success and an empty string on failure, so each test checks the
    // outcome with isEmpty().
    QString convert(const QString& path)
    {
        // The cannot-save text is passed in as a prefix; the failure tests expect it followed by
        // the path and the reason in brackets.
        return ConvertExcelWithIIFLayout(path, DefaultExcelCannotOpenText(), QStringLiteral("Cannot save to this file"))
                   ? path
                   : QString();
    }
    // Latin-1 maps each byte to one character, so TABs, CR LF pairs and any high byte are compared
    // exactly as written.
    QString written(const QString& iifName) const { return QString::fromLatin1(m_ws.readFile(iifName)); }
    // Empty when no question has been asked yet.
    QString lastMessage() const { return m_prompter.questions().isEmpty() ? QString() : m_prompter.questions().last().text; }

    platform::ScopedRegionalSettings m_settings{platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"))};
    fakes::FakePrompter m_prompter;
    // Sends the command's questions to the fake; it refers to m_prompter, so it must be declared
    // after it.
    platform::ScopedPrompter m_scopedPrompter{m_prompter};
    ziptest::Workspace m_ws;
};

TEST_F(ExcelToIIF, XlsxBecomesTabSeparatedIIFBesideIt)
{
    const QString path = workbookfixtures::makeIifLayoutXlsx(m_ws, QStringLiteral("statement.xlsx"));
    ASSERT_FALSE(convert(path).isEmpty());
    EXPECT_EQ(written(QStringLiteral("statement.IIF")), workbookfixtures::expectedIifLayoutText());
    // With no output already present, the one question is the information message that names the
    // created file.
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(lastMessage(), m_ws.path(QStringLiteral("statement.IIF")) + QStringLiteral(" is created."));
    EXPECT_EQ(m_prompter.questions().last().flags, platform::kMbIconInformation);
}

TEST_F(ExcelToIIF, XlsBecomesTabSeparatedIIF)
{
    const QString path = workbookfixtures::makeIifLayoutXls(m_ws, QStringLiteral("statement.xls"));
    ASSERT_FALSE(convert(path).isEmpty());
    EXPECT_EQ(written(QStringLiteral("statement.IIF")), workbookfixtures::expectedIifLayoutXlsText());
}

// Quotes mean nothing to the command: a quoted comma becomes a TAB like any other.
TEST_F(ExcelToIIF, CsvOfAnyCaseHasEveryCommaReplacedByTab)
{
    // The input mixes a bare LF line end with a CR LF one; the expected output ends both lines
    // with CR LF.
    m_ws.writeFile(QStringLiteral("x.CsV"), "!TRNS,DATE,AMOUNT\nTRNS,1/15/2024,\"1,234.50\"\r\n");
    ASSERT_FALSE(convert(m_ws.path(QStringLiteral("x.CsV"))).isEmpty());
    // The quoted "1,234.50" becomes "1\t234.50", with both quote marks left in place.
    EXPECT_EQ(written(QStringLiteral("x.IIF")), QStringLiteral("!TRNS\tDATE\tAMOUNT\r\nTRNS\t1/15/2024\t\"1\t234.50\"\r\n"));
}

TEST_F(ExcelToIIF, CsvWithByteOrderMarkIsWrittenInTheAnsiCodePage)
{
    // The byte order mark comes first, then the UTF-8 text; the expected output has no mark and é
    // as the single byte 0xE9.
    m_ws.writeFile(QStringLiteral("u.csv"), QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("Caf\u00e9,1\n").toUtf8());
    ASSERT_FALSE(convert(m_ws.path(QStringLiteral("u.csv"))).isEmpty());
    EXPECT_EQ(m_ws.readFile(QStringLiteral("u.IIF")), QByteArray("Caf\xE9\t1\r\n"));
}

TEST_F(ExcelToIIF, ExistingOutputIsKeptWhenTheUserSaysNo)
{
    m_ws.writeFile(QStringLiteral("x.csv"), "a,b\n");
    m_ws.writeFile(QStringLiteral("x.IIF"), "old");
    // The queued No answers the overwrite question, so nothing is written.
    m_prompter.queueAnswer(platform::kIdNo);
    EXPECT_TRUE(convert(m_ws.path(QStringLiteral("x.csv"))).isEmpty());
    EXPECT_EQ(m_ws.readFile(QStringLiteral("x.IIF")), QByteArray("old"));
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("File ") + m_ws.path(QStringLiteral("x.IIF")) + QStringLiteral(" exists. Overwrite?"));
    // Only the button bits are compared, whatever icon flags the question also carries.
    EXPECT_EQ(m_prompter.questions().last().flags & platform::kMbButtonMask, platform::kMbYesNo);
}

TEST_F(ExcelToIIF, ExistingOutputIsReplacedWhenTheUserSaysYes)
{
    m_ws.writeFile(QStringLiteral("x.csv"), "a,b\n");
    m_ws.writeFile(QStringLiteral("x.IIF"), "old contents, longer than the new ones");
    m_prompter.queueAnswer(platform::kIdYes);
    EXPECT_FALSE(convert(m_ws.path(QStringLiteral("x.csv"))).isEmpty());
    EXPECT_EQ(m_ws.readFile(QStringLiteral("x.IIF")), QByteArray("a\tb\r\n"));
    // Two questions: the overwrite question first, then the created message.
    EXPECT_EQ(m_prompter.questions().size(), 2);
}

// The existing output was deleted before the new one was written: a FIFO of that name was
// removed, and a write that failed lost the old file. Now the old file stays until the new
// one is complete, what is no regular file is refused, and the message says why.
TEST_F(ExcelToIIF, OutputThatCannotBeWrittenIsKeptAndTheReasonShown)
{
    m_ws.writeFile(QStringLiteral("x.csv"), "a,b\n");
    const QString fifo = m_ws.path(QStringLiteral("x.IIF"));
    // A FIFO stands where the output would go.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const testenv::FifoWatchdog watchdog(fifo);
    m_prompter.queueAnswer(platform::kIdYes);
    EXPECT_TRUE(convert(m_ws.path(QStringLiteral("x.csv"))).isEmpty());
    EXPECT_EQ(lastMessage(), QStringLiteral("Cannot save to this file (%1: not a regular file but a FIFO)").arg(fifo));
    EXPECT_EQ(m_prompter.questions().last().flags, platform::kMbIconError);
    // lstat looks at the name itself, so this proves the FIFO is still there and was not replaced.
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    // 1000 bytes of input cannot be written under the 64-byte limit below, so the write fails with
    // EFBIG while the old output already exists.
    m_ws.writeFile(QStringLiteral("y.csv"), QByteArray(1000, 'a'));
    m_ws.writeFile(QStringLiteral("y.IIF"), "old");
    m_prompter.queueAnswer(platform::kIdYes);
    {
        // The limit is scoped so that the file reads after it are not held to it.
        const testenv::ScopedFileSizeLimit limit(64);
        EXPECT_TRUE(convert(m_ws.path(QStringLiteral("y.csv"))).isEmpty());
    }
    EXPECT_EQ(m_ws.readFile(QStringLiteral("y.IIF")), QByteArray("old"));
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Cannot save to this file (%1: %2)")
                  .arg(m_ws.path(QStringLiteral("y.IIF")), QString::fromLocal8Bit(std::strerror(EFBIG))));
}

// A web page saved as ".xls" (a common bank download), a text file and a missing file are
// not workbooks: the cannot-open message, and nothing written.
TEST_F(ExcelToIIF, FilesThatAreNoWorkbookGetTheCannotOpenMessage)
{
    m_ws.writeFile(QStringLiteral("page.xls"), "<html><table><tr><td>1</td></tr></table></html>");
    m_ws.writeFile(QStringLiteral("notes.txt"), "a,b\n");
    // The missing file is never created; all three must give the same message and leave no IIF
    // file.
    for (const char* name : {"page.xls", "notes.txt", "missing.xlsx"}) {
        const QString path = m_ws.path(QString::fromLatin1(name));
        EXPECT_TRUE(convert(path).isEmpty()) << name;
        EXPECT_EQ(lastMessage(), DefaultExcelCannotOpenText()) << name;
        EXPECT_EQ(m_prompter.questions().last().flags, platform::kMbIconInformation);
        // IIFFileNameFor gives the name the output would have had.
        EXPECT_FALSE(QFileInfo::exists(IIFFileNameFor(path))) << name;
    }
}

TEST(ExcelToIIFNames, ExtensionIsReplacedByIIF)
{
    // A dot in a folder name is no extension: a name without one gets ".IIF" appended, and only
    // the last extension is replaced.
    EXPECT_EQ(IIFFileNameFor(QStringLiteral("/a/b.c/x")), QStringLiteral("/a/b.c/x.IIF"));
    EXPECT_EQ(IIFFileNameFor(QStringLiteral("/a/x.tar.xlsx")), QStringLiteral("/a/x.tar.IIF"));
}

TEST(ExcelToIIFDialog, StartsInTheTypedFolderElseDownloadsAndKeepsAFolderItHas)
{
    QTemporaryDir dir;
    const QString typed = dir.filePath(QStringLiteral("bank.xlsx"));
    const QString placeholder = QStringLiteral("Type a file name here or browse and load...");

    // The placeholder with leading spaces still counts as no file name, so the dialog starts in
    // Downloads with no name.
    const TExcelDialogStart fromPlaceholder = ExcelCommandDialogStart(QStringLiteral("  ") + placeholder, placeholder, QString());
    EXPECT_EQ(fromPlaceholder.folder, GetDownloadsFolder());
    EXPECT_TRUE(fromPlaceholder.fileName.isEmpty());
    EXPECT_TRUE(fromPlaceholder.keepsFileName);

    const TExcelDialogStart fromTyped = ExcelCommandDialogStart(typed, placeholder, QString());
    EXPECT_EQ(fromTyped.folder, dir.path());
    EXPECT_EQ(fromTyped.fileName, QStringLiteral("bank.xlsx"));

    // A folder that does not exist falls back to Downloads, but the typed file name is kept.
    const TExcelDialogStart missingFolder = ExcelCommandDialogStart(QStringLiteral("/no/such/folder/a.xls"), placeholder, QString());
    EXPECT_EQ(missingFolder.folder, GetDownloadsFolder());
    EXPECT_EQ(missingFolder.fileName, QStringLiteral("a.xls"));

    // A folder passed as the third argument is used in place of the typed file's own folder.
    EXPECT_EQ(ExcelCommandDialogStart(typed, placeholder, QStringLiteral("/kept")).folder, QStringLiteral("/kept"));
}

}  // namespace
