// The row reader: which lines become rows, callbacks, the row into a transaction, sign
// repair, summary rows, the date re-scan and who frees what.
#include "csv_test_support.h"
#include "support/case_printer.h"

namespace {

using CsvReaderTest = CsvTest;

TCSVConfig mapping(std::initializer_list<std::pair<QString TCSVConfig::*, const char*>> fields)
{
    TCSVConfig c;
    ClearCSVConfig(c);
    for (const auto& [field, title] : fields)
        c.*field = QString::fromUtf8(title);
    return c;
}

const TCSVConfig kBasic = mapping({{&TCSVConfig::DateField, "Date"},
                                   {&TCSVConfig::MemoField, "Memo"},
                                   {&TCSVConfig::AmountField, "Amount"}});

// Reads text under config, recording callbacks.
struct Read {
    csvtest::TransactionList list;
    QStringList headers;
    QList<quint32> rows;
    int count = 0;

    Read(const QStringList& text, const TCSVConfig& config)
    {
        QStringList copy = text;
        count = ParseCSVLines(
            copy, config, nullptr, QStringLiteral("file.csv"),
            [this](quint32 n, const QStringList&, const QStringList&, const TCSVConfig&, const QString&) {
                rows << n;
                return false;
            },
            [this](const QStringList& h) { headers << h.join(QLatin1Char('|')); }, &list.items);
    }
};

TEST_F(CsvReaderTest, HeaderOnlyCallsTheHeaderCallbackAlone)
{
    Read r(lines("Date,Memo,Amount"), kBasic);
    EXPECT_EQ(r.headers, QStringList{QStringLiteral("Date|Memo|Amount")});
    EXPECT_TRUE(r.rows.isEmpty());
    EXPECT_EQ(r.count, 0);
}

TEST_F(CsvReaderTest, WhichLinesAreRead)
{
    Read r(lines("\n\nDate,Memo,Amount\n01/02/2024,A,1.00\nPage 2 of 3\n,,,\n01/03/2024,B,2.00\nTotal:,3.00"),
           kBasic);
    // Blank lines before the header are gone; with the header on line 1 a last "Total:" is read.
    EXPECT_EQ(r.rows, (QList<quint32>{1, 4, 5}));
    EXPECT_EQ(r.count, 2);

    TCSVConfig later = kBasic;
    later.StartLine = 2;
    Read t(lines("Statement\nDate,Memo,Amount\n01/02/2024,A,1.00\nTotal:,1.00"), later);
    EXPECT_EQ(t.rows, (QList<quint32>{2}));  // from the third line on, a closing total ends the read
}

TEST_F(CsvReaderTest, RowsWithoutDateAmountOrQuantityAndSummaryRowsAreDropped)
{
    TCSVConfig c = kBasic;
    c.QuantityField = QStringLiteral("Qty");
    Read r(lines("Date,Memo,Amount,Qty\nn/a,Just a note,,\nn/a,Opening Balance,,5\nn/a,Opening Balance,10,\n"
                 "01/02/2024,Opening Balance,,"),
           c);
    ASSERT_EQ(r.count, 2);
    EXPECT_DOUBLE_EQ(r.list.at(0).Amount(), 10.0);
    EXPECT_EQ(r.list.at(0).Row(), 1);
    EXPECT_NE(r.list.at(1).Date(), 0.0);  // a date keeps the summary-looking row
    EXPECT_EQ(r.list.at(1).Row(), 2);
}

struct TypeCase {
    const char* code;
    int type;
};

void PrintTo(const TypeCase& c, std::ostream* os)
{
    caseprint::fields(os, c.code, c.type);
}

class CsvTypeCodes : public CsvTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(CsvTypeCodes, DebitsBecomeWithdrawalsWhateverTheirSign)
{
    TCSVConfig c = kBasic;
    c.ColumnTypeField = QStringLiteral("Type");
    QStringList text{QStringLiteral("Date,Memo,Amount,Type"),
                     QStringLiteral("01/02/2024,X,12.00,%1").arg(QString::fromUtf8(GetParam().code))};
    Read r(text, c);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.list.at(0).TransactionType(), GetParam().type);
    EXPECT_DOUBLE_EQ(r.list.at(0).Amount(), GetParam().type == 1 ? -12.0 : 12.0);
}

