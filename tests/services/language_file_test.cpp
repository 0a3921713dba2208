/*
 * Tests the language-file reader in its steps. SplitLanguageFileLines turns raw bytes into lines,
 * ParseLanguageSections groups those lines under bracketed headers, FindLanguageSection looks up
 * one section, and ParseLanguageLine splits a "key = text" line. The parameterised cases fix how
 * each step handles a byte-order mark, CR LF, LF or CR-only line ends, lines before any header,
 * keys too large for 16 bits, and over-long captions.
 */
#include "services/language_file.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Writes each section as "<name>" followed by its lines joined by "|" and then ";". One string
// comparison thus checks names, order and lines; for example, sections A with "1 = x" and B with
// "2 = y" give "<A>1 = x;<B>2 = y;".
QString dump(const QList<TLanguageSection>& sections)
{
    QString out;
    for (const TLanguageSection& s : sections)
        out += QLatin1Char('<') + s.Name + QStringLiteral(">") + s.Lines.join(QLatin1Char('|')) + QLatin1Char(';');
    return out;
}

struct ParseCase {
    const char* name;
    QByteArray bytes;
    const char* want;  // <section>line|line;...
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}


class LanguageFileParsing : public testing::TestWithParam<ParseCase> {};

TEST_P(LanguageFileParsing, SplitsIntoSections)
{
    EXPECT_EQ(dump(ParseLanguageSections(SplitLanguageFileLines(GetParam().bytes))), QString::fromUtf8(GetParam().want));
}

