// The date conversion against the routine as it stood before conversions were kept and
// hopeless searches skipped (previous_dates.h): every text of the fixtures and thousands of
// random ones, under changing settings, give the same result, the same date to the bit and
// prove the same order; so do the month look-ups.
#include "date_conversion_runs.h"
#include "previous_dates.h"

#include "support/case_printer.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

TEST(DateConversionAgainstPrevious, SameResultsDatesAndOrdersUnderChangingSettings)
{
    const QStringList texts = dateruns::sampleTexts(6000);
    dateruns::RandomRun run(texts, 424242);
    int differences = 0;
    int converted = 0;
    int proved = 0;
    run.run(120000, [&](const dateruns::Step& step) {
        if (differences > 10)
            return;
        const dateruns::Outcome now = dateruns::outcomeOf(step, [](const QString& s, double& d, const QString& o, int y) {
            return TDateHelper::ConvertDate(s, d, o, y);
        });
        const dateruns::Outcome before = dateruns::outcomeOf(step, &previousdates::ConvertDate);
        converted += before.ok ? 1 : 0;
        proved += before.confirmed.isNull() ? 0 : 1;
        if (!(now == before)) {
            ++differences;
            ADD_FAILURE() << caseprint::quoted(step.text) << " order " << step.order.toStdString() << " year " << step.yearToUse << ": now " << now.ok
                          << " " << now.date << " " << now.confirmed.toStdString() << ", before " << before.ok << " " << before.date
                          << " " << before.confirmed.toStdString();
        }
        if (step.order.isEmpty() && step.yearToUse == 0) {
            TDateHelper::SetConfirmedDateFormat(QString());
            const bool isDate = TDateHelper::IsDate(step.text);
            const QString provedNow = TDateHelper::ConfirmedDateFormat();
            TDateHelper::SetConfirmedDateFormat(QString());
            double scratch = 0;
            const bool was = previousdates::ConvertDate(step.text, scratch, TDateHelper::GetCurrentDateFormat(), 0);
            EXPECT_EQ(isDate, was) << caseprint::quoted(step.text);
            EXPECT_EQ(provedNow, TDateHelper::ConfirmedDateFormat()) << caseprint::quoted(step.text);
        }
        EXPECT_EQ(TDateHelper::MonthToEnglish(step.text), previousdates::MonthToEnglish(step.text)) << caseprint::quoted(step.text);
        EXPECT_EQ(TDateHelper::LocateMonth(step.text), previousdates::LocateMonth(step.text)) << caseprint::quoted(step.text);
    });
    EXPECT_EQ(differences, 0);
    // The run is worth its time only when many texts are dates and many prove an order.
    EXPECT_GT(converted, 10000);
    EXPECT_GT(proved, 1000);
}

}  // namespace
