// ASCII characters only: a to z and A to Z change case, 0 to 9 are digits, and nothing else
// is either, not even what Unicode folds onto those letters or counts as a digit. Each end
// of every range has a row with the character just inside and the one just outside.

#include "platform/ascii_text.h"
#include "support/case_printer.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

struct CaseCase {
    const char* name;
    const char* text;
    const char* upper;
    const char* lower;
};

void PrintTo(const CaseCase& c, std::ostream* os)
{
    *os << c.name;
}

class AsciiCase : public testing::TestWithParam<CaseCase> {};

TEST_P(AsciiCase, ChangesTheAsciiLettersOnly)
{
    const CaseCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(platform::asciiUpper(text), QString::fromUtf8(c.upper));
    EXPECT_EQ(platform::asciiLower(text), QString::fromUtf8(c.lower));
    // Character by character alike, and a text keeps its length, so positions carry over.
    for (qsizetype i = 0; i < text.size(); ++i) {
        EXPECT_EQ(platform::asciiUpper(text[i]), QString::fromUtf8(c.upper)[i]) << i;
        EXPECT_EQ(platform::asciiLower(text[i].unicode()), QString::fromUtf8(c.lower)[i].unicode()) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, AsciiCase,
    testing::Values(CaseCase{"LowerRangeEnds", "`az{", "`AZ{", "`az{"},  // "`" and "{" border a to z
                    CaseCase{"UpperRangeEnds", "@AZ[", "@AZ[", "@az["},  // "@" and "[" border A to Z
                    CaseCase{"Mixed", "Ofx.Qfx 1", "OFX.QFX 1", "ofx.qfx 1"},  //
                    CaseCase{"Empty", "", "", ""},  //
                    CaseCase{"SharpS", "stra\u00DFe", "STRA\u00DFE", "stra\u00DFe"},  // no "SS"
                    CaseCase{"DotlessI", "q\u0131f", "Q\u0131F", "q\u0131f"},  // Unicode would make it "I"
                    CaseCase{"KelvinSign", "\u212Aey", "\u212AEY", "\u212Aey"},  // Unicode folds it to "k"
                    CaseCase{"LongS", "c\u017Fv", "C\u017FV", "c\u017Fv"},  // Unicode makes it "S"
                    CaseCase{"Accented", "\u00E9\u00C9", "\u00E9\u00C9", "\u00E9\u00C9"},  // Latin-1 letters stay
                    CaseCase{"FullwidthA", "\uFF41\uFF21", "\uFF41\uFF21", "\uFF41\uFF21"}));

// The text handed in shares its characters with the caller's; only a copy of them changes.
TEST(AsciiCase, LeavesTheTextItWasGivenAsItWas)
{
    const QString original = QString::fromLatin1("checking");
    EXPECT_EQ(platform::asciiUpper(original), QStringLiteral("CHECKING"));
    EXPECT_EQ(original, QStringLiteral("checking"));
    EXPECT_EQ(platform::asciiLower(platform::asciiUpper(original)), original);
}

struct EqualCase {
    const char* text;
    const char* word;
    bool equal;
};

void PrintTo(const EqualCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text, c.word);
}

class EqualsIgnoringAsciiCase : public testing::TestWithParam<EqualCase> {};

TEST_P(EqualsIgnoringAsciiCase, ComparesLetterByLetter)
{
    const EqualCase& c = GetParam();
    EXPECT_EQ(platform::equalsIgnoringAsciiCase(QString::fromUtf8(c.text), QLatin1StringView(c.word)), c.equal);
}

INSTANTIATE_TEST_SUITE_P(Words, EqualsIgnoringAsciiCase,
                         testing::Values(EqualCase{"cd", "CD", true},  //
                                         EqualCase{"Cd", "CD", true},  //
                                         EqualCase{"CD", "CD", true},  //
                                         EqualCase{"C", "CD", false},  // one character short
                                         EqualCase{"CDS", "CD", false},  // one character over
                                         EqualCase{"", "", true},  //
                                         EqualCase{"amp;", "AMP;", true},  // punctuation compared as it is
                                         EqualCase{"amp:", "AMP;", false},  //
                                         // The neighbours of the letter ranges are no letters.
                                         EqualCase{"@", "`", false},  //
                                         EqualCase{"[", "{", false},  //
                                         EqualCase{"\u212A", "K", false},  // the Kelvin sign is no ASCII "K"
                                         EqualCase{"\u0131", "I", false}));  // nor the dotless i an "I"

struct ClassCase {
    char16_t c;
    bool digit;
    bool letter;
    int hex;  // its value as a hexadecimal digit, -1 for none
};

void PrintTo(const ClassCase& c, std::ostream* os)
{
    caseprint::fields(os, QString(QChar(c.c)));
}

class AsciiClasses : public testing::TestWithParam<ClassCase> {};

TEST_P(AsciiClasses, AreDigitsAndLettersOfAsciiOnly)
{
    const ClassCase& c = GetParam();
    EXPECT_EQ(platform::isAsciiDigit(c.c), c.digit);
    EXPECT_EQ(platform::isAsciiDigit(QChar(c.c)), c.digit);
    EXPECT_EQ(platform::isAsciiLetter(c.c), c.letter);
    EXPECT_EQ(platform::isAsciiLetter(QChar(c.c)), c.letter);
    EXPECT_EQ(platform::asciiDigitValue(c.c, 16), c.hex);
    EXPECT_EQ(platform::asciiDigitValue(QChar(c.c), 16), c.hex);
    EXPECT_EQ(platform::asciiDigitValue(c.c, 10), c.digit ? c.hex : -1);  // no letter is a decimal digit
}

INSTANTIATE_TEST_SUITE_P(Characters, AsciiClasses,
                         testing::Values(ClassCase{u'/', false, false, -1},  // just before "0"
                                         ClassCase{u'0', true, false, 0},  //
                                         ClassCase{u'9', true, false, 9},  //
                                         ClassCase{u':', false, false, -1},  // just after "9"
                                         ClassCase{u'@', false, false, -1},  // just before "A"
                                         ClassCase{u'A', false, true, 10},  //
                                         ClassCase{u'F', false, true, 15},  // the last hexadecimal letter
                                         ClassCase{u'G', false, true, -1},  // just after it
                                         ClassCase{u'Z', false, true, -1},  //
                                         ClassCase{u'[', false, false, -1},  // just after "Z"
                                         ClassCase{u'`', false, false, -1},  // just before "a"
                                         ClassCase{u'a', false, true, 10},  //
                                         ClassCase{u'f', false, true, 15},  //
                                         ClassCase{u'g', false, true, -1},  //
                                         ClassCase{u'z', false, true, -1},  //
                                         ClassCase{u'{', false, false, -1},  // just after "z"
                                         ClassCase{u'\u0663', false, false, -1},  // Arabic-Indic three
                                         ClassCase{u'\uFF13', false, false, -1},  // fullwidth three
                                         ClassCase{u'\uFF21', false, false, -1},  // fullwidth A
                                         ClassCase{u'\u00B3', false, false, -1},  // superscript three
                                         ClassCase{u'\u00E9', false, false, -1},  // a Latin-1 letter
                                         ClassCase{u'\u0131', false, false, -1}));  // the dotless i

}  // namespace
