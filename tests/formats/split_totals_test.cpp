// The lines written for a split record add up to the record: a QIF record or CSV row whose
// split parts fall short of its amount, or exceed it, gets the rest as one more line, so the
// file holds all of the record's money and agrees with the balance. Parts that add up are
// written as they are; a record of parts only has no amount of its own to fall short of.

#include "csv_test_support.h"
#include "qif_test_support.h"
#include "written_statements.h"

#include "formats/csv_config.h"
#include "formats/csv_lines.h"
#include "formats/csv_reader.h"
#include "model/parsed_transaction.h"
#include "support/case_printer.h"

#include <QList>

namespace {

using qiftest::QifRecorder;
using qiftest::QifTest;
using writtenstatements::Statement;

struct SplitCase {
    const char* name;
    const char* record;  // QIF: the record's lines after its date and payee; CSV: the data row
    QStringList amounts;  // the lines written
    const char* total;  // what they add up to: the record's amount, or its parts' for parts only
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class QifSplitTotals : public QifTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(QifSplitTotals, LinesWrittenAddUpToTheRecordAndTheBalance)
{
    const SplitCase& c = GetParam();
    QifRecorder recorder;
    ASSERT_EQ(read(QStringLiteral("!Type:Bank\nD03/01/2024\nPShop\n") + QString::fromUtf8(c.record) +
                       QStringLiteral("\n^\n"),
                   recorder),
              1);
    const QList<Statement> statements =
        writtenstatements::written(QList<TParsedTransaction*>(recorder.items().begin(), recorder.items().end()));
    ASSERT_EQ(statements.size(), 1);
    EXPECT_EQ(statements[0].amounts, c.amounts);
    EXPECT_EQ(writtenstatements::total(statements[0]), QString::fromUtf8(c.total));
    EXPECT_EQ(statements[0].balance, QString::fromUtf8(c.total)) << "the balance counts what is written";
}

INSTANTIATE_TEST_SUITE_P(
    Table, QifSplitTotals,
    testing::Values(
        SplitCase{"AddUp", "T-100.00\nSHome\n$-60.00\nSGarden\n$-40.00", {"-60.00", "-40.00"}, "-100.00"},
        SplitCase{"FallShort", "T-100.00\nSHome\n$-30.00\nSGarden\n$-20.00", {"-30.00", "-20.00", "-50.00"},
                  "-100.00"},
        SplitCase{"Exceed", "T-100.00\nSHome\n$-80.00\nSGarden\n$-40.00", {"-80.00", "-40.00", "20.00"},
                  "-100.00"},
        // No "T" line: the parts are the record, as they were read before.
        SplitCase{"PartsOnly", "SHome\n$-30.00\nSGarden\n$-20.00", {"-30.00", "-20.00"}, "-50.00"},
        // A rest written as 0.00 is none; half a cent more is a cent.
        SplitCase{"WithinHalfACent", "T-100.00\nSHome\n$-60.00\nSGarden\n$-39.996", {"-60.00", "-40.00"}, "-100.00"},
        SplitCase{"PastHalfACent", "T-100.00\nSHome\n$-60.00\nSGarden\n$-39.994", {"-60.00", "-39.99", "-0.01"},
                  "-100.00"},
        // The last record of a QIF parser's test file: 2,082.11 of it was lost.
        SplitCase{"DepositOverTwoWithdrawals", "T1982.11\nSA\n$-50.00\nSB\n$-50.00", {"-50.00", "-50.00", "2082.11"},
                  "1982.11"}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// The rest is a line of the record like its parts, its payee and memo formed as theirs are,
// without a category.
TEST_F(QifTest, RestOfASplitRecordIsNamedAsItsPartsWithoutCategory)
{
    QifRecorder recorder;
    ASSERT_EQ(read(QStringLiteral("!Type:Bank\nD03/01/2024\nPShop\nMPaint job\nT-100.00\nSHome\n$-30.00\n"
                                  "SGarden\n$-20.00\n^\n"),
                   recorder),
              1);
    TParsedTransaction* record = recorder.items().front();
    const QList<Statement> statements = writtenstatements::written({record});
    ASSERT_EQ(statements.size(), 1);
    EXPECT_EQ(statements[0].names, (QStringList{"Home- Shop", "Garden- Shop", "- Shop"}));
    ASSERT_EQ(record->Split().size(), 3);
    const TParsedTransaction* rest = record->Split().last();
    EXPECT_TRUE(rest->RawCategory().isEmpty());
    EXPECT_EQ(rest->Memo(), QStringLiteral("Paint job"));
    EXPECT_EQ(rest->Account(), record->Account());
    EXPECT_DOUBLE_EQ(rest->Date(), record->Date());
}

class CsvSplitTotals : public CsvTest, public testing::WithParamInterface<SplitCase> {
protected:
    // Reads the row under a profile that maps SPLIT1 and SPLIT2, and AMOUNT unless told.
    QList<Statement> readAndWrite(const char* row, bool withAmount = true)
    {
        TCSVConfig config;
        LoadCSVConfig(QString::fromUtf8(withAmount ? "DATE=Date\nNAME=Payee\nAMOUNT=Amount\n"
                                                   : "DATE=Date\nNAME=Payee\n")
                              .append(QStringLiteral("SPLIT1=Home\nSPLIT2=Garden\nHASHEADER=1\nFIELDSEPARATOR=,"))
                              .split(QLatin1Char('\n')),
                      config);
        QStringList text = lines("Date,Payee,Amount,Home,Garden");
        text.append(QString::fromUtf8(row));
        ParseCSVLines(text, config, nullptr, QStringLiteral("export.csv"), nullptr, nullptr, &m_rows.items);
        return writtenstatements::written(m_rows.items);
    }

    csvtest::TransactionList m_rows;
};

TEST_P(CsvSplitTotals, LinesWrittenAddUpToTheRow)
{
    const SplitCase& c = GetParam();
    const bool partsOnly = std::string(c.name) == "PartsOnly";
    const QList<Statement> statements = readAndWrite(c.record, !partsOnly);
    ASSERT_EQ(statements.size(), 1);
    EXPECT_EQ(statements[0].amounts, c.amounts);
    EXPECT_EQ(writtenstatements::total(statements[0]), QString::fromUtf8(c.total));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvSplitTotals,
    testing::Values(SplitCase{"AddUp", "2024-03-01,Shop,-100.00,-60.00,-40.00", {"-60.00", "-40.00"}, "-100.00"},
                    SplitCase{"FallShort", "2024-03-01,Shop,-100.00,-30.00,-20.00", {"-30.00", "-20.00", "-50.00"},
                              "-100.00"},
                    SplitCase{"Exceed", "2024-03-01,Shop,-100.00,-80.00,-40.00", {"-80.00", "-40.00", "20.00"},
                              "-100.00"},
                    // A profile without an amount column: the split columns are the row.
                    SplitCase{"PartsOnly", "2024-03-01,Shop,,-30.00,-20.00", {"-30.00", "-20.00"}, "-50.00"},
                    SplitCase{"OneSplitCellEmpty", "2024-03-01,Shop,-100.00,-60.00,", {"-60.00", "-40.00"},
                              "-100.00"}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// A row whose split cells are all empty or 0 split nothing; its parts were written in its
// place, none of them with an amount, and the row vanished from the file.
TEST_F(CsvSplitTotals, RowWhoseSplitCellsAreEmptyIsWrittenNotLost)
{
    const QList<Statement> statements = readAndWrite("2024-03-01,Shop,-12.50,,0.00");
    ASSERT_EQ(statements.size(), 1);
    EXPECT_EQ(statements[0].amounts, QStringList{"-12.50"});
    EXPECT_EQ(statements[0].names, QStringList{"Shop"});
    EXPECT_FALSE(m_rows.at(0).SplitParent());
}

}  // namespace
