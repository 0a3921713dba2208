// Truncated and corrupted archives: every failure is an EZipError with a known text, never a
// crash, and damaged entry data is never handed out as good.
#include "services/zip_archive.h"
#include "services/zip_sub_stream.h"
#include "zip_test_support.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using ziptest::zipErrorOf;

// Must match byte for byte what the Python script below writes: 12 bytes times 20 gives 240 stored
// bytes, and 30 bytes times 50 gives 1500 bytes for the deflated entry.
const QByteArray kStored = QByteArray("stored data ").repeated(20);
const QByteArray kDeflated = QByteArray("deflated text, deflated text. ").repeated(50);

// A small archive: "s.txt" stored, then "d.txt" deflated.
const QByteArray& sampleArchive()
{
    // Built once per process by running Python's zipfile in a scratch workspace; every test then
    // copies or reads this same byte array.
    static const QByteArray bytes = [] {
        ziptest::Workspace ws;
        ws.python("sample.zip",
            "import sys, zipfile\n"
            "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
            "    z.writestr('s.txt', b'stored data ' * 20, zipfile.ZIP_STORED)\n"
            "    z.writestr('d.txt', b'deflated text, deflated text. ' * 50, zipfile.ZIP_DEFLATED)\n");
        return ws.readFile("sample.zip");
    }();
    return bytes;
}

void put16(QByteArray& bytes, qsizetype at, quint16 v) { qToLittleEndian(v, bytes.data() + at); }
void put32(QByteArray& bytes, qsizetype at, quint32 v) { qToLittleEndian(v, bytes.data() + at); }
// Finds the index-th central directory record by searching forward for its signature, each search
// starting one byte past the previous hit, so index 0 is the first record.
qsizetype centralRecord(const QByteArray& bytes, int index)
{
    qsizetype at = -1;
    for (int i = 0; i <= index; ++i)
        at = bytes.indexOf("PK\x01\x02", at + 1);
    return at;
}
qsizetype localHeader(const QByteArray& bytes, int index)
{
    // Reads the 32-bit little-endian field at offset 42 of that central record, the relative
    // offset of the entry's local header.
    return qFromLittleEndian<quint32>(bytes.constData() + centralRecord(bytes, index) + 42);
}
// Searches from the back, so the last end-of-central-directory signature in the bytes is the one
// taken.
qsizetype endRecord(const QByteArray& bytes) { return bytes.lastIndexOf("PK\x05\x06"); }

// Opens the archive and reads every entry; answers "" or the first error's text. Data that
// reads without error must be exactly the original.
QString readEverything(const QByteArray& archiveBytes)
{
    // Everything runs inside zipErrorOf, so the first EZipError stops the walk over the entries
    // and its text becomes the answer.
    return zipErrorOf([&] {
        TBytesStream input(archiveBytes);
        TZipArchive archive;
        archive.OpenArchive(&input);
        for (int i = 0; i < archive.ZipEntries()->Count(); ++i) {
            TZipEntry* entry = archive.ZipEntries()->Entries(i);
            std::unique_ptr<TStream> data = entry->GetStream(&input);
            // Reads in pieces of 7 bytes.
            const QByteArray got = ziptest::readToEnd(*data, 7);
            const QString name = entry->ZipFileName();
            // An entry whose name was damaged matches neither branch, so for it only the absence
            // of a crash is checked.
            if (name == "s.txt") {
                EXPECT_EQ(got, kStored);
            } else if (name == "d.txt") {
                EXPECT_EQ(got, kDeflated);
            }
        }
    });
}

TEST(ZipDamage, IntactSampleReadsBack)
{
    EXPECT_EQ(readEverything(sampleArchive()), "");
}

TEST(ZipDamage, EveryTruncationIsRefused)
{
    const QByteArray& full = sampleArchive();
    // Each prefix, from empty up to one byte short of the whole archive, must fail at open with
    // the same text, including prefixes that only clip the end record.
    for (qsizetype length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(readEverything(full.left(length)), "Can't open zip archive");
    }
}

