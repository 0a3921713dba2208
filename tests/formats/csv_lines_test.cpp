// The cell splitter, row signatures, the line clean-up before counting lines, and the list
// of column titles.
#include "csv_test_support.h"
#include "support/case_printer.h"

#include <QFile>

namespace {

using CsvLinesTest = CsvTest;

QStringList texts(const std::vector<const char*>& utf8)
{
    QStringList out;
    for (const char* text : utf8)
        out << QString::fromUtf8(text);
    return out;
}

struct SplitCase {
    const char* line;
    char16_t sep;
    std::vector<const char*> cells;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    caseprint::fields(os, c.line, c.sep);
}

class CsvSplit : public CsvTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(CsvSplit, GivesCells)
{
    EXPECT_EQ(SplitCSVLine(QString::fromUtf8(GetParam().line), QChar(GetParam().sep)), texts(GetParam().cells));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CsvSplit,
    testing::Values(SplitCase{"\"a,b\",c", u',', {"a,b", "c"}},
                    SplitCase{"\"say \"\"hi\"\"\",x", u',', {"say \"hi\"", "x"}},  // doubled quotes
                    SplitCase{"a,b,", u',', {"a", "b", ""}},
                    SplitCase{",a", u',', {"", "a"}},
                    SplitCase{"\"a,b,c\"", u',', {"a", "b", "c"}},  // quoted as a whole
                    SplitCase{"\"a,\"\"b\"", u',', {"a,\"b"}},        // not unwrapped: holds a quote
                    SplitCase{" x , y ", u',', {"x", "y"}},
                    SplitCase{"", u',', {}},
                    SplitCase{"  \r", u',', {}},
                    SplitCase{"no separator", u',', {"no separator"}},
                    SplitCase{"ab\"c,d\"e,f", u',', {"ab\"c", "d\"e", "f"}},  // a quote mid-cell is a character
                    SplitCase{"TV 55\" SAMSUNG,-499.00", u',', {"TV 55\" SAMSUNG", "-499.00"}},
                    SplitCase{"a, \"b,c\" ,d", u',', {"a", "b,c", "d"}},         // blanks before the opening quote
                    SplitCase{"\"a\"b\"c\",d", u',', {"ab\"c\"", "d"}},       // quotes after the closing one
                    SplitCase{"a\xC2\xA0" "b;1\xC2\xA0" "000,00", u';', {"a b", "1 000,00"}},  // no-break spaces
                    SplitCase{"\"open,never closed", u',', {"open,never closed"}},
                    SplitCase{"01/02/2024\tCoffee\t-4.50", u'\t', {"01/02/2024", "Coffee", "-4.50"}}));

TEST_F(CsvLinesTest, TabSeparatedRowWithEmptyFirstOrLastCellKeepsColumnsInPlace)
{
    EXPECT_EQ(SplitCSVLine(QStringLiteral("\tCoffee\t-4.50\t"), QLatin1Char('\t')),
              (QStringList{QString(), QStringLiteral("Coffee"), QStringLiteral("-4.50"), QString()}));
    EXPECT_EQ(SplitCSVLine(QStringLiteral("\t\t12.00\r"), QLatin1Char('\t')),
              (QStringList{QString(), QString(), QStringLiteral("12.00")}));

    // Read through the row reader, the deposit stays in its own column.
    QStringList text{QStringLiteral("Date\tDescription\tDebit\tCredit"),
                     QStringLiteral("01/05/2024\tSALARY\t\t1200.00"), QStringLiteral("\tUNDATED\t5.00\t")};
    TCSVConfig c;
    ClearCSVConfig(c);
    c.CFieldSeparator = QLatin1Char('\t');
    c.DateField = QStringLiteral("Date");
    c.MemoField = QStringLiteral("Description");
    c.AmountOutField = QStringLiteral("Debit");
    c.AmountInField = QStringLiteral("Credit");
    csvtest::TransactionList list;
    ASSERT_EQ(ParseCSVLines(text, c, nullptr, QString(), nullptr, nullptr, &list.items), 2);
    EXPECT_DOUBLE_EQ(list.at(0).AmountIn(), 1200.0);
    EXPECT_DOUBLE_EQ(list.at(1).AmountOut(), 5.0);
    EXPECT_EQ(list.at(1).Memo(), QStringLiteral("UNDATED"));
}

TEST_F(CsvLinesTest, SlashDateTurnsOffDottedDates)
{
    TDateHelper::ConsiderDotAsSeparator(true);
    SplitCSVLine(QStringLiteral("12.50,note"), QLatin1Char(','));
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
    SplitCSVLine(QStringLiteral("01/02/2024,12.50"), QLatin1Char(','));
    EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator());
}

