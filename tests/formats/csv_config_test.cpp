// Mapping profiles: the lines a configuration saves as, reading them back, odd values, the
// bytes of a profile file, and the two row lookups.
#include "csv_test_support.h"

#include "formats/csv_profile_fit.h"
#include "platform/code_page.h"
#include "support/case_printer.h"
#include "support/fifo_watchdog.h"
#include "support/file_problem_printer.h"
#include "support/whole_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using CsvConfigTest = CsvTest;

TCSVConfig fullConfig()
{
    TCSVConfig c;
    ClearCSVConfig(c);
    c.DateField = QStringLiteral("Posting Date");
    c.MemoField = QStringLiteral("Details1");
    c.CheckField = QStringLiteral("Check #");
    c.AmountInField = QStringLiteral("Credit");
    c.AmountOutField = QStringLiteral("Debit");
    c.NameField = QStringLiteral("Payee");
    c.ColumnTypeField = QStringLiteral("Type");
    c.Split1Field = QStringLiteral("Gross");
    c.Split2Field = QStringLiteral("Fee");
    c.BalanceField = QStringLiteral("Balance");
    c.InvItemFIeld = QStringLiteral("Item");
    c.TickerField = QStringLiteral("Symbol");
    c.NotesField = QStringLiteral(" Notes ");  // values keep their blanks
    c.OutputAccountOFXType = QStringLiteral("SAVINGS");
    c.OutputAccountID = QStringLiteral("0042");
    c.CHasHeader = false;
    c.StartLine = 7;
    c.CFieldSeparator = QLatin1Char('\t');
    return c;
}

TEST_F(CsvConfigTest, SaveWritesKeysInFixedOrderAndLoadGivesTheSameMapping)
{
    const TCSVConfig original = fullConfig();
    QStringList lines{QStringLiteral("stale line")};
    SaveCSVConfig(original, lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("DATE=Posting Date"), QStringLiteral("MEMO=Details1"),
                                  QStringLiteral("CHECK=Check #"), QStringLiteral("IN=Credit"),
                                  QStringLiteral("OUT=Debit"), QStringLiteral("NAME=Payee"),
                                  QStringLiteral("COLUMNTYPE=Type"), QStringLiteral("SPLIT1=Gross"),
                                  QStringLiteral("SPLIT2=Fee"), QStringLiteral("BALANCE=Balance"),
                                  QStringLiteral("HASHEADER=0"), QStringLiteral("STARTLINE=7"),
                                  QStringLiteral("FIELDSEPARATOR=\t"), QStringLiteral("OUTPUTACCOUNTOFXTYPE=SAVINGS"),
                                  QStringLiteral("OUTPUTACCOUNTID=0042"), QStringLiteral("NOTES= Notes "),
                                  QStringLiteral("INVITEM=Item"), QStringLiteral("TICKER=Symbol")}));

    TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
    TCSVConfig loaded;
    LoadCSVConfig(lines, loaded);
    QStringList again;
    SaveCSVConfig(loaded, again);
    EXPECT_EQ(again, lines);
    EXPECT_EQ(loaded.CDateFormat, TDateHelper::GetCurrentDateFormat());  // never stored
    EXPECT_FALSE(loaded.ReadyWithoutReview);
}

TEST_F(CsvConfigTest, EmptyMappingSavesAsThreeLayoutLines)
{
    TCSVConfig c;
    ClearCSVConfig(c);
    QStringList lines;
    SaveCSVConfig(c, lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("HASHEADER=1"), QStringLiteral("STARTLINE=1"),
                                  QStringLiteral("FIELDSEPARATOR=,")}));
    c.StartLine = -2;  // comes back as 1
    SaveCSVConfig(c, lines);
    TCSVConfig loaded;
    LoadCSVConfig(lines, loaded);
    EXPECT_EQ(loaded.StartLine, 1);
}

struct LayoutValueCase {
    const char* line;
    bool hasHeader;
    int startLine;
    char16_t separator;
};

void PrintTo(const LayoutValueCase& c, std::ostream* os)
{
    caseprint::fields(os, c.line, c.hasHeader, c.startLine, c.separator);
}

class CsvProfileLayoutValues : public CsvTest, public testing::WithParamInterface<LayoutValueCase> {};