TEST(ZipDamage, EveryFlippedByteYieldsTheTrueDataOrAnError)
{
    const QByteArray& full = sampleArchive();
    for (qsizetype at = 0; at < full.size(); ++at) {
        // Each byte gets three kinds of damage: its low bit flipped, its high bit flipped, and all
        // eight bits flipped.
        for (const char mask : {char(0x01), char(0x80), char(0xFF)}) {
            SCOPED_TRACE(at);
            QByteArray damaged = full;
            damaged[at] = char(damaged[at] ^ mask);
            readEverything(damaged);  // checks any data read; errors are expected
        }
    }
}

// One named way of damaging the headers; the label becomes the test name and is what PrintTo
// prints.
struct HeaderDamage {
    const char* label;
    void (*apply)(QByteArray&);
};

void PrintTo(const HeaderDamage& c, std::ostream* os)
{
    *os << c.label;
}

class ZipHeaderDamage : public testing::TestWithParam<HeaderDamage> {};

TEST_P(ZipHeaderDamage, IsRefusedWhenOpening)
{
    QByteArray bytes = sampleArchive();
    GetParam().apply(bytes);
    TBytesStream input(bytes);
    TZipArchive archive;
    // Every case must already fail in OpenArchive, so local headers and name lengths are checked
    // while opening, before any entry is read.
    EXPECT_EQ(zipErrorOf([&] { archive.OpenArchive(&input); }), "Can't open zip archive");
}

// Offsets follow the zip format: central record +28 is the name length and +42 the local header
// offset; end record +10 is the entry count and +16 the directory offset; local header +26 is the
// name length.
INSTANTIATE_TEST_SUITE_P(Headers, ZipHeaderDamage, testing::Values(
    HeaderDamage{"BadCentralSignature", [](QByteArray& b) { b[centralRecord(b, 1) + 3] = 9; }},
    HeaderDamage{"BadLocalSignature", [](QByteArray& b) { b[localHeader(b, 1) + 2] = 9; }},
    HeaderDamage{"DirectoryPastTheEnd", [](QByteArray& b) { put32(b, endRecord(b) + 16, 0x7FFFFFF0); }},
    HeaderDamage{"MoreEntriesThanRecords", [](QByteArray& b) { put16(b, endRecord(b) + 10, 3); }},
    HeaderDamage{"NameRunsPastTheEnd", [](QByteArray& b) { put16(b, centralRecord(b, 1) + 28, 0xFFFF); }},
    HeaderDamage{"LocalHeaderPastTheEnd", [](QByteArray& b) { put32(b, centralRecord(b, 0) + 42, 0xFFFFFF00); }},
    HeaderDamage{"LocalNameRunsPastTheEnd", [](QByteArray& b) { put16(b, localHeader(b, 1) + 26, 0xFFFF); }}),
    [](const testing::TestParamInfo<HeaderDamage>& info) { return std::string(info.param.label); });

TEST(ZipDamage, DamagedStoredDataRaisesCrcMismatchInsteadOfHandingItOut)
{
    QByteArray bytes = sampleArchive();
    // The 30-byte fixed local header plus the 5-byte name s.txt reach the first data byte; 100
    // more bytes land inside the 240 stored bytes.
    bytes[localHeader(bytes, 0) + 30 + 5 + 100] = 'X';  // inside the data of s.txt
    EXPECT_EQ(zipErrorOf([&] { ziptest::entryData(bytes, "s.txt"); }), "CRC-32 mismatch in zip entry s.txt");
    // Reading only part of it hands out bytes; the read that reaches the end raises.
    TBytesStream input(bytes);
    TZipArchive archive;
    archive.OpenArchive(&input);
    std::unique_ptr<TStream> data = archive.OpenFile("s.txt");
    char head[100];
    // Bytes 0 to 99 stop just short of the damaged byte at 100, and they are handed out because
    // the CRC is only known at the end.
    EXPECT_EQ(data->Read(head, sizeof head), 100);
    char rest[200];
    // Asking for 200 more reaches past the 240-byte end (100 + 200), so this read completes the
    // CRC and raises.
    EXPECT_EQ(zipErrorOf([&] { data->Read(rest, sizeof rest); }), "CRC-32 mismatch in zip entry s.txt");
}

TEST(ZipDamage, DeflatedDataNotMatchingItsCrcRaises)
{
    QByteArray bytes = sampleArchive();
    // Offset 16 of the central record is the CRC-32; the data stays intact, so only the recorded
    // value is wrong.
    put32(bytes, centralRecord(bytes, 1) + 16, 0x12345678);
    EXPECT_EQ(zipErrorOf([&] { ziptest::entryData(bytes, "d.txt"); }), "CRC-32 mismatch in zip entry d.txt");
}

