// The balance written for an account that several CSV exports of one run feed: the balance
// cell of its latest row over all of them. The latest date wins; among rows of that date,
// the last in its file's own time order; between files, the one named later. Settled file
// by file, the export named last gave its balance whatever its dates, so a January export
// named after February's wrote January's balance as of February.

#include "csv_test_support.h"
#include "written_statements.h"

#include "support/case_printer.h"

#include <QStringList>

namespace {

using writtenstatements::Statement;

const char kJanuary[] = "Date,Payee,Amount,Balance\n2024-01-05,Cafe,-4.50,2095.50\n2024-01-31,Rent,-88.00,2007.50";
const char kFebruary[] =
    "Date,Payee,Amount,Balance\n2024-02-01,Payroll,1500.00,3507.50\n2024-02-27,Shop,-94.73,3412.77";
// February listed newest first, as many banks list it.
const char kFebruaryNewestFirst[] =
    "Date,Payee,Amount,Balance\n2024-02-27,Shop,-94.73,3412.77\n2024-02-01,Payroll,1500.00,3507.50";
// A second export that ends on February's last day too.
const char kFebruaryLate[] = "Date,Payee,Amount,Balance\n2024-02-27,Refund,10.00,3422.77";

class CsvBalance : public CsvTest {
protected:
    // Reads each export in turn into the one list, as a conversion of several files does.
    void readExports(const QList<const char*>& exports)
    {
        TCSVConfig config;
        LoadCSVConfig(QStringLiteral("DATE=Date\nNAME=Payee\nAMOUNT=Amount\nBALANCE=Balance\nHASHEADER=1\n"
                                     "FIELDSEPARATOR=,")
                          .split(QLatin1Char('\n')),
                      config);
        for (const char* text : exports) {
            QStringList rows = lines(text);
            ParseCSVLines(rows, config, nullptr, QStringLiteral("export.csv"), nullptr, nullptr, &m_rows.items);
        }
    }

    Statement statement()
    {
        const QList<Statement> statements = writtenstatements::written(m_rows.items);
        EXPECT_EQ(statements.size(), 1);
        return statements.value(0);
    }

    csvtest::TransactionList m_rows;
};

struct TwoExportsCase {
    const char* name;
    QList<const char*> exports;  // in the order named
    const char* balance;
};

void PrintTo(const TwoExportsCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvBalanceOfExports : public CsvBalance, public testing::WithParamInterface<TwoExportsCase> {};

TEST_P(CsvBalanceOfExports, IsTheBalanceOfTheLatestRowOfThemAll)
{
    readExports(GetParam().exports);
    const Statement s = statement();
    EXPECT_EQ(s.balance, QString::fromUtf8(GetParam().balance));
    EXPECT_EQ(s.asOf, QStringLiteral("20240227"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvBalanceOfExports,
    testing::Values(TwoExportsCase{"JanuaryThenFebruary", {kJanuary, kFebruary}, "3412.77"},
                    TwoExportsCase{"FebruaryThenJanuary", {kFebruary, kJanuary}, "3412.77"},
                    TwoExportsCase{"NewestFirstThenJanuary", {kFebruaryNewestFirst, kJanuary}, "3412.77"},
                    // The same last date in both: the export named later gives it.
                    TwoExportsCase{"TieThenTheLateOne", {kFebruary, kFebruaryLate}, "3422.77"},
                    TwoExportsCase{"TheLateOneThenTie", {kFebruaryLate, kFebruary}, "3412.77"},
                    TwoExportsCase{"TieNewestFirstNamedLater", {kFebruaryLate, kFebruaryNewestFirst}, "3412.77"}),
    [](const testing::TestParamInfo<TwoExportsCase>& info) { return std::string(info.param.name); });

// A cleared review list forgets the balance of the rows it held: the next load's balance is
// its own, however early its dates.
TEST_F(CsvBalance, LoadAfterTheListWasClearedStartsAfresh)
{
    readExports({kFebruary});
    EXPECT_EQ(statement().balance, QStringLiteral("3412.77"));
    qDeleteAll(m_rows.items);
    m_rows.items.clear();
    readExports({kJanuary});
    EXPECT_EQ(statement().balance, QStringLiteral("2007.50"));
}

}  // namespace