INSTANTIATE_TEST_SUITE_P(Codes, CsvTypeCodes,
                         testing::Values(TypeCase{"DEBIT", 1}, TypeCase{"d", 1}, TypeCase{"0", 1}, TypeCase{"DR", 1},
                                         TypeCase{"475", 1}, TypeCase{"CR", 2}, TypeCase{"1", 2}, TypeCase{"DEP", 2},
                                         TypeCase{"XYZ", 2}, TypeCase{"-3", 2},
                                         // Numeric codes of 400 and above are debits.
                                         TypeCase{"399", 2}, TypeCase{"400", 1}));

TEST_F(CsvReaderTest, AmountColumns)
{
    TCSVConfig split = mapping({{&TCSVConfig::DateField, "Date"},
                                {&TCSVConfig::AmountInField, "Credit"},
                                {&TCSVConfig::AmountOutField, "Debit"}});
    Read r(lines("Date,Credit,Debit\n01/02/2024,,-12.50\n01/03/2024,-3.00,"), split);
    ASSERT_EQ(r.count, 2);
    EXPECT_DOUBLE_EQ(r.list.at(0).AmountOut(), 12.5);
    EXPECT_DOUBLE_EQ(r.list.at(0).AmountIn(), 0.0);
    EXPECT_DOUBLE_EQ(r.list.at(1).AmountIn(), 3.0);

    TCSVConfig same = split;
    same.AmountOutField = QStringLiteral("credit");  // both name one column: signed
    Read s(lines("Date,Credit\n01/02/2024,-7.25\n01/03/2024,abc"), same);
    ASSERT_EQ(s.count, 2);
    EXPECT_DOUBLE_EQ(s.list.at(0).Amount(), -7.25);
    EXPECT_TRUE(s.list.at(1).HasAmount());
    EXPECT_DOUBLE_EQ(s.list.at(1).Amount(), 0.0);
}

// Deposit and withdrawal titles that name one column, as the reader finds its columns, are
// one signed column. A profile line "OUT= Credit" beside "IN=Credit" found the one column
// twice, as a deposit and as a withdrawal of the same size, and every row came out 0.00.
struct InOutCase {
    const char* name;
    const char* in;
    const char* out;
    double amount;  // of the row "-7.25" under Credit, "2.00" under Debit
};

void PrintTo(const InOutCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvInAndOutTitles : public CsvTest, public testing::WithParamInterface<InOutCase> {};

TEST_P(CsvInAndOutTitles, OfOneColumnAreOneSignedColumn)
{
    const InOutCase& c = GetParam();
    const TCSVConfig config = mapping(
        {{&TCSVConfig::DateField, "Date"}, {&TCSVConfig::AmountInField, c.in}, {&TCSVConfig::AmountOutField, c.out}});
    Read r(lines("Date,Credit,Debit\n01/02/2024,-7.25,2.00"), config);
    ASSERT_EQ(r.count, 1);
    EXPECT_DOUBLE_EQ(r.list.at(0).Amount(), c.amount);
}

INSTANTIATE_TEST_SUITE_P(Titles, CsvInAndOutTitles,
                         testing::Values(InOutCase{"SameTitle", "Credit", "Credit", -7.25},
                                         InOutCase{"OtherLetterCase", "Credit", "CREDIT", -7.25},
                                         InOutCase{"BlanksAroundOne", "Credit", " Credit ", -7.25},
                                         InOutCase{"TwoColumns", "Credit", "Debit", 5.25}),  // 7.25 in, 2.00 out
                         [](const testing::TestParamInfo<InOutCase>& info) { return std::string(info.param.name); });

TEST_F(CsvReaderTest, PayeeMemoAndCheckNumbers)
{
    TCSVConfig c = mapping({{&TCSVConfig::DateField, "Date"},
                            {&TCSVConfig::MemoField, "Details1"},
                            {&TCSVConfig::CheckField, "Check"},
                            {&TCSVConfig::AmountField, "Amount"}});
    Read r(lines("Date,Details1,Details2,Check,Amount\n01/02/2024,POS,COFFEE,0,-1.00\n"
                 "01/03/2024,CHECK 88,,'123',-2.00"),
           c);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.list.at(0).Memo(), QStringLiteral("POS COFFEE"));
    EXPECT_TRUE(r.list.at(0).CheckNum().isEmpty());
    EXPECT_FALSE(r.list.at(0).Payee().isEmpty());  // taken from the memo
    EXPECT_EQ(r.list.at(1).CheckNum(), QStringLiteral("123"));
    EXPECT_EQ(r.list.at(1).Memo(), QStringLiteral("CHECK 88 "));

    TCSVConfig untitled = c;
    untitled.MemoField = QStringLiteral("Field1");
    untitled.DateField.clear();  // dated today
    untitled.CHasHeader = false;
    Read u(lines("POS,COFFEE,x"), untitled);
    ASSERT_EQ(u.count, 1);
    EXPECT_EQ(u.list.at(0).Memo(), QStringLiteral("POS"));  // "Field1" takes no continuation
}

