// The dates of one file read again in the order its dates call for, and the date range of
// their account taken afresh from the dates as they are then: setting a date only widens
// the range, so the dates of the first reading would stay in the statement's start and end.

#include "qif_test_support.h"

#include "formats/date_rescan.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"

#include <QDate>
#include <QList>

#include <cmath>

namespace {

using qiftest::QifRecorder;
using qiftest::QifTest;

struct RescanCase {
    const char* name;
    const char* dates;  // the "D" lines of the file's records, joined by "|"
    bool rescanned;
    const char* first;  // the account's date range afterwards
    const char* last;
};

void PrintTo(const RescanCase& c, std::ostream* os)
{
    *os << c.name;
}

QString dayOf(double date)
{
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(date))).toString(Qt::ISODate);
}

class DateRescanRange : public QifTest, public testing::WithParamInterface<RescanCase> {};

TEST_P(DateRescanRange, CoversTheDatesAsTheyAreAfterTheFile)
{
    const RescanCase& c = GetParam();
    QString text = QStringLiteral("!Type:Bank\n");
    for (const QString& date : QString::fromUtf8(c.dates).split(QLatin1Char('|')))
        text += QStringLiteral("D%1\nT-1.00\nPShop\n^\n").arg(date);
    // As the window reads a file: in the order its reader tries first.
    const QString readOrder = TDateHelper::GetCurrentDateFormat();
    QifRecorder recorder;
    read(text, recorder);
    const QList<TParsedTransaction*> transactions(recorder.items().begin(), recorder.items().end());
    ASSERT_FALSE(transactions.isEmpty());
    EXPECT_EQ(TDateRescan::afterFile(transactions, readOrder, TDateRescan::DateText::WithoutBlanks), c.rescanned);
    const TParsedAccount* account = transactions.first()->Account();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(dayOf(account->MinDate()), QString::fromUtf8(c.first));
    EXPECT_EQ(dayOf(account->MaxDate()), QString::fromUtf8(c.last));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DateRescanRange,
    testing::Values(
        // "25/05/2020" is day first only: the file is, and 01/05 is 1 May, not 5 January
        // (tests/data/qif/date_orders.qif).
        RescanCase{"DayFirstFile", "01/05/2020|25/05/2020|02/06/2020", true, "2020-05-01", "2020-06-02"},
        // Every date reads month first, the order tried first: nothing is read again.
        RescanCase{"MonthFirstFile", "01/05/2020|01/25/2020|02/06/2020", false, "2020-01-05", "2020-02-06"}),
    [](const testing::TestParamInfo<RescanCase>& info) { return std::string(info.param.name); });

}  // namespace
