// The window stream over entry data and the file stream under archives.
#include "services/zip_file_stream.h"
#include "services/zip_sub_stream.h"
#include "zip_test_support.h"

#include <zlib.h>

#include <gtest/gtest.h>

namespace {

using ziptest::zipErrorOf;

// 36 characters repeated 40 times make 1440 bytes.
const QByteArray kData = QByteArray("0123456789abcdefghijklmnopqrstuvwxyz").repeated(40);

quint32 crcOf(const QByteArray& bytes)
{
    // zlib's crc32 started from 0, the same CRC-32 that zip entries record.
    return static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size()));
}

// kData at offset 100 of a larger buffer.
TBytesStream& baseStream()
{
    // This stream is shared by every test that uses it; its bytes are never changed, and each
    // window sets its own position on it.
    static TBytesStream base(QByteArray(100, '#') + kData + QByteArray(50, '#'));
    return base;
}

TZipSubStream checkedWindow(TStream& base, quint32 crc = crcOf(kData))
{
    // A 1440-byte window at offset 100, checked against the given CRC and size under the name
    // x.bin.
    return TZipSubStream(&base, 100, kData.size(), TZipDataCheck{"x.bin", crc, kData.size()});
}

class ZipWindowPieces : public testing::TestWithParam<int> {};

TEST_P(ZipWindowPieces, ReadsExactlyTheWindowThenNothing)
{
    TZipSubStream window = checkedWindow(baseStream());
    // The piece sizes include 1440, the whole window at once, and 4096, more than the window
    // holds.
    EXPECT_EQ(ziptest::readToEnd(window, GetParam()), kData);
    char byte = 0;
    // At the end a read answers 0 rather than raising.
    EXPECT_EQ(window.Read(&byte, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(PieceSizes, ZipWindowPieces, testing::Values(1, 3, 7, 256, 1440, 4096));

TEST(ZipWindow, SeeksWithinItsBoundsOnly)
{
    TZipSubStream window = checkedWindow(baseStream());
    const qint64 size = kData.size();
    EXPECT_EQ(window.Seek(0, TSeekOrigin::soEnd), size);
    // 1440 minus 10 is 1430.
    EXPECT_EQ(window.Seek(-10, TSeekOrigin::soCurrent), size - 10);
    EXPECT_EQ(window.Seek(size, TSeekOrigin::soBeginning), size);
    EXPECT_EQ(zipErrorOf([&] { window.Seek(size + 1, TSeekOrigin::soBeginning); }), "invalid position");
    EXPECT_EQ(zipErrorOf([&] { window.Seek(1, TSeekOrigin::soEnd); }), "invalid position");
    EXPECT_EQ(zipErrorOf([&] { window.Seek(-1, TSeekOrigin::soBeginning); }), "negative position");
    // Failed seeks leave the position where the last good seek put it.
    EXPECT_EQ(window.Position(), size);
    EXPECT_EQ(zipErrorOf([&] { window.Write("x", 1); }), "Unsupported feature");
}

TEST(ZipWindow, TwoWindowsOverOneStreamReadAlternately)
{
    TBytesStream& base = baseStream();
    TZipSubStream first = checkedWindow(base);
    // The second window is unchecked and starts at offset 110, the a of kData.
    TZipSubStream second(&base, 110, 20);
    char a[5], b[5];
    first.ReadBuffer(a, 5);
    second.ReadBuffer(b, 5);
    first.ReadBuffer(a, 5);
    // The first window resumes at its own offset 5 even though the second window moved the shared
    // stream in between.
    EXPECT_EQ(QByteArray(a, 5), "56789");
    EXPECT_EQ(QByteArray(b, 5), "abcde");
}

TEST(ZipWindow, BytesSkippedBySeekingAreStillChecked)
{
    QByteArray damaged = QByteArray(100, '#') + kData;
    // Offset 150 is byte 50 of kData, inside the part that the seek skips.
    damaged[150] = '!';
    TBytesStream base(damaged);
    TZipSubStream window = checkedWindow(base);
    window.Seek(-10, TSeekOrigin::soEnd);
    char tail[10];
    // The seek skips 1430 bytes, yet the damage is still found at the end, so skipped bytes still
    // pass through the CRC.
    EXPECT_EQ(zipErrorOf([&] { window.Read(tail, 10); }), "CRC-32 mismatch in zip entry x.bin");
}

TEST(ZipWindow, ReadingBackAfterTheCheckNeedsNoSecondCheck)
{
    TZipSubStream window = checkedWindow(baseStream());
    ziptest::readToEnd(window);
    // After the full read has checked out, going back and reading again returns data without a
    // second check.
    window.SetPosition(3);
    char three[3];
    window.ReadBuffer(three, 3);
    EXPECT_EQ(QByteArray(three, 3), "345");
}

class ZipFileStream : public testing::Test {
protected:
    ziptest::Workspace m_ws;
};

TEST_F(ZipFileStream, CreatesWritesAndReadsBack)
{
    const QString path = m_ws.path("f.bin");
    {
        TWFileStream out(path, TWFileStream::kFmCreate);
        out.WriteBuffer("hello", 5);
        EXPECT_EQ(out.Size(), 5);
    }
    TWFileStream in(path, TWFileStream::kFmOpenRead | 0x40);  // others may read and write
    char buffer[5];
    in.ReadBuffer(buffer, 5);
    EXPECT_EQ(QByteArray(buffer, 5), "hello");
    // ReadBuffer needs every byte it asks for, so asking for one more past the 5 written raises.
    EXPECT_EQ(zipErrorOf([&] { in.ReadBuffer(buffer, 1); }), "Stream read error");
}

TEST_F(ZipFileStream, RefusedOpensNameTheFile)
{
    m_ws.writeFile("there.bin", "x");
    const QString there = m_ws.path("there.bin");
    const QString missing = m_ws.path("missing.bin");
    const QString inMissingFolder = m_ws.path("no/such/folder.bin");
    struct Refusal { QString name; int mode; QString text; };
    // Each failed open raises "Cannot open file", or "Cannot create file" for kFmCreate, followed
    // by the path.
    const Refusal refusals[] = {
        {missing, TWFileStream::kFmOpenRead, "Cannot open file " + missing},
        {there, 3, "Cannot open file " + there},           // access 3 is no access mode
        {there, 0x50, "Cannot open file " + there},        // sharing above 4
        {m_ws.path(""), TWFileStream::kFmOpenRead, "Cannot open file " + m_ws.path("")},  // a folder
        {inMissingFolder, TWFileStream::kFmCreate, "Cannot create file " + inMissingFolder},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.mode);
        // The stream is constructed inside zipErrorOf, so the constructor's failure is caught
        // there.
        EXPECT_EQ(zipErrorOf([&] { TWFileStream stream(r.name, r.mode); }), r.text);
    }
}

TEST_F(ZipFileStream, WriteOnlyOpenKeepsTheContentAndWritesInPlace)
{
    m_ws.writeFile("w.bin", "abcdef");
    {
        TWFileStream out(m_ws.path("w.bin"), TWFileStream::kFmOpenWrite);
        out.Seek(2, TSeekOrigin::soBeginning);
        out.WriteBuffer("XY", 2);
        char byte;
        // A stream opened for writing refuses reads.
        EXPECT_EQ(zipErrorOf([&] { out.Read(&byte, 1); }), "Stream read error");
    }
    // kFmOpenWrite did not truncate the file: only bytes 2 and 3 changed.
    EXPECT_EQ(m_ws.readFile("w.bin"), "abXYef");
}

}  // namespace
