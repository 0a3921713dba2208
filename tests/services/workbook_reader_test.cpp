// Workbooks made by real writers, read back as tab-separated text.
#include "services/workbook_reader.h"
#include "workbook_fixtures.h"

#include "platform/regional_settings.h"
#include "support/fifo_swap.h"
#include "support/fifo_watchdog.h"
#include "support/qstring_printer.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

QString tabText(const TWorkbookRows& rows)
{
    QString text;
    for (const QString& line : WorkbookRowsToTabLines(rows))
        text += line + QStringLiteral("\r\n");
    return text;
}

class WorkbookReading : public testing::Test {
protected:
    platform::ScopedRegionalSettings m_settings{platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"))};
    ziptest::Workspace m_ws;
};

TEST_F(WorkbookReading, OpenpyxlWorkbookShowsCellsAsTheirFormatsDo)
{
    const QString path = workbookfixtures::makeIifLayoutXlsx(m_ws, QStringLiteral("iif.xlsx"));
    EXPECT_EQ(tabText(ReadWorkbookSheet(path)), workbookfixtures::expectedIifLayoutText());
}

TEST_F(WorkbookReading, HandMadePackageWithInlineStrings1904DatesAndActiveSecondSheet)
{
    const QString path = workbookfixtures::makeHandMadeXlsx(m_ws, QStringLiteral("hand.xlsx"));
    EXPECT_EQ(tabText(ReadWorkbookSheet(path)), workbookfixtures::expectedHandMadeText());
}

TEST_F(WorkbookReading, XlwtWorkbookReadsItsFirstSheetWithShortDates)
{
    const QString path = workbookfixtures::makeIifLayoutXls(m_ws, QStringLiteral("iif.xls"));
    EXPECT_EQ(tabText(ReadWorkbookSheet(path)), workbookfixtures::expectedIifLayoutXlsText());
}

TEST_F(WorkbookReading, BinaryWorkbookDatesFollowTheRegionalShortDate)
{
    platform::ScopedRegionalSettings british(platform::RegionalSettings::forLocaleName(QStringLiteral("en-GB")));
    const QString path = workbookfixtures::makeIifLayoutXls(m_ws, QStringLiteral("iif.xls"));
    const TWorkbookRows rows = ReadWorkbookSheet(path);
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows.at(1).at(2), QStringLiteral("15/01/2024"));
}

// Files that are not workbooks, or are damaged ones, raise instead of giving rows.
TEST_F(WorkbookReading, NonWorkbooksAndDamagedWorkbooksRaise)
{
    m_ws.writeFile(QStringLiteral("text.xls"), "<html><table><tr><td>1</td></tr></table></html>");
    m_ws.writeFile(QStringLiteral("empty.xlsx"), QByteArray());
    const QString xlsx = workbookfixtures::makeIifLayoutXlsx(m_ws, QStringLiteral("cut.xlsx"));
    QByteArray cut = m_ws.readFile(QStringLiteral("cut.xlsx"));
    cut.truncate(cut.size() / 2);
    m_ws.writeFile(QStringLiteral("cut.xlsx"), cut);
    const QString xls = workbookfixtures::makeIifLayoutXls(m_ws, QStringLiteral("cut.xls"));
    QByteArray cutXls = m_ws.readFile(QStringLiteral("cut.xls"));
    cutXls.truncate(600);
    m_ws.writeFile(QStringLiteral("cut.xls"), cutXls);
    for (const char* name : {"text.xls", "empty.xlsx", "cut.xlsx", "cut.xls", "missing.xlsx"})
        EXPECT_THROW(ReadWorkbookSheet(m_ws.path(QString::fromLatin1(name))), std::runtime_error) << name;
    (void)xlsx;
    (void)xls;
}

