#include "model/amount_parser.h"
#include "platform/regional_settings.h"
#include "support/case_printer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

platform::RegionalSettings withDecimal(char separator)
{
    platform::RegionalSettings s = platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"));
    s.decimalSeparator = QLatin1Char(separator);
    s.thousandSeparator = QLatin1Char(separator == ',' ? '.' : ',');
    return s;
}

struct AmountCase {
    const char* text;
    bool ok;
    double want;
};

void PrintTo(const AmountCase& c, std::ostream* os)
{
    *os << caseprint::show(c.text);
}

void expectAmount(const AmountCase& c, bool strict)
{
    double value = -999;
    EXPECT_EQ(StrToAmount(QString::fromUtf8(c.text), value, strict), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(value, c.ok ? c.want : 0) << c.text;
}

class TolerantDot : public testing::TestWithParam<AmountCase> {
protected:
    platform::ScopedRegionalSettings m_settings{withDecimal('.')};
};

TEST_P(TolerantDot, ReadsAmount)
{
    expectAmount(GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, TolerantDot,
    testing::Values(AmountCase{"1,234.56", true, 1234.56}, AmountCase{"1.234,56", true, 1234.56},
                    AmountCase{"1 234,56", true, 1234.56}, AmountCase{"$1,234.56", true, 1234.56},
                    AmountCase{"1'234.50", true, 1234.5},  // apostrophe thousands separator
                    AmountCase{"12,5", true, 12.5}, AmountCase{"12,50", true, 12.5},
                    AmountCase{"12,3456", true, 12.3456}, AmountCase{",5", true, 0.5},
                    AmountCase{"1,234", true, 1234},  // three digits behind a comma: thousands
                    AmountCase{"1.234", true, 1.234}, AmountCase{"1.234.56", false, 0},
                    AmountCase{"12.345.678", false, 0}, AmountCase{"1.2.3", false, 0}));

INSTANTIATE_TEST_SUITE_P(
    Signs, TolerantDot,
    testing::Values(AmountCase{"(12.50)", true, -12.5}, AmountCase{"12.50-", true, -12.5},
                    AmountCase{"12.50 DR", true, -12.5}, AmountCase{"100.00 CR", true, -100},
                    AmountCase{"100.00CR", true, -100}, AmountCase{"100.00D", true, -100},
                    AmountCase{"45.00 DB", true, -45}, AmountCase{"5 OD", true, -5},
                    AmountCase{"(-12.50)", true, -12.5},  // brackets never make a debit positive
                    AmountCase{"100.00 C", true, 100},    // a lone C only disappears
                    AmountCase{"\xC2\x96" "7.25", true, -7.25}));  // en dash read as Latin-1

INSTANTIATE_TEST_SUITE_P(
    CurrencyMarks, TolerantDot,
    testing::Values(AmountCase{"USD 5", true, 5}, AmountCase{"EUR 3,50", true, 3.5},
                    AmountCase{"3,50 \xE2\x82\xAC", true, 3.5}, AmountCase{"POS 12.00", true, 12},
                    AmountCase{"\xC3\xA2\xE2\x80\x9A\xC2\xAC" "4.10", true, 4.1},  // mangled euro sign
                    AmountCase{"\xC2\xA3" "9.99", true, 9.99}, AmountCase{"10 kr", true, 10}));

INSTANTIATE_TEST_SUITE_P(
    Rejected, TolerantDot,
    testing::Values(AmountCase{"1E5", false, 0}, AmountCase{"abc", false, 0}, AmountCase{"", false, 0},
                    AmountCase{"-", false, 0}, AmountCase{".", false, 0}, AmountCase{"nan", false, 0},
                    AmountCase{"inf", false, 0}, AmountCase{"0x1A", false, 0}));

INSTANTIATE_TEST_SUITE_P(Bound, TolerantDot,
                         testing::Values(AmountCase{"999999999999.99", true, 999999999999.99},
                                         AmountCase{"1000000000000", false, 0},
                                         AmountCase{"-5000000000000", true, -5e12}));

// A trailing currency code ended in "D" and read as a debit marker.
INSTANTIATE_TEST_SUITE_P(
    TrailingCurrencyCodeIsNotDebitMarker, TolerantDot,
    testing::Values(AmountCase{"12.50 CAD", true, 12.5}, AmountCase{"-12.50 CAD", true, -12.5},
                    AmountCase{"12.50CAD", true, 12.5}, AmountCase{"7.00 AUD", true, 7},
                    AmountCase{"12.50 D", true, -12.5}, AmountCase{"12.50 CR", true, -12.5},
                    AmountCase{"12.50 IDR", true, 12.5}, AmountCase{"12.50IDR", true, 12.5}));  // no "DR"

// "12.50DR" read as a credit: only " DR" with its blank counted as a debit marker.
INSTANTIATE_TEST_SUITE_P(
    GluedDebitMarkerIsDebit, TolerantDot,
    testing::Values(AmountCase{"12.50DR", true, -12.5}, AmountCase{"12.50 DR", true, -12.5},
                    AmountCase{"12.50dr", true, -12.5}, AmountCase{"1,234.56DR", true, -1234.56},
                    AmountCase{"100.00CR", true, -100},  // "CR" reads as a debit as well
                    AmountCase{"DR 12.50", true, 12.5},         // a marker counts only at the end
                    AmountCase{"12.50DRX", true, 12.5}));      // nor when letters follow it

// A minus sign together with a debit marker ("-12.50DR") read as 0: the marker added a
// second minus sign. Both say debit; each such amount reads as its plain form does.
INSTANTIATE_TEST_SUITE_P(MinusSignWithDebitMarkerIsOneDebit, TolerantDot,
                         testing::Values(AmountCase{"-12.50DR", true, -12.5}, AmountCase{"12.50DR", true, -12.5},
                                         AmountCase{"-12.50 DR", true, -12.5}, AmountCase{"12.50 DR", true, -12.5},
                                         AmountCase{"-12.50D", true, -12.5}, AmountCase{"12.50D", true, -12.5},
                                         AmountCase{"-12.50 D", true, -12.5}, AmountCase{"12.50 D", true, -12.5},
                                         AmountCase{"-12.50CR", true, -12.5}, AmountCase{"12.50CR", true, -12.5},
                                         AmountCase{"-12.50 CR", true, -12.5}, AmountCase{"12.50 CR", true, -12.5},
                                         AmountCase{"-45.00 DB", true, -45}, AmountCase{"45.00 DB", true, -45},
                                         AmountCase{"-5 OD", true, -5}, AmountCase{"5 OD", true, -5},
                                         AmountCase{"(12.50) DR", true, -12.5}, AmountCase{"(12.50)", true, -12.5},
                                         AmountCase{"12.50- DR", true, -12.5},  // the minus behind the number
                                         AmountCase{"- 12.50 DR", true, -12.5},  // a blank between minus and digits
                                         AmountCase{"USD -12.50 DR", true, -12.5},
                                         AmountCase{"-12.50 C", true, -12.5}));  // a lone C is no marker and only goes

// Tolerant reading drops whatever word follows the number, currency code or not.
INSTANTIATE_TEST_SUITE_P(
    TrailingWord, TolerantDot,
    testing::Values(AmountCase{"12.50 CAD", true, 12.5}, AmountCase{"24 HRS", true, 24},
                    AmountCase{"12.50 XYD", true, 12.5}));

// Marks behind the number ("100,95|") were counted as decimals when the separator was
// decided, and other minus signs were dropped: 10095.00 and +12.50 were written. Each new
// row stands beside its plain form, which reads as it always has. A text that is no number
// stays no amount, and a written zero a true zero.
INSTANTIATE_TEST_SUITE_P(
    MarksAndMinusSigns, TolerantDot,
    testing::Values(AmountCase{"100,95|", true, 100.95}, AmountCase{"100,95", true, 100.95},
                    AmountCase{"-12,50*", true, -12.5}, AmountCase{"-12,50", true, -12.5},
                    AmountCase{"12.00 #", true, 12}, AmountCase{"12.00", true, 12},
                    AmountCase{"100,95 approx", true, 100.95},  // a note behind the number
                    // Either side of the decimals limit: one and two decimals, three are a group.
                    AmountCase{"100,9|", true, 100.9}, AmountCase{"100,955|", true, 100955},
                    AmountCase{"12,50 DR*", true, -12.5}, AmountCase{"12,50*DR", true, -12.5},  // markers count
                    AmountCase{"(12,50)|", true, -12.5}, AmountCase{"12,50-|", true, -12.5},
                    AmountCase{"\xE2\x88\x92" "12.50", true, -12.5},  // U+2212 minus sign
                    AmountCase{"\xEF\xBC\x8D" "12.50", true, -12.5},  // U+FF0D fullwidth hyphen-minus
                    AmountCase{"12.50\xE2\x88\x92", true, -12.5}, AmountCase{"-12.50", true, -12.5},
                    AmountCase{"n/a", false, 0}, AmountCase{"", false, 0}, AmountCase{"abc", false, 0},
                    AmountCase{"--", false, 0}, AmountCase{"|", false, 0},
                    AmountCase{"0,00", true, 0}, AmountCase{"0.00", true, 0}, AmountCase{"0", true, 0}));

class TolerantComma : public testing::TestWithParam<AmountCase> {
protected:
    platform::ScopedRegionalSettings m_settings{withDecimal(',')};
};

TEST_P(TolerantComma, ReadsAmount)
{
    expectAmount(GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, TolerantComma,
    testing::Values(AmountCase{"100,95|", true, 100.95}, AmountCase{"\xE2\x88\x92" "3,5", true, -3.5},
                    AmountCase{"1,234", true, 1.234},  // with a decimal comma the comma stays
                    AmountCase{"1.234", true, 1.234}, AmountCase{"1.234,56", true, 1234.56},
                    AmountCase{"1,234.56", true, 1234.56}, AmountCase{"12,50", true, 12.5},
                    AmountCase{"(3,5)", true, -3.5}, AmountCase{",", false, 0}));

class Strict : public testing::TestWithParam<AmountCase> {
protected:
    platform::ScopedRegionalSettings m_settings{withDecimal('.')};
};

TEST_P(Strict, KeepsStrayCharacters)
{
    expectAmount(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Table, Strict,
                         testing::Values(AmountCase{"10 kr", false, 0}, AmountCase{"12.50", true, 12.5},
                                         AmountCase{"USD 5", true, 5}, AmountCase{"(1,234.56)", true, -1234.56},
                                         AmountCase{"ref 12", false, 0}, AmountCase{"12 x", false, 0}));

// Strict reading dropped any three letters behind a number ("24 HRS" read as 24), so the
// layout detection took a column of durations or units for amounts. Only a code of the
// currency table names the amount's currency.
INSTANTIATE_TEST_SUITE_P(
    TrailingWordIsNoCurrencyCode, Strict,
    testing::Values(AmountCase{"12.50 CAD", true, 12.5}, AmountCase{"12.50CAD", true, 12.5},
                    AmountCase{"12.50 cad", true, 12.5},  // letter case does not matter
                    AmountCase{"7 AED", true, 7},         // first code of the table
                    AmountCase{"7 ZWD", true, 7},         // last code of the table
                    AmountCase{"24 HRS", false, 0}, AmountCase{"12.50 XYD", false, 0},
                    AmountCase{"12.50 CADX", false, 0},  // four letters are no code
                    AmountCase{"12.50IDR", true, 12.5},   // a code ending in "DR" is no debit
                    AmountCase{"12.50DR", true, -12.5}, AmountCase{"12.50 DR", true, -12.5},
                    AmountCase{"100.00CR", true, -100}));

// Strict reading drops marks behind the number and reads other minus signs too; a note
// behind it stays a stray word.
INSTANTIATE_TEST_SUITE_P(MarksAndMinusSigns, Strict,
                         testing::Values(AmountCase{"100,95|", true, 100.95}, AmountCase{"100,95", true, 100.95},
                                         AmountCase{"-12,50*", true, -12.5}, AmountCase{"-12,50", true, -12.5},
                                         AmountCase{"\xE2\x88\x92" "12.50", true, -12.5},
                                         AmountCase{"\xEF\xBC\x8D" "12.50", true, -12.5},
                                         AmountCase{"100,95 approx", false, 0}, AmountCase{"n/a", false, 0},
                                         AmountCase{"0,00", true, 0}));

// Strict reading takes a minus sign with a debit marker as one debit as well.
INSTANTIATE_TEST_SUITE_P(MinusSignWithDebitMarkerIsOneDebit, Strict,
                         testing::Values(AmountCase{"-12.50DR", true, -12.5}, AmountCase{"-100.00 CR", true, -100},
                                         AmountCase{"-5 OD", true, -5}));

// The markers a text carries, and what "CR" reads as in a file that marks its debits too
// (TCreditMarker::Credit) beside its plain reading: only "CR" reads otherwise.
struct MarkerCase {
    const char* text;
    bool ok;
    double negative;  // "CR" a debit, as on its own
    double credit;    // "CR" a credit
    bool debit;
    bool creditMarker;
};

void PrintTo(const MarkerCase& c, std::ostream* os)
{
    *os << caseprint::show(c.text);
}

class CreditMarkers : public testing::TestWithParam<MarkerCase> {
protected:
    platform::ScopedRegionalSettings m_settings{withDecimal('.')};
};

TEST_P(CreditMarkers, ReadAsTheFileMeansThem)
{
    const MarkerCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    double value = -999;
    TAmountMarkers markers{true, true};
    EXPECT_EQ(StrToAmount(text, value, false, TCreditMarker::Negative, &markers), c.ok);
    EXPECT_DOUBLE_EQ(value, c.negative);
    EXPECT_EQ(markers.debit, c.debit);
    EXPECT_EQ(markers.credit, c.creditMarker);
    EXPECT_EQ(StrToAmount(text, value, false, TCreditMarker::Credit, &markers), c.ok);
    EXPECT_DOUBLE_EQ(value, c.credit);
    EXPECT_EQ(markers.debit, c.debit);
    EXPECT_EQ(markers.credit, c.creditMarker);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CreditMarkers,
    testing::Values(MarkerCase{"3.00 CR", true, -3, 3, false, true}, MarkerCase{"3.00CR", true, -3, 3, false, true},
                    MarkerCase{"CR 3.00", true, -3, 3, false, true}, MarkerCase{"3.00 cr", true, -3, 3, false, true},
                    MarkerCase{"-3.00 CR", true, -3, -3, false, true},  // a minus sign stays
                    MarkerCase{"1.234,50 CR", true, -1234.5, 1234.5, false, true},
                    MarkerCase{"12.50 DR", true, -12.5, -12.5, true, false},
                    MarkerCase{"12.50DR", true, -12.5, -12.5, true, false},
                    MarkerCase{"45.00 DB", true, -45, -45, true, false}, MarkerCase{"5 OD", true, -5, -5, true, false},
                    MarkerCase{"100.00D", true, -100, -100, true, false},
                    MarkerCase{"100.00 C", true, 100, 100, false, false},  // a lone C is no marker
                    MarkerCase{"12.50 CAD", true, 12.5, 12.5, false, false},  // nor a currency's D
                    MarkerCase{"12.50", true, 12.5, 12.5, false, false},
                    MarkerCase{"-12.50", true, -12.5, -12.5, false, false},
                    MarkerCase{"abc CR", false, 0, 0, false, false},  // no amount carries no marker
                    MarkerCase{"n/a DR", false, 0, 0, false, false}));

TEST(AmountLength, TextOfMoreThan120CharactersIsRejected)
{
    platform::ScopedRegionalSettings settings(withDecimal('.'));
    double value = -1;
    EXPECT_FALSE(StrToAmount(QString(121, QLatin1Char('1')), value, false));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(StrToAmount(QStringLiteral("1") + QString(111, QLatin1Char(' ')) + QStringLiteral("2.5"), value,
                            false));
    EXPECT_DOUBLE_EQ(value, 12.5);
}

TEST(AmountOf, RejectedTextGivesZero)
{
    platform::ScopedRegionalSettings settings(withDecimal('.'));
    EXPECT_EQ(AmountOf(QStringLiteral("abc")), 0);
    EXPECT_DOUBLE_EQ(AmountOf(QStringLiteral("12.50 DR")), -12.5);
}

TEST(AmountSeparatorOverride, DecidesTheDecimalSeparator)
{
    platform::ScopedRegionalSettings settings(withDecimal('.'));
    double value = 0;
    SetAmountSeparatorOverride(QStringLiteral(","));
    EXPECT_TRUE(StrToAmount(QStringLiteral("1.234"), value, false));
    EXPECT_DOUBLE_EQ(value, 1234);
    SetAmountSeparatorOverride(QStringLiteral("."));
    EXPECT_TRUE(StrToAmount(QStringLiteral("1,5"), value, false));
    EXPECT_DOUBLE_EQ(value, 15);
    SetAmountSeparatorOverride(QString());
    EXPECT_TRUE(StrToAmount(QStringLiteral("1,5"), value, false));
    EXPECT_DOUBLE_EQ(value, 1.5);
}

TEST(IsExponentNumber, OnlyLongNumbersInExponentForm)
{
    platform::ScopedRegionalSettings settings(withDecimal('.'));
    EXPECT_TRUE(IsExponentNumber(QStringLiteral("1.23457E+15")));
    EXPECT_FALSE(IsExponentNumber(QStringLiteral("1.5E3")));
    EXPECT_FALSE(IsExponentNumber(QStringLiteral("12345678901234")));
    EXPECT_FALSE(IsExponentNumber(QStringLiteral("E")));
    EXPECT_FALSE(IsExponentNumber(QStringLiteral("1e999")));
}

TEST(DecimalsMask, ZerosUpToThirteen)
{
    EXPECT_EQ(DecimalsMask(2), QStringLiteral("0.00;-0.00"));
    EXPECT_EQ(DecimalsMask(0), QStringLiteral("0.;-0."));
    EXPECT_EQ(DecimalsMask(20), QStringLiteral("0.0000000000000;-0.0000000000000"));
}

}  // namespace
