// What a command line names, as the window and the conversion without a window both read
// it: a CSV profile only when its file exists, and an output file only when its name ends
// in ".qfx" and something comes before it besides the profile.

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
    const TCommandLineFiles named = ReadCommandLineFiles(c.parameters, folder());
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
        // ... and a profile is not enough.
        FilesCase{"ProfileAndOutput", {"bank", "out.qfx"}, "bank", {"out.qfx"}, ""},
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
