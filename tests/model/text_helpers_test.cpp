/*
 * Checks the small text helpers. These cover FNV hashes of a string's UTF-8 bytes, given as
 * decimal text for 32 bits and as a number for 64 bits. They also cover the replacement of
 * no-break spaces by blanks, IntMax, IfThenStr, and the splitting of comma-separated text with
 * double-quoted items. Each parametrized table pairs an input with its expected result, and
 * PrintTo lets gtest show a failing case by its fields.
 */
#include "model/comma_text.h"
#include "model/text_helpers.h"
#include "support/case_printer.h"

#include <gtest/gtest.h>

namespace {

struct HashCase {
    const char* text;  // UTF-8
    const char* want;
};

void PrintTo(const HashCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text, c.want);
}

class FnvHash : public testing::TestWithParam<HashCase> {};

TEST_P(FnvHash, HashesUtf8BytesAsUnsignedDecimal)
{
    const HashCase c = GetParam();
    // The raw UTF-8 input is streamed into the failure message, so the failing row can be seen.
    EXPECT_EQ(TextHashFNV(QString::fromUtf8(c.text)), QString::fromLatin1(c.want)) << c.text;
}

// The expected values are fixed reference numbers, so any change in byte order, encoding or
// formatting shows up as a mismatch.
INSTANTIATE_TEST_SUITE_P(Table, FnvHash,
                         testing::Values(HashCase{"", "2166136261"},          // the offset basis alone
                                         HashCase{"a", "3826002220"},         // above 2^31: no minus sign
                                         HashCase{"foobar", "3214735720"},    //
                                         HashCase{"Ab", "1289049066"},        // case counts
                                         HashCase{"\xC3\xA9", "513665217"},   // two UTF-8 bytes, not one char
                                         HashCase{"\xE2\x82\xAC" "12.50", "1765059587"}));

struct Hash64Case {
    const char* text;  // UTF-8
    quint64 want;
};

void PrintTo(const Hash64Case& c, std::ostream* os)
{
    caseprint::fields(os, c.text, c.want);
}

class FnvHash64 : public testing::TestWithParam<Hash64Case> {};

TEST_P(FnvHash64, HashesUtf8Bytes)
{
    const Hash64Case c = GetParam();
    // The 64-bit hash is compared as a number, so no text formatting is involved here.
    EXPECT_EQ(TextHashFNV64(QString::fromUtf8(c.text)), c.want) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, FnvHash64,
                         testing::Values(Hash64Case{"", 14695981039346656037ULL},  // the offset basis alone
                                         Hash64Case{"a", 12638187200555641996ULL},
                                         Hash64Case{"foobar", 9625390261332436968ULL},
                                         Hash64Case{"Ab", 650844946057705290ULL},       // case counts
                                         Hash64Case{"\xC3\xA9", 775207407765167617ULL}));  // UTF-8 bytes

TEST(ReplaceNbsp, TurnsNoBreakSpacesIntoBlanks)
{
    EXPECT_EQ(ReplaceNbsp(QStringLiteral("1\u00A0234,50\u00A0EUR")), QStringLiteral("1 234,50 EUR"));
    EXPECT_EQ(ReplaceNbsp(QStringLiteral("plain text")), QStringLiteral("plain text"));
    // A null string passes through as null.
    EXPECT_EQ(ReplaceNbsp(QString()), QString());
}

TEST(ReplaceNbsp, KeepsHangulSyllableC2A0)
{
    // U+C2A0 is a real character of Korean payee names, not a mangled no-break space.
    const QString korean = QStringLiteral("\uC2A0\u00A0\uC2A0");
    // The replacement works on characters and not on bytes. A no-break space is encoded in UTF-8
    // as C2 A0, but only U+00A0 itself becomes a blank.
    EXPECT_EQ(ReplaceNbsp(korean), QStringLiteral("\uC2A0 \uC2A0"));
}

TEST(SmallHelpers, IntMaxAndIfThenStr)
{
    EXPECT_EQ(IntMax(3, 7), 7);
    EXPECT_EQ(IntMax(7, 3), 7);
    EXPECT_EQ(IntMax(-2, -2), -2);
    // The extreme pair checks that taking the maximum does not overflow.
    EXPECT_EQ(IntMax(INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(IfThenStr(true, QStringLiteral("yes"), QStringLiteral("no")), QStringLiteral("yes"));
    EXPECT_EQ(IfThenStr(false, QStringLiteral("yes"), QStringLiteral("no")), QStringLiteral("no"));
}

struct CommaCase {
    const char* text;
    QStringList want;
};

void PrintTo(const CommaCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text);
}

class CommaText : public testing::TestWithParam<CommaCase> {};

TEST_P(CommaText, SplitsItems)
{
    const CommaCase c = GetParam();
    // Quotes group commas into one item and are removed, and a doubled quote inside quotes stands
    // for one quote.
    EXPECT_EQ(splitCommaText(QString::fromUtf8(c.text)), c.want) << c.text;
}

// Empty text gives an empty list, not one empty item. "A," gives two items.
INSTANTIATE_TEST_SUITE_P(
    Table, CommaText,
    testing::Values(CommaCase{"", {}},                                                       //
                    CommaCase{"m/d/y,d/m/y,y/m/d", {"m/d/y", "d/m/y", "y/m/d"}},             //
                    CommaCase{R"("DEBIT PURCHASE","POS")", {"DEBIT PURCHASE", "POS"}},       // quoted items
                    CommaCase{R"("A,B",C)", {"A,B", "C"}},                                   // comma inside quotes
                    CommaCase{R"("say ""hi""")", {R"(say "hi")"}},                           // doubled quote
                    CommaCase{"A,", {"A", ""}},                                              // trailing comma
                    CommaCase{",A", {"", "A"}},                                              //
                    CommaCase{"A,,B", {"A", "", "B"}},                                       //
                    CommaCase{R"("open)", {"open"}},                                         // unclosed quote keeps the rest
                    CommaCase{R"("A"B,C)", {"AB", "C"}}));                                   // text after a closing quote stays

}  // namespace
