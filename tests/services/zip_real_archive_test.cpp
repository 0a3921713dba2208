// Archives made by the zip tool and by Python's zipfile module, read back.
#include "services/zip_archive.h"
#include "services/zip_file_stream.h"
#include "zip_test_support.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using ziptest::zipErrorOf;

// One stored entry "a.txt" holding "alpha" and an archive comment made by the given Python
// expression (bytes).
QString archiveWithComment(const ziptest::Workspace& ws, const QString& name, const QString& comment)
{
    // The comment is pasted into the script unquoted, so callers pass a Python bytes expression
    // rather than text.
    return ws.python(name, QStringLiteral(
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    z.writestr('a.txt', b'alpha')\n"
        "    z.comment = %1\n").arg(comment));
}

QByteArray readEntry(TZipArchive& archive, const QString& name)
{
    std::unique_ptr<TStream> data = archive.OpenFile(name);
    // A missing entry becomes an EZipError naming it, so a failed lookup shows up as a thrown
    // error carrying the name asked for.
    if (!data)
        throw EZipError(QStringLiteral("missing ") + name);
    return ziptest::readToEnd(*data);
}

TEST(ZipRealArchives, EmptyArchiveOf22BytesIsRefused)
{
    ziptest::Workspace ws;
    const QString path = ws.python("empty.zip", "import sys, zipfile\nzipfile.ZipFile(sys.argv[1], 'w').close()");
    // 22 bytes is an end record alone, with no comment and no entries; such an archive is refused,
    // unlike the commented one below.
    ASSERT_EQ(QFile(path).size(), 22);
    TZipArchive archive;
    EXPECT_EQ(zipErrorOf([&] { archive.OpenArchive(path); }), "Can't open zip archive");
}

TEST(ZipRealArchives, CommentWithoutEntriesOpensEmpty)
{
    ziptest::Workspace ws;
    const QString path = ws.python("comment.zip",
        "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\nz.comment = b'no files here'\nz.close()");
    TZipArchive archive;
    archive.OpenArchive(path);
    // The same empty directory followed by a comment opens with no entries, and any lookup answers
    // nullptr.
    EXPECT_EQ(archive.ZipEntries()->Count(), 0);
    EXPECT_EQ(archive.OpenFile("anything"), nullptr);
}

// The end record is searched backwards in 256-byte blocks that overlap by 3 bytes; comment
// lengths 235-237 put its signature across the first block border (its 22 bytes then cross the
// end of the block where it is found), 65535 puts it at the very start of the search window.
class ZipEndRecordPlacement : public testing::TestWithParam<int> {};

TEST_P(ZipEndRecordPlacement, FindsTheRecordAndTheEntry)
{
    ziptest::Workspace ws;
    // The parameter is the comment length in bytes.
    const QString path = archiveWithComment(ws, "c.zip", QStringLiteral("b'x' * %1").arg(GetParam()));
    TZipArchive archive;
    archive.OpenArchive(path);
    ASSERT_EQ(archive.ZipEntries()->Count(), 1);
    EXPECT_EQ(readEntry(archive, "a.txt"), "alpha");
}

INSTANTIATE_TEST_SUITE_P(CommentLengths, ZipEndRecordPlacement,
                         testing::Values(0, 1, 233, 234, 235, 236, 237, 238, 490, 491, 1000, 65535));

TEST(ZipRealArchives, FakeEndSignatureInLongCommentWinsOverTheRealRecord)
{
    ziptest::Workspace ws;
    // A record-shaped signature with zero fields 100 bytes before the end of a 65535-byte comment.
    const QString path = archiveWithComment(ws, "fake.zip",
        "b'x' * (65535 - 122) + b'PK\\x05\\x06' + bytes(18) + b'y' * 100");
    // The total is a 22-byte end record, the 65535-byte comment, 5 bytes of alpha, a 30-byte local
    // header, a 46-byte central record, and the 5-byte name stored twice.
    ASSERT_EQ(QFile(path).size(), 22 + 65535 + 5 + 30 + 46 + 2 * 5);
    TZipArchive archive;
    archive.OpenArchive(path);
    // The backward search meets the fake record first and takes its zero entry count, ignoring the
    // real directory.
    EXPECT_EQ(archive.ZipEntries()->Count(), 0);
}