// Lines before any header go into a section named "<---default--->". Header names are not trimmed,
// and a missing "]" still ends the name. A section holding only an empty line is dropped, but a
// line of blanks is kept as a line.
INSTANTIATE_TEST_SUITE_P(
    Files, LanguageFileParsing,
    testing::Values(
        ParseCase{"bom_crlf", "\xEF\xBB\xBF[TfmMain]\r\n10003 = Browse\r\n\r\n10011 = All\r\n", "<TfmMain>10003 = Browse|10011 = All;"},
        ParseCase{"no_bom_lf", "[TfmMain]\n10003 = Browse\n", "<TfmMain>10003 = Browse;"},
        ParseCase{"cr_only", "[A]\r1 = x\r[B]\r2 = y", "<A>1 = x;<B>2 = y;"},
        ParseCase{"before_first_header", "1 = lead\n[A]\n2 = x\n", "<---default--->1 = lead;<A>2 = x;"},
        ParseCase{"blanks_in_brackets", "[ TfmMain ]\n1 = x\n", "< TfmMain >1 = x;"},
        ParseCase{"no_closing_bracket", "[TfmMain\n1 = x\n", "<TfmMain>1 = x;"},
        // A text holding "[" is a header: the line is lost and opens a section "x".
        ParseCase{"bracket_in_text", "[TfmMain]\n10003 = Browse [x]\n10011 = All\n", "<x>10011 = All;"},
        ParseCase{"empty_section_dropped", "[Empty]\n\n[A]\n1 = x\n", "<A>1 = x;"},
        ParseCase{"repeated_section", "[A]\n1 = x\n[a]\n1 = y\n", "<A>1 = x;<a>1 = y;"},
        ParseCase{"blank_line_is_kept", "[A]\n   \n", "<A>   ;"},
        ParseCase{"utf8_text", "[A]\n1 = Durchsuchen \xC3\xBC\n", "<A>1 = Durchsuchen \xC3\xBC;"},
        ParseCase{"empty_file", "", ""},
        ParseCase{"bom_only", "\xEF\xBB\xBF", ""}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(LanguageFileParsing, FirstSectionOfANameWinsWithoutRegardToCase)
{
    const auto sections = ParseLanguageSections(SplitLanguageFileLines("[A]\n1 = x\n[a]\n1 = y\n"));
    // The lookup ignores case and returns the first match, so "[A]" wins over the later "[a]". An
    // absent name gives nullptr.
    const TLanguageSection* found = FindLanguageSection(sections, QStringLiteral("a"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Lines, QStringList{"1 = x"});
    EXPECT_EQ(FindLanguageSection(sections, QStringLiteral("B")), nullptr);
}

TEST(LanguageFileParsing, RawLinesKeepEmptyOnesAndDropTheLastLineEnd)
{
    // The mark is removed and empty lines are kept, but the final line end adds no trailing empty
    // line. In "a\r\rb" the two CRs enclose one empty line.
    EXPECT_EQ(SplitLanguageFileLines("\xEF\xBB\xBF[A]\r\n\r\n1 = x\r\n"), QStringList({"[A]", "", "1 = x"}));
    EXPECT_EQ(SplitLanguageFileLines("a\r\rb"), QStringList({"a", "", "b"}));
}

struct LineCase {
    const char* line;
    quint16 key;
    const char* text;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << '"' << c.line << '"';
}


class LanguageLineParsing : public testing::TestWithParam<LineCase> {};

TEST_P(LanguageLineParsing, KeyAndText)
{
    // Both outputs start with stale values, so each case shows that the parser overwrites both of
    // them, even with 0 and an empty text.
    quint16 key = 999;
    QString text = QStringLiteral("stale");
    ParseLanguageLine(QString::fromUtf8(GetParam().line), key, text);
    EXPECT_EQ(key, GetParam().key);
    EXPECT_EQ(text, QString::fromUtf8(GetParam().text));
}

// A key that is not a number gives 0 but the text is kept. 65537 becomes 1, the remainder after
// dividing by 65536.
INSTANTIATE_TEST_SUITE_P(Lines, LanguageLineParsing,
                         testing::Values(LineCase{"10003 = Browse", 10003, "Browse"},
                                         LineCase{"  10003=  Browse  ", 10003, "Browse"},
                                         LineCase{"32013 = a = b", 32013, "a = b"},     // split at the first "="
                                         LineCase{"10003", 0, ""},                    // no "=": key 0, empty text
                                         LineCase{"title = Browse", 0, "Browse"},     // key not a number
                                         LineCase{"10063 =", 10063, ""},              // an empty text empties
                                         LineCase{"65537 = wraps", 1, "wraps"}));     // keys are 16-bit

// A caption of megabytes made the window lay out gigabytes of text; texts are cut to the
// caption limit, never between the two halves of a character beyond the BMP.
struct CaptionCase {
    const char* name;
    QString text;
    qsizetype wantLength;
};

void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class CaptionLength : public testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionLength, IsCutToTheLimit)
{
    const CaptionCase& c = GetParam();
    quint16 key = 0;
    QString text;
    // Trailing blanks are appended to show that they never count toward the expected text.
    ParseLanguageLine(QStringLiteral("10003 = ") + c.text + QStringLiteral("  "), key, text);
    EXPECT_EQ(key, 10003);
    EXPECT_EQ(text, c.text.left(c.wantLength));
}

const QString kPair = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units

// With limit minus 2 'x' units, the pair fills the limit exactly and is kept. With limit minus 1,
// the pair would be split at the cut, so the whole pair is dropped and limit minus 1 units remain.
INSTANTIATE_TEST_SUITE_P(
    Limit, CaptionLength,
    testing::Values(
        CaptionCase{"AtTheLimit", QString(kCaptionLengthLimit, u'x'), kCaptionLengthLimit},
        CaptionCase{"OneOver", QString(kCaptionLengthLimit + 1, u'x'), kCaptionLengthLimit},
        CaptionCase{"Megabytes", QString(1024 * 1024, u'x'), kCaptionLengthLimit},
        CaptionCase{"PairEndingAtTheLimit", QString(kCaptionLengthLimit - 2, u'x') + kPair, kCaptionLengthLimit},
        CaptionCase{"PairAcrossTheLimit", QString(kCaptionLengthLimit - 1, u'x') + kPair, kCaptionLengthLimit - 1}),
    [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

}  // namespace
