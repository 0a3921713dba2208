// What the conversion without a window says when a CSV profile does not fit an export: every
// title the export lacks, with its key, and what the export has where the titles were looked
// for; in English here, the language built in.
#include "formats/csv_test_support.h"

#include "support/case_printer.h"
#include "ui/quiet_texts.h"

namespace {

using csvtest::profileOf;

// The export's header list against the profile's titles, as the row reader compares them.
struct FitCase {
    const char* name;
    const char* profile;
    const char* header;  // the export's lines up to its first data line
    const char* problem;  // empty: the profile fits
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    caseprint::fields(os, c.name, c.profile, c.problem);
}

class ProfileFit : public CsvTest, public testing::WithParamInterface<FitCase> {};

TEST_P(ProfileFit, NamesEveryMissingTitleAndWhatTheExportHas)
{
    const FitCase& c = GetParam();
    const TCSVConfig config = profileOf(c.profile);
    const QStringList read = CSVTextToLines(QString::fromUtf8(c.header));
    QStringList lines = read;
    PrepareCSVLines(lines);
    QStringList header;
    GetHeaderFields(lines, header, config);
    EXPECT_EQ(TQuietMessage::headerProblem(QStringLiteral("export.csv"), QStringLiteral("bank.csvmap"), config,
                                           header, read, TQuietTexts{}),
              QString::fromUtf8(c.problem));
    // Where the titles are found, the row reader finds their cells.
    if (!*c.problem && !config.DateField.isEmpty() && lines.size() > config.StartLine) {
        const QStringList row = SplitCSVLine(lines.at(config.StartLine), config.CFieldSeparator);
        EXPECT_FALSE(GetFieldByName(config.DateField, header, row).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exports, ProfileFit,
    testing::Values(
        FitCase{"EveryTitleThere", "DATE=date\nAMOUNT=AMOUNT\nHASHEADER=1", "Date,Payee,Amount\n01/02/2024,A,1.00", ""},
        FitCase{"MistypedTitles", "DATE=Datum\nAMOUNT=Amount\nNAME=Payer\nHASHEADER=1",
                "Date,Payee,Amount\n01/02/2024,A,1.00",
                "The CSV profile bank.csvmap names columns that export.csv does not have: DATE=\"Datum\", "
                "NAME=\"Payer\". The titles on line 1 (STARTLINE=1, counted from the first line that is not blank) "
                "are: \"Date\", \"Payee\", \"Amount\"."},
        // A value with blanks was refused beside a title without them, and the message showed
        // the export's titles trimmed, so the difference could not be seen. Blanks around a
        // value or a title do not count, either way round.
        FitCase{"BlankInTheValue", "DATE=Date\nAMOUNT= Amount\nHASHEADER=1", "Date,Amount\n01/02/2024,1.00", ""},
        FitCase{"BlankInTheTitle", "DATE=Date\nAMOUNT=Amount\nHASHEADER=1", "Date, Amount\n01/02/2024, 1.00", ""},
        FitCase{"BlanksOnBothSides", "DATE= Date \nAMOUNT=Amount  \nHASHEADER=1", "Date , Amount\n01/02/2024,1.00", ""},
        // A title that is missing is named, and the titles found are shown as the export writes them.
        FitCase{"TitlesShownWithTheirBlanks", "DATE=Date\nAMOUNT=Betrag\nHASHEADER=1",
                "Date, Amount, Balance\n01/02/2024,1.00,2.00",
                "The CSV profile bank.csvmap names columns that export.csv does not have: AMOUNT=\"Betrag\". The "
                "titles on line 1 (STARTLINE=1, counted from the first line that is not blank) are: \"Date\", "
                "\" Amount\", \" Balance\"."},
        // Leading blank lines are not counted; the start line is the third line that is not blank.
        FitCase{"StartLineAfterBlankLines", "DATE=Posted\nHASHEADER=1\nSTARTLINE=3",
                "\n\nAccount,1234\n\nPosted,Amount\n01/02/2024,1.00", ""},
        FitCase{"StartLineOnThePreamble", "DATE=Posted\nHASHEADER=1\nSTARTLINE=2",
                "Account,1234\n\nPosted,Amount\n01/02/2024,1.00",
                "The CSV profile bank.csvmap names columns that export.csv does not have: DATE=\"Posted\". The titles "
                "on line 2 (STARTLINE=2, counted from the first line that is not blank) are: \"Field1\", \"Field2\"."},
        FitCase{"NoHeaderLine", "DATE=Date\nAMOUNT=Field2\nHASHEADER=0", "01/02/2024,1.00\n01/03/2024,2.00",
                "The CSV profile bank.csvmap names columns that export.csv does not have: DATE=\"Date\". The profile "
                "says the export has no line of titles (HASHEADER=0), so the columns from line 1 (STARTLINE=1, "
                "counted from the first line that is not blank) on are named \"Field1\", \"Field2\"."},
        FitCase{"FieldTitlesWithoutHeaderLine", "DATE=field1\nAMOUNT=Field2\nHASHEADER=0", "01/02/2024,1.00", ""},
        FitCase{"StartLinePastTheEnd", "DATE=Date\nHASHEADER=1\nSTARTLINE=4", "Date,Amount\n01/02/2024,1.00",
                "The CSV profile bank.csvmap names columns that export.csv does not have: DATE=\"Date\". export.csv "
                "has no line 4 (STARTLINE=4, counted from the first line that is not blank) to take the titles "
                "from."}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// A line of thousands of titles is summed up after the first 30.
struct TitleCountCase {
    int titles;
    const char* ending;
};

void PrintTo(const TitleCountCase& c, std::ostream* os)
{
    caseprint::fields(os, c.titles, c.ending);
}

class ManyTitles : public CsvTest, public testing::WithParamInterface<TitleCountCase> {};

TEST_P(ManyTitles, AreShownUpToThirty)
{
    QStringList titles;
    for (int i = 1; i <= GetParam().titles; ++i)
        titles.append(QStringLiteral("T%1").arg(i));
    TCSVConfig config = profileOf("DATE=Date\nHASHEADER=1");
    const QString problem =
        TQuietMessage::headerProblem(QStringLiteral("e.csv"), QStringLiteral("p"), config, titles, {}, TQuietTexts{});
    EXPECT_TRUE(problem.endsWith(QString::fromUtf8(GetParam().ending))) << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Limit, ManyTitles,
                         testing::Values(TitleCountCase{30, "\"T29\", \"T30\"."},
                                         TitleCountCase{31, "\"T29\", \"T30\" and 1 more."}));

TEST(ProfileFitTitles, LongTitlesAreCutInTheMessage)
{
    const QString longTitle(81, QLatin1Char('x'));
    const QString problem = TQuietMessage::headerProblem(QStringLiteral("e.csv"), QStringLiteral("p"),
                                                         profileOf("DATE=Date\nHASHEADER=1"),
                                                         {QString(80, QLatin1Char('y')), longTitle}, {}, TQuietTexts{});
    EXPECT_TRUE(problem.contains(QLatin1Char('"') + QString(80, QLatin1Char('y')) + QLatin1Char('"')));
    EXPECT_TRUE(problem.contains(QLatin1Char('"') + QString(80, QLatin1Char('x')) + QStringLiteral("...\"")));
}

// The language file's keys 10550 to 10571 reach the texts, in their order; the keys beside
// them are another's.
TEST(QuietTexts, TakeTheirKeysAndNoOther)
{
    TQuietTexts texts;
    const TQuietTexts english;
    EXPECT_FALSE(TQuietMessage::translate(texts, 10549, QStringLiteral("x")));
    EXPECT_FALSE(TQuietMessage::translate(texts, 10572, QStringLiteral("x")));
    EXPECT_TRUE(TQuietMessage::translate(texts, 10550, QStringLiteral("Keine Datei genannt.")));
    EXPECT_TRUE(TQuietMessage::translate(texts, 10571, QStringLiteral("%0:s und %1:d weitere")));
    EXPECT_EQ(texts.noStatementNamed, QStringLiteral("Keine Datei genannt."));
    EXPECT_EQ(texts.titlesAndMore, QStringLiteral("%0:s und %1:d weitere"));
    EXPECT_EQ(texts.nothingWritten, english.nothingWritten);
    EXPECT_EQ(texts.titlesOnLine, english.titlesOnLine);
}

}  // namespace