TEST(ZipRealArchives, EndSignatureInTheLast21BytesIsRefused)
{
    ziptest::Workspace ws;
    // Only 5 bytes follow the signature, too few for a 22-byte record, and the open fails instead
    // of searching further back for the real record.
    const QString path = archiveWithComment(ws, "tail.zip", "b'x' * 30 + b'PK\\x05\\x06' + b'z' * 5");
    TZipArchive archive;
    EXPECT_EQ(zipErrorOf([&] { archive.OpenArchive(path); }), "Can't open zip archive");
}

// Names as tools write them, and the lookups that find them.
class ZipNames : public testing::Test {
protected:
    void SetUp() override
    {
        // The C++ escapes leave Python one backslash in win\back.txt and two in esc\\twice.txt;
        // mkdir adds a tenth entry, folder/.
        m_path = m_ws.python("names.zip", QString::fromUtf8(
            "import sys, zipfile\n"
            "names = [('setup.exe', 'setup'), ('über.txt', 'umlaut'), ('dir/file.exe', 'file'),\n"
            "         ('win\\\\back.txt', 'back'), ('/lead.txt', 'lead'), ('D:/drive/x.txt', 'drive'),\n"
            "         ('a.txt', 'first'), ('A.TXT', 'second'), ('esc\\\\\\\\twice.txt', 'twice')]\n"
            "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
            "    for name, text in names:\n"
            "        z.writestr(name, text)\n"
            "    z.mkdir('folder')\n"));
        // Opened in SetUp for each test; m_ws is declared first, so it is destroyed after the
        // archive.
        m_archive.OpenArchive(m_path);
    }

    ziptest::Workspace m_ws;
    QString m_path;
    TZipArchive m_archive;
};

TEST_F(ZipNames, KeepsEveryEntryInDirectoryOrder)
{
    TZipEntries* entries = m_archive.ZipEntries();
    // Nine files plus the folder; a.txt and A.TXT, which differ only in case, are kept as separate
    // entries.
    ASSERT_EQ(entries->Count(), 10);
    EXPECT_EQ(entries->Entries(0)->FileName(), "setup.exe");
    EXPECT_EQ(entries->Entries(1)->FileName(), QString::fromUtf8("über.txt"));
    // FileName keeps the name as stored, backslash included, while ZipFileName gives the slash
    // form.
    EXPECT_EQ(entries->Entries(3)->FileName(), "win\\back.txt");
    EXPECT_EQ(entries->Entries(3)->ZipFileName(), "win/back.txt");
    // ZipFileName also drops the D: drive and its slash.
    EXPECT_EQ(entries->Entries(5)->ZipFileName(), "drive/x.txt");
    EXPECT_EQ(entries->Entries(10 - 1)->FileName(), "folder/");
}

TEST_F(ZipNames, LookupsNormaliseAndFoldOnlyAsciiLetters)
{
    struct Lookup { const char* asked; const char* want; };  // want nullptr: no entry
    const Lookup lookups[] = {
        {"SETUP.EXE", "setup"},          {"setup.exe", "setup"},
        {"ÜBER.TXT", nullptr},           {"über.txt", "umlaut"},       // only A-Z fold
        {"C:/dir/file.exe", "file"},     {"/dir/file.exe", "file"},    {"DIR/FILE.EXE", "file"},
        {"win/back.txt", "back"},        {"win\\back.txt", "back"},
        {"lead.txt", "lead"},            {"/lead.txt", "lead"},        {"drive/x.txt", "drive"},
        {"a.txt", "second"},             {"A.txt", "second"},          // the later entry wins
        {"esc/twice.txt", "twice"},      {"missing.txt", nullptr},     {"", nullptr},
    };
    // Each lookup may differ from the stored name in the case of A-Z letters, in slash direction,
    // by a leading slash, or by a drive letter.
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(l.asked);
        const QString asked = QString::fromUtf8(l.asked);
        if (!l.want) {
            // A failed lookup answers false, nullptr and size 0 without raising.
            EXPECT_FALSE(m_archive.ZipEntries()->Exists(asked));
            EXPECT_EQ(m_archive.OpenFile(asked), nullptr);
            EXPECT_EQ(m_archive.ZipEntries()->GetUncompressedSize(asked), 0);
            continue;
        }
        EXPECT_EQ(readEntry(m_archive, asked), l.want);
        // The uncompressed size equals the byte length of the text, and it is reached through the
        // same folded name.
        EXPECT_EQ(m_archive.ZipEntries()->GetUncompressedSize(asked), qstrlen(l.want));
    }
}

