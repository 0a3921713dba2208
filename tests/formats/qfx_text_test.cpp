#include "formats/ofx_writer_rules.h"
#include "formats/qfx_output.h"
#include "platform/format.h"
#include "qfx_test_support.h"
#include "support/case_printer.h"

#include <QRandomGenerator>

#include <cmath>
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

// A value is written on its line in every encoding: a line break inside one was written raw
// under Unicode, Hebrew and Japanese, and readers split the value there. Each control
// character and line break is a blank; the characters beside each range stay.
struct OneLineCase {
    const char16_t* value;
    const char16_t* want;
};

void PrintTo(const OneLineCase& c, std::ostream* os)
{
    *os << caseprint::show(c.value);
}

class ValueOnOneLine : public WriterTest, public testing::WithParamInterface<OneLineCase> {};

TEST_P(ValueOnOneLine, ControlCharactersAndLineBreaksBecomeBlanks)
{
    QStringList lines;
    TOFXWriter::AddOFXTag(lines, "<MEMO>", QString::fromUtf16(GetParam().value), false);
    TOFXWriter::TransactionItemToOFX(lines, "<NAME>", QString::fromUtf16(GetParam().value));
    const QString want = QString::fromUtf16(GetParam().want);
    EXPECT_EQ(lines, (QStringList{"<MEMO>" + want, "<NAME>" + want}));
}

INSTANTIATE_TEST_SUITE_P(
    Characters, ValueOnOneLine,
    testing::Values(OneLineCase{u"SEPA\nLASTSCHRIFT", u"SEPA LASTSCHRIFT"},
                    OneLineCase{u"A\r\nB\tC", u"A  B C"},  // one blank each; runs of blanks stay
                    OneLineCase{u"A\u001FB A\u0020B", u"A B A B"},  // the last C0 control; a blank
                    OneLineCase{u"A~B A\u007FB", u"A~B A B"},  // "~" before DEL
                    OneLineCase{u"A\u0080B A\u009FB A\u00A0B", u"A B A B A\u00A0B"},  // C1; a no-break space after
                    OneLineCase{u"A\u2027B A\u2028B A\u2029B A\u202AB", u"A\u2027B A B A B A\u202AB"},
                    OneLineCase{u"\u0085A\u2028", u"A"}));  // at either end: trimmed once blank

// A transaction's payee and memo with line breaks, under each encoding.
class TransactionOnOneLine : public qfxtest::StatementTest, public testing::WithParamInterface<const char*> {
protected:
    // The NAME and MEMO written for a payee and a memo under the encoding of the case.
    QStringList nameAndMemo(const QString& payee, const QString& memo)
    {
        TOFXWriter::SetEncoding(GetParam());
        TParsedTransaction* T = transaction(account(kAccountTypeBank, "1"), -84, payee, "R1");
        T->setMemo(memo);
        const QStringList lines = transactionLines(T);
        return {value(lines, "NAME"), value(lines, "MEMO")};
    }
};

TEST_P(TransactionOnOneLine, NameAndMemoHaveNoLineBreak)
{
    EXPECT_EQ(nameAndMemo("SEPA LASTSCHRIFT\nSTADTWERKE", "Abschlag\r\nKundennr.\t4711"),
              (QStringList{"SEPA LASTSCHRIFT STADTWERKE", "Abschlag  Kundennr. 4711"}));
}

// "&" becomes a blank and "<" and ">" are dropped from payees and memos in every encoding,
// not only in the plain ASCII of Western: the SGML reader of the next program would take
// them for markup.
TEST_P(TransactionOnOneLine, MarkupCharactersAreBlankOrDropped)
{
    EXPECT_EQ(nameAndMemo("AT&T <MOBILE>", "Smith & Sons <br>"), (QStringList{"AT T MOBILE", "Smith   Sons"}));
}