TEST_P(CsvProfileLayoutValues, ReadStrictlyWithDefaults)
{
    TCSVConfig c;
    LoadCSVConfig(QStringList{QString::fromUtf8(GetParam().line)}, c);
    EXPECT_EQ(c.CHasHeader, GetParam().hasHeader);
    EXPECT_EQ(c.StartLine, GetParam().startLine);
    EXPECT_EQ(c.CFieldSeparator, QChar(GetParam().separator));
}

INSTANTIATE_TEST_SUITE_P(
    Values, CsvProfileLayoutValues,
    testing::Values(LayoutValueCase{"", false, 1, u','},                 // no HASHEADER: false, not true
                    LayoutValueCase{"HASHEADER=1", true, 1, u','},
                    LayoutValueCase{"hasheader=1", true, 1, u','},       // keys ignore case
                    LayoutValueCase{"HASHEADER=yes", false, 1, u','},
                    LayoutValueCase{"HASHEADER=TRUE", false, 1, u','},
                    LayoutValueCase{"HASHEADER= 1", false, 1, u','},     // values are not trimmed
                    LayoutValueCase{"STARTLINE=4", false, 4, u','},
                    LayoutValueCase{"STARTLINE=0", false, 1, u','},
                    LayoutValueCase{"STARTLINE=-3", false, 1, u','},
                    LayoutValueCase{"STARTLINE=x", false, 1, u','},
                    LayoutValueCase{"STARTLINE=99999999999", false, 1, u','},
                    LayoutValueCase{"FIELDSEPARATOR=", false, 1, u','},  // the regional list separator
                    LayoutValueCase{"FIELDSEPARATOR=;;", false, 1, u';'},
                    LayoutValueCase{"FIELDSEPARATOR=\t", false, 1, u'\t'}));

TEST_F(CsvConfigTest, OddProfileValues)
{
    TCSVConfig c;
    LoadCSVConfig(QStringList{QStringLiteral("NAME="), QStringLiteral("PAYEE=Description"),
                              QStringLiteral("date= Date"), QStringLiteral("MEMO=A=B"), QStringLiteral("MEMO=second"),
                              QStringLiteral("UNKNOWN=x"), QStringLiteral("no equals sign")},
                  c);
    EXPECT_EQ(c.NameField, QStringLiteral("Description"));
    EXPECT_EQ(c.DateField, QStringLiteral(" Date"));  // a leading blank stays in the value ...
    EXPECT_EQ(c.MemoField, QStringLiteral("A=B"));    // the first line of a key counts
    QStringList header{QStringLiteral("Date")};
    QString value;
    // ... and, as blanks around a title do not count, finds its column.
    EXPECT_TRUE(TryGetFieldByName(c.DateField, header, QStringList{QStringLiteral("x")}, value));
    EXPECT_EQ(value, QStringLiteral("x"));

    LoadCSVConfig(QStringList{QStringLiteral("NAME=Payee"), QStringLiteral("PAYEE=Description")}, c);
    EXPECT_EQ(c.NameField, QStringLiteral("Payee"));
    QStringList lines;
    SaveCSVConfig(c, lines);
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("PAYEE")));  // read, never written
}

// A title and a profile value name the same column whatever their letter case and the
// blanks and control characters around them; a blank inside still counts.
struct TitleCase {
    const char* title;
    const char* value;
    bool same;
};

void PrintTo(const TitleCase& c, std::ostream* os)
{
    caseprint::fields(os, c.title, c.value);
}

class ColumnTitles : public testing::TestWithParam<TitleCase> {};

TEST_P(ColumnTitles, CompareWithoutCaseAndSurroundingBlanks)
{
    const TitleCase& c = GetParam();
    EXPECT_EQ(SameColumnTitle(QString::fromUtf8(c.title), QString::fromUtf8(c.value)), c.same);
    QString cell;
    EXPECT_EQ(TryGetFieldByName(QString::fromUtf8(c.value), {QString::fromUtf8(c.title)}, {QStringLiteral("7")}, cell),
              c.same);
}

