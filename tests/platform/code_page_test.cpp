#include "platform/code_page.h"
#include "platform/format.h"
#include "support/case_printer.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

// Text that a code page holds, and its bytes there: encoding gives the bytes, decoding
// gives the text back.
struct RoundTripCase {
    const char* text;  // UTF-8
    int codePage;
    const char* bytes;  // hex
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << caseprint::show(c.text) << " in " << c.codePage;
}

class CodePageRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(CodePageRoundTrip, EncodesAndDecodesExactly)
{
    const RoundTripCase c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(encodeText(text, c.codePage).toHex(), QByteArray(c.bytes));
    bool ok = false;
    EXPECT_EQ(decodeText(hex(c.bytes), c.codePage, &ok), text);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(fitsCodePage(text, c.codePage));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodePageRoundTrip,
    testing::Values(RoundTripCase{"Caf\xC3\xA9 \xE2\x82\xAC" "5", kCodePageWestern, "436166e92080" "35"},  // é, €
                    RoundTripCase{"\xE2\x80\x9Cq\xE2\x80\x9D \xC5\xA0", kCodePageWestern, "937194208a"},  // “q” Š
                    RoundTripCase{"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", kCodePageWestern, "818d8f909d"},
                    RoundTripCase{"\xE6\x97\xA5\xE4\xBB\x98", kCodePageShiftJis, "93fa9574"},  // 日付
                    RoundTripCase{"\xEF\xBD\xB1\\~", kCodePageShiftJis, "b15c7e"},  // half-width ｱ, plain \ and ~
                    RoundTripCase{"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", kCodePageHebrew, "f9ece5ed"},  // שלום
                    RoundTripCase{"\xD7\xA9\xD7\x81\xD7\x90", kCodePageHebrew, "f9d1e0"},  // shin, shin dot, alef
                    RoundTripCase{"\xE2\x82\xAA" "10", kCodePageHebrew, "a43130"},          // ₪
                    RoundTripCase{"Caf\xC3\xA9", kCodePageUtf8, "436166c3a9"},
                    RoundTripCase{"A\xE2\x82\xAC\xF0\x9F\x98\x80", kCodePageUtf16Le, "4100ac203dd800de"},  // €, 😀
                    RoundTripCase{"A\xE2\x82\xAC\xF0\x9F\x98\x80", kCodePageUtf16Be, "004120acd83dde00"},
                    RoundTripCase{"plain", kCodePageAscii, "706c61696e"}));

// Characters a code page cannot hold: each becomes one "?".
struct UnmappableCase {
    const char* text;
    int codePage;
    const char* want;
};

void PrintTo(const UnmappableCase& c, std::ostream* os)
{
    *os << caseprint::show(c.text) << " in " << c.codePage;
}

class CodePageUnmappable : public testing::TestWithParam<UnmappableCase> {};

TEST_P(CodePageUnmappable, BecomesQuestionMark)
{
    const UnmappableCase c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(encodeText(text, c.codePage), QByteArray(c.want)) << c.text;
    EXPECT_FALSE(fitsCodePage(text, c.codePage)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodePageUnmappable,
    testing::Values(UnmappableCase{"a\xE6\x97\xA5z", kCodePageWestern, "a?z"},        // 日
                    UnmappableCase{"\xF0\x9F\x98\x80!", kCodePageWestern, "?!"},      // one ? per emoji
                    UnmappableCase{"\xE2\x82\xAC" "1", kCodePageShiftJis, "?1"},      // €
                    UnmappableCase{"caf\xC3\xA9", kCodePageHebrew, "caf?"},          // é
                    UnmappableCase{"\xD7\x90\xE6\x97\xA5", kCodePageWestern, "??"},  // Hebrew, Japanese
                    UnmappableCase{"caf\xC3\xA9 \xF0\x9F\x98\x80", kCodePageAscii, "caf? ?"}));

// Bytes that do not decode: each bad byte becomes U+FFFD, the rest survives, ok is false.
struct BadBytesCase {
    const char* bytes;  // hex
    int codePage;
    const char16_t* want;
};

void PrintTo(const BadBytesCase& c, std::ostream* os)
{
    *os << caseprint::show(c.bytes) << " in " << c.codePage;
}

class CodePageBadBytes : public testing::TestWithParam<BadBytesCase> {};

TEST_P(CodePageBadBytes, GiveReplacementCharacters)
{
    const BadBytesCase c = GetParam();
    bool ok = true;
    EXPECT_EQ(decodeText(hex(c.bytes), c.codePage, &ok), QString::fromUtf16(c.want)) << c.bytes;
    EXPECT_FALSE(ok) << c.bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodePageBadBytes,
    testing::Values(BadBytesCase{"c328", kCodePageUtf8, u"\uFFFD("},               // lead without trail
                    BadBytesCase{"41ff42", kCodePageUtf8, u"A\uFFFDB"},            //
                    BadBytesCase{"93", kCodePageShiftJis, u"\uFFFD"},              // truncated pair
                    BadBytesCase{"93fa95", kCodePageShiftJis, u"\u65E5\uFFFD"},    // 日 then half of 付
                    BadBytesCase{"41a0ff42", kCodePageShiftJis, u"A\uFFFD\uFFFDB"},  // bytes with no character
                    BadBytesCase{"41c3a9", 2255, u"A\u00E9"},                   // unknown code page: UTF-8, not ok
                    BadBytesCase{"ff", kCodePageHebrew, u"\uFFFD"},                // undefined in 1255
                    BadBytesCase{"410042", kCodePageUtf16Le, u"A\uFFFD"},          // odd length
                    BadBytesCase{"41e9", kCodePageAscii, u"A\uFFFD"}));

TEST(CodePage, DecodesEveryByteOfEveryPageWithoutTrouble)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    for (const int page : {kCodePageWestern, kCodePageShiftJis, kCodePageHebrew, kCodePageUtf8, kCodePageUtf16Le,
                           kCodePageUtf16Be, kCodePageAscii}) {
        const QString text = decodeText(all + all, page);
        EXPECT_FALSE(text.isEmpty()) << page;
    }
    // Every byte of 1252 decodes, as Windows does it.
    bool ok = false;
    EXPECT_EQ(decodeText(all, kCodePageWestern, &ok).size(), 256);
    EXPECT_TRUE(ok);
}

