// Statement files converted as a user converts them from a script ("brenmoor [profile] file
// out.qfx", run here in the window of the quiet conversion), checked by the dates written.
// A US user (a British one where a case says so) with no stored input date order, and a
// clock in January 2024: every date of one file is read in the one order that suits them
// all, two-digit years as well as four-digit ones, and whatever the clock's year. A date
// with a month name reads the same in every order and leaves the choice to the numeric ones.

#include "window_test_support.h"

#include "services/app_helpers.h"
#include "services/my_app.h"
#include "ui/command_line.h"
#include "ui/tarnwick_window.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

struct DateFileCase {
    const char* name;
    const char* fileName;  // the statement, written in the work folder
    QByteArray content;  // empty: the fixture of that name under tests/data/quiet
    QByteArray profile;  // the CSV profile "bank"; empty for a statement file
    QStringList dates;  // the dates written, yyyy-MM-dd, in any order
    const char* locale = "en-US";  // the user's regional settings: month first, "en-GB" day first
};

void PrintTo(const DateFileCase& c, std::ostream* os)
{
    *os << c.name;
}

const QByteArray kSemicolonProfile =
    "DATE=Date\nNAME=Payee\nAMOUNT=Amount\nHASHEADER=1\nSTARTLINE=1\nFIELDSEPARATOR=;\n";

class FileDateOrder : public testing::TestWithParam<DateFileCase>, protected uitest::ProcessState {
protected:
    FileDateOrder()
        : ProcessState(platform::RegionalSettings::forLocaleName(QString::fromLatin1(GetParam().locale)))
    {
        InitApplicationIdentity();
    }

    // Where the window keeps its profiles, as a first start makes it.
    static QString profilesFolder()
    {
        CommandLineParameters() = {};
        const TfmMain window;
        return window.profilesFolder();
    }

    // The dates of the statement lines of a QFX file, yyyy-MM-dd.
    static QStringList postedDates(const QByteArray& qfx)
    {
        static const QRegularExpression posted(QStringLiteral("<DTPOSTED>(\\d{4})(\\d{2})(\\d{2})"));
        QStringList dates;
        for (const auto& match : posted.globalMatch(QString::fromLatin1(qfx)))
            dates << QStringLiteral("%1-%2-%3").arg(match.captured(1), match.captured(2), match.captured(3));
        std::sort(dates.begin(), dates.end());
        return dates;
    }

    QTemporaryDir m_folder;
};

