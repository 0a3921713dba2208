#include "qfx_test_support.h"
#include "support/case_printer.h"

#include <limits>

namespace {

using qfxtest::WriterTest;

class ElementLines : public WriterTest {};

TEST_F(ElementLines, BlankValueLeavesTheElementOut)
{
    QStringList lines;
    TOFXWriter::AddOFXTag(lines, "<MEMO>", " \t ", false);
    TOFXWriter::TransactionItemToOFX(lines, "<NAME>", "<>");
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(ElementLines, ValueIsTrimmedAndClosedOnlyOnRequest)
{
    QStringList lines;
    TOFXWriter::AddOFXTag(lines, "<NAME>", "  ACME ", false);
    TOFXWriter::AddOFXTag(lines, "<NAME>", "ACME", true);
    TOFXWriter::SetCloseAllTags(true);
    TOFXWriter::AddOFXTag(lines, "<MEMO>", "x", false);
    EXPECT_EQ(lines, (QStringList{"<NAME>ACME", "<NAME>ACME</NAME>", "<MEMO>x</MEMO>"}));
}

TEST_F(ElementLines, TransactionItemDropsAngleBrackets)
{
    QStringList lines;
    TOFXWriter::TransactionItemToOFX(lines, "<NAME>", " <b>A>B< ");
    EXPECT_EQ(lines, QStringList{"<NAME>bAB"});
}

struct ZoneCase {
    int offsetMinutes;
    const char* zone;
};

void PrintTo(const ZoneCase& c, std::ostream* os)
{
    caseprint::fields(os, c.offsetMinutes, c.zone);
}

class TimeZoneText : public WriterTest, public testing::WithParamInterface<ZoneCase> {};

TEST_P(TimeZoneText, WholeHoursOfTheCurrentOffset)
{
    m_clock.setUtcOffsetMinutes(GetParam().offsetMinutes);
    EXPECT_EQ(TOFXWriter::OFXDateToStr(qfxtest::januaryFifteenth1pm()),
              QStringLiteral("20240115130000.000") + QLatin1String(GetParam().zone));
}

INSTANTIATE_TEST_SUITE_P(Offsets, TimeZoneText,
                         testing::Values(ZoneCase{-300, "[-5]"},  // New York in winter
                                         ZoneCase{0, "[0]"},      //
                                         ZoneCase{60, "[1]"},     // no plus sign
                                         ZoneCase{330, "[5]"},    // India: the half hour is cut off
                                         ZoneCase{-210, "[-3]"},  // Newfoundland
                                         ZoneCase{780, "[12]"},   // Tonga: capped at 12
                                         ZoneCase{840, "[12]"}));

TEST_F(TimeZoneText, OffsetIsTheCurrentOneNotTheDatesOwn)
{
    const double july = platform::encodeDate(2023, 7, 1) + 0.5;
    EXPECT_EQ(TOFXWriter::OFXDateToStr(july), "20230701120000.000[-5]");
}

class DateTexts : public WriterTest {};

TEST_F(DateTexts, GivenFormatAndShortForm)
{
    const double day = platform::encodeDate(2024, 3, 9) + 0.25;
    EXPECT_EQ(TOFXWriter::OFXDateToStr(day, "yyyy-mm-dd"), "2024-03-09[-5]");
    EXPECT_EQ(TOFXWriter::OFXDateToStrShort(day), "20240309[-5]");
}

TEST_F(DateTexts, NoDateMeansNow)
{
    m_clock.setNow(platform::encodeDate(2025, 2, 3) + 0.75);
    EXPECT_EQ(TOFXWriter::OFXDateToStr(0), "20250203180000.000[-5]");
}

TEST_F(DateTexts, UnwritableDateFallsBackToNow)
{
    EXPECT_EQ(TOFXWriter::OFXDateToStr(std::numeric_limits<double>::quiet_NaN()), "20240115130000.000[-5]");
    EXPECT_EQ(TOFXWriter::OFXDateToStr(1e12), "20240115130000.000[-5]");
}

TEST_F(DateTexts, OFXTargetFormats)
{
    const double day = platform::encodeDate(2024, 3, 9) + 0.25;
    chooseOFXTarget("PeachTree");
    EXPECT_EQ(TOFXWriter::OFXDateToStr(day), "20240309");
    EXPECT_EQ(TOFXWriter::OFXDateToStr(0), "18991230");  // no "now" without a time zone
    chooseOFXTarget("MS Money 99");
    EXPECT_EQ(TOFXWriter::OFXDateToStr(day), "20240309060000");
    chooseOFXTarget(QString::fromUtf8("Dom\u00ednio Cont\u00e1bil"));
    EXPECT_EQ(TOFXWriter::OFXDateToStr(day), "20240309060000[-5]");
    chooseOFXTarget("Xero");
    EXPECT_EQ(TOFXWriter::OFXDateToStr(day), "20240309060000.000[-5]");
}

TEST_F(DateTexts, OFXTargetRulesStayInertWithoutTheList)
{
    // Only a filled OFX target list gives PeachTree an index; index 7 alone is no target.
    TOFXWriter::SetOFXVersion(7);
    EXPECT_EQ(TOFXWriter::OFXDateToStr(qfxtest::januaryFifteenth1pm()), "20240115130000.000[-5]");
}

struct TextCase {
    const char* input;
    const char* want;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    caseprint::fields(os, c.input, c.want);
}

class CleanAccountIDCases : public testing::TestWithParam<TextCase> {};

TEST_P(CleanAccountIDCases, KeepsDigitsOnly)
{
    EXPECT_EQ(TOFXWriter::CleanAccountID(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().want));
}

INSTANTIATE_TEST_SUITE_P(Numbers, CleanAccountIDCases,
                         testing::Values(TextCase{"12-34", "1234"}, TextCase{"ABC", ""},
                                         TextCase{" 0042 x9", "00429"},
                                         TextCase{"\u0661\u0662", ""}));  // Arabic-Indic digits are no 0-9

class InvestmentActions : public testing::TestWithParam<TextCase> {};

TEST_P(InvestmentActions, BuyAndSellFamiliesCollapse)
{
    EXPECT_EQ(TOFXWriter::GetInvestmentAction(GetParam().input), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Actions, InvestmentActions,
                         testing::Values(TextCase{" buymf ", "BUY"}, TextCase{"SellStock", "SELL"},
                                         TextCase{" reinvest", "REINVEST"}, TextCase{"", ""}));

class NormalizeText : public WriterTest {};

TEST_F(NormalizeText, WesternGoesToPlainASCII)
{
    EXPECT_EQ(TOFXWriter::NormalizeASCII(QString::fromUtf8("Caf\u00e9 M\u00fcller\tS\u00e3o\nPaulo")),
              "Cafe Muller Sao Paulo");
    EXPECT_EQ(TOFXWriter::NormalizeASCII(QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd")), "????");
}

TEST_F(NormalizeText, OtherEncodingsKeepTheText)
{
    const QString hebrew = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd\tCaf\u00e9");
    for (const char* encoding : {"Unicode", "Hebrew", "Japanese", "western"}) {
        TOFXWriter::SetEncoding(encoding);
        EXPECT_EQ(TOFXWriter::NormalizeASCII(hebrew), hebrew) << encoding;
    }
}

}  // namespace
