// Why a file was not read or written, in the words of the user's language: every kind the
// platform tells has its own text in every language, the system's own reason stays as the
// system gives it, and a size is written as the language writes it.

#include "platform/file_problem.h"
#include "platform/process_state.h"
#include "services/translator.h"
#include "ui/file_problem_text.h"
#include "ui/language_texts.h"

#include <QSet>
#include <gtest/gtest.h>

#include <ostream>

namespace {

using platform::FileProblem;
using Kind = platform::FileProblem::Kind;
using Type = platform::FileProblem::Type;

class LanguageTest : public testing::Test {
protected:
    void SetUp() override { platform::resetProcessState(); }
    void TearDown() override { platform::resetProcessState(); }
};

struct ProblemCase {
    const char* name;
    FileProblem problem;
    const char* english;
    const char* german;
};

void PrintTo(const ProblemCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileProblemWords : public LanguageTest, public testing::WithParamInterface<ProblemCase> {};

TEST_P(FileProblemWords, AreTheLanguagesOwn)
{
    const ProblemCase& c = GetParam();
    Translator().SetLanguage(QStringLiteral("default"));  // the built-in texts
    EXPECT_EQ(FileProblemText(c.problem), QString::fromUtf8(c.english));
    Translator().SetLanguage(QStringLiteral("en"));
    EXPECT_EQ(FileProblemText(c.problem), QString::fromUtf8(c.english));
    Translator().SetLanguage(QStringLiteral("de"));
    EXPECT_EQ(FileProblemText(c.problem), QString::fromUtf8(c.german));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileProblemWords,
    testing::Values(
        ProblemCase{"None", FileProblem(), "", ""},
        ProblemCase{"Missing", FileProblem::of(Kind::Missing), "no such file", "die Datei existiert nicht"},
        ProblemCase{"Folder", FileProblem::of(Kind::Folder), "it is a folder", "es ist ein Ordner"},
        ProblemCase{"NotRegular", FileProblem::notRegular(Type::Untold), "not a regular file", "keine reguläre Datei"},
        ProblemCase{"NotRegularFolder", FileProblem::notRegular(Type::Folder), "not a regular file but a folder",
                    "keine reguläre Datei, sondern ein Ordner"},
        ProblemCase{"NotRegularFifo", FileProblem::notRegular(Type::Fifo), "not a regular file but a FIFO",
                    "keine reguläre Datei, sondern eine benannte Pipe (FIFO)"},
        ProblemCase{"NotRegularDevice", FileProblem::notRegular(Type::Device), "not a regular file but a device",
                    "keine reguläre Datei, sondern ein Gerät"},
        ProblemCase{"NotRegularSocket", FileProblem::notRegular(Type::Socket), "not a regular file but a socket",
                    "keine reguläre Datei, sondern ein Socket"},
        ProblemCase{"TooLarge", FileProblem::tooLarge(qint64(16) << 20), "larger than 16 MB", "größer als 16 MB"},
        ProblemCase{"LinkOfAnotherAccount", FileProblem::of(Kind::LinkOfAnotherAccount),
                    "it is a link of another account in a folder that anyone may write to",
                    "es ist eine Verknüpfung eines anderen Benutzers in einem Ordner, in den jeder schreiben darf"},
        // The system speaks for itself, in whatever language it was set to.
        ProblemCase{"System", {Kind::System, Type::Untold, 0, QStringLiteral("Permission denied")},
                    "Permission denied", "Permission denied"}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

// The size limit of a statement is the program's own, and says so.
TEST_F(LanguageTest, StatementOverItsLimitSaysWhoseLimitItIs)
{
    const FileProblem tooLarge = FileProblem::tooLarge(qint64(512) << 20);
    EXPECT_EQ(StatementProblemText(tooLarge), QStringLiteral("larger than 512 MB, the most Brenmoor reads"));
    EXPECT_EQ(StatementProblemText(FileProblem::of(Kind::Folder)), QStringLiteral("it is a folder"));
    Translator().SetLanguage(QStringLiteral("fr"));
    EXPECT_EQ(StatementProblemText(tooLarge), QStringLiteral("dépasse 512 Mo, le maximum que Brenmoor lit"));
    EXPECT_EQ(FileProblemText(tooLarge), QStringLiteral("dépasse 512 Mo"));
}

// Each kind has words of its own in every built-in language.
TEST_F(LanguageTest, EveryKindHasWordsOfItsOwnInEveryLanguage)
{
    const FileProblem problems[] = {
        FileProblem::of(Kind::Missing),           FileProblem::of(Kind::Folder),
        FileProblem::notRegular(Type::Untold),    FileProblem::notRegular(Type::Folder),
        FileProblem::notRegular(Type::Fifo),      FileProblem::notRegular(Type::Device),
        FileProblem::notRegular(Type::Socket),    FileProblem::tooLarge(1024),
        FileProblem::of(Kind::LinkOfAnotherAccount),
    };
    for (const char* language : {"de", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk"}) {
        Translator().SetLanguage(QString::fromLatin1(language));
        QSet<QString> texts;
        for (const FileProblem& problem : problems)
            texts.insert(FileProblemText(problem));
        texts.insert(StatementProblemText(FileProblem::tooLarge(1024)));
        EXPECT_EQ(texts.size(), qsizetype(std::size(problems)) + 1) << language;
        EXPECT_FALSE(texts.contains(QString())) << language;
    }
}

// A size is given in whole units where it is a whole number of them, else with one decimal,
// in the units and with the decimal sign of the language.
struct SizeCase {
    const char* language;
    qint64 bytes;
    const char* want;
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.language << ' ' << c.bytes;
}

class SizeWords : public LanguageTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(SizeWords, AreTheLanguagesUnits)
{
    Translator().SetLanguage(QString::fromLatin1(GetParam().language));
    EXPECT_EQ(SizeText(GetParam().bytes), QString::fromUtf8(GetParam().want));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeWords,
                         testing::Values(SizeCase{"en", 1023, "1,023 bytes"},  // below a kilobyte
                                         SizeCase{"en", 1024, "1 kB"}, SizeCase{"en", 1025, "1.0 kB"},
                                         SizeCase{"en", 1536, "1.5 kB"}, SizeCase{"de", 1536, "1,5 kB"},
                                         SizeCase{"en", 1048575, "1,024.0 kB"}, SizeCase{"en", 1048576, "1 MB"},
                                         SizeCase{"fr", qint64(512) << 20, "512 Mo"},
                                         SizeCase{"ru", qint64(16) << 20, "16 МБ"},
                                         // No translation of it: the built-in English texts' numbers.
                                         SizeCase{"sv", 1536, "1.5 kB"}));

}  // namespace
