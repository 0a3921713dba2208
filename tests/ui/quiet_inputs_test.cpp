// What the conversion without a window says about its inputs before it reads any: a first
// name that no file has is taken for a mistyped profile name only when it cannot be meant
// as a statement, and the refusal lists the profiles that can serve.

#include "ui/quiet_inputs.h"

#include "support/case_printer.h"
#include "support/fifo_watchdog.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"
#include "support/whole_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Runs in a folder of its own, as a script does, with a profiles folder that holds "bank".
class QuietInputs : public testing::Test {
protected:
    QuietInputs() : m_previous(QDir::currentPath())
    {
        EXPECT_TRUE(QDir::setCurrent(m_work.path()));
        EXPECT_TRUE(QDir().mkpath(profilesFolder()));
        write(profilesFolder() + QStringLiteral("bank.csvmap"), "DATE=Date\r\nAMOUNT=Amount\r\n");
        write(QStringLiteral("export.csv"), "Date,Amount\r\n01/02/2024,1.00\r\n");
        write(QStringLiteral("notes"), "a file without an extension\n");
        QFile::copy(testenv::dataPath(QStringLiteral("ofx/bank_sgml.ofx")), QStringLiteral("good.ofx"));
    }
    ~QuietInputs() override { QDir::setCurrent(m_previous); }

    QString profilesFolder() const { return m_work.filePath(QStringLiteral("profiles")) + QLatin1Char('/'); }

    static void write(const QString& path, const QByteArray& bytes) { testenv::writeAll(path, bytes); }

    QTemporaryDir m_work;
    QString m_previous;
};

struct FirstNameCase {
    const char* name;
    QStringList inputs;  // named on the command line before the output, no profile found
    bool takenForProfile;
};

void PrintTo(const FirstNameCase& c, std::ostream* os)
{
    caseprint::fields(os, c.name, c.inputs.join(QLatin1Char(' ')), c.takenForProfile);
}

class QuietInputsFirstName : public QuietInputs, public testing::WithParamInterface<FirstNameCase> {};

TEST_P(QuietInputsFirstName, IsTakenForAProfileOnlyWhenNoStatementIsMeant)
{
    const FirstNameCase& c = GetParam();
    const QString said = TQuietInputs::problems(c.inputs, QStringLiteral("out.qfx"), QString(), profilesFolder())
                             .join(QLatin1Char('\n'));
    const QString asProfile = QStringLiteral("There is no CSV profile named \"%1\"").arg(c.inputs.first());
    EXPECT_EQ(said.contains(asProfile), c.takenForProfile) << said.toStdString();
    if (c.takenForProfile) {
        // The profile serves the export, which is then not asked to name one.
        EXPECT_FALSE(said.contains(QStringLiteral("export.csv"))) << said.toStdString();
    } else {
        EXPECT_TRUE(said.startsWith(c.inputs.first() + QLatin1Char(' '))) << said.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, QuietInputsFirstName,
    testing::Values(
        FirstNameCase{"MistypedProfile", {QStringLiteral("bnak"), QStringLiteral("export.csv")}, true},
        FirstNameCase{"ProfileNameWithADot", {QStringLiteral("my.bank"), QStringLiteral("export.csv")}, true},
        // A single name is the statement itself.
        FirstNameCase{"AloneIsAStatement", {QStringLiteral("bnak")}, false},
        FirstNameCase{"MissingStatement", {QStringLiteral("gone.ofx"), QStringLiteral("good.ofx")}, false},
        FirstNameCase{"MissingStatementInCapitals", {QStringLiteral("GONE.QBO"), QStringLiteral("good.ofx")}, false},
        FirstNameCase{"MissingExport", {QStringLiteral("gone.csv"), QStringLiteral("good.ofx")}, false},
        FirstNameCase{"NameInAFolder", {QStringLiteral("sub/bnak"), QStringLiteral("export.csv")}, false},
        FirstNameCase{"ExistingFile", {QStringLiteral("notes"), QStringLiteral("export.csv")}, false}),
    [](const testing::TestParamInfo<FirstNameCase>& info) { return std::string(info.param.name); });

// The refusal of a mistyped name said that the folder held no "stale.csvmap" and then listed
// "stale" among the profiles there: a link to nothing, as a pipe, is no profile to choose.
TEST_F(QuietInputs, ProfileListLeavesOutNamesThatAreNoFile)
{
    ASSERT_TRUE(
        QFile::link(m_work.filePath(QStringLiteral("gone")), profilesFolder() + QStringLiteral("stale.csvmap")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(profilesFolder() + QStringLiteral("pipe.csvmap")).constData(), 0644), 0);
    const testenv::FifoWatchdog watchdog(profilesFolder() + QStringLiteral("pipe.csvmap"));
    const QString said = TQuietInputs::problems({QStringLiteral("stale"), QStringLiteral("export.csv")},
                                                QStringLiteral("out.qfx"), QString(), profilesFolder())
                             .join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(QStringLiteral("holds no stale.csvmap. The profiles there: \"bank\".")))
        << said.toStdString();
}

