// Each fixture of tests/data/qif read as the window reads a statement file into accounts,
// transactions, categories and securities, with the callbacks recorded, against
// <case>.expected (UPDATE_GOLDEN=1 rewrites them). The reader gets a category and a
// memorized-transaction callback and the currency "USD", which the window does not give it,
// so that the goldens show what it reports through them too.
#include "qif_test_support.h"

#include "model/parsed_transaction.h"
#include "support/test_environment.h"

namespace {

using qiftest::QifRecorder;
using qiftest::QifTest;

class QifGolden : public QifTest, public testing::WithParamInterface<const char*> {};

TEST_P(QifGolden, ReadsIntoExpectedModel)
{
    const QString name = QLatin1String(GetParam());
    QString dump;
    {
        QifRecorder recorder;
        const std::optional<int> count =
            statementroad::readFile(testenv::dataPath(QStringLiteral("qif/%1.qif").arg(name)),
                                    qiftest::readerArguments(recorder, QString(), QStringLiteral("USD")));
        ASSERT_TRUE(count.has_value());
        dump = QStringLiteral("result %1\n").arg(*count) + recorder.dump() + qiftest::dumpQifModel();
    }
    const QString problem = statementdump::compareWithGolden(dump, QStringLiteral("qif/%1.expected").arg(name));
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, QifGolden,
                         testing::Values("autoswitch",    // account list, two accounts, blank lines, CR LF
                                         "bank_splits",   // S/E/$ in any order, "C" after a blank line, U, A
                                         "categories",    // memorized record before any account, category list
                                         "investment",    // security list, Invst records, last record open
                                         "investment_actions",  // the cash of each action group, unsigned
                                         "no_dates",      // records without a date or with no date text
                                         "no_amounts",    // "Tn/a", "T--" beside "T0,00" and a "U" line
                                         "joined_lines",  // "^D01/06/2020"
                                         "date_orders",   // a day-first date among month-first ones
                                         "memorized_list",  // memorized lists before and after a record
                                         "split_totals"),  // parts that add up, fall short, exceed; parts only
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
