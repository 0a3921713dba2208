#include "formats/ofx_reader_tokenizer.h"
#include "platform/ascii_text.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>
#include <type_traits>
#include <vector>

namespace {

struct Token {
    std::string tag;
    std::string value;
    bool operator==(const Token&) const = default;
};

void PrintTo(const Token& t, std::ostream* os)
{
    *os << t.tag << "=" << t.value;
}

// Tags compare in upper case, the letters a to z only.
std::string upperTag(QStringView tag)
{
    return platform::asciiUpper(tag.toString()).toStdString();
}

// Drives the tokenizer the way the reader's loop does: take a line when asked, split once,
// and take every complete token.
std::vector<Token> tokensOf(const QStringList& lines)
{
    OfxReaderTokenizer tokenizer(lines);
    std::vector<Token> out;
    while (tokenizer.moreLines() || !tokenizer.bufferEmpty()) {
        tokenizer.feed();
        tokenizer.tokenize();
        if (tokenizer.tokenReady()) {
            out.push_back({upperTag(tokenizer.tag()), tokenizer.value().toString().toStdString()});
            tokenizer.dropToken();
        }
    }
    return out;
}

struct TokenCase {
    const char* name;
    QStringList lines;
    std::vector<Token> want;
};

void PrintTo(const TokenCase& c, std::ostream* os)
{
    *os << c.name;
}

class OfxTokenizerSplits : public testing::TestWithParam<TokenCase> {};

TEST_P(OfxTokenizerSplits, IntoTagsAndValues)
{
    EXPECT_EQ(tokensOf(GetParam().lines), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OfxTokenizerSplits,
    testing::Values(
        TokenCase{"SgmlElementsWithoutClosingTags",
                  {"<OFX>", "<STMTTRN>", "<TRNAMT>-12.50", "<NAME>A &amp; B", "</STMTTRN>", "</OFX>"},
                  {{"<STMTTRN>", ""}, {"<TRNAMT>", "-12.50"}, {"<NAME>", "A &amp; B"}, {"</STMTTRN>", ""}}},
        TokenCase{"XmlClosingTagsAreTokensOfTheirOwn",
                  {"<OFX>", "<MEMO>x y</MEMO><NAME>n</NAME>", "</OFX>"},
                  {{"<MEMO>", "x y"}, {"</MEMO>", ""}, {"<NAME>", "n"}, {"</NAME>", ""}}},
        TokenCase{"HeaderBeforeRootIsSkipped",
                  {"OFXHEADER:100", "DATA:OFXSGML", "<A>not read", "", "<OFX><SONRS>", "<CODE>0", "</OFX>"},
                  {{"<SONRS>", ""}, {"<CODE>", "0"}}},
        TokenCase{"OldMicrosoftRoot", {"<OFC>", "<ACCTID>12", "</OFC>"}, {{"<ACCTID>", "12"}}},
        TokenCase{"LowerCaseRootIsNotRead", {"<ofx>", "<ACCTID>12", "</ofx>"}, {}},
        TokenCase{"TextBeforeRootOnItsLineIsDropped", {"junk<OFX>  <A>1", "<B>2", "</OFX>"},
                  {{"<A>", "1"}, {"<B>", "2"}}},
        TokenCase{"LinesAreTrimmedAndAValueOverTwoHasOneBlank", {"<OFX>", "<MEMO>ABC  ", "\t DEF", "<B>2", "</OFX>"},
                  {{"<MEMO>", "ABC DEF"}, {"<B>", "2"}}},
        // A value ends at the next tag on its line, its blanks around it trimmed and those
        // inside kept.
        TokenCase{"ValueIsTrimmedBeforeTheNextTagOnItsLine", {"<OFX>", "<NAME> A  B  <MEMO>m", "</OFX>"},
                  {{"<NAME>", "A  B"}, {"<MEMO>", "m"}}},
        TokenCase{"BlanksAloneBeforeTheNextTagAreNoValue", {"<OFX>", "<NAME>  <MEMO>m", "</OFX>"},
                  {{"<NAME>", ""}, {"<MEMO>", "m"}}},
        TokenCase{"TagsAreUpperCasedValuesAreNot", {"<OFX>", "<stmtTrn><memo>MiXed", "</OFX>"},
                  {{"<STMTTRN>", ""}, {"<MEMO>", "MiXed"}}},
        TokenCase{"OnlyAsciiLettersAreUpperCased", {"<OFX>", "<x.\xC3\xA9>v", "</OFX>"},
                  {{"<X.\xC3\xA9>", "v"}}},
        TokenCase{"StrayCloserBeforeTagIsDropped", {"<OFX>", "junk> <A>1", "</OFX>"}, {{"<A>", "1"}}},
        TokenCase{"LastValueRunsToEndOfText", {"<OFX>", "<A>1", "<B>tail text"},
                  {{"<A>", "1"}, {"<B>", "tail text"}}},
        TokenCase{"TagCutOffAtEndIsNotHandled", {"<OFX>", "<A>1", "<TRNA"}, {{"<A>", "1"}}},
        TokenCase{"TagLeftWithoutValueAtEndIsNotHandled", {"<OFX>", "<A>1", "<B>"}, {{"<A>", "1"}}},
        TokenCase{"RestWithoutTagIsDropped", {"<OFX> stray", "text"}, {}},
        TokenCase{"OpenTagWithoutCloserAtEndIsNotHandled", {"<OFX>", "<A>1<", "x"}, {{"<A>", "1"}}},
        TokenCase{"EmptyInput", {}, {}},
        TokenCase{"NoRootAtAll", {"<A>1", "<B>2"}, {}}),
    [](const testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

// A value that runs over lines reads with one blank for each line end; the words ran
// together ("ORDER 123-456SHIPPED TO HOME"). A tag cut by a line end is still one tag.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, OfxTokenizerSplits,
    testing::Values(
        TokenCase{"ValueOverTwoLines", {"<OFX>", "<MEMO>ORDER 123-456", "SHIPPED TO HOME", "<B>2", "</OFX>"},
                  {{"<MEMO>", "ORDER 123-456 SHIPPED TO HOME"}, {"<B>", "2"}}},
        TokenCase{"BlankLinesInsideAddNothing", {"<OFX>", "<MEMO>A", "", "  ", "B", "C<B>2", "</OFX>"},
                  {{"<MEMO>", "A B C"}, {"<B>", "2"}}},
        TokenCase{"ValueEndingAtTheLineEnd", {"<OFX>", "<NAME>A", "<B>2", "</OFX>"}, {{"<NAME>", "A"}, {"<B>", "2"}}},
        TokenCase{"TagCutByALineEnd", {"<OFX>", "<TRN", "AMT>5", "</OFX>"}, {{"<TRNAMT>", "5"}}}),
    [](const testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

// In SGML a "<" opens a tag only before a letter, "/", "!" or "?"; any other is text of the
// value. It ended the value and swallowed the element after it: "<NAME>PRICE < 5
// STORE<TRNAMT>-12.50" gave the name "PRICE" and no amount.
INSTANTIATE_TEST_SUITE_P(
    LessThan, OfxTokenizerSplits,
    testing::Values(
        TokenCase{"BeforeABlank", {"<OFX>", "<NAME>PRICE < 5 STORE<TRNAMT>-12.50", "</OFX>"},
                  {{"<NAME>", "PRICE < 5 STORE"}, {"<TRNAMT>", "-12.50"}}},
        TokenCase{"BeforeADigitAndTheNextElement", {"<OFX>", "<NAME>PRICE <5<MEMO>X", "</OFX>"},
                  {{"<NAME>", "PRICE <5"}, {"<MEMO>", "X"}}},
        TokenCase{"SeveralInOneValue", {"<OFX>", "<NAME>1 < 2 <= 3 <> 4<<MEMO>X", "</OFX>"},
                  {{"<NAME>", "1 < 2 <= 3 <> 4<"}, {"<MEMO>", "X"}}},
        // Each character that lets a "<" open a tag: a name, a closing tag, a comment, a
        // processing instruction.
        TokenCase{"OpensATagBeforeLetterSlashBangQuestion", {"<OFX>", "<A>1<!--c-->2<?p?>3<b>4</A>", "</OFX>"},
                  {{"<A>", "1"}, {"<!--C-->", "2"}, {"<?P?>", "3"}, {"<B>", "4"}, {"</A>", ""}}},
        // The character after a "<" that ends its line is the first of the next line.
        TokenCase{"LastOnItsLineBeforeText", {"<OFX>", "<NAME>PRICE <", "5 STORE<B>1", "</OFX>"},
                  {{"<NAME>", "PRICE < 5 STORE"}, {"<B>", "1"}}},
        TokenCase{"LastOnItsLineBeforeATag", {"<OFX>", "<NAME>PRICE <", "B>1", "</OFX>"},
                  {{"<NAME>", "PRICE"}, {"<B>", "1"}}},
        TokenCase{"LastOfAllIsText", {"<OFX>", "<A>1", "<NAME>A <"}, {{"<A>", "1"}, {"<NAME>", "A <"}}},
        TokenCase{"BeforeTheFirstTag", {"<OFX> < 5 >", "<A>1", "</OFX>"}, {{"<A>", "1"}}}),
    [](const testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

// A CDATA section is text of its value, its "&", "<" and ">" written as entities, so that
// the value reads as if the file had escaped them. A name in one was lost: its "<" ended the
// value, and the section became a tag.
INSTANTIATE_TEST_SUITE_P(
    Cdata, OfxTokenizerSplits,
    testing::Values(
        TokenCase{"WholeValue", {"<OFX>", "<NAME><![CDATA[Caf<e> & Co]]></NAME>", "</OFX>"},
                  {{"<NAME>", "Caf&lt;e&gt; &amp; Co"}, {"</NAME>", ""}}},
        TokenCase{"EntityInsideStaysAsWritten", {"<OFX>", "<NAME><![CDATA[A &amp; B]]></NAME>", "</OFX>"},
                  {{"<NAME>", "A &amp;amp; B"}, {"</NAME>", ""}}},
        TokenCase{"BesideText", {"<OFX>", "<NAME>A <![CDATA[<b>]]> C &amp; D</NAME>", "</OFX>"},
                  {{"<NAME>", "A &lt;b&gt; C &amp; D"}, {"</NAME>", ""}}},
        TokenCase{"TwoSections", {"<OFX>", "<NAME><![CDATA[<]]>-<![CDATA[>]]></NAME>", "</OFX>"},
                  {{"<NAME>", "&lt;-&gt;"}, {"</NAME>", ""}}},
        TokenCase{"OverTwoLines", {"<OFX>", "<MEMO><![CDATA[line one", "line two]]></MEMO>", "</OFX>"},
                  {{"<MEMO>", "line one line two"}, {"</MEMO>", ""}}},
        TokenCase{"MarkersCutByLineEnds", {"<OFX>", "<NAME><![CDA", "TA[x]", "]></NAME>", "</OFX>"},
                  {{"<NAME>", "x"}, {"</NAME>", ""}}},
        TokenCase{"NeverClosedRunsToTheEnd", {"<OFX>", "<NAME><![CDATA[abc <X> def"}, {{"<NAME>", "abc &lt;X&gt; def"}}},
        TokenCase{"Empty", {"<OFX>", "<NAME><![CDATA[]]></NAME><B>1", "</OFX>"},
                  {{"<NAME>", ""}, {"</NAME>", ""}, {"<B>", "1"}}},
        // Only the exact marker opens a section; anything else after "<!" is a declaration.
        TokenCase{"LowerCaseMarkerIsNoSection", {"<OFX>", "<NAME><![cdata[x]]>y</NAME>", "</OFX>"},
                  {{"<NAME>", ""}, {"<![CDATA[X]]>", "y"}, {"</NAME>", ""}}}),
    [](const testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

TEST(OfxTokenizer, EscapedCharactersAndQuotesPassThrough)
{
    const auto tokens = tokensOf({"<OFX>", "<NAME>\"Joe's\" &lt;B&gt; &amp; Co", "</OFX>"});
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].value, "\"Joe's\" &lt;B&gt; &amp; Co");
}

TEST(OfxTokenizer, TakesOneLineOnlyWhenATokenIsIncomplete)
{
    // After the root line and the line after it, lines are read one per request.
    const QStringList lines{"<OFX>", "<A>1", "<B>2", "<C>3", "</OFX>"};
    OfxReaderTokenizer tokenizer(lines);
    tokenizer.feed();
    tokenizer.tokenize();
    EXPECT_TRUE(tokenizer.started());
    EXPECT_TRUE(tokenizer.moreLines());
    EXPECT_EQ(tokenizer.tag().toString(), QStringLiteral("<A>"));
    tokenizer.feed();
    tokenizer.tokenize();  // "1" needs the next "<" to end it
    EXPECT_FALSE(tokenizer.tokenReady());
    tokenizer.feed();
    tokenizer.tokenize();
    ASSERT_TRUE(tokenizer.tokenReady());
    EXPECT_EQ(tokenizer.value().toString(), QStringLiteral("1"));
}

TEST(OfxTokenizer, LongTextWithoutTagEndIsScannedOnce)
{
    // A 10 MB line without ">" followed by many short lines: each new line must not rescan
    // the whole buffer, or this takes hours instead of a moment.
    QStringList lines{QStringLiteral("<OFX>"), QStringLiteral("<") + QString(10'000'000, QLatin1Char('x'))};
    for (int i = 0; i < 20'000; ++i)
        lines << QStringLiteral("yy");
    const auto tokens = tokensOf(lines);
    EXPECT_TRUE(tokens.empty());
}

TEST(OfxTokenizer, LongValuesOverManyLinesAreScannedOnce)
{
    // 100,000 lines of one value with a "<" that opens no tag on each, and a CDATA section
    // that no line closes: each new line must not rescan the value so far.
    QStringList lines{QStringLiteral("<OFX>"), QStringLiteral("<MEMO>")};
    for (int i = 0; i < 100'000; ++i)
        lines << QStringLiteral("a < b ]]");
    lines << QStringLiteral("<NAME><![CDATA[");
    for (int i = 0; i < 100'000; ++i)
        lines << QStringLiteral("c ]] d");
    const auto tokens = tokensOf(lines);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].value.size(), 100'000u * 9 - 1);
    EXPECT_EQ(tokens[1].value.size(), 100'000u * 7 - 1);
}

TEST(OfxTokenizer, ManyTokensOnOneLineKeepOrder)
{
    QString line;
    for (int i = 0; i < 50'000; ++i)
        line += QStringLiteral("<V>%1").arg(i);
    const auto tokens = tokensOf({QStringLiteral("<OFX>") + line});
    ASSERT_EQ(tokens.size(), 50'000u);
    EXPECT_EQ(tokens[0].value, "0");
    EXPECT_EQ(tokens[49'999].value, "49999");
}

// Tokens are views into the lines the source is handed, so a list or text that would be
// gone at the end of the statement that makes the source does not compile.
static_assert(std::is_constructible_v<OfxLineSource, const QStringList&>);
static_assert(!std::is_constructible_v<OfxLineSource, QStringList&&>);
static_assert(std::is_constructible_v<OfxLineSource, const QString&>);
static_assert(!std::is_constructible_v<OfxLineSource, QString&&>);
static_assert(std::is_constructible_v<OfxReaderTokenizer, const QStringList&>);
static_assert(!std::is_constructible_v<OfxReaderTokenizer, QStringList&&>);

}  // namespace
