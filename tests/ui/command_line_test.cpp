// Command-line names taken as the system gives them: a parameter whose bytes are not valid
// UTF-8 cannot be held as text without changing it, so it is refused and shown with those
// bytes escaped, never read as another name.

#include "ui/command_line.h"

#include "support/case_printer.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(parameters, (QStringList{QStringLiteral("first.ofx"), QString::fromUtf8(c.bytes)}));
        EXPECT_TRUE(refused.isEmpty());
    } else {
        EXPECT_EQ(parameters, QStringList{QStringLiteral("first.ofx")});
        EXPECT_EQ(refused, QStringList{QString::fromUtf8(c.shown)});
    }
    EXPECT_EQ(EscapedName(c.bytes), QString::fromUtf8(c.shown));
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

}  // namespace
