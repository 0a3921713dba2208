// Amounts and OFX dates read from their digits must be the very doubles the general
// routines give: AmountOf for amounts, and for dates the way the reader has always read
// them (each part of the text as an integer, the fraction as a decimal number).

#include "formats/reader_numbers.h"
#include "model/amount_parser.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/regional_settings.h"
#include "support/case_printer.h"

#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// Comparing bit patterns tells 0.0 from -0.0 and catches any last-bit rounding difference that a
// comparison of values would hide.
std::uint64_t bitsOf(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

// The date routine as the reader had it: every part through the integer routine, the
// fraction through the decimal one. The reference the digit reading is held to.
double referenceOfxDate(const QString& s)
{
    // Anything from '[' on, the time zone, is dropped before the digits are read.
    QStringView date(s);
    const qsizetype zone = date.indexOf(QLatin1Char('['));
    if (zone >= 0)
        date = date.left(zone);
    int millisecond = 0;
    // The fraction is read from the dot on, dot included: ".5" gives 0.5 and so 500 milliseconds.
    const qsizetype dot = date.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        double fraction = 0;
        if (platform::tryStrToFloat(date.mid(dot).toString(), fraction, QLatin1Char('.'))) {
            // The milliseconds are truncated, not rounded. A value that is not finite, or too
            // large to cast to int, becomes -1; when the fraction cannot be read they stay 0.
            const double ms = std::trunc(fraction * 1000);
            millisecond = std::isfinite(ms) && std::fabs(ms) < 1e9 ? static_cast<int>(ms) : -1;
        }
        date = date.left(dot);
    }
    // Fixed positions: year 0–3, month 4–5, day 6–7, hour, minute and second in pairs after that.
    // A part that is missing or not a number counts as 0, so "20240115" reads as midnight.
    const auto part = [&](qsizetype from, qsizetype count) {
        return platform::strToIntDef(date.mid(from, count).toString(), 0);
    };
    double day = 0;
    double time = 0;
    // An invalid date or time, like month 13 or hour 24, gives 0 for the whole text.
    if (!platform::tryEncodeDate(part(0, 4), part(4, 2), part(6, 2), day))
        return 0;
    if (!platform::tryEncodeTime(part(8, 2), part(10, 2), part(12, 2), millisecond, time))
        return 0;
    // For a negative day number the time is subtracted, so the value moves further from zero as
    // the day goes on.
    return day >= 0 ? day + time : day - time;
}

// One text of a table.
struct NumberText {
    // Wraps the text so the table's cases print through PrintTo.
    const char* text;
};

void PrintTo(const NumberText& c, std::ostream* os)
{
    caseprint::fields(os, c.text);
}