INSTANTIATE_TEST_SUITE_P(EveryEncoding, TransactionOnOneLine,
                         testing::Values("Western", "Unicode", "Hebrew", "Japanese"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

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

// Dates and amounts of a whole document are written digit by digit; they must be the very
// texts of the general formatting routines.
class WrittenDigits : public WriterTest {};

TEST_F(WrittenDigits, DatesMatchTheGeneralFormatting)
{
    QStringList unused;
    QfxLineOutput out(unused);
    QRandomGenerator random(20240115);
    const double days[] = {-693593, -693592.5, -1.25, -0.5, 0.999999999, 1, 45306.5416666, 2958465.99999999, 2958466,
                           1e12};
    for (const double day : days)
        EXPECT_EQ(ofxwriter::dateText(out, day), TOFXWriter::OFXDateToStr(day)) << day;
    for (int i = 0; i < 50'000; ++i) {
        const double day = random.bounded(2'958'466.0 + 693'593.0) - 693'593.0;
        ASSERT_EQ(ofxwriter::dateText(out, day), TOFXWriter::OFXDateToStr(day)) << day;
        ASSERT_EQ(ofxwriter::timeStampText(day), platform::formatDateTime(QStringLiteral("YYYYMMDDHHNNSSZZZ"), day))
            << day;
    }
}

TEST_F(WrittenDigits, TimeStampsFollowTheClocksTick)
{
    QStringList unused;
    QfxLineOutput out(unused);
    EXPECT_EQ(out.timeStamp(), QStringLiteral("20240115130000000"));
    m_clock.advanceTick(1234);
    EXPECT_EQ(out.timeStamp(), QStringLiteral("20240115130001234"));
    EXPECT_EQ(out.now(), qfxtest::januaryFifteenth1pm() + 1234 / 86400000.0);
}

TEST_F(WrittenDigits, AmountsMatchTheGeneralFormatting)
{
    QRandomGenerator random(424242);
    const auto check = [](double value) {
        ASSERT_EQ(ofxwriter::amountText(value), platform::formatFloat(QStringLiteral("0.00;-0.00"), value)) << value;
    };
    for (const double value : {0.0, -0.0, 0.005, -0.005, 0.015, 2.675, -2.675, 0.1 + 0.2, 1e15 / 100, 9999999999999.99,
                               1e13, 1e18, -1e18, 123456789012345.67, 5e-324, -12.5, 1500.0})
        check(value);
    for (int i = 0; i < 50'000; ++i) {
        const double cents = random.bounded(2e9) - 1e9;
        check(std::round(cents) / 100);                         // what statements hold
        check(cents / 1000);                                    // a third decimal
        check(std::round(cents) / 100 + std::round(cents / 7) / 100);  // sums of two amounts
        check(random.generateDouble() * std::pow(10.0, random.bounded(-8, 16)));
    }
    platform::ScopedRegionalSettings german(platform::RegionalSettings::forLocaleName(QStringLiteral("de-DE")));
    check(-1234.5);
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
    // Letters without a mark take their ASCII spelling.
    EXPECT_EQ(TOFXWriter::NormalizeASCII(QString::fromUtf8("Stra\u00dfe \u0152uvre \u00c6r\u00f8")),
              "Strasse OEuvre AEro");
}

// DEL (0x7F) passed into NAME, FITID and CURDEF while every other control character
// became a blank. Printable ASCII ends just below it.
class WesternControlCharacters : public WriterTest, public testing::WithParamInterface<TextCase> {};

TEST_P(WesternControlCharacters, BecomeBlanks)
{
    EXPECT_EQ(TOFXWriter::NormalizeASCII(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().want));
}

INSTANTIATE_TEST_SUITE_P(DelIsAControlCharacter, WesternControlCharacters,
                         testing::Values(TextCase{"a\177b", "a b"}, TextCase{"a~b", "a~b"},  // DEL; ~ before it
                                         TextCase{"a\037b", "a b"}, TextCase{"a b", "a b"},  // unit separator; blank
                                         TextCase{"\xC3\xA9\177", "e "},  // with a letter to fit
                                         TextCase{"\xC3\xA9~ \037", "e~  "}));  // ~ and blank kept there

TEST_F(NormalizeText, OtherEncodingsKeepTheText)
{
    const QString hebrew = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd\tCaf\u00e9");
    for (const char* encoding : {"Unicode", "Hebrew", "Japanese", "western"}) {
        TOFXWriter::SetEncoding(encoding);
        EXPECT_EQ(TOFXWriter::NormalizeASCII(hebrew), hebrew) << encoding;
    }
}

}  // namespace
