/*
 * Checks TDateHelper's month handling against tables run as parameterised tests: LocateMonth
 * turning a month name, or the start of one, into a month number under US and then German regional
 * settings; MonthToEnglish putting English month names in place of foreign ones; and
 * NormalizeDateFormat quoting the literal parts of a date format. Each row type has its own
 * PrintTo, so a failing row shows its fields in the test output.
 */
#include "model/date_helper.h"

#include "platform/regional_settings.h"
#include "support/case_printer.h"

#include <gtest/gtest.h>

namespace {

// One row per text; 0 in either column is what LocateMonth gives when it finds no month, as for
// "DE", "DECX" and the empty text.
struct MonthCase {
    const char* text;
    int us;      // month under US settings
    int german;  // month under German settings
};

void PrintTo(const MonthCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text, c.us, c.german);
}

class LocateMonth : public testing::TestWithParam<MonthCase> {};

TEST_P(LocateMonth, FindsEnglishTranslatedAndRegionalNames)
{
    const MonthCase c = GetParam();
    {
        // The inner braces end this guard before the German one is made, so each lookup runs under
        // exactly one set of regional month names.
        platform::ScopedRegionalSettings us(platform::RegionalSettings::forLocaleName(QStringLiteral("en-US")));
        EXPECT_EQ(TDateHelper::LocateMonth(QString::fromUtf8(c.text)), c.us) << c.text;
    }
    platform::ScopedRegionalSettings de(platform::RegionalSettings::forLocaleName(QStringLiteral("de-DE")));
    EXPECT_EQ(TDateHelper::LocateMonth(QString::fromUtf8(c.text)), c.german) << c.text;
}

// "DEZ" and "Okt" find a month only under German settings, so regional names come from the
// settings in force; "SEPT", "AUGU" and "decemb" show that the start of an English name is enough,
// "DECX" that extra letters after it are not, and " mar " that surrounding blanks are ignored.
INSTANTIATE_TEST_SUITE_P(Table, LocateMonth,
                         testing::Values(MonthCase{"SEPT", 9, 9}, MonthCase{"AUGU", 8, 8}, MonthCase{"decemb", 12, 12},
                                         MonthCase{"SEPTEMBRE", 9, 9},  // translated first
                                         MonthCase{"DEZ", 0, 12},       // German short name
                                         MonthCase{"Okt", 0, 10}, MonthCase{"DE", 0, 0},
                                         MonthCase{"DECX", 0, 0}, MonthCase{" mar ", 3, 3}, MonthCase{"", 0, 0}));

struct TranslationCase {
    const char* text;
    const char* english;
};

void PrintTo(const TranslationCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text, c.english);
}

class MonthToEnglish : public testing::TestWithParam<TranslationCase> {};

TEST_P(MonthToEnglish, ReplacesFirstOccurrenceIgnoringCase)
{
    // A text already in English such as "JANUARY" or "Dec 15" comes back as given; a replaced name
    // is written in English capitalisation; "4 DE DICIEMBRE" keeps its "DE"; "mai mai" changes
    // only its first "mai", while "Maart Mei" changes both words because they are two different
    // names.
    EXPECT_EQ(TDateHelper::MonthToEnglish(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().english));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MonthToEnglish,
    testing::Values(TranslationCase{"1 f\xC3\xA9vrier 2018", "1 February 2018"},
                    TranslationCase{"1 F\xC3\x89VRIER 2018", "1 February 2018"},  // accented capitals
                    TranslationCase{"MAART", "March"}, TranslationCase{"Januarie", "January"},
                    TranslationCase{"Januar", "January"}, TranslationCase{"JANUARY", "JANUARY"},
                    TranslationCase{"mar\xC3\xA7o", "March"}, TranslationCase{"4 DE DICIEMBRE", "4 DE December"},
                    TranslationCase{"15 d\xC3\xA9" "c", "15 Dec"}, TranslationCase{"M\xC3\xA4rz", "March"},
                    TranslationCase{"mai mai", "May mai"}, TranslationCase{"Dec 15", "Dec 15"},
                    TranslationCase{"12/15/2017", "12/15/2017"},  // digits and marks only
                    TranslationCase{"1 \xC5\xBF" "eptembre", "1 September"},  // long s folds to s
                    TranslationCase{"Maart Mei", "March May"}));

TEST(NormalizeDateFormat, QuotesEverythingButDayMonthAndYear)
{
    // Each character other than the day, month and year letters gets its own pair of quotes, and
    // quotes already in the format are dropped: in the second case "dd" comes out bare, and the
    // space and the "h" are quoted one by one.
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral("YYYY-MM-DD")), QStringLiteral("YYYY\"-\"MM\"-\"DD"));
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral("\"dd\".mm h")),
              QStringLiteral("dd\".\"mm\" \"\"h\""));
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(QString()), QString());
}

}  // namespace
