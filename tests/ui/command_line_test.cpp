// Command-line names taken as the system gives them: a parameter whose bytes are not valid
// UTF-8 cannot be held as text without changing it, so it is refused and shown with those
// bytes escaped, never read as another name.

#include "ui/command_line.h"

#include "support/case_printer.h"
#include "support/qstring_printer.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

// UTF-8 as text, a U+FEFF at the start kept as the character it is.
QString textOf(const QByteArray& utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

struct NameCase {
    const char* name;
    QByteArray bytes;
    bool taken;
    const char* shown;  // the name as a refusal shows it
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLineNames : public testing::TestWithParam<NameCase> {};

TEST_P(CommandLineNames, AreTakenAsGivenOrRefused)
{
    const NameCase& c = GetParam();
    const char* argv[] = {"brenmoor", "first.ofx", c.bytes.constData(), nullptr};
    QStringList refused;
    const QStringList parameters = ParametersFromArguments(3, argv, &refused);
    if (c.taken) {
        EXPECT_EQ(parameters, (QStringList{QStringLiteral("first.ofx"), textOf(c.bytes)}));
        EXPECT_TRUE(refused.isEmpty());
    } else {
        EXPECT_EQ(parameters, QStringList{QStringLiteral("first.ofx")});
        EXPECT_EQ(refused, QStringList{textOf(c.shown)});
    }
    EXPECT_EQ(EscapedName(c.bytes), textOf(c.shown));
}

// Each limit of well-formed UTF-8 with the sequence just inside and just outside it.
INSTANTIATE_TEST_SUITE_P(Utf8, CommandLineNames,
                         testing::Values(NameCase{"Ascii", "out.qfx", true, "out.qfx"},
                                         NameCase{"Accented", "caf\xC3\xA9.qfx", true, "caf\xC3\xA9.qfx"},
                                         NameCase{"Latin1Byte", "out\xE9.qfx", false, "out\\xE9.qfx"},
                                         NameCase{"SmallestTwoByte", "a\xC2\x80", true, "a\xC2\x80"},
                                         NameCase{"OverlongTwoByte", "a\xC1\xBF", false, "a\\xC1\\xBF"},
                                         NameCase{"SmallestThreeByte", "a\xE0\xA0\x80", true, "a\xE0\xA0\x80"},
                                         NameCase{"OverlongThreeByte", "a\xE0\x9F\xBF", false, "a\\xE0\\x9F\\xBF"},
                                         NameCase{"LastBeforeSurrogates", "a\xED\x9F\xBF", true, "a\xED\x9F\xBF"},
                                         NameCase{"Surrogate", "a\xED\xA0\x80", false, "a\\xED\\xA0\\x80"},
                                         NameCase{"LastCharacter", "a\xF4\x8F\xBF\xBF", true, "a\xF4\x8F\xBF\xBF"},
                                         NameCase{"PastTheLastCharacter", "a\xF4\x90\x80\x80", false,
                                                  "a\\xF4\\x90\\x80\\x80"},
                                         NameCase{"CutOffAtTheEnd", "a\xE2\x82", false, "a\\xE2\\x82"}),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// A U+FEFF (bytes EF BB BF) is a character of the name like any other: a refusal dropped every
// one, and a name that began with one was refused as no UTF-8, though it is.
INSTANTIATE_TEST_SUITE_P(ByteOrderMark, CommandLineNames,
                         testing::Values(NameCase{"InsideARefusedNameIsShown", "a\xEF\xBB\xBF\xE9.qfx", false,
                                                  "a\xEF\xBB\xBF\\xE9.qfx"},
                                         NameCase{"FirstInARefusedNameIsShown", "\xEF\xBB\xBF\xE9.qfx", false,
                                                  "\xEF\xBB\xBF\\xE9.qfx"},
                                         NameCase{"FirstInANameIsTaken", "\xEF\xBB\xBFout.qfx", true,
                                                  "\xEF\xBB\xBFout.qfx"},
                                         NameCase{"InsideANameIsTaken", "out\xEF\xBB\xBF.qfx", true,
                                                  "out\xEF\xBB\xBF.qfx"}),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

}  // namespace