// The splitter looks at every cell for a date written with "/", memos and payees included,
// and such a cell's date says nothing of the order of the file's date column.
TEST_F(CsvLinesTest, DatesInCellsConfirmNoOrder)
{
    TDateHelper::ConsiderDotAsSeparator(true);
    TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
    SplitCSVLine(QStringLiteral("29.03.18;2018-03-30T17:47:21 Karte1;-4,80"), QLatin1Char(';'));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
    SplitCSVLine(QStringLiteral("29.03.18;12/31/2017 ACME;12/31/2017"), QLatin1Char(';'));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator()) << "a date written with / still turns dots off";
}

TEST_F(CsvLinesTest, RowSignatureMarksEachCell)
{
    const QStringList cells{QStringLiteral("01/02/2017"), QStringLiteral("12.50"), QStringLiteral("7"),
                            QStringLiteral("abc"), QString(), QStringLiteral("1,234.00")};
    EXPECT_EQ(RowSignature(cells, QStringLiteral("E")), QStringLiteral("DFNSEF"));
    EXPECT_EQ(RowSignature(QStringList{QString()}, QStringLiteral("_")), QStringLiteral("_"));

    platform::RegionalSettings german = csvtest::usSettings();
    german.decimalSeparator = QLatin1Char(',');
    german.thousandSeparator = QLatin1Char('.');
    platform::ScopedRegionalSettings guard(german);
    EXPECT_EQ(RowSignature(QStringList{QStringLiteral("12,50")}, QStringLiteral("E")), QStringLiteral("F"));
}

TEST_F(CsvLinesTest, LeadingBlankLinesGoAndLaterOnesStay)
{
    QStringList text{QString(), QStringLiteral("  "), QStringLiteral("\t\r"), QStringLiteral("a"), QString()};
    DropLeadingBlankLines(text);
    EXPECT_EQ(text, (QStringList{QStringLiteral("a"), QString()}));
    QStringList blank{QString(), QStringLiteral(" ")};
    DropLeadingBlankLines(blank);
    EXPECT_TRUE(blank.isEmpty());
}

TEST_F(CsvLinesTest, QuotedLineBreaksAreJoinedAndStrayQuotesAreNot)
{
    QStringList text{QStringLiteral("Date,Memo,Amount"), QStringLiteral("01/02/2024,\"Coffee"),
                     QStringLiteral("shop, downtown\",-4.50"), QStringLiteral("01/03/2024,12\" pizza,-9.00"),
                     QStringLiteral("01/04/2024,Tea,-2.00")};
    for (int i = 0; i < 25; ++i)
        text << QStringLiteral("01/05/2024,Row,-1.00");
    JoinQuotedLineBreaks(text);
    ASSERT_EQ(text.size(), 29);
    EXPECT_EQ(text.at(1), QStringLiteral("01/02/2024,\"Coffee\nshop, downtown\",-4.50"));
    // The line break of the cell reads as a blank; the record keeps it, so that its rows still
    // count the file's lines.
    EXPECT_EQ(SplitCSVLine(text.at(1), QLatin1Char(',')).at(1), QStringLiteral("Coffee shop, downtown"));
    EXPECT_EQ(text.at(2), QStringLiteral("01/03/2024,12\" pizza,-9.00"));  // no closing quote in reach
    EXPECT_EQ(text.at(3), QStringLiteral("01/04/2024,Tea,-2.00"));
}

