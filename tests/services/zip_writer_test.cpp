// The archive writer, checked by unzip and Python's zipfile and read back by the reader.
#include "fakes/fake_clock.h"
#include "services/zip_archive.h"
#include "zip_test_support.h"

#include <gtest/gtest.h>

namespace {

using ziptest::zipErrorOf;

// Sixteen bytes repeated 3000 times, 48000 in all: the Python test expects this entry stored
// deflated, and reading it back takes many 4096-byte pieces.
const QByteArray kTool = QByteArray("tool binary \x01\x02\x03 ").repeated(3000);

void writeEntry(TZipArchive& archive, const QString& name, const QByteArray& data)
{
    std::unique_ptr<TZipOutputStream> out = archive.CreateFile(name);
    // In two writes, to show the CRC and sizes run across calls.
    out->WriteBuffer(data.constData(), data.size() / 2);
    // The second half takes any odd byte: the 13 bytes of the readme go as 6 then 7, and the empty
    // entry as two writes of 0.
    out->WriteBuffer(data.constData() + data.size() / 2, data.size() - data.size() / 2);
    out->Close();
}

class ZipWriter : public testing::Test {
protected:
    void SetUp() override
    {
        // The override lasts until Close below, so every entry's stamp comes from the fake clock
        // rather than the real time.
        platform::ScopedClock clock(m_clock);
        TZipArchive archive;
        archive.CreateArchive(m_ws.path("made.zip"));
        writeEntry(archive, "readme.txt", "read me first");
        writeEntry(archive, "bin/tool.exe", kTool);
        // Only docs/img is named here, yet the Python test expects docs/ too, and bin/ ahead of
        // bin/tool.exe: the writer makes parent folders into entries of their own.
        archive.CreateFolder("docs/img");
        writeEntry(archive, "empty.txt", "");
        archive.Close();
    }

    // Days plus a fraction of a day: 13 h 45 min 31 s is 49531 of 86400 s. The zip time field
    // counts seconds in twos, so Python reads 13:45:30.
    fakes::FakeClock m_clock{platform::encodeDate(2024, 3, 15) + (13 * 3600 + 45 * 60 + 31) / 86400.0};
    ziptest::Workspace m_ws;
};

TEST_F(ZipWriter, UnzipAcceptsTheArchive)
{
    // -t checks every entry's CRC and -q keeps it quiet; a nonzero exit fails the test through
    // Workspace::run.
    m_ws.run("/usr/bin/unzip", {"-tq", "made.zip"});
}

TEST_F(ZipWriter, PythonReadsNamesFoldersDatesAndData)
{
    m_ws.writeFile("tool.bin", kTool);
    // Bit 0x10 of external_attr is the MS-DOS folder attribute, set on exactly the three folder
    // entries.
    m_ws.python("made.zip",
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "names = [i.filename for i in z.infolist()]\n"
        "assert names == ['readme.txt', 'bin/', 'bin/tool.exe', 'docs/', 'docs/img/', 'empty.txt'], names\n"
        "assert [i.filename for i in z.infolist() if i.external_attr & 0x10] == ['bin/', 'docs/', 'docs/img/']\n"
        "assert z.read('readme.txt') == b'read me first'\n"
        "assert z.read('bin/tool.exe') == open('tool.bin', 'rb').read()\n"
        "assert z.read('empty.txt') == b''\n"
        "assert z.getinfo('bin/tool.exe').compress_type == zipfile.ZIP_DEFLATED\n"
        "assert z.getinfo('readme.txt').date_time == (2024, 3, 15, 13, 45, 30), z.getinfo('readme.txt').date_time\n");
}

TEST_F(ZipWriter, ReaderReadsItBack)
{
    TZipArchive archive;
    archive.OpenArchive(m_ws.path("made.zip"));
    // Six entries: the four made in SetUp plus the bin/ and docs/ folders added for their
    // children.
    EXPECT_EQ(archive.ZipEntries()->Count(), 6);
    // The upper-case name still finds bin/tool.exe, so the reader's lookup ignores case.
    EXPECT_EQ(ziptest::readToEnd(*archive.OpenFile("BIN/TOOL.EXE")), kTool);
    EXPECT_TRUE(archive.ZipEntries()->EntriesByName("docs/img/")->IsFolder());
}

TEST(ZipWriterErrors, RefusesBadNamesAndDuplicates)
{
    TBytesStream bytes;
    TZipArchive archive;
    archive.CreateArchive(&bytes);
    writeEntry(archive, "dir/a.txt", "a");
    // Empty, blank and folder-like names are refused; a name that differs from dir/a.txt only in
    // case or by a leading slash counts as that same file.
    const struct { const char* name; const char* error; } cases[] = {
        {"", "Invalid file name"},
        {"   ", "Invalid file name"},
        {"dir/", "Invalid file name"},
        {"dir/  ", "Invalid file name"},
        {"DIR/A.TXT", "file already exist"},
        {"/dir/a.txt", "file already exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zipErrorOf([&] { archive.CreateFile(c.name); }), c.error);
    }
    archive.Close();
    // Refused calls leave the archive usable: it still closes, and the one entry reads back.
    EXPECT_EQ(ziptest::entryData(bytes.Bytes(), "dir/a.txt"), "a");
}

TEST(ZipWriterErrors, WriterNeedsCreateMode)
{
    TZipArchive fresh;
    // An archive neither created nor opened refuses to write.
    EXPECT_EQ(zipErrorOf([&] { fresh.CreateFile("a.txt"); }), "Invalid operation!");
    EXPECT_EQ(zipErrorOf([&] { fresh.CreateFolder("a"); }), "Invalid operation!");

    TBytesStream bytes;
    {
        TZipArchive writer;
        writer.CreateArchive(&bytes);
        writeEntry(writer, "a.txt", "a");
    }  // the directory is written when the archive is freed
    TBytesStream input(bytes.Bytes());
    TZipArchive reader;
    reader.OpenArchive(&input);
    // An archive opened for reading refuses too, not only one with no mode.
    EXPECT_EQ(zipErrorOf([&] { reader.CreateFile("b.txt"); }), "Invalid operation!");
}

TEST(ZipWriterErrors, OutputStreamOnlyWrites)
{
    TBytesStream bytes;
    TZipArchive archive;
    archive.CreateArchive(&bytes);
    std::unique_ptr<TZipOutputStream> out = archive.CreateFile("a.txt");
    out->WriteBuffer("abc", 3);
    char byte;
    EXPECT_EQ(zipErrorOf([&] { out->Read(&byte, 1); }), "Read: Unsupported feature");
    EXPECT_EQ(zipErrorOf([&] { out->Seek(0, TSeekOrigin::soBeginning); }), "Unsupported feature");
    // Seeking zero from the current position still answers, with the count written so far: 3.
    EXPECT_EQ(out->Seek(0, TSeekOrigin::soCurrent), 3);
}

}  // namespace