INSTANTIATE_TEST_SUITE_P(Table, ColumnTitles,
                         testing::Values(TitleCase{"Amount", "Amount", true}, TitleCase{" Amount", "Amount", true},
                                         TitleCase{"Amount", " Amount", true}, TitleCase{"Amount ", "  amount", true},
                                         TitleCase{"\tAmount", "AMOUNT\r", true},
                                         TitleCase{"Am ount", "Amount", false},  // a blank inside counts
                                         TitleCase{"Amount", "Amoun", false}, TitleCase{"Amount", "Amount1", false},
                                         TitleCase{"Amount", "", false}));

// A profile's OUTPUTACCOUNTOFXTYPE takes every type the output's default account type
// takes, letter case and blanks around it aside, and names it as the output writes it.
struct OutputTypeCase {
    const char* value;
    const char* type;  // empty: the profile is refused
};

void PrintTo(const OutputTypeCase& c, std::ostream* os)
{
    caseprint::fields(os, c.value, c.type);
}

class ProfileOutputTypes : public testing::TestWithParam<OutputTypeCase> {};

TEST_P(ProfileOutputTypes, AreTheTypesTheOutputTakes)
{
    EXPECT_EQ(CSVOutputAccountOFXType(QString::fromUtf8(GetParam().value)), QString::fromUtf8(GetParam().type));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProfileOutputTypes,
    testing::Values(OutputTypeCase{"CHECKING", "CHECKING"}, OutputTypeCase{"savings", "SAVINGS"},
                    OutputTypeCase{"Credit Card", "CREDIT CARD"}, OutputTypeCase{"creditline", "CREDITLINE"},
                    OutputTypeCase{"Investment", "INVESTMENT"},
                    OutputTypeCase{"MONEYMRKT", "MONEYMRKT"},  // no code of its own in the account types
                    OutputTypeCase{"cd", "CD"}, OutputTypeCase{" SAVINGS ", "SAVINGS"},
                    OutputTypeCase{"CDS", ""}, OutputTypeCase{"C", ""},  // one letter more or less than "CD"
                    OutputTypeCase{"CREDITCARD", ""},  // the output's word has a blank
                    OutputTypeCase{"BROKERAGE", ""}, OutputTypeCase{"", ""}));

TEST_F(CsvConfigTest, ResetKeepsOnlyTheLayout)
{
    TCSVConfig c = fullConfig();
    c.CDateFormat = QStringLiteral("y/m/d");
    c.ReadyWithoutReview = true;
    ResetCSVConfigKeepLayout(c, c);
    EXPECT_EQ(c.StartLine, 7);
    EXPECT_EQ(c.CFieldSeparator, QLatin1Char('\t'));
    EXPECT_FALSE(c.CHasHeader);
    EXPECT_EQ(c.CDateFormat, QStringLiteral("y/m/d"));
    EXPECT_TRUE(c.DateField.isEmpty());
    EXPECT_TRUE(c.OutputAccountID.isEmpty());
    EXPECT_FALSE(c.ReadyWithoutReview);
}

TEST_F(CsvConfigTest, FieldLookupsByTitle)
{
    const QStringList header{QStringLiteral("Date"), QStringLiteral("Memo"), QStringLiteral("date")};
    const QStringList row{QStringLiteral("01/02/2024"), QStringLiteral(" \tCoffee\r "), QStringLiteral("second")};
    EXPECT_EQ(GetFieldByName(QStringLiteral("DATE"), header, row), QStringLiteral("01/02/2024"));  // first wins
    EXPECT_EQ(GetFieldByName(QStringLiteral("memo"), header, row), QStringLiteral("Coffee"));
    QString value = QStringLiteral("old");
    EXPECT_FALSE(TryGetFieldByName(QStringLiteral("Amount"), header, row, value));
    EXPECT_TRUE(value.isEmpty());
    EXPECT_TRUE(GetFieldByName(QStringLiteral("Amount"), header, row).isEmpty());
    EXPECT_TRUE(TryGetFieldByName(QStringLiteral("Memo"), header, QStringList{QString(), QStringLiteral("  ")}, value));
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(CsvConfigTest, ProfileWithTitlesOutsideTheAnsiCodePageSurvivesSave)
{
    TCSVConfig c;
    ClearCSVConfig(c);
    c.DateField = QStringLiteral(u"Дата");
    c.MemoField = QStringLiteral(u"日付");
    c.AmountField = QStringLiteral(u"Montant (€)");
    QStringList lines;
    SaveCSVConfig(c, lines);
    const QByteArray bytes = EncodeCSVProfile(lines);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("\r\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mapping1.csvmap"));
    ASSERT_TRUE(SaveCSVProfileFile(path, c));
    TCSVConfig loaded;
    ASSERT_TRUE(LoadCSVProfileFile(path, loaded));
    EXPECT_EQ(loaded.DateField, QStringLiteral(u"Дата"));
    EXPECT_EQ(loaded.MemoField, QStringLiteral(u"日付"));
    EXPECT_EQ(loaded.AmountField, QStringLiteral(u"Montant (€)"));
    EXPECT_FALSE(LoadCSVProfileFile(dir.filePath(QStringLiteral("missing.csvmap")), loaded));
}