// Counts the opens of one file, as the kernel reports them (inotify); whoever opens it,
// this process or a library it calls, is counted. The closes are watched too: the kernel
// merges an event into an identical one right before it, and two opens in a row would
// count as one.
class OpenCounter {
public:
    explicit OpenCounter(const QString& path)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_watch(m_fd < 0 ? -1 : ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE))
    {
    }
    ~OpenCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    bool isValid() const { return m_watch >= 0; }

    // The opens since the last call; the events are queued as each open happens.
    int opens()
    {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got = 0; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                count += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return count;
    }

private:
    int m_fd;
    int m_watch;
};

// A workbook was opened to look at its size and first bytes, then opened again (by the
// zip reading or by FreeXL) and read without a bound: what stood there by then, larger or
// another file, was read whole. It is opened once, and what is read is what was judged.
TEST_F(WorkbookReading, IsOpenedOnceForBothKinds)
{
    const QString xlsx = workbookfixtures::makeIifLayoutXlsx(m_ws, QStringLiteral("iif.xlsx"));
    const QString xls = workbookfixtures::makeIifLayoutXls(m_ws, QStringLiteral("iif.xls"));
    for (const QString& path : {xlsx, xls}) {
        OpenCounter counter(path);
        ASSERT_TRUE(counter.isValid()) << std::strerror(errno);
        const TWorkbookRows rows = ReadWorkbookSheet(path);
        EXPECT_FALSE(rows.isEmpty()) << path.toStdString();
        EXPECT_EQ(counter.opens(), 1) << path.toStdString();
    }
}