TEST_F(ZipNames, FolderEntryHasNoStream)
{
    // Lookup by name also folds case, so FOLDER/ finds folder/.
    TZipEntry* folder = m_archive.ZipEntries()->EntriesByName("FOLDER/");
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(folder->IsFolder());
    // A missing name gives nullptr, but a folder name found in the directory makes OpenFile raise.
    EXPECT_EQ(zipErrorOf([&] { m_archive.OpenFile("folder/"); }), "Can't get the stream for folder");
}

TEST(ZipRealArchives, ZipToolFolderEntriesAreFolders)
{
    ziptest::Workspace ws;
    QDir(ws.path("")).mkpath("pkg/sub");
    ws.writeFile("pkg/sub/readme.txt", "read me");
    // -r records pkg/, pkg/sub/ and the file, which gives three entries.
    ws.zip({"-q", "-r", "tool.zip", "pkg"});
    TZipArchive archive;
    archive.OpenArchive(ws.path("tool.zip"));
    ASSERT_EQ(archive.ZipEntries()->Count(), 3);
    EXPECT_TRUE(archive.ZipEntries()->EntriesByName("pkg/sub/")->IsFolder());
    EXPECT_FALSE(archive.ZipEntries()->EntriesByName("pkg/sub/readme.txt")->IsFolder());
    EXPECT_EQ(readEntry(archive, "PKG/SUB/README.TXT"), "read me");
}

// Every method the tools offer: stored and deflated read back, the others are refused.
struct MethodCase {
    const char* label;
    const char* tool;  // "zip" options, or a Python compression constant
    const char* error;  // nullptr: the data reads back
};

void PrintTo(const MethodCase& c, std::ostream* os)
{
    *os << c.label;
}

class ZipMethods : public testing::TestWithParam<MethodCase> {};

TEST_P(ZipMethods, ReadsStoredAndDeflatedOnly)
{
    const MethodCase c = GetParam();
    ziptest::Workspace ws;
    QByteArray content;
    for (int i = 0; i < 20000; ++i)
        content += QByteArray::number(i * 7919 % 1000) + (i % 13 ? " " : "\n");
    ws.writeFile("content.bin", content);
    const QString tool = QString::fromLatin1(c.tool);
    // A leading dash marks zip command-line options, -0 storing and -9 deflating; any other text
    // is the name of a zipfile constant pasted into the script.
    if (tool.startsWith('-')) {
        ws.zip({"-q", tool, "m.zip", "content.bin"});
    } else {
        ws.python("m.zip", QStringLiteral(
            "import sys, zipfile\n"
            "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.%1) as z:\n"
            "    z.write('%2', 'content.bin')\n").arg(tool, ws.path("content.bin")));
    }
    TZipArchive archive;
    archive.OpenArchive(ws.path("m.zip"));
    if (c.error) {
        // Unsupported methods are refused by OpenFile itself, after OpenArchive has succeeded.
        EXPECT_EQ(zipErrorOf([&] { archive.OpenFile("content.bin"); }), c.error);
        return;
    }
    EXPECT_EQ(archive.ZipEntries()->GetUncompressedSize("content.bin"), content.size());
    std::unique_ptr<TStream> data = archive.OpenFile("content.bin");
    // Reads in pieces of 1000 bytes.
    EXPECT_EQ(ziptest::readToEnd(*data, 1000), content);
}

INSTANTIATE_TEST_SUITE_P(Tools, ZipMethods, testing::Values(
    MethodCase{"ZipStored", "-0", nullptr},
    MethodCase{"ZipDeflated", "-9", nullptr},
    MethodCase{"PythonStored", "ZIP_STORED", nullptr},
    MethodCase{"PythonDeflated", "ZIP_DEFLATED", nullptr},
    MethodCase{"PythonBzip2", "ZIP_BZIP2", "Unsupported compression method"},
    MethodCase{"PythonLzma", "ZIP_LZMA", "Unsupported compression method"}),
    [](const testing::TestParamInfo<MethodCase>& info) { return std::string(info.param.label); });