TEST_F(CsvConfigTest, ProfileThatFitsTheAnsiCodePageIsWrittenInIt)
{
    const QStringList lines{QStringLiteral(u"DATE=Date de l'opération"), QStringLiteral("HASHEADER=1")};
    const QByteArray bytes = EncodeCSVProfile(lines);
    EXPECT_EQ(bytes, QByteArray("DATE=Date de l'op\xE9ration\r\nHASHEADER=1\r\n"));
    EXPECT_EQ(DecodeCSVProfile(bytes), lines);
}

// Profiles are read as UTF-8 whenever their bytes are valid UTF-8. A title whose ANSI bytes
// happen to be valid UTF-8 ("Ã©" is C3 A9, the UTF-8 of "é"; a title taken from an export
// that was read in the wrong encoding) was saved in the ANSI code page and read back as other
// letters, so the profile named a column the export does not have.
TEST_F(CsvConfigTest, TitleWhoseAnsiBytesLookLikeUtf8ReadsBackUnchanged)
{
    const QStringList lines{QStringLiteral(u"DATE=DÃ©bit"), QStringLiteral(u"CURRENCY=Ð’Ð°Ð»ÑŽÑ‚Ð°"),
                            QStringLiteral("HASHEADER=1")};
    const QByteArray bytes = EncodeCSVProfile(lines);
    EXPECT_EQ(DecodeCSVProfile(bytes), lines);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
}

TEST_F(CsvConfigTest, ProfileByteOrderMarksSelectTheEncoding)
{
    const QString text = QStringLiteral(u"DATE=Дата\r\nMEMO=Détails\n");
    const QStringList expected{QStringLiteral(u"DATE=Дата"), QStringLiteral(u"MEMO=Détails")};
    EXPECT_EQ(DecodeCSVProfile(platform::byteOrderMark(platform::kCodePageUtf8) +
                               platform::encodeText(text, platform::kCodePageUtf8)),
              expected);
    EXPECT_EQ(DecodeCSVProfile(platform::byteOrderMark(platform::kCodePageUtf16Le) +
                               platform::encodeText(text, platform::kCodePageUtf16Le)),
              expected);
    EXPECT_EQ(DecodeCSVProfile(QByteArray("MEMO=D\xE9tails")), QStringList{QStringLiteral(u"MEMO=Détails")});
    EXPECT_TRUE(DecodeCSVProfile(QByteArray()).isEmpty());
}

// Profiles written by hand, as an editor or a shared folder leaves them: each one either
// gives the titles of the export, or is refused at once with the reason.
struct ProfileFileCase {
    const char* name;
    // Makes the profile in the folder and returns its path.
    std::function<QString(const QString& folder)> make;
    platform::FileProblem problem;  // None: the titles are read
};

void PrintTo(const ProfileFileCase& c, std::ostream* os)
{
    *os << c.name << ' ' << testing::PrintToString(c.problem);
}

QString writeProfile(const QString& folder, const QByteArray& bytes)
{
    const QString path = folder + QStringLiteral("/mybank.csvmap");
    testenv::writeAll(path, bytes);
    return path;
}

// The profile of a German export; the "ä" is given in the encoding of the case.
QByteArray germanProfile(const QByteArray& aUmlaut)
{
    return "DATE=Buchungstag\r\nNAME=Auftraggeber/Empf" + aUmlaut + "nger\r\nAMOUNT=Betrag\r\nHASHEADER=1\r\n";
}