TEST_P(FileDateOrder, EveryDateOfAFileIsReadInOneOrder)
{
    const DateFileCase& c = GetParam();
    QStringList parameters;
    const QString profile = profilesFolder() + QStringLiteral("bank.csvmap");
    if (!c.profile.isEmpty()) {
        testenv::writeAll(profile, c.profile);
        parameters << QStringLiteral("bank");
    }
    const QString fileName = QString::fromLatin1(c.fileName);
    const QString statement = m_folder.filePath(fileName);
    testenv::writeAll(statement, c.content.isEmpty()
                                     ? testenv::readAll(testenv::dataPath(QStringLiteral("quiet/") + fileName))
                                     : c.content);
    const QString output = m_folder.filePath(QStringLiteral("out.qfx"));
    CommandLineParameters() = parameters << statement << output;
    {
        TfmTarnwick window;
        const int exitCode = window.Convert(ReadCommandLine(CommandLineParameters()));
        QFile::remove(profile);  // the test program's other tests find no profile of this one
        ASSERT_EQ(exitCode, 0);
    }
    QStringList want = c.dates;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(postedDates(testenv::readAll(output)), want);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, FileDateOrder,
    testing::Values(
        // A German dd.mm.yy export: 29.03.18 rules month first out for the whole file.
        DateFileCase{
            "DottedDayFirstCsv",
            "two_digit_years.csv",
            {},
            "DATE=Buchungstag\nNAME=Empf\xc3\xa4nger\nAMOUNT=Betrag\nHASHEADER=1\nSTARTLINE=1\nFIELDSEPARATOR=;\n",
            {"2018-04-03", "2018-03-29", "2018-03-21"}},
        // An Italian dd/mm/yy export: 03/01/18 is 3 January beside 13/01/18.
        DateFileCase{"SlashedDayFirstCsv",
                     "movimenti.csv",
                     "Date;Payee;Amount\n03/01/18;Bar;-2.50\n13/01/18;Stipendio;1500.00\n",
                     kSemicolonProfile,
                     {"2018-01-03", "2018-01-13"}},
        DateFileCase{"DayFirstQif",
                     "export.qif",
                     "!Type:Bank\nD03/04/18\nT-3.80\nPBakery\n^\nD29/03/18\nT2450.00\nPSalary\n^\n",
                     {},
                     {"2018-04-03", "2018-03-29"}},
        // Days that never pass 12 read every way: the user's month-first order stays.
        DateFileCase{"AmbiguousCsvKeepsTheInputOrder",
                     "ambiguous.csv",
                     "Date;Payee;Amount\n03/04/18;Bakery;-3.80\n05/04/18;Salary;2450.00\n",
                     kSemicolonProfile,
                     {"2018-03-04", "2018-05-04"}},
        // yy/mm/dd: day first these span 27 years, year first four days.
        DateFileCase{"YearFirstTwoDigitCsv",
                     "year_first.csv",
                     "Date;Payee;Amount\n18/03/29;Bakery;-3.80\n18/04/02;Salary;2450.00\n",
                     kSemicolonProfile,
                     {"2018-03-29", "2018-04-02"}},
        // A December statement converted in January: "23" is not the clock's year.
        DateFileCase{"DecemberQifInJanuary",
                     "december.qif",
                     "!Type:Bank\nD03/12/23\nT-3.80\nPBakery\n^\nD29/12/23\nT2450.00\nPSalary\n^\n",
                     {},
                     {"2023-12-03", "2023-12-29"}},
        // Month names beside numeric dates: "1 Apr 2012" is no date month first, yet says
        // nothing about the order of "12/05/01", which stays month first for a US user.
        DateFileCase{"MonthNameBesideMonthFirstQif",
                     "names.qif",
                     "!Type:Bank\nD12/05/01\nT-3.80\nPBakery\n^\nD1 Apr 2012\nT2450.00\nPSalary\n^\n",
                     {},
                     {"2001-12-05", "2012-04-01"}},
        DateFileCase{"DashedMonthNameBesideMonthFirstQif",
                     "names.qif",
                     "!Type:Bank\nD12/05/01\nT-3.80\nPBakery\n^\nD1-Apr-12\nT2450.00\nPSalary\n^\n",
                     {},
                     {"2001-12-05", "2012-04-01"}},
        DateFileCase{"MonthNameBesideDayFirstQif",
                     "names.qif",
                     "!Type:Bank\nD05/12/01\nT-3.80\nPBakery\n^\nDApr 1, 2012\nT2450.00\nPSalary\n^\n",
                     {},
                     {"2001-12-05", "2012-04-01"},
                     "en-GB"},
        DateFileCase{"MonthNameBesideMonthFirstCsv",
                     "names.csv",
                     "Date;Payee;Amount\n12/05/2024;Bakery;-3.80\n3-Jun-2024;Salary;2450.00\n",
                     kSemicolonProfile,
                     {"2024-12-05", "2024-06-03"}},
        DateFileCase{"MonthNameBesideDayFirstCsv",
                     "names.csv",
                     "Date;Payee;Amount\n05/12/2024;Bakery;-3.80\nJun 3, 2024;Salary;2450.00\n",
                     kSemicolonProfile,
                     {"2024-12-05", "2024-06-03"},
                     "en-GB"},
        // One numeric date decides against the user's order; the month name keeps its month
        // rather than the year-first reading that takes "Apr" for the year 2000.
        DateFileCase{"NumericYearFirstBesideAMonthName",
                     "names.qif",
                     "!Type:Bank\nD2012/04/13\nT-3.80\nPBakery\n^\nDApr 1, 12\nT2450.00\nPSalary\n^\n",
                     {},
                     {"2012-04-13", "2012-04-01"}},
        // Month names only: read as they read.
        DateFileCase{"MonthNamesOnlyQif",
                     "names.qif",
                     "!Type:Bank\nD1 Apr 2012\nT-3.80\nPBakery\n^\nD07-Mar-2024\nT2450.00\nPSalary\n^\n",
                     {},
                     {"2012-04-01", "2024-03-07"}},
        DateFileCase{"MonthNamesOnlyCsv",
                     "names.csv",
                     "Date;Payee;Amount\nApr 1, 2012;Bakery;-3.80\n07-Mar-2024;Salary;2450.00\n",
                     kSemicolonProfile,
                     {"2012-04-01", "2024-03-07"},
                     "en-GB"}),
    [](const testing::TestParamInfo<DateFileCase>& info) { return std::string(info.param.name); });

}  // namespace
