// Layout detection: separator, start line, header or not, columns by title and by data.
#include "csv_test_support.h"
#include "support/case_printer.h"

namespace {

using CsvDetectTest = CsvTest;

TCSVConfig detect(const QStringList& text)
{
    TCSVConfig c;
    AutoDetectCSVConfig(text, QStringLiteral("m/d/y"), c);
    return c;
}

TCSVConfig headerMapping(const char* titles)
{
    TCSVConfig c;
    ClearCSVConfig(c);
    MapColumnsFromHeader(QStringList{QString::fromUtf8(titles)}, c);
    return c;
}

TEST_F(CsvDetectTest, EmptyTextGivesEmptyMapping)
{
    const TCSVConfig c = detect(QStringList());
    EXPECT_EQ(c.CFieldSeparator, QLatin1Char(','));
    EXPECT_EQ(c.StartLine, 1);
    EXPECT_FALSE(c.CHasHeader);
    EXPECT_FALSE(c.ReadyWithoutReview);
    QStringList mapped;
    ListMappedColumns(c, mapped);
    EXPECT_TRUE(mapped.isEmpty());
}

// A separator wins by splitting rows into more cells. In "a;b,c" both ';' and ',' give two cells,
// so the tie goes to whichever separator the caller prefers.
TEST_F(CsvDetectTest, SeparatorWithMostCellsWinsAndTiesKeepThePreferred)
{
    EXPECT_EQ(DetectFieldSeparator(lines("a;b;c\nd;e;f"), QLatin1Char(',')), QLatin1Char(';'));
    EXPECT_EQ(DetectFieldSeparator(lines("a|b\nc|d"), QLatin1Char(',')), QLatin1Char('|'));
    EXPECT_EQ(DetectFieldSeparator(lines("a;b,c"), QLatin1Char(',')), QLatin1Char(','));  // tie
    EXPECT_EQ(DetectFieldSeparator(lines("a;b,c"), QLatin1Char(';')), QLatin1Char(';'));
    // The call just above preferred ';', and the candidate list still starts with ';' when read
    // again afterwards.
    EXPECT_EQ(SeparatorCandidates().first(), QStringLiteral(";"));  // the order stays for later calls
    // Preferring '#' puts it at the front of the candidates, and the others follow in the order
    // they last had.
    SeparatorCandidatesPreferring(QLatin1Char('#'));
    EXPECT_EQ(SeparatorCandidates(), (QStringList{QStringLiteral("#"), QStringLiteral(";"), QStringLiteral(","),
                                                  QStringLiteral("\t"), QStringLiteral("|")}));
}

// The header index is zero-based: three account lines come first, so the title line sits at index
// 3.
TEST_F(CsvDetectTest, FrenchTwoCurrencyLayoutWithinTheFirst22Lines)
{
    QStringList text;
    for (int i = 0; i < 3; ++i)
        text << QStringLiteral("Compte courant;%1").arg(i);
    text << QStringLiteral(u"Date;Libellé;Montant(EUROS);Montant(FRANCS)");
    EXPECT_EQ(DetectHeaderLine(text, QLatin1Char(';')), 3);
    // With 22 filler lines first, the euro/franc title line lands at index 22 and is scored like
    // any line. The five-title line after it, at index 23, wins instead.
    QStringList late;
    for (int i = 0; i < 22; ++i)
        late << QStringLiteral("x");
    late << QStringLiteral(u"Date;Libellé;Montant(EUROS);Montant(FRANCS)")
         << QStringLiteral("Date;Description;Amount;Memo;Type");
    EXPECT_EQ(DetectHeaderLine(late, QLatin1Char(';')), 23);  // counted like any other line
    // Adding the five-title line after an early euro/franc header still leaves the header at index
    // 3.
    text << QStringLiteral("Date;Description;Amount;Memo;Type");
    EXPECT_EQ(DetectHeaderLine(text, QLatin1Char(';')), 3);
}

TEST_F(CsvDetectTest, FrenchTwoCurrencyLayoutReadsEurosNotFrancs)
{
    const TCSVConfig c = detect(QStringList{QStringLiteral(u"Date;Libellé;Montant(EUROS);Montant(FRANCS)"),
                                            QStringLiteral(u"15/01/2024;Prélèvement;-45,00;-295,18")});
    EXPECT_EQ(c.AmountField, QStringLiteral("Montant(EUROS)"));
}

TEST_F(CsvDetectTest, HeaderLineByKeywordsAndByFirstDateRow)
{
    // Three titles at index 1 make it the header line. With only "Date,Description" in the next
    // call, detection returns 0.
    EXPECT_EQ(DetectHeaderLine(lines("Statement\nDate,Description,Amount\n01/02/2024,x,1.00"), QLatin1Char(',')), 1);
    EXPECT_EQ(DetectHeaderLine(lines("Statement\nDate,Description\n01/02/2024,x"), QLatin1Char(',')), 0);
    // A preamble of a number and a text, then the first date row.
    EXPECT_EQ(DetectHeaderLine(lines("Statement,01/31/2024\n01/02/2024,Coffee,-4.50"), QLatin1Char(',')), 1);
    // Summary lines never count, however many keywords they hold.
    EXPECT_EQ(DetectHeaderLine(lines("x\nTOTAL: date,amount,memo,payee\nOpening Balance,date,amount,memo"),
                               QLatin1Char(',')),
              0);
    // A line that starts with the cell "TOTALS" still counts as a header, unlike the "TOTAL:" and
    // "Opening Balance" lines above.
    EXPECT_EQ(DetectHeaderLine(lines("x\nTOTALS,date,amount,memo"), QLatin1Char(',')), 1);
}

// One case for DetectHasHeader: a single comma-separated line and whether it should read as
// titles.
struct HasHeaderCase {
    const char* line;
    bool want;
};

// Lets a failing parameterised case print its line and expected verdict instead of raw bytes.
void PrintTo(const HasHeaderCase& c, std::ostream* os)
{
    caseprint::fields(os, c.line, c.want);
}

class CsvHasHeader : public CsvTest, public testing::WithParamInterface<HasHeaderCase> {};

TEST_P(CsvHasHeader, TellsTitlesFromNumbers)
{
    EXPECT_EQ(DetectHasHeader(QStringList{QString::fromUtf8(GetParam().line)}, QLatin1Char(','), 1), GetParam().want);
}

// Numbers, bracketed numbers, empty cells and an empty line read as data. A text title keeps the
// line a header even when another cell starts with a digit, as "12 Main St" does.
INSTANTIATE_TEST_SUITE_P(Lines, CsvHasHeader,
                         testing::Values(HasHeaderCase{"-5.00,Coffee", false}, HasHeaderCase{"Memo,(12)", false},
                                         HasHeaderCase{",,,", false}, HasHeaderCase{"Date,Amount", true},
                                         HasHeaderCase{"Date,12 Main St", true}, HasHeaderCase{"7", false},
                                         HasHeaderCase{"", false}));

struct TitleCase {
    const char* titles;
    const char* want;  // the saved mapping lines without the layout, joined by "|"
};

void PrintTo(const TitleCase& c, std::ostream* os)
{
    caseprint::fields(os, c.titles);
}

class CsvTitles : public CsvTest, public testing::WithParamInterface<TitleCase> {};

// The saved mapping is compared joined in order, so both which keys appear and their order are
// checked.
TEST_P(CsvTitles, MapColumns)
{
    QStringList saved;
    SaveCSVConfig(headerMapping(GetParam().titles), saved);
    // The layout keys depend on detection, not on titles, so they are removed and only the column
    // mapping lines are left to compare.
    saved.removeIf([](const QString& line) {
        return line.startsWith(u"HASHEADER=") || line.startsWith(u"STARTLINE=") || line.startsWith(u"FIELDSEPARATOR=");
    });
    EXPECT_EQ(saved.join(QLatin1Char('|')), QString::fromUtf8(GetParam().want));
}

// Example traced: "Date,Gross,Fee,Net" maps AMOUNT to Net and the other two to SPLIT1 and SPLIT2.
// Drop Fee and the splits go too, leaving AMOUNT=Net alone.
INSTANTIATE_TEST_SUITE_P(
    Headers, CsvTitles,
    testing::Values(TitleCase{"Date,Description,Amount", "DATE=Date|MEMO=Description|AMOUNT=Amount"},
                    TitleCase{"Date,Posting Date,Amount", "DATE=Posting Date|AMOUNT=Amount"},  // longer exact match
                    TitleCase{"Date,Debit,Credit", "DATE=Date|IN=Credit|OUT=Debit"},
                    TitleCase{"Date,Debit", "DATE=Date|AMOUNT=Debit"},  // a lone debit column is signed
                    TitleCase{"Date,PAYMENT METHOD,Amount", "DATE=Date|AMOUNT=Amount"},
                    TitleCase{"Date,Vendor Number,Amount", "DATE=Date|AMOUNT=Amount|NAME=Vendor Number"},
                    TitleCase{"Date,Gross,Fee,Net", "DATE=Date|AMOUNT=Net|SPLIT1=Gross|SPLIT2=Fee"},
                    TitleCase{"Date,Gross,Net", "DATE=Date|AMOUNT=Net"},
                    // The franc column of a two-currency export gives way to the euro column,
                    // found as any title is: whatever its case and blanks.
                    TitleCase{"Date,Montant(FRANCS), montant(euros)", "DATE=Date|AMOUNT=montant(euros)"},
                    TitleCase{"Date,MONTANT(FRANCS)", "DATE=Date|AMOUNT=MONTANT(FRANCS)"},
                    TitleCase{"Date,Montant(FRANCS),Montant(EURO)", "DATE=Date|AMOUNT=Montant(FRANCS)"},
                    TitleCase{"Дата,Описание,Приход,Расход,Валюта",
                              "DATE=Дата|IN=Приход|OUT=Расход|CURRENCY=Валюта"},
                    TitleCase{"Trans Date,Check No.,Payee,Cleared,Balance,Type",
                              "DATE=Trans Date|CHECK=Check No.|NAME=Payee|CLEAR=Cleared|COLUMNTYPE=Type|"
                              "BALANCE=Balance"},
                    TitleCase{"Date,Action,Symbol,Security Name,Quantity,Price,Commission,Amount",
                              "DATE=Date|AMOUNT=Amount|INVESTMENTACTION=Action|SECURITYNAME=Security Name|"
                              "PRICE=Price|QUANTITY=Quantity|COMMISSION=Commission|TICKER=Symbol"}));

// A titled file maps its columns by name and needs no review, and the date format passed to
// detection is kept as given.
TEST_F(CsvDetectTest, HeaderFileIsReadyWithoutReview)
{
    const TCSVConfig c = detect(lines("Date,Description,Amount\n01/02/2024,COFFEE,-4.50"));
    EXPECT_EQ(c.StartLine, 1);
    EXPECT_TRUE(c.CHasHeader);
    EXPECT_TRUE(c.ReadyWithoutReview);
    EXPECT_EQ(c.CDateFormat, QStringLiteral("m/d/y"));
    EXPECT_EQ(c.DateField, QStringLiteral("Date"));
    EXPECT_EQ(c.MemoField, QStringLiteral("Description"));
    EXPECT_EQ(c.AmountField, QStringLiteral("Amount"));
}

// Without titles, columns are named by their one-based position, and the result still needs
// review.
TEST_F(CsvDetectTest, ColumnsWithoutHeaderByTheirCells)
{
    const TCSVConfig c = detect(lines("01/05/2017,COFFEE SHOP,4.50\n01/06/2017,BOOK STORE,12.00"));
    EXPECT_FALSE(c.CHasHeader);
    EXPECT_EQ(c.DateField, QStringLiteral("Field1"));
    EXPECT_EQ(c.MemoField, QStringLiteral("Field2"));
    EXPECT_EQ(c.AmountField, QStringLiteral("Field3"));
    EXPECT_FALSE(c.ReadyWithoutReview);

    // Rows that fill either the third or the fourth cell make those columns the money-out and
    // money-in pair, even with a third row whose cells are mixed.
    const TCSVConfig split = detect(lines("01/05/2017,RENT,800.00,\n01/06/2017,SALARY,,2000.00\n"
                                          "01/07/2017,12,-5,SHOP"));
    EXPECT_EQ(split.AmountOutField, QStringLiteral("Field3"));
    EXPECT_EQ(split.AmountInField, QStringLiteral("Field4"));
}

// A column of only DEBIT and CREDIT words becomes the type column.
TEST_F(CsvDetectTest, DebitCreditWordColumnBecomesTheTypeColumnUnlessOtherWordsAppear)
{
    TCSVConfig c = detect(lines("01/05/2017,DEBIT,COFFEE SHOP,4.50\n01/06/2017,CREDIT,SALARY,1200.00"));
    EXPECT_EQ(c.ColumnTypeField, QStringLiteral("Field2"));

    // The config is cleared and given a preset type column. The word "PAYROLL" in its data clears
    // a column titled "Kind" but leaves one titled "BAI Code" in place.
    ClearCSVConfig(c);
    c.CHasHeader = true;
    c.ColumnTypeField = QStringLiteral("Kind");
    GuessColumnsFromData(lines("Date,Kind,Amount\n01/05/2017,PAYROLL,4.50"), c);
    EXPECT_TRUE(c.ColumnTypeField.isEmpty());
    c.ColumnTypeField = QStringLiteral("BAI Code");
    GuessColumnsFromData(lines("Date,BAI Code,Amount\n01/05/2017,PAYROLL,4.50"), c);
    EXPECT_EQ(c.ColumnTypeField, QStringLiteral("BAI Code"));
}

TEST_F(CsvDetectTest, LeadingBlankLinesDoNotShiftTheHeaderBetweenDetectionAndReading)
{
    QStringList text = lines("\n\n  \nDate,Description,Amount\n01/02/2024,COFFEE,-4.50\n01/03/2024,TEA,-2.00");
    TCSVConfig c;
    AutoDetectCSVConfig(text, QStringLiteral("m/d/y"), c);
    EXPECT_EQ(c.StartLine, 1);
    EXPECT_TRUE(c.CHasHeader);
    EXPECT_EQ(c.DateField, QStringLiteral("Date"));
    EXPECT_EQ(text.size(), 6);  // the caller's lines are left as they are
    csvtest::TransactionList list;
    QStringList header;
    // Two data rows follow the titles, so two transactions are read, and the first header cell
    // shows the titles line was found.
    EXPECT_EQ(ParseCSVLines(text, c, &header, QString(), nullptr, nullptr, &list.items), 2);
    EXPECT_EQ(header.first(), QStringLiteral("Date"));
    EXPECT_EQ(list.at(0).Memo(), QStringLiteral("COFFEE"));
}

}  // namespace