TEST_F(CsvReaderTest, InvestmentRowTakesSecurityFromMemo)
{
    TCSVConfig c = mapping({{&TCSVConfig::DateField, "Date"},
                            {&TCSVConfig::MemoField, "Memo"},
                            {&TCSVConfig::PriceField, "Price"},
                            {&TCSVConfig::QuantityField, "Qty"},
                            {&TCSVConfig::AmountField, "Amount"},
                            {&TCSVConfig::ColumnTypeField, "Type"}});
    Read r(lines("Date,Memo,Price,Qty,Amount,Type\n01/02/2024,ACME CORP CL A 10 SHS,-10,-5,50.00,Sale"), c);
    ASSERT_EQ(r.count, 1);
    const TParsedTransaction& t = r.list.at(0);
    EXPECT_EQ(t.SecurityName(), QStringLiteral("ACME CORP"));
    EXPECT_DOUBLE_EQ(t.Quantity(), 5.0);
    EXPECT_DOUBLE_EQ(t.Price(), 10.0);
    EXPECT_EQ(t.InvestmentAction(), QStringLiteral("SELL"));
}

TEST_F(CsvReaderTest, AccountColumnsFindOrCreateTheAccount)
{
    TCSVConfig c = kBasic;
    c.AccountField = QStringLiteral("Account");
    c.AccountIDField = QStringLiteral("Number");
    c.CurrencyField = QStringLiteral("Ccy");
    Read r(lines("Date,Memo,Amount,Account,Number,Ccy\n01/02/2024,A,1.00,Savings,111,EUR\n"
                 "01/03/2024,B,2.00,Savings,111,123\n01/04/2024,C,3.00,,,\n01/05/2024,D,4.00,Savings,111,eur"),
           c);
    ASSERT_EQ(r.count, 4);
    EXPECT_EQ(r.list.at(0).AccountID(), QStringLiteral("111"));
    EXPECT_EQ(r.list.at(0).AccountType(), kAccountTypeSavings);
    EXPECT_EQ(r.list.at(0).Currency(), QStringLiteral("eur"));  // the last row's, in its own case
    // "123" is no currency: that row names none, and so is not of the euro account.
    EXPECT_NE(r.list.at(1).Account(), r.list.at(0).Account());
    EXPECT_TRUE(r.list.at(1).Currency().isEmpty());
    EXPECT_EQ(r.list.at(3).Account(), r.list.at(0).Account()) << "currencies compare in any letter case";
    EXPECT_NE(r.list.at(2).Account(), r.list.at(0).Account());
    EXPECT_EQ(r.list.at(2).FileName(), QStringLiteral("file.csv"));
}

TEST_F(CsvReaderTest, CsvSplitPartsAreFreedWithTheirParent)
{
    TCSVConfig c = kBasic;
    c.Split1Field = QStringLiteral("Gross");
    c.Split2Field = QStringLiteral("Fee");
    {
        Read r(lines("Date,Memo,Amount,Gross,Fee\n01/02/2024,Sale,9.41,10.00,-0.59"), c);
        ASSERT_EQ(r.count, 1);
        const TParsedTransaction& t = r.list.at(0);
        ASSERT_EQ(t.Split().size(), 2);
        EXPECT_EQ(t.Split().at(0)->RawCategory(), QStringLiteral("Gross"));
        EXPECT_DOUBLE_EQ(t.Split().at(1)->SplitAmount(), -0.59);
        EXPECT_EQ(t.Split().at(1)->Account(), nullptr);
    }
    // The leak checker fails the test program if the parts outlived their parent.
}

