// CSV exports in the shapes banks produce, each detected and read, against
// tests/data/csv/<case>.expected: the detected mapping, then the transactions
// (UPDATE_GOLDEN=1 rewrites the expected files).
#include "csv_test_support.h"

#include "statement_dump.h"
#include "support/test_environment.h"

#include <QFile>

namespace {

class CsvGolden : public CsvTest, public testing::WithParamInterface<const char*> {};

TEST_P(CsvGolden, DetectsAndReads)
{
    const QString name = QString::fromLatin1(GetParam());
    QFile file(testenv::dataPath(QStringLiteral("csv/%1.csv").arg(name)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    csvtest::TransactionList list;
    const TCSVConfig config = detectAndRead(DecodeCSVFile(file.readAll()), list, name + QStringLiteral(".csv"));
    const QString dump = csvtest::dumpConfig(config) + QStringLiteral("--\n") + csvtest::dumpTransactions(list.items);
    const QString problem = statementdump::compareWithGolden(dump, QStringLiteral("csv/%1.expected").arg(name));
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Banks, CsvGolden,
                         testing::Values("us_checking_comma",           // quoted cells, thousands separators
                                         "nl_semicolon_dotted_dates",   // Windows-1252, 25.01.2024, 1.234,56
                                         "tab_debit_credit",            // ISO dates, empty cells at both ends
                                         "sign_column",                 // unsigned amounts and a DR/CR column
                                         "type_only_credits",           // only credits marked: sign repair
                                         "preamble_and_totals",         // account lines, opening balance, total
                                         "quoted_line_breaks",          // UTF-8 with BOM, memo over two lines
                                         "french_layout",               // euros and francs: the amount is the euro column
                                         "card_no_header",              // no titles at all
                                         "ru_utf8_bom",                 // Cyrillic titles, dotted dates
                                         "two_inches",                  // 55" in unquoted cells, a quoted line break
                                         "utf8_no_bom"),                // UTF-8 accents without a byte-order mark
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