class ReaderNumbers : public testing::TestWithParam<NumberText> {
protected:
    // US settings hold for every test; AmountDigits sets each locale it checks on top of them.
    platform::ScopedRegionalSettings m_regional{platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"))};
};

// ---- amounts ----------------------------------------------------------------------------

// What StrToAmount in its tolerant form says of the text: whether it is an amount, and the
// value's bits; and the same of the digit reader.
std::pair<bool, std::uint64_t> generalAmount(const QString& text)
{
    // The -7 start makes a routine that leaves x untouched on failure differ in bits from one that
    // writes to it.
    double x = -7;
    const bool ok = StrToAmount(text, x, false);
    return {ok, bitsOf(x)};
}

std::pair<bool, std::uint64_t> readerAmount(const QString& text)
{
    double x = -7;
    const bool ok = readernumbers::tryAmount(text, x);
    return {ok, bitsOf(x)};
}

class AmountDigits : public ReaderNumbers {};

TEST_P(AmountDigits, GiveTheGeneralRoutinesDouble)
{
    const QString text = QString::fromUtf8(GetParam().text);
    // The decimal separator of de-DE is ',', so the digit reader must agree with AmountOf under
    // both separators.
    for (const char* locale : {"en-US", "de-DE"}) {
        platform::ScopedRegionalSettings regional(platform::RegionalSettings::forLocaleName(QLatin1String(locale)));
        EXPECT_EQ(bitsOf(readernumbers::amountOf(text)), bitsOf(AmountOf(text))) << GetParam().text << " " << locale;
        EXPECT_EQ(readerAmount(text), generalAmount(text)) << GetParam().text << " " << locale;
    }
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so both routines must round it
// alike.
INSTANTIATE_TEST_SUITE_P(
    Table, AmountDigits,
    testing::Values(NumberText{"-12.50"}, NumberText{"12.50"}, NumberText{"+5"}, NumberText{"0.00"},
                    NumberText{"-0.00"}, NumberText{"0"}, NumberText{"5."}, NumberText{"00012.50"}, NumberText{"0.1"},
                    NumberText{"2.675"}, NumberText{"-1234.5678"},
                    // around the amount bound: a credit above it is refused, a debit is not
                    NumberText{"999999999999.99"}, NumberText{"1000000000000.00"}, NumberText{"-1000000000000.00"},
                    // 18 digits are read as digits, 19 go to the general routine
                    NumberText{"123456789012345678"}, NumberText{"1234567890123456789"},
                    NumberText{"9007199254740993"}, NumberText{"0.0000000000000000001"},
                    // not plain: the general routine reads them
                    NumberText{"1,234.56"}, NumberText{"1.234,56"}, NumberText{"12.50DR"}, NumberText{"12.50 CR"},
                    NumberText{"(12.50)"}, NumberText{"$12.50"}, NumberText{"12.50-"}, NumberText{".5"},
                    NumberText{"-.5"}, NumberText{"1e5"}, NumberText{" 12.50"}, NumberText{""}, NumberText{"-"},
                    NumberText{"+"}, NumberText{"--5"}, NumberText{"12.5.0"}, NumberText{"\u0661\u0662"}));

TEST_F(ReaderNumbers, RandomAmountsGiveTheGeneralRoutinesDouble)
{
    // The fixed seed repeats the same texts on every run. The alphabet holds the digits four times
    // over against six other characters, and lengths run from 1 to 21.
    QRandomGenerator random(20240115);
    const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789..-+, ");
    for (int i = 0; i < 200'000; ++i) {
        QString text;
        const int length = 1 + static_cast<int>(random.bounded(21));
        for (int j = 0; j < length; ++j)
            text += alphabet.at(static_cast<qsizetype>(random.bounded(static_cast<int>(alphabet.size()))));
        ASSERT_EQ(bitsOf(readernumbers::amountOf(text)), bitsOf(AmountOf(text))) << text.toStdString();
        ASSERT_EQ(readerAmount(text), generalAmount(text)) << text.toStdString();
    }
}

TEST_F(ReaderNumbers, SeparatorOverrideIsHonoured)
{
    // Both routines read "12.50" with ',' as the set separator.
    SetAmountSeparatorOverride(QStringLiteral(","));
    const double got = readernumbers::amountOf(u"12.50");
    const double want = AmountOf(QStringLiteral("12.50"));
    // The override is cleared before the check, so a failure cannot leave it set for later tests.
    SetAmountSeparatorOverride(QString());
    EXPECT_EQ(bitsOf(got), bitsOf(want));
}

// ---- OFX dates --------------------------------------------------------------------------

class DateDigits : public ReaderNumbers {};

TEST_P(DateDigits, GiveTheReferenceDouble)
{
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(bitsOf(readernumbers::ofxDate(text)), bitsOf(referenceOfxDate(text))) << GetParam().text;
}

// The table covers zones, long and odd fractions, invalid months, 29 February in a non-leap and a
// leap year, hour 24, signs and blanks inside the digits, and texts longer than the fixed
// positions.
INSTANTIATE_TEST_SUITE_P(
    Table, DateDigits,
    testing::Values(NumberText{"20240115"}, NumberText{"20240115120000.000[-5:EST]"}, NumberText{"20240115123045.5"},
                    NumberText{"20240115123045.123456"}, NumberText{"20240115123045.9999999999999999999"},
                    NumberText{"20240115123045."}, NumberText{"20240115123045.5e1"}, NumberText{"20240115123045. 5"},
                    NumberText{"202401151230"}, NumberText{"2024011512"}, NumberText{"20240115235959.999"},
                    NumberText{"2024"}, NumberText{""}, NumberText{"[0:GMT]"}, NumberText{"20241315"},
                    NumberText{"20230229"}, NumberText{"20240229"}, NumberText{"20240115240000"},
                    NumberText{"2024 1 15"}, NumberText{"2024+1+5"}, NumberText{"2024-1-5"}, NumberText{"2024AB15"},
                    NumberText{"0x240115"}, NumberText{"000101011"}, NumberText{"99991231235959"},
                    NumberText{"1899123000"}, NumberText{"20240115123045.0005"}, NumberText{"20240115123045.001"},
                    NumberText{"20240115123045.999"}, NumberText{"202401151230451234567"}));

TEST_F(DateDigits, EveryShortFractionGivesTheReferenceDouble)
{
    // Every fraction of one to four digits: 10 + 100 + 1000 + 10000 = 11110 texts.
    for (int digits = 1; digits <= 4; ++digits) {
        int limit = 1;
        for (int i = 0; i < digits; ++i)
            limit *= 10;
        for (int n = 0; n < limit; ++n) {
            const QString text =
                QStringLiteral("20240115123045.") + QString::number(n).rightJustified(digits, QLatin1Char('0'));
            ASSERT_EQ(bitsOf(readernumbers::ofxDate(text)), bitsOf(referenceOfxDate(text))) << text.toStdString();
        }
    }
}

TEST_F(DateDigits, RandomTextsGiveTheReferenceDouble)
{
    QRandomGenerator random(424242);
    // The alphabet adds '[', signs, 'x' and ':' to reach the zone, sign and bad-character paths; a
    // length of 0 makes the empty text possible too.
    const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789.[ +-x:");
    for (int i = 0; i < 200'000; ++i) {
        QString text;
        const int length = static_cast<int>(random.bounded(26));
        for (int j = 0; j < length; ++j)
            text += alphabet.at(static_cast<qsizetype>(random.bounded(static_cast<int>(alphabet.size()))));
        ASSERT_EQ(bitsOf(readernumbers::ofxDate(text)), bitsOf(referenceOfxDate(text))) << text.toStdString();
    }
}

TEST_F(DateDigits, RandomValidDatesGiveTheReferenceDouble)
{
    QRandomGenerator random(7);
    for (int i = 0; i < 100'000; ++i) {
        // The parts stay valid: year 1–9999, month 1–12, day 1–28 so that every month has it, the
        // time within its ranges, plus three digits of milliseconds and a zone.
        const QString text = QStringLiteral("%1%2%3%4%5%6.%7[-5:EST]")
                                 .arg(1 + random.bounded(9999), 4, 10, QLatin1Char('0'))
                                 .arg(1 + random.bounded(12), 2, 10, QLatin1Char('0'))
                                 .arg(1 + random.bounded(28), 2, 10, QLatin1Char('0'))
                                 .arg(random.bounded(24), 2, 10, QLatin1Char('0'))
                                 .arg(random.bounded(60), 2, 10, QLatin1Char('0'))
                                 .arg(random.bounded(60), 2, 10, QLatin1Char('0'))
                                 .arg(random.bounded(1000), 3, 10, QLatin1Char('0'));
        ASSERT_EQ(bitsOf(readernumbers::ofxDate(text)), bitsOf(referenceOfxDate(text))) << text.toStdString();
    }
}

}  // namespace
