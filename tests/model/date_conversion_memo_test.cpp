// Conversions are kept and answered again from what was kept: a run of conversions under
// changing settings gives the same answers, dates to the bit and orders proved as the same
// run with nothing kept between conversions. And the quick test that a text can be no date
// never turns down a text that some setting converts.
#include "date_conversion_runs.h"

#include "support/case_printer.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

double convertKept(const dateruns::Step& step, bool& ok, QString& proved)
{
    const dateruns::Outcome out = dateruns::outcomeOf(step, [](const QString& s, double& d, const QString& o, int y) {
        return TDateHelper::ConvertDate(s, d, o, y);
    });
    ok = out.ok;
    proved = out.confirmed;
    return out.date;
}

std::vector<dateruns::Outcome> runOf(const QStringList& texts, bool keep)
{
    std::vector<dateruns::Outcome> outcomes;
    dateruns::RandomRun run(texts, 20240115);
    run.run(60000, [&](const dateruns::Step& step) {
        // Setting the dot switch to what it is empties what was kept and changes nothing else.
        if (!keep)
            TDateHelper::ConsiderDotAsSeparator(TDateHelper::IsDotConsideredAsSeparator());
        dateruns::Outcome out;
        out.date = convertKept(step, out.ok, out.confirmed);
        outcomes.push_back(out);
    });
    return outcomes;
}

TEST(DateConversionMemo, KeptAnswersAreTheAnswersOfAFreshConversion)
{
    const QStringList texts = dateruns::sampleTexts(3000);
    const std::vector<dateruns::Outcome> kept = runOf(texts, true);
    const std::vector<dateruns::Outcome> fresh = runOf(texts, false);
    ASSERT_EQ(kept.size(), fresh.size());
    int differences = 0;
    for (size_t i = 0; i < kept.size() && differences < 10; ++i) {
        if (!(kept[i] == fresh[i])) {
            ++differences;
            ADD_FAILURE() << "conversion " << i << ": kept " << kept[i].ok << " " << kept[i].date << " "
                          << kept[i].confirmed.toStdString() << ", fresh " << fresh[i].ok << " " << fresh[i].date << " "
                          << fresh[i].confirmed.toStdString();
        }
    }
}

TEST(CannotBeDate, NeverTurnsDownATextThatSomeSettingConverts)
{
    const QStringList texts = dateruns::sampleTexts(6000);
    dateruns::RandomRun run(texts, 7);
    int turnedDown = 0;
    run.run(60000, [&](const dateruns::Step& step) {
        if (!TDateHelper::CannotBeDate(step.text))
            return;
        ++turnedDown;
        bool ok = true;
        QString proved;
        const double date = convertKept(step, ok, proved);
        EXPECT_FALSE(ok) << caseprint::quoted(step.text);
        EXPECT_EQ(date, 0) << caseprint::quoted(step.text);
        EXPECT_TRUE(proved.isNull()) << caseprint::quoted(step.text);
    });
    EXPECT_GT(turnedDown, 1000) << "the run holds texts the quick test turns down";
}

struct QuickCase {
    const char* text;
    bool cannot;
};

void PrintTo(const QuickCase& c, std::ostream* os)
{
    *os << caseprint::show(c.text);
}

class CannotBeDateCases : public testing::TestWithParam<QuickCase> {};

TEST_P(CannotBeDateCases, TurnsDownTextsWithoutDateDigits)
{
    EXPECT_EQ(TDateHelper::CannotBeDate(QString::fromUtf8(GetParam().text)), GetParam().cannot);
}

INSTANTIATE_TEST_SUITE_P(Table, CannotBeDateCases,
                         testing::Values(QuickCase{"", true},                   //
                                         QuickCase{"COFFEE SHOP", true},        //
                                         QuickCase{"00/00/0000", true},         // zeros only
                                         QuickCase{"$12/15/2017", true},        // an amount
                                         QuickCase{"+1", true},                 //
                                         QuickCase{"\u00A312.50", true},        // pound sign first
                                         QuickCase{"12/15/$2017", false},       // a digit comes first
                                         QuickCase{"01/15/2024", false},        //
                                         QuickCase{"PAYEE 12/25", false},       // a date read year first
                                         QuickCase{"0001", false},              //
                                         QuickCase{"\uFF11\uFF12", true}));     // fullwidth digits are none

}  // namespace