TEST_F(CsvReaderTest, TypeColumnMarkingOnlyCreditsNegatesTheOthers)
{
    TCSVConfig c = kBasic;
    c.ColumnTypeField = QStringLiteral("Type");
    Read r(lines("Date,Memo,Amount,Type\n01/02/2024,A,10.00,\n01/03/2024,B,20.00,CR"), c);
    ASSERT_EQ(r.count, 2);
    EXPECT_DOUBLE_EQ(r.list.at(0).Amount(), -10.0);
    EXPECT_DOUBLE_EQ(r.list.at(1).Amount(), 20.0);
}

TEST_F(CsvReaderTest, DateProvingAnotherOrderConvertsEveryDateAgain)
{
    // The input date order is the mapping's; the month 25 rules it out for the file.
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TCSVConfig monthFirst = kBasic;
    monthFirst.CDateFormat = QStringLiteral("m/d/y");
    Read r(lines("Date,Memo,Amount\n03/04/2017,A,1.00\n25/12/2017,B,2.00"), monthFirst);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(TDateHelper::PreferredDateFormat().left(1).toLower(), QStringLiteral("d"));
    EXPECT_DOUBLE_EQ(std::floor(r.list.at(0).Date()), platform::encodeDate(2017, 4, 3));
    EXPECT_DOUBLE_EQ(std::floor(r.list.at(1).Date()), platform::encodeDate(2017, 12, 25));
}

// A column that truly mixes orders goes with the order that reads most of its dates; a date
// no order but another reads keeps the reading it got, and the ambiguous ones follow the
// file's order, not the input order they were first read in.
TEST_F(CsvReaderTest, MixedOrdersGoWithTheOrderThatReadsMost)
{
    TCSVConfig dayFirst = kBasic;
    dayFirst.CDateFormat = QStringLiteral("d/m/y");
    TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
    Read r(lines("Date,Memo,Amount\n12/15/2024,A,1.00\n01/20/2024,B,2.00\n15/12/2024,C,3.00\n03/04/2024,D,4.00"),
           dayFirst);
    ASSERT_EQ(r.count, 4);
    EXPECT_DOUBLE_EQ(std::floor(r.list.at(0).Date()), platform::encodeDate(2024, 12, 15));
    EXPECT_DOUBLE_EQ(std::floor(r.list.at(1).Date()), platform::encodeDate(2024, 1, 20));
    EXPECT_DOUBLE_EQ(std::floor(r.list.at(2).Date()), platform::encodeDate(2024, 12, 15));  // day first only
    EXPECT_DOUBLE_EQ(std::floor(r.list.at(3).Date()), platform::encodeDate(2024, 3, 4));    // the file's order
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
}

// A row whose date cell is empty or no date ("Pending") is kept with date 0 when it has an
// amount, and keeps its line in the file and the cell's text, to be named when the
// conversion leaves it out. The line is the file's: blank lines dropped before the titles
// (here or by the caller) and quoted line breaks joined into one record count.
struct UndatedRowCase {
    const char* name;
    const char* text;
    qsizetype droppedBefore;
    QStringList origins;  // "line:date text" of each kept row without a date, in order
    int count;
};

