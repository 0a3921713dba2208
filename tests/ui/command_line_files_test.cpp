// What a command line names, as the entry, the window and the conversion without a window
// all read it: a CSV profile only when its file exists, and an output file only when its
// name ends in ".qfx" and something comes before it, whether a profile or not (so the
// start it asks for is known before the profiles folder is).

#include "ui/command_line.h"

#include "support/case_printer.h"
#include "support/qstring_printer.h"
#include "support/whole_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct FilesCase {
    const char* name;
    QStringList parameters;
    const char* profile;
    QStringList files;
    const char* output;
};

void PrintTo(const FilesCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLineFiles : public testing::TestWithParam<FilesCase> {
protected:
    // A profiles folder holding the profile "bank" and a file named only ".csvmap".
    CommandLineFiles()
    {
        testenv::writeAll(folder() + QStringLiteral("bank.csvmap"), "DATE=Date\r\n");
        testenv::writeAll(folder() + QStringLiteral(".csvmap"), "DATE=Date\r\n");
    }

    QString folder() const { return m_folder.path() + QLatin1Char('/'); }

    QTemporaryDir m_folder;
};

TEST_P(CommandLineFiles, NameTheProfileTheFilesAndTheOutput)
{
    const FilesCase& c = GetParam();
    const TCommandLine read = ReadCommandLine(c.parameters);
    EXPECT_EQ(read.quiet(), *c.output != '\0');
    const TCommandLineFiles named = read.filesIn(folder());
    EXPECT_EQ(named.profile, QString::fromUtf8(c.profile));
    EXPECT_EQ(named.files, c.files);
    EXPECT_EQ(named.output, QString::fromUtf8(c.output));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineFiles,
    testing::Values(
        FilesCase{"Nothing", {}, "", {}, ""},
        // An output file needs something before it.
        FilesCase{"OutputAlone", {"out.qfx"}, "", {"out.qfx"}, ""},
        FilesCase{"StatementAndOutput", {"a.ofx", "OUT.Qfx"}, "", {"a.ofx"}, "OUT.Qfx"},
        // A profile alone before it names no statement, which the conversion says.
        FilesCase{"ProfileAndOutput", {"bank", "out.qfx"}, "bank", {}, "out.qfx"},
        FilesCase{"TwoOutputNames", {"a.qfx", "out.qfx"}, "", {"a.qfx"}, "out.qfx"},
        FilesCase{"ProfileStatementAndOutput", {"bank", "a.csv", "out.qfx"}, "bank", {"a.csv"}, "out.qfx"},
        FilesCase{"ProfileAlone", {"bank"}, "bank", {}, ""},
        // A name without a profile file is a file, mistyped or not.
        FilesCase{"NoSuchProfile", {"bnak", "a.csv", "out.qfx"}, "", {"bnak", "a.csv"}, "out.qfx"},
        // An empty first name is no profile, though the folder holds ".csvmap".
        FilesCase{"EmptyFirstName", {"", "a.ofx", "out.qfx"}, "", {"", "a.ofx"}, "out.qfx"},
        FilesCase{"QfxNotTheExtension", {"a.ofx", "b.qfx.txt"}, "", {"a.ofx", "b.qfx.txt"}, ""},
        // Names that do not exist are named all the same: the conversion says why.
        FilesCase{
            "StatementsThatDoNotExist", {"gone.ofx", "gone.qif", "out.qfx"}, "", {"gone.ofx", "gone.qif"}, "out.qfx"}),
    [](const testing::TestParamInfo<FilesCase>& info) { return std::string(info.param.name); });

}  // namespace
