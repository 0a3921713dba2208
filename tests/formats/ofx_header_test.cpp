// The code page an OFX file's header declares, read from its bytes before they are decoded.

#include "formats/ofx_header.h"
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HeaderCase {
    const char* name;
    QByteArray bytes;
    int codePage;  // 0: none declared that is decoded here
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

QByteArray sgmlHeader(const char* encoding, const char* charset)
{
    return QByteArray("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:") + encoding +
           "\r\nCHARSET:" + charset + "\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n";
}

class OfxHeaderDeclares : public testing::TestWithParam<HeaderCase> {};

TEST_P(OfxHeaderDeclares, TheCodePageOfTheFile)
{
    EXPECT_EQ(ofxheader::declaredCodePage(GetParam().bytes), GetParam().codePage);
}

INSTANTIATE_TEST_SUITE_P(
    Sgml, OfxHeaderDeclares,
    testing::Values(
        HeaderCase{"Charset1251", sgmlHeader("USASCII", "1251"), 1251},
        HeaderCase{"Charset1255", sgmlHeader("USASCII", "1255"), platform::kCodePageHebrew},
        HeaderCase{"ShiftJis", sgmlHeader("USASCII", "SHIFT_JIS"), platform::kCodePageShiftJis},
        HeaderCase{"Iso8859_2", sgmlHeader("USASCII", "ISO-8859-2"), 28592},
        HeaderCase{"CharsetNone", sgmlHeader("USASCII", "NONE"), 0},
        // ENCODING:UTF-8 says UTF-8, whatever CHARSET says; UNICODE is its OFX 1.0 name.
        HeaderCase{"EncodingUtf8", sgmlHeader("UTF-8", "CSUNICODE"), platform::kCodePageUtf8},
        HeaderCase{"EncodingUtf8OverCharset", sgmlHeader("UTF-8", "1251"), platform::kCodePageUtf8},
        HeaderCase{"EncodingUnicode", sgmlHeader("UNICODE", "NONE"), platform::kCodePageUtf8},
        HeaderCase{"LowerCaseKeysAndBlanks", "ofxheader: 100\nencoding : USASCII\ncharset:  1253 \n\n<OFX>", 1253},
        HeaderCase{"ByteOrderMarkAndBlankLinesFirst", "\xEF\xBB\xBF\r\n\r\n" + sgmlHeader("USASCII", "1250"), 1250},
        HeaderCase{"OldMacLineEnds", "OFXHEADER:100\rCHARSET:1257\r\r<OFX>", 1257},
        // The header block ends at its blank line: a CHARSET after it is no header's.
        HeaderCase{"CharsetAfterTheBlankLine", "OFXHEADER:100\r\n\r\nCHARSET:1251\r\n<OFX>", 0},
        HeaderCase{"NoOfxHeaderLine", "ENCODING:USASCII\r\nCHARSET:1251\r\n\r\n<OFX>", 0},
        // A QIF file, and an OFX header that does not begin the file.
        HeaderCase{"QifFile", "!Type:Bank\nD01/02/2024\nPCHARSET:1251\n^\n", 0},
        HeaderCase{"HeaderQuotedLater", "Statement follows\nOFXHEADER:100\nCHARSET:1251\n\n<OFX>", 0},
        HeaderCase{"Empty", "", 0}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Xml, OfxHeaderDeclares,
    testing::Values(
        HeaderCase{"Windows1251", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<?OFX OFXHEADER=\"200\"?>", 1251},
        HeaderCase{"SingleQuotesAndBlanks", "<?xml version='1.0' encoding = 'Shift_JIS' ?>",
                   platform::kCodePageShiftJis},
        HeaderCase{"Utf8", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>", platform::kCodePageUtf8},
        // XML without an encoding is UTF-8.
        HeaderCase{"NoEncoding", "<?xml version=\"1.0\"?>\n<OFX>", platform::kCodePageUtf8},
        HeaderCase{"UnknownEncoding", "<?xml version=\"1.0\" encoding=\"x-unknown\"?>", 0},
        HeaderCase{"DeclarationNeverClosed", "<?xml version=\"1.0\" encoding=\"windows-1251\"", 0},
        HeaderCase{"QuoteNeverClosed", "<?xml version=\"1.0\" encoding=\"windows-1251?>", 0},
        HeaderCase{"ByteOrderMarkFirst", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-5\"?>", 28595}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

// Only the start of the file is looked at: a header runs to a few hundred bytes, and the
// rest of a statement of megabytes is not searched for one.
TEST(OfxHeader, IsReadFromTheFirstFourKilobytesOnly)
{
    const auto headerWithPadding = [](qsizetype charsetEnd) {
        QByteArray bytes = "OFXHEADER:100\r\nX-PADDING:";
        const QByteArray charset = "\r\nCHARSET:1251";
        bytes += QByteArray(charsetEnd - bytes.size() - charset.size(), 'x') + charset;
        EXPECT_EQ(bytes.size(), charsetEnd);
        return bytes + "\r\n\r\n<OFX>";
    };
    EXPECT_EQ(ofxheader::declaredCodePage(headerWithPadding(4096)), 1251);
    EXPECT_EQ(ofxheader::declaredCodePage(headerWithPadding(4097)), 0);  // "125" is no code page
}

}  // namespace