// A FIFO chosen as the workbook held the window until a writer came; it is refused at once,
// and so is one swapped in for the workbook after a look at its name.
TEST_F(WorkbookReading, FifoIsRefusedWithoutWaiting)
{
    const QString fifo = m_ws.path(QStringLiteral("pipe.xls"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const testenv::FifoWatchdog watchdog(fifo);
    EXPECT_THROW(ReadWorkbookSheet(fifo), EWorkbookError);

    const QString xls = workbookfixtures::makeIifLayoutXls(m_ws, QStringLiteral("swapped.xls"));
    const testenv::ScopedFifoSwap swap(xls);
    EXPECT_THROW(ReadWorkbookSheet(xls), EWorkbookError);
    EXPECT_TRUE(swap.swapped());
}

// The bound holds for the file as it is opened: a workbook of up to kMaxWorkbookFileSize
// bytes is read, one byte more is refused unread. Sparse files, so neither costs disk space.
struct WorkbookSizeCase {
    const char* name;
    qint64 overTheBound;
    bool refusedAsTooLarge;
};

void PrintTo(const WorkbookSizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class WorkbookSize : public WorkbookReading, public testing::WithParamInterface<WorkbookSizeCase> {};

TEST_P(WorkbookSize, IsBoundedAsTheFileIsOpened)
{
    const QString path = m_ws.path(QStringLiteral("big.xlsx"));
    m_ws.writeFile(QStringLiteral("big.xlsx"), QByteArray("PK\x03\x04", 4));
    ASSERT_TRUE(QFile::resize(path, kMaxWorkbookFileSize + GetParam().overTheBound));
    QString error;
    try {
        ReadWorkbookSheet(path);
    } catch (const std::runtime_error& e) {
        error = QString::fromUtf8(e.what());
    }
    EXPECT_FALSE(error.isEmpty());  // no zip archive either way
    EXPECT_EQ(error == QStringLiteral("The workbook is too large to convert."), GetParam().refusedAsTooLarge)
        << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bound, WorkbookSize,
                         testing::Values(WorkbookSizeCase{"AtTheBound", 0, false},
                                         WorkbookSizeCase{"OneByteOver", 1, true}),
                         [](const testing::TestParamInfo<WorkbookSizeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(WorkbookReading, ZipWithoutWorkbookPartsRaises)
{
    const QString path = m_ws.python(QStringLiteral("plain.zip"), QStringLiteral(
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    z.writestr('readme.txt', b'hello')\n"));
    EXPECT_THROW(ReadWorkbookSheet(path), EWorkbookError);
}

// Row numbers come from the file: the most negative one, and rows counted on past the
// largest one, must not overflow; such rows lie beyond any sheet and are left out.
TEST_F(WorkbookReading, ExtremeRowNumbersAreLeftOutWithoutOverflow)
{
    const QString path = m_ws.python(QStringLiteral("rows.xlsx"), QStringLiteral(
        "import sys, zipfile\n"
        "sheet = ('<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>'\n"
        "  '<row r=\"1\"><c t=\"inlineStr\"><is><t>kept</t></is></c></row>'\n"
        "  '<row r=\"-9223372036854775808\"><c t=\"inlineStr\"><is><t>low</t></is></c></row>'\n"
        "  '<row r=\"9223372036854775807\"><c t=\"inlineStr\"><is><t>high</t></is></c></row>'\n"
        "  '<row><c t=\"inlineStr\"><is><t>next</t></is></c></row>'\n"
        "  '<row><c t=\"inlineStr\"><is><t>after</t></is></c></row>'\n"
        "  '</sheetData></worksheet>')\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    z.writestr('xl/worksheets/sheet1.xml', sheet)\n"));
    const TWorkbookRows rows = ReadWorkbookSheet(path);
    EXPECT_EQ(rows, (TWorkbookRows{QStringList{QStringLiteral("kept")}}));
}

// A sheet entry whose headers claim far more bytes than it holds (300 MB, and the 4 GB that
// marks a zip64 size) raises instead of handing out bytes that were never in the file.
TEST_F(WorkbookReading, SheetEntryClaimingMoreBytesThanItHoldsRaises)
{
    for (const char* mode : {"ZIP_STORED", "ZIP_DEFLATED"}) {
        for (const char* size : {"300 * 1024 * 1024", "0xFFFFFFFF"}) {
            const QString path = m_ws.python(QStringLiteral("claim.xlsx"), QStringLiteral(
                "import sys, struct, zipfile\n"
                "sheet = b'<worksheet><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>x</t></is></c></row></sheetData></worksheet>'\n"
                "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.%1) as z:\n"
                "    z.writestr('xl/worksheets/sheet1.xml', sheet)\n"
                "d = bytearray(open(sys.argv[1], 'rb').read())\n"
                "c = d.find(b'PK\\x01\\x02')\n"
                "struct.pack_into('<I', d, 22, %2)\n"
                "struct.pack_into('<I', d, c + 24, %2)\n"
                "open(sys.argv[1], 'wb').write(d)\n").arg(QString::fromLatin1(mode), QString::fromLatin1(size)));
            EXPECT_THROW(ReadWorkbookSheet(path), std::runtime_error) << mode << " " << size;
        }
    }
}

// A cell far out to the right on every row would pad the rows past any sane size.
TEST(WorkbookRowBuilder, RefusesSheetsThatWouldGrowTooLarge)
{
    TWorkbookRowBuilder builder;
    EXPECT_THROW(
        {
            for (qint64 row = 0; row < 1000; ++row)
                builder.setCell(row, 16000, QStringLiteral("x"));
        },
        EWorkbookError);
}

TEST(WorkbookRowBuilder, IgnoresCellsBeyondTheSpreadsheetLimitsAndEmptyTexts)
{
    TWorkbookRowBuilder builder;
    builder.setCell(2000000, 0, QStringLiteral("x"));
    builder.setCell(0, 20000, QStringLiteral("x"));
    builder.setCell(-1, 0, QStringLiteral("x"));
    builder.setCell(0, 3, QString());
    builder.setCell(1, 1, QStringLiteral("b"));
    const TWorkbookRows rows = builder.take();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows.at(0).isEmpty());
    EXPECT_EQ(rows.at(1), (QStringList{QString(), QStringLiteral("b")}));
}

}  // namespace
