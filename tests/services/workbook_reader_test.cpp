// Workbooks made by real writers, read back as tab-separated text.
#include "services/workbook_reader.h"
#include "workbook_fixtures.h"

#include "platform/regional_settings.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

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