void PrintTo(const UndatedRowCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvUndatedRows : public CsvTest, public testing::WithParamInterface<UndatedRowCase> {};

TEST_P(CsvUndatedRows, KeepTheirLineAndCellText)
{
    const UndatedRowCase& c = GetParam();
    QStringList text = lines(c.text);
    csvtest::TransactionList list;
    ASSERT_EQ(ParseCSVLines(text, kBasic, nullptr, QStringLiteral("/exports/file.csv"), nullptr, nullptr, &list.items,
                            c.droppedBefore),
              c.count);
    QStringList origins;
    for (const TParsedTransaction* t : list.items) {
        const TRecordOrigin* origin = t->Origin();
        ASSERT_EQ(origin != nullptr, t->Date() == 0) << t->Memo().toStdString();
        if (!origin)
            continue;
        EXPECT_EQ(origin->file, QStringLiteral("file.csv"));
        EXPECT_EQ(origin->record, 0);
        origins << QStringLiteral("%1:%2").arg(origin->line).arg(origin->dateText);
    }
    EXPECT_EQ(origins, c.origins);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvUndatedRows,
    testing::Values(
        UndatedRowCase{"PendingAndEmptyCells",
                       "Date,Memo,Amount\nPending,A,-1.00\n01/02/2024,B,2.00\n,C,-3.00",
                       0,
                       {"2:Pending", "4:"},
                       3},
        UndatedRowCase{"BlankLinesBeforeTheTitles",
                       "\n \nDate,Memo,Amount\n01/02/2024,A,1.00\nPending,B,-1.00",
                       0,
                       {"5:Pending"},
                       2},
        UndatedRowCase{"QuotedLineBreakBefore",
                       "Date,Memo,Amount\n01/02/2024,\"two\nlines\",1.00\nPending,B,-2.00",
                       0,
                       {"4:Pending"},
                       2},
        UndatedRowCase{"QuotedLineBreakInTheRowItself",
                       "Date,Memo,Amount\nPending,\"two\nlines\",-1.00\n,B,-2.00",
                       0,
                       {"2:Pending", "4:"},
                       2},
        UndatedRowCase{"BlankLinesTheCallerDropped", "Date,Memo,Amount\nPending,A,-1.00", 2, {"4:Pending"}, 1},
        UndatedRowCase{"NeitherDateNorAmountIsNoRow", "Date,Memo,Amount\nPending,A,\n31/12/2024,B,1.00", 0, {}, 1}),
    [](const testing::TestParamInfo<UndatedRowCase>& info) { return std::string(info.param.name); });

// A dated row whose amount is no number ("n/a") or missing was kept as a 0.00. It keeps no
// amount and its line, to be named where it is converted; a number in any amount column,
// a written zero, or a quantity (shares moved without cash) is an amount.
struct AmountRowCase {
    const char* name;
    const char* text;  // under Date, Memo and the amount columns of the mapping
    bool separateColumns;  // In and Out instead of Amount
    QStringList missing;  // "line:amount text" of each dated row kept without an amount
    int count;
};

void PrintTo(const AmountRowCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvAmountRows : public CsvTest, public testing::WithParamInterface<AmountRowCase> {};

TEST_P(CsvAmountRows, WithoutANumberKeepNoAmount)
{
    const AmountRowCase& c = GetParam();
    TCSVConfig config = kBasic;
    config.CDateFormat = QStringLiteral("m/d/y");
    if (c.separateColumns) {
        config.AmountField.clear();
        config.AmountInField = QStringLiteral("In");
        config.AmountOutField = QStringLiteral("Out");
    }
    config.QuantityField = QStringLiteral("Qty");
    QStringList text = lines(c.text);
    csvtest::TransactionList list;
    ASSERT_EQ(ParseCSVLines(text, config, nullptr, QStringLiteral("file.csv"), nullptr, nullptr, &list.items), c.count);
    QStringList missing;
    for (const TParsedTransaction* t : list.items) {
        if (!t->AmountMissing())
            continue;
        EXPECT_EQ(t->Amount(), 0);
        ASSERT_NE(t->Origin(), nullptr);
        missing << QStringLiteral("%1:%2").arg(t->Origin()->line).arg(t->MissingAmountText());
    }
    EXPECT_EQ(missing, c.missing);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvAmountRows,
    testing::Values(
        AmountRowCase{"NoNumber", "Date,Memo,Amount,Qty\n01/02/2024,A,n/a,\n01/03/2024,B,--,\n01/04/2024,C,1.00,",
                      false, {"2:n/a", "3:--"}, 3},
        AmountRowCase{"EmptyCellOnADatedRow", "Date,Memo,Amount,Qty\n01/02/2024,A,,\n01/03/2024,B,1.00,", false,
                      {"2:"}, 2},
        AmountRowCase{"WrittenZeros", "Date,Memo,Amount,Qty\n01/02/2024,A,0,\n01/03/2024,B,\"0,00\",", false, {}, 2},
        AmountRowCase{"QuantityWithoutCash", "Date,Memo,Amount,Qty\n01/02/2024,A,,10", false, {}, 1},
        AmountRowCase{"NoNumberBesideAQuantity", "Date,Memo,Amount,Qty\n01/02/2024,A,n/a,10", false, {"2:n/a"}, 1},
        // Separate columns: a number in either is the amount; a dash in the other is no text that matters.
        AmountRowCase{"DashBesideANumber", "Date,Memo,In,Out,Qty\n01/02/2024,A,-,12.00,", true, {}, 1},
        AmountRowCase{"BothEmpty", "Date,Memo,In,Out,Qty\n01/02/2024,A,,,\n01/03/2024,B,5.00,,", true, {"2:"}, 2},
        AmountRowCase{"NeitherANumber", "Date,Memo,In,Out,Qty\n01/02/2024,A,,n/a,", true, {"2:n/a"}, 1}),
    [](const testing::TestParamInfo<AmountRowCase>& info) { return std::string(info.param.name); });

// "12.50 DR" and "3.00 CR" in one amount column were both debits: "CR" alone reads as a
// debit (a card export listing its charges as positive numbers), but in a column that marks
// its debits too it is a credit. Whichever comes first; a type column's debit stays a debit.
struct MarkerFileCase {
    const char* name;
    const char* rows;  // under "Date,Memo,Amount,Type"
    QList<double> amounts;
    bool inAndOut = false;  // the column mapped as IN and OUT instead of AMOUNT
};

void PrintTo(const MarkerFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvDebitAndCreditMarkers : public CsvTest, public testing::WithParamInterface<MarkerFileCase> {};

TEST_P(CsvDebitAndCreditMarkers, CrIsACreditBesideDr)
{
    const MarkerFileCase& c = GetParam();
    TCSVConfig config = kBasic;
    config.CDateFormat = QStringLiteral("m/d/y");
    config.ColumnTypeField = QStringLiteral("Type");
    if (c.inAndOut) {
        config.AmountField.clear();
        config.AmountInField = config.AmountOutField = QStringLiteral("Amount");
    }
    const Read r(lines((QByteArray("Date,Memo,Amount,Type\n") + c.rows).constData()), config);
    QList<double> amounts;
    for (const TParsedTransaction* t : r.list.items)
        amounts << t->Amount();
    EXPECT_EQ(amounts, c.amounts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvDebitAndCreditMarkers,
    testing::Values(
        MarkerFileCase{"DrAndCr", "01/02/2024,A,12.50 DR,\n01/03/2024,B,3.00 CR,", {-12.5, 3}},
        MarkerFileCase{"CrBeforeDr", "01/02/2024,A,3.00 CR,\n01/03/2024,B,12.50 DR,", {3, -12.5}},
        MarkerFileCase{"GluedMarkers", "01/02/2024,A,12.50DR,\n01/03/2024,B,3.00CR,", {-12.5, 3}},
        MarkerFileCase{"DbAndCr", "01/02/2024,A,45.00 DB,\n01/03/2024,B,3.00 CR,", {-45, 3}},
        MarkerFileCase{"OdAndCr", "01/02/2024,A,5 OD,\n01/03/2024,B,3.00 CR,", {-5, 3}},
        MarkerFileCase{"DAndCr", "01/02/2024,A,100.00D,\n01/03/2024,B,3.00 CR,", {-100, 3}},
        MarkerFileCase{"InAndOutOneColumn", "01/02/2024,A,12.50 DR,\n01/03/2024,B,3.00 CR,", {-12.5, 3}, true},
        // A type column that says debit keeps the row a debit.
        MarkerFileCase{"TypeSaysDebit", "01/02/2024,A,12.50 DR,\n01/03/2024,B,3.00 CR,DEBIT", {-12.5, -3}},
        // Without a debit marker in the column "CR" reads as it does alone.
        MarkerFileCase{"CrOnly", "01/02/2024,A,12.50,\n01/03/2024,B,3.00 CR,", {12.5, -3}},
        MarkerFileCase{"MinusSignIsNoMarker", "01/02/2024,A,-12.50,\n01/03/2024,B,3.00 CR,", {-12.5, -3}},
        MarkerFileCase{"DrOnly", "01/02/2024,A,12.50 DR,\n01/03/2024,B,3.00,", {-12.5, 3}}),
    [](const testing::TestParamInfo<MarkerFileCase>& info) { return std::string(info.param.name); });

// A mapped balance column went into each transaction and never into the account, so the
// statement's ledger balance was 0.00. The account takes the balance of its latest row.
struct BalanceCase {
    const char* name;
    const char* rows;  // under "Date,Memo,Amount,Balance"
    double balance;    // the account's
    const char* rawBalance;
};

void PrintTo(const BalanceCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvMappedBalance : public CsvTest, public testing::WithParamInterface<BalanceCase> {};

TEST_P(CsvMappedBalance, IsTheBalanceOfTheLatestRow)
{
    const BalanceCase& c = GetParam();
    TCSVConfig config = kBasic;
    config.CDateFormat = QStringLiteral("m/d/y");
    config.BalanceField = QStringLiteral("Balance");
    config.AccountIDField = QStringLiteral("Account");
    Read r(lines((QByteArray("Date,Memo,Amount,Balance,Account\n") + c.rows).constData()), config);
    ASSERT_GT(r.count, 0);
    const TParsedAccount* account = r.list.at(0).Account();
    ASSERT_NE(account, nullptr);
    EXPECT_DOUBLE_EQ(account->Balance(), c.balance);
    EXPECT_EQ(account->RawBalance(), QString::fromUtf8(c.rawBalance));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvMappedBalance,
    testing::Values(
        BalanceCase{"OldestFirst", "01/03/2024,A,-4.50,995.50,B1\n01/05/2024,B,1250.00,\"2,245.50\",B1", 2245.5,
                    "2,245.50"},
        BalanceCase{"NewestFirst", "01/05/2024,B,1250.00,2245.50,B2\n01/03/2024,A,-4.50,995.50,B2", 2245.5,
                    "2245.50"},
        // Rows of the latest date: the last in time order, which a falling file lists first.
        BalanceCase{"TieOnTheLastDateOldestFirst",
                    "01/03/2024,A,-4.50,995.50,B3\n01/05/2024,B,4.50,1000.00,B3\n01/05/2024,C,1245.50,2245.50,B3",
                    2245.5, "2245.50"},
        BalanceCase{"TieOnTheLastDateNewestFirst",
                    "01/05/2024,C,1245.50,2245.50,B4\n01/05/2024,B,4.50,1000.00,B4\n01/03/2024,A,-4.50,995.50,B4",
                    2245.5, "2245.50"},
        // A day later wins wherever the row stands; the same day after it does not.
        BalanceCase{"LatestDateInTheMiddle",
                    "01/03/2024,A,-4.50,995.50,B5\n01/06/2024,C,1245.50,2245.50,B5\n01/05/2024,B,4.50,1000.00,B5",
                    2245.5, "2245.50"},
        BalanceCase{"BalanceThatIsNoNumberIsPassedOver",
                    "01/03/2024,A,-4.50,995.50,B6\n01/05/2024,B,1250.00,n/a,B6", 995.5, "995.50"},
        BalanceCase{"UndatedRowIsPassedOver", "01/03/2024,A,-4.50,995.50,B7\nPending,B,-9.00,986.50,B7", 995.5,
                    "995.50"},
        BalanceCase{"NoBalanceAtAll", "01/03/2024,A,-4.50,,B8\n01/05/2024,B,1250.00,n/a,B8", 0, ""}),
    [](const testing::TestParamInfo<BalanceCase>& info) { return std::string(info.param.name); });

TEST_F(CsvReaderTest, AccountBalanceStaysWithoutABalanceColumn)
{
    TCSVConfig config = kBasic;
    config.AccountIDField = QStringLiteral("Account");
    Read r(lines("Date,Memo,Amount,Balance,Account\n01/03/2024,A,-4.50,995.50,B9"), config);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.list.at(0).Account()->Balance(), 0);
    EXPECT_TRUE(r.list.at(0).Account()->RawBalance().isEmpty());
}

TEST_F(CsvReaderTest, NoDateColumnDatesEveryRowToday)
{
    TCSVConfig c = mapping({{&TCSVConfig::AmountField, "Amount"}});
    Read r(lines("Memo,Amount\nA,1.00"), c);
    ASSERT_EQ(r.count, 1);
    EXPECT_DOUBLE_EQ(r.list.at(0).Date(), platform::encodeDate(2024, 6, 15));
    EXPECT_EQ(r.list.at(0).Origin(), nullptr) << "dated on purpose";
}

TEST_F(CsvReaderTest, PreviewWithoutTransactionListOnlyCallsBack)
{
    QStringList text = lines("Date,Memo,Amount\n01/02/2024,A,1.00");
    int rows = 0;
    EXPECT_EQ(ParseCSVLines(
                  text, kBasic, nullptr, QString(),
                  [&](quint32, const QStringList&, const QStringList& row, const TCSVConfig&, const QString&) {
                      rows += row.size() == 3 ? 1 : 0;
                      return false;
                  },
                  nullptr, nullptr),
              0);
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(AccountRegistry().isEmpty());
}

}  // namespace
