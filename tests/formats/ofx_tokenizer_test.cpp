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
        TokenCase{"LinesAreTrimmedAndJoinedWithoutBlank", {"<OFX>", "<MEMO>ABC  ", "\t DEF", "<B>2", "</OFX>"},
                  {{"<MEMO>", "ABCDEF"}, {"<B>", "2"}}},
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
