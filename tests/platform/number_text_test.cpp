#include "platform/number_text.h"
#include "support/case_printer.h"

#include <gtest/gtest.h>

namespace {

struct FloatCase {
    const char* text;
    char separator;
    bool ok;
    double want;
};

void PrintTo(const FloatCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text, c.separator);
}

class FloatText : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatText, ReadsOnlyPlainDecimalForms)
{
    const FloatCase c = GetParam();
    double out = -999;
    EXPECT_EQ(platform::tryStrToFloat(QString::fromUtf8(c.text), out, QLatin1Char(c.separator)), c.ok) << c.text;
    if (c.ok)
        EXPECT_DOUBLE_EQ(out, c.want) << c.text;
    else
        EXPECT_DOUBLE_EQ(out, -999) << "a failed conversion leaves the target alone: " << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, FloatText,
                         testing::Values(FloatCase{"12.5", '.', true, 12.5},     //
                                         FloatCase{" -3 ", '.', true, -3},        // blanks around
                                         FloatCase{"12,5", ',', true, 12.5},      // decimal comma
                                         FloatCase{"12.5", ',', false, 0},        // wrong separator
                                         FloatCase{".5", '.', true, 0.5},         //
                                         FloatCase{"5.", '.', true, 5},           //
                                         FloatCase{"1E5", '.', true, 1e5},        //
                                         FloatCase{"1e-2", '.', true, 0.01},      //
                                         FloatCase{"1E", '.', false, 0},          // exponent without digits
                                         FloatCase{"1,234.5", '.', false, 0},     // no thousands separators
                                         FloatCase{"nan", '.', false, 0},         //
                                         FloatCase{"inf", '.', false, 0},         //
                                         FloatCase{"0x10", '.', false, 0},        //
                                         FloatCase{"1e999", '.', false, 0},       // out of range
                                         FloatCase{"", '.', false, 0},            //
                                         FloatCase{"-", '.', false, 0},           //
                                         FloatCase{"1 2", '.', false, 0}));

TEST(IntText, DecimalAndHexadecimalForms)
{
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("42"), -1), 42);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral(" -7 "), 0), -7);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("0x1F"), 0), 31);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("$FF"), 0), 255);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("2147483648"), 5), 5);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("-2147483648"), 5), -2147483647 - 1);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("12a"), 9), 9);
    EXPECT_EQ(platform::strToIntDef(QString(), 9), 9);
}

}  // namespace