// Any line with an odd number of quotes was joined to the next such line: a 55" screen on one
// row swallowed every row up to a 27" monitor. Only a cell that starts with a quote opens one.
// A cell over several lines went with its line breaks into the payee and memo, which the
// writer then put raw inside NAME and MEMO. Each line break reads as one blank, the blanks
// beside it kept, in the cells as read and as written (a title over two lines).
TEST_F(CsvLinesTest, LineBreakInsideAQuotedCellReadsAsABlank)
{
    QStringList text{QStringLiteral("Tag;\"Verwendungs-"), QStringLiteral("zweck\";Betrag"),
                     QStringLiteral("15.01.2024;\"SEPA LASTSCHRIFT"), QStringLiteral("STADTWERKE MUENCHEN "),
                     QStringLiteral("Januar\";-84,00")};
    JoinQuotedLineBreaks(text);
    ASSERT_EQ(text.size(), 2);
    EXPECT_EQ(SplitCSVLineAsWritten(text.at(0), QLatin1Char(';')),
              (QStringList{"Tag", "Verwendungs- zweck", "Betrag"}));
    EXPECT_EQ(SplitCSVLine(text.at(1), QLatin1Char(';')),
              (QStringList{"15.01.2024", "SEPA LASTSCHRIFT STADTWERKE MUENCHEN  Januar", "-84,00"}));
}

TEST_F(CsvLinesTest, QuoteInsideUnquotedCellOpensNothing)
{
    QStringList text{QStringLiteral("03/01/2024,TV 55\" SAMSUNG,-499.00"), QStringLiteral("03/02/2024,HDMI,-12.99"),
                     QStringLiteral("03/05/2024,MONITOR 27\" DELL,-229.00"),
                     QStringLiteral("03/06/2024,\"REFUND \"\"55\"\" TV"), QStringLiteral("IN STORE\",499.00")};
    JoinQuotedLineBreaks(text);
    ASSERT_EQ(text.size(), 4);
    EXPECT_EQ(text.at(0), QStringLiteral("03/01/2024,TV 55\" SAMSUNG,-499.00"));
    EXPECT_EQ(text.at(2), QStringLiteral("03/05/2024,MONITOR 27\" DELL,-229.00"));
    EXPECT_EQ(text.at(3), QStringLiteral("03/06/2024,\"REFUND \"\"55\"\" TV\nIN STORE\",499.00"));
}

struct JoinCase {
    std::vector<const char*> lines;
    std::vector<const char*> want;
};

void PrintTo(const JoinCase& c, std::ostream* os)
{
    caseprint::fields(os, c.lines);
}

class CsvJoin : public CsvTest, public testing::WithParamInterface<JoinCase> {};

TEST_P(CsvJoin, JoinsWhileAQuotedCellIsOpen)
{
    QStringList text = texts(GetParam().lines);
    JoinQuotedLineBreaks(text);
    EXPECT_EQ(text, texts(GetParam().want));
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CsvJoin,
    testing::Values(JoinCase{{"a,\"b", "c\",d"}, {"a,\"b\nc\",d"}},
                    JoinCase{{"a, \"b", "c\",d"}, {"a, \"b\nc\",d"}},          // blanks before the quote
                    JoinCase{{"a;\"b", "c\";d"}, {"a;\"b\nc\";d"}},            // any separator the detection tries
                    JoinCase{{"\"a", "b\"\"", "c\",d"}, {"\"a\nb\"\"\nc\",d"}},  // a doubled quote closes nothing
                    JoinCase{{"\"a", "b\",\"c", "d\""}, {"\"a\nb\",\"c\nd\""}},    // a second cell opens on the way
                    JoinCase{{"a,\"b\"\"", "c\""}, {"a,\"b\"\"\nc\""}},            // still open after a doubled quote
                    JoinCase{{"a,\"b\",c\"", "d"}, {"a,\"b\",c\"", "d"}},        // closed, then a plain character
                    JoinCase{{"a,b\"", "c\",d"}, {"a,b\"", "c\",d"}}));         // neither line opens a cell

