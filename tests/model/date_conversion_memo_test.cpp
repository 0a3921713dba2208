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

// Whether a two-digit year proves the order depends on the clock's year, which the memo
// does not watch: such an answer is never kept, so a text converted again after the year
// changed proves what a fresh conversion proves. A four-digit year asks no clock and is kept.
struct ClockYearCase {
    const char* text;
    int firstYear;  // the clock's year at the first conversion
    int thenYear;  // and at the second
    const char* provedFirst;
    const char* provedThen;
};

void PrintTo(const ClockYearCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text, c.firstYear, c.thenYear);
}

class MemoAcrossClockYears : public testing::TestWithParam<ClockYearCase> {
protected:
    MemoAcrossClockYears() : m_clock(platform::encodeDate(GetParam().firstYear, 12, 20) + 0.5)
    {
        platform::resetProcessState();
    }

    // The order the text proves, "" for none.
    static QString proved(const QString& text)
    {
        TDateHelper::SetConfirmedDateFormat(QString());
        double date = 0;
        EXPECT_TRUE(TDateHelper::ConvertDate(text, date, QStringLiteral("m/d/y"), 0)) << text.toStdString();
        return TDateHelper::ConfirmedDateFormat();
    }

    fakes::FakeClock m_clock;
    platform::ScopedClock m_clockGuard{m_clock};
    platform::ScopedRegionalSettings m_settings{platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"))};
};

TEST_P(MemoAcrossClockYears, ProvesWhatTheClockInForceAllows)
{
    const ClockYearCase c = GetParam();
    const QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(proved(text), QLatin1String(c.provedFirst));
    m_clock.setNow(platform::encodeDate(c.thenYear, 1, 20) + 0.5);
    EXPECT_EQ(proved(text), QLatin1String(c.provedThen));
}

INSTANTIATE_TEST_SUITE_P(Table, MemoAcrossClockYears,
                         testing::Values(ClockYearCase{"15/01/17", 2017, 2018, "d/m/y", ""},  // proved in 2017 only
                                         ClockYearCase{"15/01/18", 2017, 2018, "", "d/m/y"},  // proved in 2018 only
                                         ClockYearCase{"15/01/17", 2017, 2017, "d/m/y", "d/m/y"},  // the year stays
                                         ClockYearCase{"15/01/2017", 2017, 2018, "d/m/y", "d/m/y"}));  // no clock asked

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