// A profile is read up to 1 MB.
constexpr qsizetype kOneMegabyte = 1024 * 1024;

// The German profile padded with a line of an unknown key to exactly size bytes.
QByteArray paddedProfile(qsizetype size)
{
    QByteArray bytes = germanProfile("\xC3\xA4") + "X=";
    bytes += QByteArray(size - bytes.size(), 'x');
    return bytes;
}

class ProfileFiles : public CsvTest, public testing::WithParamInterface<ProfileFileCase> {
protected:
    QTemporaryDir m_dir;
};

TEST_P(ProfileFiles, GiveTheExportsTitlesOrAClearErrorAtOnce)
{
    const ProfileFileCase& c = GetParam();
    const QString path = c.make(m_dir.path());
    const testenv::FifoWatchdog watchdog(path);
    TCSVConfig config;
    platform::FileProblem problem;
    const bool read = LoadCSVProfileFile(path, config, &problem);
    if (!c.problem.isNone()) {
        EXPECT_FALSE(read);
        EXPECT_EQ(problem, c.problem);
        return;
    }
    ASSERT_TRUE(read) << testing::PrintToString(problem);
    const QStringList header{QStringLiteral("Buchungstag"), QStringLiteral(u"Auftraggeber/Empfänger"),
                             QStringLiteral("Betrag")};
    const QStringList row{QStringLiteral("02.01.2024"), QStringLiteral(u"Bäckerei"), QStringLiteral("-3,80")};
    EXPECT_EQ(config.NameField, QStringLiteral(u"Auftraggeber/Empfänger"));
    EXPECT_EQ(GetFieldByName(config.NameField, header, row), QStringLiteral(u"Bäckerei"));
    EXPECT_TRUE(TCSVProfileFit::MissingColumns(config, header).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    HandWritten, ProfileFiles,
    testing::Values(
        // A Linux or macOS editor saves UTF-8 without a byte-order mark.
        ProfileFileCase{"Utf8WithoutMark",
                        [](const QString& folder) { return writeProfile(folder, germanProfile("\xC3\xA4")); }, {}},
        ProfileFileCase{
            "Utf8WithMark",
            [](const QString& folder) { return writeProfile(folder, "\xEF\xBB\xBF" + germanProfile("\xC3\xA4")); }, {}},
        ProfileFileCase{"Windows1252",
                        [](const QString& folder) { return writeProfile(folder, germanProfile("\xE4")); }, {}},
        // Opening a pipe for reading would wait for a writer that never comes.
        ProfileFileCase{"Fifo",
                        [](const QString& folder) {
                            const QString path = folder + QStringLiteral("/pipe.csvmap");
                            EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
                            return path;
                        },
                        platform::FileProblem::notRegular(platform::FileProblem::Type::Untold)},
        // A device read whole never ends.
        ProfileFileCase{"LinkToDevZero",
                        [](const QString& folder) {
                            const QString path = folder + QStringLiteral("/zero.csvmap");
                            EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
                            return path;
                        },
                        platform::FileProblem::notRegular(platform::FileProblem::Type::Untold)},
        ProfileFileCase{"Folder",
                        [](const QString& folder) {
                            EXPECT_TRUE(QDir(folder).mkdir(QStringLiteral("folder.csvmap")));
                            return folder + QStringLiteral("/folder.csvmap");
                        },
                        platform::FileProblem::of(platform::FileProblem::Kind::Folder)},
        ProfileFileCase{"Missing", [](const QString& folder) { return folder + QStringLiteral("/gone.csvmap"); },
                        platform::FileProblem::of(platform::FileProblem::Kind::Missing)},
        ProfileFileCase{"AtTheSizeLimit",
                        [](const QString& folder) { return writeProfile(folder, paddedProfile(kOneMegabyte)); }, {}},
        ProfileFileCase{"OverTheSizeLimit",
                        [](const QString& folder) { return writeProfile(folder, paddedProfile(kOneMegabyte + 1)); },
                        platform::FileProblem::tooLarge(kOneMegabyte)}),
    [](const testing::TestParamInfo<ProfileFileCase>& info) { return std::string(info.param.name); });

}  // namespace