TEST(ZipDamage, DeflatedDataLongerThanRecordedSizeIsCutAndRaises)
{
    // A megabyte of zeros deflates to about a kilobyte; the directory claims 10 bytes.
    TBytesStream archiveBytes;
    {
        TZipArchive writer;
        writer.CreateArchive(&archiveBytes);
        const QByteArray zeros(1 << 20, '\0');
        writer.CreateFile("bomb.bin")->WriteBuffer(zeros.constData(), zeros.size());
        writer.Close();
    }
    QByteArray bytes = archiveBytes.Bytes();
    // Offset 24 of the central record is the uncompressed size.
    put32(bytes, centralRecord(bytes, 0) + 24, 10);
    TBytesStream input(bytes);
    TZipArchive archive;
    archive.OpenArchive(&input);
    std::unique_ptr<TStream> data = archive.OpenFile("bomb.bin");
    qint64 total = 0;
    char piece[4];
    const QString error = zipErrorOf([&] {
        // Reading in 4-byte pieces shows that output stops at the recorded 10 bytes rather than
        // running on through the megabyte.
        for (qint64 got; (got = data->Read(piece, sizeof piece)) > 0;)
            total += got;
    });
    EXPECT_EQ(error, "Size mismatch in zip entry bomb.bin");
    EXPECT_LE(total, 10);
}

TEST(ZipDamage, DeflatedDataShorterThanRecordedSizeRaises)
{
    QByteArray bytes = sampleArchive();
    // There are 1500 real bytes against a claimed 1501, so decompression ends one byte short.
    put32(bytes, centralRecord(bytes, 1) + 24, kDeflated.size() + 1);
    EXPECT_EQ(zipErrorOf([&] { ziptest::entryData(bytes, "d.txt"); }), "Size mismatch in zip entry d.txt");
}

TEST(ZipDamage, TruncatedEntryDataRaisesInsteadOfReturningStaleBytes)
{
    // The stored entry claims more bytes than the file holds after its data.
    QByteArray bytes = sampleArchive();
    // Offset 18 of the local header is the compressed size; it and the central uncompressed size
    // are both raised, so they agree with each other but not with the 240 bytes present.
    put32(bytes, localHeader(bytes, 0) + 18, 100000);
    put32(bytes, centralRecord(bytes, 0) + 24, 100000);
    TBytesStream input(bytes);
    TZipArchive archive;
    archive.OpenArchive(&input);
    std::unique_ptr<TStream> data = archive.OpenFile("s.txt");
    QByteArray buffer(100000, '\0');
    // The read runs off the end of the archive bytes and must raise rather than fill the buffer
    // with whatever follows the entry.
    EXPECT_EQ(zipErrorOf([&] { data->Read(buffer.data(), buffer.size()); }), "Stream read error");
}

TEST(ZipDamage, CorruptDeflateDataRaisesDecompressionError)
{
    QByteArray bytes = sampleArchive();
    // First byte of a deflate stream: a final block of the reserved type 3.
    bytes[localHeader(bytes, 1) + 30 + 5] = char(0x07);
    const QString error = zipErrorOf([&] { ziptest::entryData(bytes, "d.txt"); });
    // The test uses startsWith because the text after the entry name is not fixed here.
    EXPECT_TRUE(error.startsWith("Decompression error in zip entry d.txt")) << error.toStdString();
}

TEST(ZipDamage, OnlyTheLowByteOfTheMethodWordCounts)
{
    QByteArray bytes = sampleArchive();
    // Offset 10 is the method word; 264 is 0x0108, whose low byte 8 is deflate, so the entry still
    // reads.
    put16(bytes, centralRecord(bytes, 1) + 10, 264);
    EXPECT_EQ(ziptest::entryData(bytes, "d.txt"), kDeflated);
    put16(bytes, centralRecord(bytes, 1) + 10, 9);  // Deflate64
    // With low byte 9 the refusal comes from the method itself, before any data is judged.
    EXPECT_EQ(zipErrorOf([&] { ziptest::entryData(bytes, "d.txt"); }), "Unsupported compression method");
}

}  // namespace