// A record runs over at most 20 further lines; a quote that no line within reach closes
// joins nothing, so one stray mark cannot swallow the rest of the file.
TEST_F(CsvLinesTest, QuotedCellJoinsOverTwentyLinesAtMost)
{
    for (const int further : {20, 21}) {
        QStringList text{QStringLiteral("a,\"open")};
        for (int i = 1; i < further; ++i)
            text << QStringLiteral("more");
        text << QStringLiteral("closed\",b") << QStringLiteral("next,row");
        JoinQuotedLineBreaks(text);
        if (further == 20) {
            ASSERT_EQ(text.size(), 2) << further;
            EXPECT_TRUE(text.at(0).endsWith(QLatin1String("\nclosed\",b")));
        } else {
            EXPECT_EQ(text.size(), further + 2) << further;
            EXPECT_EQ(text.at(0), QStringLiteral("a,\"open"));
        }
    }
}

// A file without a byte-order mark was always read as Windows-1252, so the UTF-8 export
// usual on Linux and macOS showed "CrÃ©dit". Valid UTF-8 is UTF-8; anything else stays
// Windows-1252, as statement files are read.
TEST_F(CsvLinesTest, FileWithoutMarkIsUtf8WhenItsBytesAreValidUtf8)
{
    auto decodedFile = [](const char* name) {
        QFile file(testenv::dataPath(QStringLiteral("csv/") + QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? DecodeCSVFile(file.readAll()) : QStringList();
    };
    const QStringList utf8 = decodedFile("utf8_no_bom.csv");
    ASSERT_EQ(utf8.size(), 3);
    EXPECT_EQ(utf8.first(), QStringLiteral(u"Date,Libellé,Débit,Crédit"));
    EXPECT_EQ(decodedFile("cp1252_no_bom.csv"), utf8);  // the same text in Windows-1252
    // One byte that is no UTF-8 decides for Windows-1252.
    EXPECT_EQ(DecodeCSVFile(QByteArray("Cr\xC3\xA9" "dit,Libell\xE9\n")), QStringList{QStringLiteral(u"CrÃ©dit,Libellé")});
}

TEST_F(CsvLinesTest, HeaderFieldsNameUntitledColumnsAndWidenToTheData)
{
    const QStringList text{QStringLiteral("Account 1234"), QStringLiteral("Date,,Amount"),
                           QStringLiteral("01/02/2024,Coffee,-4.50,extra,more"),
                           QStringLiteral("01/03/2024,Tea,-2.00")};
    TCSVConfig c;
    ClearCSVConfig(c);
    c.StartLine = 2;
    QStringList header;
    ASSERT_TRUE(GetHeaderFields(text, header, c));
    EXPECT_EQ(header, (QStringList{QStringLiteral("Date"), QStringLiteral("Field2"), QStringLiteral("Amount"),
                                   QStringLiteral("Field4"), QStringLiteral("Field5")}));
    c.CHasHeader = false;
    ASSERT_TRUE(GetHeaderFields(text, header, c));
    EXPECT_EQ(header.first(), QStringLiteral("Field1"));
    EXPECT_EQ(header.size(), 5);
    c.StartLine = 5;
    EXPECT_FALSE(GetHeaderFields(text, header, c));
    EXPECT_TRUE(header.isEmpty());
}

TEST_F(CsvLinesTest, TextIntoLinesAtEveryKindOfBreak)
{
    EXPECT_EQ(CSVTextToLines(QStringLiteral("a\r\nb\nc\rd\r\n")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(CSVTextToLines(QStringLiteral("a\n\nb")), (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_TRUE(CSVTextToLines(QString()).isEmpty());
    EXPECT_EQ(DecodeCSVFile(QByteArray("\xEF\xBB\xBF" "Date,Montant\r\n")), QStringList{QStringLiteral("Date,Montant")});
    EXPECT_EQ(DecodeCSVFile(QByteArray("Libell\xE9\n")), QStringList{QStringLiteral(u"Libellé")});
}

}  // namespace
