/*
 * Tests of TOFXWriter::InjectIntuitID on OFX text lines. The function sets an INTU.BID value
 * inside the sign-on response, either by replacing an existing value or by inserting one right
 * after the SONRS tag, even mid-line. When forcing is on, it rewrites each CURDEF value to the
 * given currency. It returns true only when the sign-on was found. Text that is not OFX is left
 * untouched.
 */
#include "qfx_test_support.h"

#include <gtest/gtest.h>

namespace {

// The whole body sits on one line, with a lower-case sonrs tag and a lower-case currency. The
// tests show that tags match regardless of case and that insertion happens inside a line.
const QStringList kOneLineFile{
    "OFXHEADER:100",
    "",
    "<OFX><SIGNONMSGSRSV1><sonrs><STATUS><CODE>0</STATUS><LANGUAGE>ENG</sonrs></SIGNONMSGSRSV1>"
    "<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>usd<BANKTRANLIST><STMTTRN><NAME>Caf\u00e9 Mueller"};

TEST(InjectIntuitID, ReplacesAnExistingValue)
{
    QStringList lines{"<OFX>", "<SIGNONMSGSRSV1>", "<SONRS>", "<INTU.BID>00000 ", "</SONRS>", "<CURDEF>USD"};
    // Forcing is off, so CURDEF keeps USD although "CAD" is passed. The old value, trailing blank
    // included, is replaced whole.
    EXPECT_TRUE(TOFXWriter::InjectIntuitID(lines, "3000", false, "CAD"));
    EXPECT_EQ(lines, (QStringList{"<OFX>", "<SIGNONMSGSRSV1>", "<SONRS>", "<INTU.BID>3000", "</SONRS>",
                                  "<CURDEF>USD"}));
}

TEST(InjectIntuitID, InsertsAfterSonrsAndForcesEveryCurrency)
{
    QStringList lines = kOneLineFile;
    lines << "<CURDEF>usd</CURDEF>";
    // The currency "cad" is written upper-cased, both inside the long line and on the appended
    // CURDEF line.
    EXPECT_TRUE(TOFXWriter::InjectIntuitID(lines, "3000", true, "cad"));
    EXPECT_EQ(lines[2], QString::fromUtf8(
        "<OFX><SIGNONMSGSRSV1><sonrs><INTU.BID>3000<STATUS><CODE>0</STATUS><LANGUAGE>ENG</sonrs></SIGNONMSGSRSV1>"
        "<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>CAD<BANKTRANLIST><STMTTRN><NAME>Caf\u00e9 Mueller"));
    EXPECT_EQ(lines[3], "<CURDEF>CAD</CURDEF>");
}

TEST(InjectIntuitID, InjectIntuitIDNeverUpperCasesTheRestOfALine)
{
    QStringList lines{"<OFX>", "<SONRS><INTU.BID>1<LANGUAGE>eng", "<CURDEF>usd", "<NAME>Joe's caf\u00e9 <b>x"};
    // Only the INTU.BID and CURDEF values change; "eng" and the payee with its markup-like text
    // keep their case.
    EXPECT_TRUE(TOFXWriter::InjectIntuitID(lines, "3000", true, "EUR"));
    EXPECT_EQ(lines, (QStringList{"<OFX>", "<SONRS><INTU.BID>3000<LANGUAGE>eng", "<CURDEF>EUR",
                                  "<NAME>Joe's caf\u00e9 <b>x"}));
}

TEST(InjectIntuitID, WithoutSignOnNothingIsInserted)
{
    QStringList lines{"<OFX>", "<BANKMSGSRSV1>", "<CURDEF>USD"};
    // The false result only means no INTU.BID was placed; the forced currency is still applied.
    EXPECT_FALSE(TOFXWriter::InjectIntuitID(lines, "3000", true, "CAD"));
    EXPECT_EQ(lines, (QStringList{"<OFX>", "<BANKMSGSRSV1>", "<CURDEF>CAD"}));
}

TEST(InjectIntuitID, NotAnOFXFileIsLeftAlone)
{
    QStringList lines{"!Type:Bank", "<SONRS>", "<CURDEF>USD"};
    const QStringList before = lines;
    // The first line is not OFX, so nothing changes even though SONRS is present. An empty list
    // also returns false.
    EXPECT_FALSE(TOFXWriter::InjectIntuitID(lines, "3000", true, "CAD"));
    EXPECT_EQ(lines, before);
    QStringList empty;
    EXPECT_FALSE(TOFXWriter::InjectIntuitID(empty, "3000", true, "CAD"));
}

TEST(InjectIntuitID, SearchStopsAtTheEndOfTheSignOn)
{
    QStringList lines{"<OFX>", "<SONRS>", "</SONRS>", "<INTU.BID>9"};
    // The INTU.BID after </SONRS> is outside the sign-on, so a new one is inserted after <SONRS>
    // and the later one stays.
    EXPECT_TRUE(TOFXWriter::InjectIntuitID(lines, "3000", false, ""));
    EXPECT_EQ(lines, (QStringList{"<OFX>", "<SONRS><INTU.BID>3000", "</SONRS>", "<INTU.BID>9"}));
}

}  // namespace