// The check hands on the profile's mapping as it read it, for the load to use; none when no
// CSV export needs it or the profile cannot serve.
TEST_F(QuietInputs, CheckKeepsTheMappingItRead)
{
    const TQuietCheck withCsv = TQuietInputs::check({QStringLiteral("export.csv")}, QStringLiteral("out.qfx"),
                                                    QStringLiteral("bank"), profilesFolder());
    EXPECT_TRUE(withCsv.problems.isEmpty()) << withCsv.problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(withCsv.mapping.has_value());
    EXPECT_EQ(withCsv.mapping->DateField, QStringLiteral("Date"));
    EXPECT_EQ(withCsv.mapping->AmountField, QStringLiteral("Amount"));

    EXPECT_FALSE(TQuietInputs::check({QStringLiteral("good.ofx")}, QStringLiteral("out.qfx"), QStringLiteral("bank"),
                                     profilesFolder())
                     .mapping.has_value());
    write(profilesFolder() + QStringLiteral("bank.csvmap"), "junk\r\n");
    const TQuietCheck junk = TQuietInputs::check({QStringLiteral("export.csv")}, QStringLiteral("out.qfx"),
                                                 QStringLiteral("bank"), profilesFolder());
    EXPECT_EQ(junk.problems.size(), 1);
    EXPECT_FALSE(junk.mapping.has_value());
}

// A profile's output account type that the output does not take was dropped in silence:
// the profile is refused, in the window's words, with the types it may name.
TEST_F(QuietInputs, ProfileWithAnAccountTypeTheOutputDoesNotTakeIsRefused)
{
    write(profilesFolder() + QStringLiteral("bank.csvmap"),
          "DATE=Date\r\nAMOUNT=Amount\r\nOUTPUTACCOUNTOFXTYPE=BROKERAGE\r\n");
    TLoadProblemTexts words;
    words.profileAccountType = QStringLiteral("%0:s: Kontoart %1:s gibt es nicht, nur %2:s.");
    const TQuietCheck refused = TQuietInputs::check({QStringLiteral("export.csv")}, QStringLiteral("out.qfx"),
                                                    QStringLiteral("bank"), profilesFolder(), words);
    EXPECT_EQ(refused.problems,
              QStringList{profilesFolder() + QStringLiteral("bank.csvmap: Kontoart BROKERAGE gibt es nicht, nur "
                                                            "CHECKING, SAVINGS, CREDIT CARD, CREDITLINE, "
                                                            "INVESTMENT, MONEYMRKT, CD.")});
    EXPECT_FALSE(refused.mapping.has_value());
    write(profilesFolder() + QStringLiteral("bank.csvmap"),
          "DATE=Date\r\nAMOUNT=Amount\r\nOUTPUTACCOUNTOFXTYPE=moneymrkt\r\n");
    const TQuietCheck taken = TQuietInputs::check({QStringLiteral("export.csv")}, QStringLiteral("out.qfx"),
                                                  QStringLiteral("bank"), profilesFolder(), words);
    EXPECT_TRUE(taken.problems.isEmpty()) << taken.problems.join(QLatin1Char('\n')).toStdString();
}

// A folder of hundreds of profiles is summed up after the first 50.
struct ProfileCountCase {
    int profiles;
    const char* ending;
};

void PrintTo(const ProfileCountCase& c, std::ostream* os)
{
    caseprint::fields(os, c.profiles, c.ending);
}

class QuietInputsProfileList : public QuietInputs, public testing::WithParamInterface<ProfileCountCase> {};

TEST_P(QuietInputsProfileList, ShowsUpToFifty)
{
    ASSERT_TRUE(QFile::remove(profilesFolder() + QStringLiteral("bank.csvmap")));
    for (int i = 1; i <= GetParam().profiles; ++i)
        write(profilesFolder() + QStringLiteral("p%1.csvmap").arg(i, 2, 10, QLatin1Char('0')), "DATE=Date\r\n");
    const QString said = TQuietInputs::missingProfileMessage(QStringLiteral("bnak"), profilesFolder());
    EXPECT_TRUE(said.contains(QStringLiteral("The profiles there: \"p01\", \"p02\""))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QString::fromUtf8(GetParam().ending))) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Limit, QuietInputsProfileList,
                         testing::Values(ProfileCountCase{50, "\"p49\", \"p50\"."},
                                         ProfileCountCase{51, "\"p49\", \"p50\" and 1 more."}));

}  // namespace