struct MarkCase {
    const char* bytes;  // hex
    int fallback;
    int detected;
    const char* text;  // UTF-8
};

void PrintTo(const MarkCase& c, std::ostream* os)
{
    caseprint::fields(os, c.bytes, c.fallback);
}

class ByteOrderMark : public testing::TestWithParam<MarkCase> {};

TEST_P(ByteOrderMark, ChoosesCodePageAndDropsMark)
{
    const MarkCase c = GetParam();
    int detected = 0;
    EXPECT_EQ(decodeWithByteOrderMark(hex(c.bytes), c.fallback, &detected), QString::fromUtf8(c.text));
    EXPECT_EQ(detected, c.detected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ByteOrderMark,
    testing::Values(MarkCase{"efbbbf43c3a9", kCodePageWestern, kCodePageUtf8, "C\xC3\xA9"},
                    MarkCase{"fffe4300e900", kCodePageWestern, kCodePageUtf16Le, "C\xC3\xA9"},
                    MarkCase{"feff004300e9", kCodePageWestern, kCodePageUtf16Be, "C\xC3\xA9"},
                    MarkCase{"43e9", kCodePageWestern, kCodePageWestern, "C\xC3\xA9"},  // no mark: fallback
                    MarkCase{"43c3a9", kCodePageUtf8, kCodePageUtf8, "C\xC3\xA9"},      //
                    MarkCase{"efbb", kCodePageWestern, kCodePageWestern, "\xC3\xAF\xC2\xBB"},  // half a mark
                    MarkCase{"ff", kCodePageWestern, kCodePageWestern, "\xC3\xBF"},     //
                    MarkCase{"", kCodePageUtf8, kCodePageUtf8, ""}));

TEST(ByteOrderMark, MarksOfUnicodePagesOnly)
{
    EXPECT_EQ(byteOrderMark(kCodePageUtf8), hex("efbbbf"));
    EXPECT_EQ(byteOrderMark(kCodePageUtf16Le), hex("fffe"));
    EXPECT_EQ(byteOrderMark(kCodePageUtf16Be), hex("feff"));
    EXPECT_TRUE(byteOrderMark(kCodePageWestern).isEmpty());
    EXPECT_TRUE(byteOrderMark(kCodePageAscii).isEmpty());
    // A mark written in front of encoded text reads back to the same text.
    const QString text = QString::fromUtf8("Stra\xC3\x9F" "e \xE2\x82\xAC");
    for (const int page : {kCodePageUtf8, kCodePageUtf16Le, kCodePageUtf16Be})
        EXPECT_EQ(decodeWithByteOrderMark(byteOrderMark(page) + encodeText(text, page), kCodePageWestern), text);
}

// The names statement files give their code page by, as their headers write them.
struct NameCase {
    const char* name;
    int codePage;  // 0: none decoded here
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    caseprint::fields(os, c.name, c.codePage);
}

class CodePageNames : public testing::TestWithParam<NameCase> {};

TEST_P(CodePageNames, NameTheCodePage)
{
    EXPECT_EQ(codePageNamed(QString::fromUtf8(GetParam().name)), GetParam().codePage);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, CodePageNames,
    testing::Values(NameCase{"1251", 1251}, NameCase{" 1255 ", kCodePageHebrew}, NameCase{"932", kCodePageShiftJis},
                    NameCase{"cp1250", 1250}, NameCase{"Windows-1257", 1257}, NameCase{"X-CP1253", 1253},
                    NameCase{"IBM866", 866}, NameCase{"windows_1256", 1256},
                    NameCase{"1258", 1258}, NameCase{"1259", 0},  // the last Windows code page; past it
                    NameCase{"437", 437}, NameCase{"436", 0},     // the first DOS code page; before it
                    NameCase{"65001", kCodePageUtf8}, NameCase{"1200", 0},  // UTF-16 is no header's
                    NameCase{"20127", 0}, NameCase{"037", 0},  // ASCII by number; EBCDIC
                    NameCase{"01251", 1251}, NameCase{"001251", 0},  // five digits at most
                    NameCase{"", 0}, NameCase{"NONE", 0}, NameCase{"-1251", 0}));

INSTANTIATE_TEST_SUITE_P(
    IsoParts, CodePageNames,
    testing::Values(NameCase{"ISO-8859-2", 28592}, NameCase{"iso8859-5", 28595}, NameCase{"8859-7", 28597},
                    NameCase{"ISO_8859-15", 28605}, NameCase{"ISO-8859-16", 28606}, NameCase{"ISO-8859-17", 0},
                    NameCase{"ISO-8859-12", 0}, NameCase{"ISO-8859-0", 0},
                    // Parts that a Windows code page holds are read as that code page, as
                    // browsers read them: the euro sign of 1252 is no C1 control.
                    NameCase{"ISO-8859-1", kCodePageWestern}, NameCase{"ISO-8859-9", 1254},
                    NameCase{"ISO-8859-11", 874}));

INSTANTIATE_TEST_SUITE_P(
    Names, CodePageNames,
    testing::Values(NameCase{"SHIFT_JIS", kCodePageShiftJis}, NameCase{"Shift-JIS", kCodePageShiftJis},
                    NameCase{"sjis", kCodePageShiftJis}, NameCase{"Windows-31J", kCodePageShiftJis},
                    NameCase{"EUC-JP", 51932}, NameCase{"GBK", 936}, NameCase{"gb2312", 936},
                    NameCase{"GB18030", 54936}, NameCase{"Big5", 950}, NameCase{"EUC-KR", 949},
                    NameCase{"KOI8-R", 20866}, NameCase{"koi8-u", 21866}, NameCase{"UTF-8", kCodePageUtf8},
                    NameCase{"utf8", kCodePageUtf8}, NameCase{"US-ASCII", kCodePageWestern},
                    NameCase{"Latin1", kCodePageWestern}, NameCase{"UTF-16", 0}, NameCase{"CSUNICODE", 0},
                    NameCase{"EBCDIC-US", 0}, NameCase{"UTF-8//TRANSLIT", 0}, NameCase{"../../etc/passwd", 0}));

// A header names its code page in plain ASCII, read before the code page is known: every
// code page a name can give must read plain ASCII as itself.
TEST(CodePage, EveryNamedCodePageReadsPlainAsciiAsItself)
{
    QStringList names;
    for (int number = 1; number < 100000; ++number)
        names << QString::number(number);
    for (int part = 0; part < 20; ++part)
        names << QStringLiteral("ISO-8859-%1").arg(part);
    names << QStringLiteral("SHIFT_JIS") << QStringLiteral("EUC-JP") << QStringLiteral("GB18030")
          << QStringLiteral("KOI8-R") << QStringLiteral("KOI8-U") << QStringLiteral("MACINTOSH");
    QByteArray ascii = "\t\r\n";
    for (char c = ' '; c < 0x7F; ++c)
        ascii += c;
    QList<int> pages;
    for (const QString& name : names) {
        const int page = codePageNamed(name);
        if (page != 0 && !pages.contains(page))
            pages << page;
    }
    EXPECT_GE(pages.size(), 45);
    for (const int page : pages) {
        bool ok = false;
        EXPECT_EQ(decodeText(ascii, page, &ok), QString::fromLatin1(ascii)) << page;
        EXPECT_TRUE(ok) << page;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Declared, CodePageRoundTrip,
    testing::Values(RoundTripCase{"\xC5\x81\xC3\xB3" "d\xC5\xBA", 1250, "a3f3649f"},  // Łódź
                    RoundTripCase{"\xD0\x9C\xD0\xB0\xD0\xB3", 1251, "cce0e3"},  // Маг
                    RoundTripCase{"\xD0\x9C\xD0\xB0\xD0\xB3", 20866, "edc1c7"},  // Маг in KOI8-R
                    RoundTripCase{"\xCE\xB1\xCE\xB2", 28597, "e1e2"},  // αβ in ISO-8859-7
                    RoundTripCase{"\xE6\x97\xA5\xE4\xBB\x98", 51932, "c6fcc9d5"}));  // 日付 in EUC-JP

TEST(CodePage, SystemAnsiCodePageIsWestern)
{
    EXPECT_EQ(systemAnsiCodePage(), kCodePageWestern);
}

struct BestFitCase {
    const char* text;  // UTF-8
    const char* want;
};

void PrintTo(const BestFitCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text, c.want);
}

class BestFit : public testing::TestWithParam<BestFitCase> {};

TEST_P(BestFit, KeepsPlainLettersAndMarksTheRest)
{
    const BestFitCase c = GetParam();
    EXPECT_EQ(bestFitAscii(QString::fromUtf8(c.text)).toStdString(), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BestFit,
    testing::Values(BestFitCase{"Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e", "Cafe creme brulee"},
                    BestFitCase{"\xC3\x85ngstr\xC3\xB6m \xC3\x91" "and\xC3\xBA", "Angstrom Nandu"},
                    BestFitCase{"\xC5\x81\xC3\xB3" "d\xC5\xBA \xC3\x98re \xC4\x90" "akovo", "Lodz Ore Dakovo"},  // strokes
                    BestFitCase{"\xC5\xA0koda \xC5\x92uvre", "Skoda OEuvre"},  // Œ is no letter with a mark
                    BestFitCase{"\xE2\x82\xAC" "5 \xC2\xBD", "?5 ?"},         // € and ½
                    BestFitCase{"\xE6\x97\xA5\xF0\x9F\x98\x80", "??"},       // one ? per character
                    BestFitCase{"\xD7\xA9\xD7\x81", "??"},                    // Hebrew letter and its point
                    BestFitCase{"tab\tand ~", "tab\tand ~"}));

// Ligatures and letters without a mark came out as "?" ("Stra?e", "?uvre", "?ro") although
// each has an ASCII spelling its own language uses.
INSTANTIATE_TEST_SUITE_P(
    LettersWithoutMarkHaveTheirAsciiSpelling, BestFit,
    testing::Values(BestFitCase{"Stra\u00DFe", "Strasse"}, BestFitCase{"\u0152uvre \u0153uf", "OEuvre oeuf"},
                    BestFitCase{"\u00C6r\u00F8 \u00E6bler", "AEro aebler"},
                    BestFitCase{"\u0142\u00F8\u0111", "lod"},  // the capitals are in the table above
                    BestFitCase{"\u00D0\u00F0", "Dd"},  // eth
                    BestFitCase{"\u00DEing \u00FE\u00F3r", "THing thor"},  // thorn
                    BestFitCase{"D\u0131yarbak\u0131r", "Diyarbakir"}));  // dotless i

// A letter with a mark counts only when its base is an ASCII letter: the Cyrillic "й" and
// the Greek "ά" decompose too, and their base cut down to one byte would be a wrong letter
// or no ASCII at all. "ǽ" is "æ" with a mark, a base beyond ASCII as well.
INSTANTIATE_TEST_SUITE_P(LetterWithBaseBeyondAsciiIsQuestionMark, BestFit,
                         testing::Values(BestFitCase{"\u0439", "?"}, BestFitCase{"\u03AC", "?"},
                                         BestFitCase{"\u01FD", "?"},
                                         BestFitCase{"\u017E\u017D", "zZ"},  // base "z" and "Z", the last ASCII letters
                                         BestFitCase{"\u00E0\u00C0", "aA"}));  // base "a" and "A", the first

// Typographic punctuation and special spaces came out as "?" although each has a plain
// ASCII look-alike; bank descriptions are full of them (Trader Joe’s “Market”).
INSTANTIATE_TEST_SUITE_P(
    PunctuationHasAsciiLookAlike, BestFit,
    testing::Values(BestFitCase{"\u2018a\u2019 \u201Ab\u201B 5\u2032", "'a' 'b' 5'"},       // quotes, prime
                    BestFitCase{"\u201Ca\u201D \u201Eb\u201D 5\u2033 \u00ABc\u00BB", "\"a\" \"b\" 5\" \"c\""},
                    BestFitCase{"a\u2010b\u2011c\u2012d\u2013e\u2014f\u2015g\u2212h", "a-b-c-d-e-f-g-h"},
                    BestFitCase{"Wait\u2026", "Wait..."},                                   // one becomes three
                    BestFitCase{"1\u00A0000\u2009m\u202Fx\u2003y\u3000z", "1 000 m x y z"},  // special spaces
                    BestFitCase{"\u2022 item", "* item"},
                    BestFitCase{"Trader Joe\u2019s \u201CMarket\u201D \u2013 Caf\u00E9\u2026",
                                "Trader Joe's \"Market\" - Cafe..."}));

}  // namespace
