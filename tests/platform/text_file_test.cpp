#include "platform/text_file.h"
#include "platform/code_page.h"
#include "support/case_printer.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using namespace platform;

struct SplitCase {
    const char* text;
    QStringList want;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text);
}

class LineSplitting : public testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitting, SplitsAtEveryKindOfLineEnd)
{
    EXPECT_EQ(splitLines(QString::fromUtf8(GetParam().text)), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Ends, LineSplitting, testing::Values(
    SplitCase{"", {}},
    SplitCase{"a", {"a"}},
    SplitCase{"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    SplitCase{"a\r\n", {"a"}},           // a line end at the very end adds no empty line
    SplitCase{"a\n\nb", {"a", "", "b"}},
    SplitCase{"a\r\rb", {"a", "", "b"}},  // two lone CRs are two line ends
    SplitCase{"a\n\r", {"a", ""}},        // LF CR is no pair
    SplitCase{"a\r\n\r\nb\n\rc", {"a", "", "b", "", "c"}},  // mixed ends around blank lines
    SplitCase{"a\rb\r", {"a", "b"}},    // old Mac, a line end at the very end
    SplitCase{"\n", {""}}));

TEST(Utf8Text, DropsTheByteOrderMarkAndReportsBadBytes)
{
    bool ok = false;
    EXPECT_EQ(decodeUtf8Text("\xEF\xBB\xBF" "caf\xC3\xA9", &ok), QStringLiteral("caf\u00E9"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(decodeUtf8Text("caf\xE9", &ok), QStringLiteral("caf\uFFFD"));
    EXPECT_FALSE(ok);
    decodeUtf8Text("caf\xC3", &ok);  // cut off inside a character
    EXPECT_FALSE(ok);
}

// The three readings of UTF-8 bytes side by side: whole text (bad bytes as U+FFFD), the
// start of a longer text (a character cut off at the end left out, other bad bytes as
// U+FFFD), and UTF-8 or else Latin-1. A cut character has a row for each length, with the
// complete character beside it.
struct Utf8Case {
    const char* name;
    QByteArray bytes;
    const char* text;
    const char* start;
    const char* orLatin1;
};

void PrintTo(const Utf8Case& c, std::ostream* os)
{
    *os << c.name;
}

class Utf8Readings : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Readings, DifferOnlyInWhatBadBytesBecome)
{
    const Utf8Case& c = GetParam();
    EXPECT_EQ(decodeUtf8Text(c.bytes), QString::fromUtf8(c.text));
    EXPECT_EQ(decodeUtf8Start(c.bytes), QString::fromUtf8(c.start));
    EXPECT_EQ(decodeUtf8OrLatin1(c.bytes), QString::fromUtf8(c.orLatin1));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Readings,
    testing::Values(Utf8Case{"Valid", "caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9"},
                    Utf8Case{"ByteOrderMark", "\xEF\xBB\xBF!", "!", "!", "!"},  //
                    Utf8Case{"Empty", "", "", "", ""},  //
                    Utf8Case{"TwoBytesCut", "caf\xC3", "caf\xEF\xBF\xBD", "caf", "caf\xC3\x83"},
                    Utf8Case{"ThreeBytesWhole", "a\xE2\x82\xAC", "a\xE2\x82\xAC", "a\xE2\x82\xAC", "a\xE2\x82\xAC"},
                    Utf8Case{"ThreeBytesCut", "a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD", "a", "a\xC3\xA2\xC2\x82"},
                    Utf8Case{"FourBytesWhole", "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80",
                             "a\xF0\x9F\x98\x80"},
                    Utf8Case{"FourBytesCut", "a\xF0\x9F\x98", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "a",
                             "a\xC3\xB0\xC2\x9F\xC2\x98"},
                    // A Latin-1 letter last looks like the start of a longer character.
                    Utf8Case{"LatinLetterLast", "caf\xE9", "caf\xEF\xBF\xBD", "caf", "caf\xC3\xA9"},
                    // Bytes that start no character are bad wherever they stand, also last.
                    Utf8Case{"LoneContinuation", "a\x80", "a\xEF\xBF\xBD", "a\xEF\xBF\xBD", "a\xC2\x80"},
                    Utf8Case{"NeverUtf8", "a\xFF", "a\xEF\xBF\xBD", "a\xEF\xBF\xBD", "a\xC3\xBF"},
                    Utf8Case{"BadInTheMiddle", "a\xC3z", "a\xEF\xBF\xBDz", "a\xEF\xBF\xBDz", "a\xC3\x83z"}));

// Each fallback rule on the files where the two differ.
struct StatementCase {
    const char* name;
    QByteArray bytes;
    AnsiFallback fallback;
    QStringList want;
};

void PrintTo(const StatementCase& c, std::ostream* os)
{
    *os << c.name;
}

class StatementLines : public testing::TestWithParam<StatementCase> {};

TEST_P(StatementLines, DecodeByTheCallersRule)
{
    EXPECT_EQ(readStatementLines(GetParam().bytes, GetParam().fallback), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Rules, StatementLines, testing::Values(
    StatementCase{"Utf8", QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\r\nx"), AnsiFallback::Plain, {"caf\u00E9", "x"}},
    StatementCase{"AnsiPlain", QByteArray("caf\xE9\r\nx"), AnsiFallback::Plain, {"caf\u00E9", "x"}},
    StatementCase{"AnsiAfterMarkCheck", QByteArray("caf\xE9"), AnsiFallback::ByteOrderMark, {"caf\u00E9"}},
    StatementCase{"Utf16Plain", QByteArray("\xFF\xFE" "a\0", 4), AnsiFallback::Plain,
                  {QString::fromUtf8("\xC3\xBF\xC3\xBE" "a") + QChar(0)}},
    StatementCase{"Utf16ByMark", QByteArray("\xFF\xFE" "a\0\n\0b\0", 8), AnsiFallback::ByteOrderMark, {"a", "b"}},
    // Only a UTF-8 mark: no UTF-8 line, so the fallback decides.
    StatementCase{"MarkOnlyPlain", QByteArray("\xEF\xBB\xBF"), AnsiFallback::Plain, {"\u00EF\u00BB\u00BF"}},
    StatementCase{"MarkOnlyByMark", QByteArray("\xEF\xBB\xBF"), AnsiFallback::ByteOrderMark, {}}),
    [](const testing::TestParamInfo<StatementCase>& info) { return std::string(info.param.name); });

// A statement whose header names its code page: the name counts only for bytes that are no
// UTF-8 and carry no byte-order mark. A file named UTF-8 is read as UTF-8 when its
// characters beyond ASCII are mostly valid UTF-8, each stray byte as U+FFFD; a Windows-1252
// file under that name reads as Windows-1252, as it did.
struct DeclaredCase {
    const char* name;
    QByteArray bytes;
    int declared;
    const char16_t* want;
    int strayBytes;
};

void PrintTo(const DeclaredCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeclaredStatementText : public testing::TestWithParam<DeclaredCase> {};

TEST_P(DeclaredStatementText, DecodesInTheDeclaredCodePageOnlyWhatIsNoUtf8)
{
    const DeclaredCase& c = GetParam();
    int stray = -1;
    EXPECT_EQ(readStatementText(c.bytes, AnsiFallback::ByteOrderMark, c.declared, &stray), QString::fromUtf16(c.want));
    EXPECT_EQ(stray, c.strayBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DeclaredStatementText,
    testing::Values(
        DeclaredCase{"Cyrillic", QByteArray("\xCC\xE0\xE3"), 1251, u"\u041C\u0430\u0433", 0},
        DeclaredCase{"Hebrew", QByteArray("\xF9\xEC\xE5\xED"), kCodePageHebrew, u"\u05E9\u05DC\u05D5\u05DD", 0},
        DeclaredCase{"NothingDeclared", QByteArray("\xCC\xE0"), 0, u"\u00CC\u00E0", 0},
        DeclaredCase{"ValidUtf8Declaring1251", QByteArray("caf\xC3\xA9"), 1251, u"caf\u00E9", 0},
        DeclaredCase{"ByteOrderMarkBeforeTheName", QByteArray("\xFF\xFE" "a\0", 4), 1251, u"a", 0},
        // Named UTF-8: two good characters beside one stray byte read as UTF-8; one good
        // character beside one stray byte does not outweigh it.
        DeclaredCase{"Utf8WithAStrayByte", QByteArray("\xC3\x89|\xC3\x88|\xC9"), kCodePageUtf8,
                     u"\u00C9|\u00C8|\uFFFD", 1},
        DeclaredCase{"AsManyStrayBytesAsGoodCharacters", QByteArray("\xC3\x89|\xC9"), kCodePageUtf8,
                     u"\u00C3\u2030|\u00C9", 0},
        DeclaredCase{"Windows1252NamedUtf8", QByteArray("CAF\xC9 CR\xC8ME"), kCodePageUtf8, u"CAF\u00C9 CR\u00C8ME", 0},
        // A character beyond the BMP counts once, as it is one character: two good ones do
        // not outweigh two stray bytes.
        DeclaredCase{"EmojiAndTwoStrayBytes", QByteArray("\xF0\x9F\x98\x80\xC3\xA9\xE9\xE8"), kCodePageUtf8,
                     u"\u00F0\u0178\u02DC\u20AC\u00C3\u00A9\u00E9\u00E8", 0}),
    [](const testing::TestParamInfo<DeclaredCase>& info) { return std::string(info.param.name); });

// The lines are views into the text, so a text that would be gone at the end of the
// statement that makes them does not compile.
static_assert(std::is_constructible_v<TextLines, const QString&>);
static_assert(!std::is_constructible_v<TextLines, QString&&>);

}  // namespace