// An archive written to a pipe: sizes and CRC follow the data in a descriptor, the local
// header carries zeros, so the data window is empty.
class ZipDataDescriptor : public testing::Test {
protected:
    void SetUp() override
    {
        // Pipe cannot seek, so zipfile cannot go back to fill in the local header and instead
        // writes the sizes and CRC in data descriptors after each entry.
        m_ws.python("dd.zip",
            "import sys, io, zipfile\n"
            "class Pipe(io.RawIOBase):\n"
            "    def __init__(self, f): self.f = f\n"
            "    def writable(self): return True\n"
            "    def write(self, b): return self.f.write(b)\n"
            "with open(sys.argv[1], 'wb') as f, zipfile.ZipFile(Pipe(f), 'w') as z:\n"
            "    z.writestr('stored.txt', b'hello' * 10, zipfile.ZIP_STORED)\n"
            "    z.writestr('deflated.txt', b'hello' * 10, zipfile.ZIP_DEFLATED)\n"
            "    z.writestr('empty.txt', b'', zipfile.ZIP_STORED)\n");
        m_archive.OpenArchive(m_ws.path("dd.zip"));
    }

    ziptest::Workspace m_ws;
    TZipArchive m_archive;
};

TEST_F(ZipDataDescriptor, DataDescriptorStoredEntryRaisesInsteadOfReadingEmpty)
{
    std::unique_ptr<TStream> data = m_archive.OpenFile("stored.txt");
    char byte = 0;
    // The central directory records 50 bytes while the data window is empty, so even the first
    // one-byte read raises.
    EXPECT_EQ(zipErrorOf([&] { data->Read(&byte, 1); }), "Size mismatch in zip entry stored.txt");
}

TEST_F(ZipDataDescriptor, DeflatedEntryFailsAtFirstRead)
{
    std::unique_ptr<TStream> data = m_archive.OpenFile("deflated.txt");
    char byte = 0;
    // The inflater gets no input at all, so it reports the end of the compressed data instead of a
    // size mismatch.
    EXPECT_EQ(zipErrorOf([&] { data->Read(&byte, 1); }),
              "Unexpected end of compressed data in zip entry deflated.txt");
}

TEST_F(ZipDataDescriptor, EmptyEntryStillReadsAsEmpty)
{
    std::unique_ptr<TStream> data = m_archive.OpenFile("empty.txt");
    // Zero in the local header and zero in the directory agree, so the empty entry reads without
    // error.
    EXPECT_EQ(ziptest::readToEnd(*data), QByteArray());
}

TEST(ZipRealArchives, UnpacksOneEntryIntoAFile)
{
    ziptest::Workspace ws;
    // The script writes 256000 bytes, 0 to 255 repeated 1000 times, under a mixed-case name.
    ws.python("pkg.zip",
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    z.writestr('readme.txt', 'other')\n"
        "    z.writestr('Brenmoor.exe', bytes(range(256)) * 1000)\n");
    {
        // The braces close target and archive before the file is read back below.
        TWFileStream target(ws.path("out.exe"), TWFileStream::kFmCreate);
        TZipArchive archive;
        archive.OpenArchive(ws.path("pkg.zip"));
        // The name is asked for in lower case; the lookup folds the A-Z letters of the stored
        // name.
        std::unique_ptr<TStream> data = archive.OpenFile("brenmoor.exe");
        ASSERT_NE(data, nullptr);
        // Copies exactly the uncompressed size recorded in the directory.
        target.CopyFrom(*data, archive.ZipEntries()->GetUncompressedSize("brenmoor.exe"));
    }
    QByteArray want;
    for (int i = 0; i < 1000; ++i)
        for (int b = 0; b < 256; ++b)
            want.append(char(b));
    EXPECT_EQ(ws.readFile("out.exe"), want);
}

TEST(ZipRealArchives, MissingArchiveFileRaisesOpenError)
{
    ziptest::Workspace ws;
    TZipArchive archive;
    try {
        archive.OpenArchive(ws.path("none.zip"));
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.text(), "Cannot open file " + ws.path("none.zip"));
    }
}

}  // namespace
