// A path taken apart: folder, file name, lower-case extension and the path without it. Each
// limit (a dot before or after the last "/", a dot first or last in the name, A to Z against
// other letters) has a row on either side.

#include "platform/path_parts.h"
#include "support/case_printer.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* path;
    const char* folder;
    const char* fileName;
    const char* extension;
    const char* withoutExtension;
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    caseprint::fields(os, c.path);
}

class PathParts : public testing::TestWithParam<PathCase> {};

TEST_P(PathParts, SplitAtTheLastSlashAndTheFileNamesLastDot)
{
    const PathCase c = GetParam();
    const QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(platform::folderOf(path), QString::fromUtf8(c.folder));
    EXPECT_EQ(platform::fileNameOf(path), QString::fromUtf8(c.fileName));
    EXPECT_EQ(platform::lowerExtension(path), QString::fromUtf8(c.extension));
    EXPECT_EQ(platform::withoutExtension(path), QString::fromUtf8(c.withoutExtension));
}

INSTANTIATE_TEST_SUITE_P(
    Names, PathParts,
    testing::Values(PathCase{"/data/statement.ofx", "/data/", "statement.ofx", ".ofx", "/data/statement"},  //
                    PathCase{"statement.qfx", "", "statement.qfx", ".qfx", "statement"},  //
                    PathCase{"archive.tar.OFX", "", "archive.tar.OFX", ".ofx", "archive.tar"},  // the last dot
                    PathCase{"statement", "", "statement", "", "statement"},  // no dot
                    PathCase{"", "", "", "", ""},  //
                    // A dot in a folder's name is no extension; one after the last "/" is.
                    PathCase{"/data.v2/statement", "/data.v2/", "statement", "", "/data.v2/statement"},  //
                    PathCase{"/data.v2/s.t", "/data.v2/", "s.t", ".t", "/data.v2/s"},  //
                    // A dot first in the name: all of it is extension; one character later, not.
                    PathCase{"/home/.qfx", "/home/", ".qfx", ".qfx", "/home/"},  //
                    PathCase{"/home/a.qfx", "/home/", "a.qfx", ".qfx", "/home/a"},  //
                    // A dot last in the name: the extension is the dot alone.
                    PathCase{"/tmp/out.", "/tmp/", "out.", ".", "/tmp/out"},  //
                    PathCase{"/tmp/out.x", "/tmp/", "out.x", ".x", "/tmp/out"},  //
                    PathCase{"..", "", "..", ".", "."},  //
                    // A path that ends in its separator names a folder, not a file.
                    PathCase{"/", "/", "", "", "/"},  //
                    PathCase{"dir.qfx/", "dir.qfx/", "", "", "dir.qfx/"},  //
                    PathCase{"a//b.qif", "a//", "b.qif", ".qif", "a//b"},  //
                    PathCase{"C:\\data\\a.QFX", "", "C:\\data\\a.QFX", ".qfx", "C:\\data\\a"},  // only "/" separates
                    // A to Z are lower-cased, both ends of the range; no other letter is.
                    PathCase{"a.AZ", "", "a.AZ", ".az", "a"},  //
                    PathCase{"a.@[", "", "a.@[", ".@[", "a"},  //
                    PathCase{"a.Q\u0131F", "", "a.Q\u0131F", ".q\u0131f", "a"},  // a dotless i stays: no ".qif"
                    PathCase{"a.C\u017FV", "", "a.C\u017FV", ".c\u017Fv", "a"},  // a long s stays: no ".csv"
                    PathCase{"a.\u00C4", "", "a.\u00C4", ".\u00C4", "a"}));  // nor an A with diaeresis

}  // namespace
