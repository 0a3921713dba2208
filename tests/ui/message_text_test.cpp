// Messages of the language files with their values put in: the indexed placeholders of the
// files ("%0:s", "%1:s"), in whatever order a translation puts them, and the ones that take
// the next value ("%s", "%d"), also in one text together.

#include "support/qstring_printer.h"
#include "ui/message_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct FillCase {
    const char* text;
    const char* want;  // with the values "a.qif" and "no such file"
};

void PrintTo(const FillCase& c, std::ostream* os)
{
    *os << c.text;
}

class FillMessage : public testing::TestWithParam<FillCase> {};

TEST_P(FillMessage, PutsInTheValuesByIndexOrInTurn)
{
    const QStringList values{QStringLiteral("a.qif"), QStringLiteral("no such file")};
    EXPECT_EQ(fillMessage(QString::fromUtf8(GetParam().text), values), QString::fromUtf8(GetParam().want));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FillMessage,
    testing::Values(FillCase{"%0:s cannot be read: %1:s.", "a.qif cannot be read: no such file."},
                    FillCase{"Не удается прочитать %0:s: %1:s.", "Не удается прочитать a.qif: no such file."},
                    FillCase{"%1:s (%0:s)", "no such file (a.qif)"},  // a translation's own order
                    FillCase{"%0:s and %0:s", "a.qif and a.qif"},  //
                    FillCase{"%0:S", "a.qif"},  // the type in capitals
                    FillCase{"%2:s", "%2:s"},  // the index just past the values stays as written
                    FillCase{"100%% %0:s", "100% a.qif"},  //
                    FillCase{"%0s %0: %0:x 50%", "%0s %0: %0:x 50%"},  // no placeholder
                    FillCase{"%0001:s", "%0001:s"},  // an index of four digits is none
                    FillCase{"%001:s", "no such file"},  // three digits are
                    // Values in turn, as the left-out transactions' texts have them.
                    FillCase{"%s: %d", "a.qif: no such file"},  //
                    FillCase{"%s %s %s", "a.qif no such file %s"},  // the first without a value stays
                    FillCase{"%S (%D)", "a.qif (no such file)"},  // the type in capitals
                    // Both forms in one text: a value in turn follows the last one put in.
                    FillCase{"%1:s %0:s %s", "no such file a.qif no such file"},  //
                    FillCase{"%0:s %s", "a.qif no such file"},  //
                    FillCase{"%s %0:s", "a.qif a.qif"},  //
                    FillCase{"%%s %s", "%s a.qif"},  // a percent sign, then the letter s
                    FillCase{"%", "%"},  // nothing after the "%"
                    FillCase{"", ""}));

// A value is put in as it is, never read for placeholders of its own.
TEST(FillMessage, ValuesAreNotReadAgain)
{
    EXPECT_EQ(fillMessage(QStringLiteral("%0:s cannot be read: %1:s."),
                          {QStringLiteral("/tmp/%1:s.qif"), QStringLiteral("100%%")}),
              QStringLiteral("/tmp/%1:s.qif cannot be read: 100%%."));
    EXPECT_EQ(fillMessage(QStringLiteral("%0:s"), {}), QStringLiteral("%0:s"));
    EXPECT_EQ(fillMessage(QStringLiteral("%s: %s"), {QStringLiteral("%s"), QStringLiteral("%0:s")}),
              QStringLiteral("%s: %0:s"));
}

}  // namespace
