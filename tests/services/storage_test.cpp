/*
 * Tests TStorage, a store of settings in an INI-style file, and the shared AppStorage and
 * CompanyStorage that InitSettingsFiles places under XDG_CONFIG_HOME. Scalars live as key=value
 * lines in a [main] section, and each string list keeps its count there with its items in a
 * section of its own. The tests cover that layout, how stored text becomes numbers and booleans,
 * rewrites that keep every unrelated byte, refusals raised as EIniFileException or reported by
 * ReadFailure, size bounds, and TStorageBatch, which holds writes until Commit. A store must be
 * bound with AssignFile before its writes reach a file; until then it drops them.
 */
#include "platform/process_state.h"
#include "platform/regional_settings.h"
#include "services/ini_file.h"
#include "services/storage.h"
#include "support/case_printer.h"
#include "support/fifo_watchdog.h"
#include "support/file_problem_printer.h"
#include "support/file_size_limit.h"
#include "support/settings_access.h"
#include "support/unprivileged_user.h"
#include "support/whole_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <ostream>

namespace {

using platform::FileProblem;
using testenv::readAll;
using testenv::writeAll;

// Gives each test a fresh temporary folder and a store bound to a file in it that does not exist
// yet.
class StorageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary folder could not be made, the test stops here instead of using a bad
        // path.
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("Brenmoor.ini"));
        // Only names the file; NoFileExistsUntilTheFirstWrite shows that nothing is created on
        // disk here.
        m_store.AssignFile(m_file);
    }

    // Declared first, so it is destroyed last and the folder outlives the store that points into
    // it.
    QTemporaryDir m_dir;
    QString m_file;
    TStorage m_store;
};

TEST_F(StorageTest, WritesTheMainSectionAndListSectionsLayout)
{
    m_store.WriteString(QStringLiteral("lastfolder"), QStringLiteral("/home/ann/bank"));
    m_store.WriteInteger(QStringLiteral("width"), -5);
    m_store.WriteBoolean(QStringLiteral("openafter"), true);
    m_store.WriteBoolean(QStringLiteral("duplicate"), false);
    m_store.WriteStringList(QStringLiteral("payeemapping"), {QStringLiteral("ACME*=Acme"), QStringLiteral("FEE")});
    m_store.WriteString(QStringLiteral("language"), QStringLiteral("en-ca"));
    // The list section follows [main] even though "language" was written after the list, so new
    // scalar keys go into [main] and not at the end of the file. The item "ACME*=Acme" is written
    // with its own '=' unchanged.
    EXPECT_EQ(readAll(m_file), QByteArray("[main]\n"
                                          "lastfolder=/home/ann/bank\n"
                                          "width=-5\n"
                                          "openafter=1\n"
                                          "duplicate=0\n"
                                          "payeemapping=2\n"
                                          "language=en-ca\n"
                                          "[main_payeemapping]\n"
                                          "0=ACME*=Acme\n"
                                          "1=FEE\n"));
}

TEST_F(StorageTest, NoFileExistsUntilTheFirstWrite)
{
    EXPECT_FALSE(QFile::exists(m_file));
    m_store.WriteInteger(QStringLiteral("x"), 1);
    EXPECT_TRUE(QFile::exists(m_file));
}

// After a shrink from five items to two, keys 2 to 4 are gone from the list section, not just
// hidden behind the lower count.
TEST_F(StorageTest, ShorterListLeavesNoItemOfTheLongerOne)
{
    m_store.WriteStringList(QStringLiteral("rules"), {"a", "b", "c", "d", "e"});
    m_store.WriteStringList(QStringLiteral("rules"), {"x", "y"});
    EXPECT_EQ(readAll(m_file), QByteArray("[main]\nrules=2\n[main_rules]\n0=x\n1=y\n"));
    // The "stale" entry shows that ReadStringList replaces the caller's list instead of appending
    // to it.
    QStringList back{"stale"};
    m_store.ReadStringList(QStringLiteral("rules"), back);
    EXPECT_EQ(back, QStringList({"x", "y"}));
}

// Writing an empty list removes both the count key and the whole main_rules section, and leaves
// the other keys alone.
TEST_F(StorageTest, EmptyListDeletesCountAndSection)
{
    m_store.WriteString(QStringLiteral("keep"), QStringLiteral("1"));
    m_store.WriteStringList(QStringLiteral("rules"), {"a", "b"});
    m_store.WriteStringList(QStringLiteral("rules"), {});
    EXPECT_EQ(readAll(m_file), QByteArray("[main]\nkeep=1\n"));
    QStringList back{"stale"};
    m_store.ReadStringList(QStringLiteral("rules"), back);
    EXPECT_TRUE(back.isEmpty());
}

// The count, not the keys present, sets the length, so the missing index 1 reads as empty text and
// "third" stays at index 2.
TEST_F(StorageTest, MissingListIndexReadsAsEmptyItem)
{
    writeAll(m_file, "[main]\nrules=3\n[main_rules]\n0=first\n2=third\n");
    QStringList back;
    m_store.ReadStringList(QStringLiteral("rules"), back);
    EXPECT_EQ(back, QStringList({"first", "", "third"}));
}

// The count is capped at 100000 items, so a count of 2000000000 yields 100000 entries: the first
// from the file and 99999 empty.
TEST_F(StorageTest, HugeListCountInADamagedFileDoesNotExhaustMemory)
{
    writeAll(m_file, "[main]\nrules=2000000000\n[main_rules]\n0=first\n");
    QStringList back;
    m_store.ReadStringList(QStringLiteral("rules"), back);
    EXPECT_EQ(back.size(), 100000);
    EXPECT_EQ(back.first(), QStringLiteral("first"));
}

// A value as the settings file holds it, read as a text, an integer and a boolean. Texts lose
// the blanks around them, and one pair of double quotes around the whole value is taken off, so
// quoted blanks survive. Integers are decimal, or hexadecimal after "0x"; anything else gives
// the default (42 for an integer, false for a boolean; non-zero is true).
struct StoredCase {
    const char* stored;
    const char* wantText;  // default "default"
    // What ReadInteger returns when called with 42 as its default.
    int wantInteger;
    bool wantBoolean;
};

// Lets GoogleTest name a failing case by its stored text; the expected values are left out.
void PrintTo(const StoredCase& c, std::ostream* os)
{
    caseprint::fields(os, c.stored);
}

class StoredValueReading : public testing::TestWithParam<StoredCase> {};

// Each case gets its own file with the value under key v in [main]; the three reads use the
// defaults "default", 42 and false.
TEST_P(StoredValueReading, AsTextIntegerAndBoolean)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.ini"));
    writeAll(file, QByteArray("[main]\nv=") + GetParam().stored + "\n");
    TStorage store;
    store.AssignFile(file);
    EXPECT_EQ(store.ReadString(QStringLiteral("v"), QStringLiteral("default")), QString::fromUtf8(GetParam().wantText));
    EXPECT_EQ(store.ReadInteger(QStringLiteral("v"), 42), GetParam().wantInteger);
    EXPECT_EQ(store.ReadBoolean(QStringLiteral("v"), false), GetParam().wantBoolean);
}

// "12abc" shows that trailing text makes the whole value fail as an integer instead of reading as
// 12, and the last case shows that unquoted outer blanks are trimmed.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredValueReading,
    testing::Values(StoredCase{"1", "1", 1, true},  //
                    StoredCase{"0", "0", 0, false},  //
                    StoredCase{"2", "2", 2, true},  // any non-zero is true
                    StoredCase{"-7", "-7", -7, true},  //
                    StoredCase{"yes", "yes", 42, false},  // not a number: default
                    StoredCase{"12abc", "12abc", 42, false},  //
                    StoredCase{"0x10", "0x10", 16, true},  // hexadecimal
                    StoredCase{"0x5", "0x5", 5, true},  // the shortest hexadecimal form
                    StoredCase{"0x", "0x", 42, false},  // one character too short for hex
                    StoredCase{"", "", 42, false},  //
                    StoredCase{"\"\"", "", 42, false},  // two quotes: an empty text
                    StoredCase{"\"", "\"", 42, false},  // one quote is no pair
                    StoredCase{" \" a \" ", " a ", 42, false},  // blanks inside the quotes stay
                    StoredCase{"\"a", "\"a", 42, false},  // no closing quote
                    StoredCase{"a\"b\"", "a\"b\"", 42, false},  // quotes not around it all
                    StoredCase{"  plain  ", "plain", 42, false}));

// An absent key gives each type its default. Once the key is written, even as an empty text, it
// counts as stored and reads back empty instead of as the default.
TEST_F(StorageTest, ReadsGiveDefaultsForAbsentKeysAndMissingFile)
{
    EXPECT_EQ(m_store.ReadString(QStringLiteral("a"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(m_store.ReadInteger(QStringLiteral("a"), 9), 9);
    EXPECT_TRUE(m_store.ReadBoolean(QStringLiteral("a"), true));
    EXPECT_FALSE(m_store.ValueStored(QStringLiteral("a")));
    m_store.WriteString(QStringLiteral("a"), QString());
    EXPECT_TRUE(m_store.ValueStored(QStringLiteral("a")));
    EXPECT_EQ(m_store.ReadString(QStringLiteral("a"), QStringLiteral("def")), QString());
}

// Two stores bound to the same path: each read sees the other store's latest write, and a delete
// by one is seen by the other.
TEST_F(StorageTest, TwoStoresOnOneFileSeeEachOthersWrites)
{
    TStorage other;
    other.AssignFile(m_file);
    m_store.WriteString(QStringLiteral("language"), QStringLiteral("de"));
    EXPECT_EQ(other.ReadString(QStringLiteral("language"), QString()), QStringLiteral("de"));
    other.WriteInteger(QStringLiteral("top"), 12);
    EXPECT_EQ(m_store.ReadInteger(QStringLiteral("top"), 0), 12);
    other.DeleteValue(QStringLiteral("language"));
    EXPECT_FALSE(m_store.ValueStored(QStringLiteral("language")));
}

TEST_F(StorageTest, RewriteKeepsEveryOtherLineByteForByte)
{
    // Mixes a leading byte sequence, a comment line, CRLF line ends, blank lines, blanks around a
    // name, an upper-case section name and a quoted value, all of which must survive the rewrite.
    const QByteArray before("\xEF\xBB\xBF; written by hand\r\n[Other]\r\nX = 1\r\n\r\n[MAIN]\r\n  Width = 10\r\nkeep=\"  padded  \"\r\n\r\n[tail]\r\nz=9\r\n");
    writeAll(m_file, before);
    // "[MAIN]" matches main and "  Width " matches width, because section and key names ignore
    // case and outer blanks.
    EXPECT_EQ(m_store.ReadInteger(QStringLiteral("width"), 0), 10);  // names ignore case and blanks
    EXPECT_EQ(m_store.ReadString(QStringLiteral("keep"), QString()), QStringLiteral("  padded  "));
    m_store.WriteInteger(QStringLiteral("width"), 11);
    m_store.WriteString(QStringLiteral("new"), QStringLiteral("v"));
    // Only the width line changes, and it is written in the store's own form without the blanks.
    // The new key goes after the last key of the section and before its blank line, and the CRLF
    // line ends are kept.
    EXPECT_EQ(readAll(m_file),
              QByteArray("\xEF\xBB\xBF; written by hand\r\n[Other]\r\nX = 1\r\n\r\n[MAIN]\r\nwidth=11\r\nkeep=\"  padded  \"\r\nnew=v\r\n\r\n[tail]\r\nz=9\r\n"));
}

TEST_F(StorageTest, ValuesRoundTripWithOuterBlanksQuotesAndNonAsciiText)
{
    // Leading blanks, a text already in quotes, an '=' with non-ASCII letters, and an empty text
    // must each read back unchanged.
    const QStringList values = {QStringLiteral("  two leading"), QStringLiteral("\"quoted\""),
                                QStringLiteral("Café = Zürich"), QString()};
    for (qsizetype i = 0; i < values.size(); ++i)
        m_store.WriteString(QStringLiteral("k%1").arg(i), values[i]);
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(m_store.ReadString(QStringLiteral("k%1").arg(i), QStringLiteral("x")), values[i]);
}

// A line break inside a value would start a new line that reads as a key of its own.
TEST_F(StorageTest, LineBreakInValueCannotInjectAKey)
{
    m_store.WriteString(QStringLiteral("path"), QStringLiteral("a\ninstalled=1"));
    EXPECT_FALSE(m_store.ValueStored(QStringLiteral("installed")));
    // The line break comes back as a blank, so the value stays on one line and no key "installed"
    // is created.
    EXPECT_EQ(m_store.ReadString(QStringLiteral("path"), QString()), QStringLiteral("a installed=1"));
}

TEST_F(StorageTest, NumbersAndDatesUseTheRegionalFormat)
{
    // Sets the regional format to German for the rest of the test, so the stored text uses its
    // decimal comma and day.month.year order.
    platform::ScopedRegionalSettings german(platform::RegionalSettings::forLocaleName(QStringLiteral("de-DE")));
    m_store.WriteFloat(QStringLiteral("balance"), 1234.5);
    m_store.WriteDate(QStringLiteral("installed"), 43084.75);  // 15 December 2017, evening
    EXPECT_EQ(m_store.ReadString(QStringLiteral("balance"), QString()), QStringLiteral("1234,5"));
    // The stored date holds only day, month and year, so the fraction .75 is lost when written and
    // ReadDate later gives 43084.
    EXPECT_EQ(m_store.ReadString(QStringLiteral("installed"), QString()), QStringLiteral("15.12.2017"));
    EXPECT_DOUBLE_EQ(m_store.ReadFloat(QStringLiteral("balance"), 0), 1234.5);
    EXPECT_DOUBLE_EQ(m_store.ReadDate(QStringLiteral("installed"), 0), 43084);
    // "12.x" parses neither as a number nor as a date, so both reads give their default of -1.
    m_store.WriteString(QStringLiteral("bad"), QStringLiteral("12.x"));
    EXPECT_DOUBLE_EQ(m_store.ReadFloat(QStringLiteral("bad"), -1), -1);
    EXPECT_DOUBLE_EQ(m_store.ReadDate(QStringLiteral("bad"), -1), -1);
}

// A store that was never bound to a file drops every write without raising, leaves the caller's
// list as it was, and reports an empty file name and folder.
TEST(StorageWithoutFile, ReadsDefaultsAndDropsWrites)
{
    TStorage store;
    store.WriteString(QStringLiteral("a"), QStringLiteral("b"));
    store.WriteStringList(QStringLiteral("l"), {"x"});
    EXPECT_EQ(store.ReadString(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
    QStringList list{"kept"};
    store.ReadStringList(QStringLiteral("l"), list);
    EXPECT_EQ(list, QStringList{"kept"});
    EXPECT_FALSE(store.ValueStored(QStringLiteral("a")));
    EXPECT_TRUE(store.FileName().isEmpty());
    EXPECT_TRUE(store.StorageFolder().isEmpty());
}

// Tests run as root, who may write anywhere; a folder that is really a file refuses.
TEST(StorageRefusal, RefusedWriteRaisesUnableToWrite)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    // A regular file where a folder is needed, so the write fails with ENOTDIR even for root.
    writeAll(blocker, "not a folder");
    const QString file = blocker + QStringLiteral("/Brenmoor.ini");
    TStorage store;
    store.AssignFile(file);
    try {
        store.WriteString(QStringLiteral("a"), QStringLiteral("b"));
        // FAIL returns from the test, so the catch block holds the checks that run only when the
        // error was raised.
        FAIL() << "no error raised";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.fileName(), file);
        EXPECT_EQ(e.problem(), FileProblem::system(ENOTDIR));
        // unreadable is false because the failure came from writing, not from reading the existing
        // file.
        EXPECT_FALSE(e.unreadable());
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + file.toStdString());
    }
    // Later writes still raise. DeleteValue of a key that is not stored does not raise, and reads
    // fall back to their defaults.
    EXPECT_THROW(store.WriteStringList(QStringLiteral("l"), {"x"}), EIniFileException);
    EXPECT_NO_THROW(store.DeleteValue(QStringLiteral("a")));
    EXPECT_EQ(store.ReadString(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
}

// The replacement file was put in place when the disk had taken only its first bytes, so
// a full disk cut the settings short; the error then said "Unknown error", not why.
TEST_F(StorageTest, WriteToAFullDiskKeepsTheSettingsFileWhole)
{
    // Ten keys make the file far larger than the 16-byte limit below, so a new copy cannot be
    // written whole.
    for (int i = 0; i < 10; ++i)
        m_store.WriteString(QStringLiteral("key%1").arg(i), QStringLiteral("value %1").arg(i));
    const QByteArray before = readAll(m_file);
    FileProblem problem;
    {
        // The limit applies only inside this block, so it is lifted before the file is read back
        // for the checks.
        const testenv::ScopedFileSizeLimit limit(16);
        try {
            m_store.WriteString(QStringLiteral("more"), QStringLiteral("x"));
        } catch (const EIniFileException& e) {
            problem = e.problem();
        }
    }
    // problem stays None if nothing was raised, so this also checks that the write raised with
    // EFBIG.
    EXPECT_EQ(problem, FileProblem::system(EFBIG));
    EXPECT_EQ(readAll(m_file), before);
    // Only the settings file is left in the folder, so the cut-short replacement file was removed.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Brenmoor.ini")});
}

// A settings file is read up to its bound and refused beyond it, never waited on or read
// without end (a sparse file of the bound's size holds its values at the start).
struct SettingsSizeCase {
    const char* name;
    // How many bytes past kIniFileSizeLimit the file is made to reach.
    qint64 beyondBound;
    bool read;
};

void PrintTo(const SettingsSizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsFileSize : public testing::TestWithParam<SettingsSizeCase> {};

TEST_P(SettingsFileSize, IsReadUpToItsBound)
{
    const SettingsSizeCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Brenmoor.ini"));
    ASSERT_TRUE(writeAll(file, "[main]\nkeep=1\n"));
    // The file grows to the bound plus the offset; the key written above stays at its start.
    ASSERT_TRUE(QFile::resize(file, kIniFileSizeLimit + c.beyondBound));
    TStorage store;
    store.AssignFile(file);
    // At exactly the bound the file reads. One byte over, ReadFailure reports tooLarge with the
    // bound and reads give their defaults.
    EXPECT_EQ(store.ReadFailure(), c.read ? FileProblem() : FileProblem::tooLarge(kIniFileSizeLimit));
    EXPECT_EQ(store.ReadString(QStringLiteral("keep"), QStringLiteral("default")),
              c.read ? QStringLiteral("1") : QStringLiteral("default"));
}

// The lambda names each case by its name field, so the test names read AtTheBound and OneByteOver.
INSTANTIATE_TEST_SUITE_P(Sizes, SettingsFileSize,
                         testing::Values(SettingsSizeCase{"AtTheBound", 0, true},
                                         SettingsSizeCase{"OneByteOver", 1, false}),
                         [](const testing::TestParamInfo<SettingsSizeCase>& info) {
                             return std::string(info.param.name);
                         });

// --- Files the user may not read or write -------------------------------------------------

const QByteArray kStoredBefore("[main]\nkeep=1\n");

using testenv::SettingsAccess;

// One case for each way prepareSettingsAccess can set up the folder and file before the store is
// bound to it.
struct AccessCase {
    SettingsAccess access;
    FileProblem readFailure;  // what ReadFailure says; None: the file reads
    FileProblem writeReason;  // why a write raises; None: it does not raise
    bool written;             // the writes reach the file
};

void PrintTo(const AccessCase& c, std::ostream* os)
{
    *os << testenv::settingsAccessName(c.access);
}

class SettingsFileAccess : public testing::TestWithParam<AccessCase> {};

// Before, a file that could not be read passed for an empty one, so the first write
// replaced the user's whole file with its one key; a refused write escaped as an error
// that ended the program; a locked folder refused even a writable file.
TEST_P(SettingsFileAccess, NeverPassesForEmptyAndLeavesTheFileAsItWas)
{
    const AccessCase& c = GetParam();
    testenv::UnprivilegedFolder root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("Valdoria"));
    const QString file = folder + QStringLiteral("/Brenmoor.ini");
    {
        // Everything in this block runs as the unprivileged user, so permission bits are enforced,
        // which they are not for root.
        testenv::ScopedUnprivilegedUser nobody;
        testenv::prepareSettingsAccess(c.access, folder, file, kStoredBefore);
        const testenv::FifoWatchdog watchdog(file);
        TStorage store;
        store.AssignFile(file);
        EXPECT_EQ(store.ReadFailure(), c.readFailure);
        // The value reads only when the file reads and exists; in the two cases without a file
        // there is no failure, yet the read still gives the default.
        const bool holdsValue = c.readFailure.isNone() && c.access != SettingsAccess::ReadOnlyFolderWithoutFile
            && c.access != SettingsAccess::ReadOnlyHome;
        EXPECT_EQ(store.ReadString(QStringLiteral("keep"), QStringLiteral("default")),
                  holdsValue ? QStringLiteral("1") : QStringLiteral("default"));
        FileProblem problem;
        // problem stays None when no error is raised, which matches the cases whose writeReason is
        // empty.
        try {
            store.WriteString(QStringLiteral("new"), QStringLiteral("v"));
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.fileName(), file);
            // Even in the cases where ReadFailure reported a problem, a raised write error is
            // never marked unreadable.
            EXPECT_FALSE(e.unreadable());
            problem = e.problem();
        }
        EXPECT_EQ(problem, c.writeReason);
        if (!c.writeReason.isNone()) {
            EXPECT_THROW(store.WriteStringList(QStringLiteral("rules"), {"x"}), EIniFileException);
        } else {
            EXPECT_NO_THROW(store.WriteStringList(QStringLiteral("rules"), {"x"}));
        }
        // In every case, deleting does not raise.
        EXPECT_NO_THROW(store.DeleteValue(QStringLiteral("keep")));
    }
    // Runs after the user block has ended, so the checks below and the folder's removal can reach
    // every file.
    testenv::unlockTree(root.path());
    // For the directory and pipe cases, the thing at the path keeps its type, and for the cases
    // without a file none is created. The other cases compare the bytes.
    switch (c.access) {
    case SettingsAccess::DirectoryInPlace:
        EXPECT_TRUE(QFileInfo(file).isDir());
        break;
    case SettingsAccess::PipeInPlace:
        EXPECT_FALSE(QFileInfo(file).isFile());
        break;
    case SettingsAccess::ReadOnlyFolderWithoutFile:
    case SettingsAccess::ReadOnlyHome:
        EXPECT_FALSE(QFileInfo::exists(file));
        break;
    default:
        // In the written case "keep" is gone, so DeleteValue reached the file as well as the two
        // writes.
        EXPECT_EQ(readAll(file), c.written ? QByteArray("[main]\nnew=v\nrules=1\n[main_rules]\n0=x\n") : kStoredBefore);
    }
}

// Cases whose file cannot be read expect no raised write and an unchanged file, so writes are
// dropped rather than replacing content the store never saw.
INSTANTIATE_TEST_SUITE_P(
    Refusals, SettingsFileAccess,
    testing::Values(AccessCase{SettingsAccess::UnreadableFile, FileProblem::system(EACCES), {}, false},
                    AccessCase{SettingsAccess::DirectoryInPlace, FileProblem::system(EISDIR), {}, false},
                    AccessCase{SettingsAccess::PipeInPlace, FileProblem::notRegular(FileProblem::Type::Untold), {},
                               false},
                    AccessCase{SettingsAccess::ReadOnlyFile, {}, FileProblem::system(EACCES), false},
                    AccessCase{SettingsAccess::ReadOnlyFolderWithoutFile, {}, FileProblem::system(EACCES), false},
                    // Written in place, since the replacement file cannot be made beside it.
                    AccessCase{SettingsAccess::ReadOnlyFolderWithFile, {}, {}, true},
                    AccessCase{SettingsAccess::ReadOnlyHome, {}, FileProblem::system(ENOENT), false}),
    [](const testing::TestParamInfo<AccessCase>& info) {
        // Names each case by its access kind.
        return std::string(testenv::settingsAccessName(info.param.access));
    });

// The file could be read when it was assigned; a write must still not take a file that
// no longer reads for an empty one.
TEST(SettingsFileAccessLater, FileThatStopsReadingIsNotReplacedByOneValue)
{
    testenv::UnprivilegedFolder root;
    const QString file = root.filePath(QStringLiteral("Brenmoor.ini"));
    {
        testenv::ScopedUnprivilegedUser nobody;
        writeAll(file, kStoredBefore);
        TStorage store;
        store.AssignFile(file);
        ASSERT_TRUE(store.ReadFailure().isNone());
        // Takes away every permission after a successful assignment, so the write must read the
        // file again and fail.
        ASSERT_TRUE(QFile::setPermissions(file, {}));
        try {
            store.WriteString(QStringLiteral("new"), QStringLiteral("v"));
            // ADD_FAILURE lets the test continue, unlike FAIL, so unlockTree below still runs and
            // the folder can be removed.
            ADD_FAILURE() << "no error raised";
        } catch (const EIniFileException& e) {
            // unreadable marks that the write failed while reading the current file, before it
            // wrote anything.
            EXPECT_TRUE(e.unreadable());
            EXPECT_EQ(e.problem(), FileProblem::system(EACCES));
        }
    }
    testenv::unlockTree(root.path());
    // The file keeps its old bytes, with no one-key file put in its place.
    EXPECT_EQ(readAll(file), kStoredBefore);
}

// --- Batches ------------------------------------------------------------------------------

TEST_F(StorageTest, BatchWritesOnceAtCommitWithTheBytesOfSingleWrites)
{
    // The same starting bytes go into two files. One gets the writes without a batch and the other
    // inside a batch, and the results must match byte for byte.
    writeAll(m_file, "; kept\n[main]\nold=1\n[main_rules]\n0=a\n1=b\n2=c\n");
    const QString single = m_dir.filePath(QStringLiteral("single.ini"));
    writeAll(single, readAll(m_file));
    const auto writes = [](TStorage& store) {
        store.WriteString(QStringLiteral("old"), QStringLiteral("2"));
        store.WriteStringList(QStringLiteral("rules"), {"x", "y"});
        store.WriteBoolean(QStringLiteral("flag"), true);
        // Deleting an absent key and writing an empty list where none existed are included, so
        // no-op changes inside a batch are also checked.
        store.DeleteValue(QStringLiteral("missing"));
        store.WriteStringList(QStringLiteral("empty"), {});
    };
    TStorage plain;
    plain.AssignFile(single);
    writes(plain);

    const QByteArray before = readAll(m_file);
    {
        // While the batch lives, writes are held back from disk, yet reads on the same store
        // already see them.
        TStorageBatch batch(m_store);
        writes(m_store);
        EXPECT_EQ(readAll(m_file), before);  // nothing on disk yet
        EXPECT_EQ(m_store.ReadString(QStringLiteral("old"), QString()), QStringLiteral("2"));  // reads see it
        QStringList rules;
        m_store.ReadStringList(QStringLiteral("rules"), rules);
        EXPECT_EQ(rules, QStringList({"x", "y"}));
        // The held writes reach the file only here; the comparison runs after the batch has left
        // scope.
        batch.Commit();
    }
    EXPECT_EQ(readAll(m_file), readAll(single));
}

TEST_F(StorageTest, BatchLeftWithoutCommitDropsItsWrites)
{
    m_store.WriteString(QStringLiteral("a"), QStringLiteral("1"));
    const QByteArray before = readAll(m_file);
    {
        // Leaving this scope without Commit drops the held write both on disk and for later reads,
        // and ends the batch.
        TStorageBatch batch(m_store);
        m_store.WriteString(QStringLiteral("a"), QStringLiteral("2"));
    }
    EXPECT_EQ(readAll(m_file), before);
    EXPECT_EQ(m_store.ReadString(QStringLiteral("a"), QString()), QStringLiteral("1"));
    // The store writes through again afterwards.
    m_store.WriteString(QStringLiteral("a"), QStringLiteral("3"));
    EXPECT_EQ(readAll(m_file), QByteArray("[main]\na=3\n"));
}

// Points XDG_CONFIG_HOME at a temporary folder and calls resetProcessState, and the tests expect
// AppStorage to start unbound. The variable's old value is put back after each test.
class SettingsPlacement : public testing::Test {
protected:
    void SetUp() override
    {
        m_saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
        platform::resetProcessState();
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_saved); }

    // Ends in a slash, so the tests build expected paths by plain concatenation.
    QString base() const { return m_dir.path() + QLatin1Char('/'); }

    QTemporaryDir m_dir;
    QByteArray m_saved;
};

// With no file at the root, both files go in the subfolder, which InitSettingsFiles creates. A
// write made before binding is dropped, not held back.
TEST_F(SettingsPlacement, NewUserGetsBothFilesInTheMakersSubfolder)
{
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("language"), QStringLiteral("d")), QStringLiteral("d"));
    AppStorage().WriteString(QStringLiteral("lost"), QStringLiteral("x"));  // before binding: dropped
    InitSettingsFiles(QStringLiteral("Brenmoor"));
    EXPECT_EQ(AppStorage().FileName(), base() + QStringLiteral("Valdoria/Brenmoor.ini"));
    EXPECT_EQ(CompanyStorage().FileName(), base() + QStringLiteral("Valdoria/valdoria.ini"));
    EXPECT_EQ(CompanyStorage().StorageFolder(), base() + QStringLiteral("Valdoria/"));
    EXPECT_TRUE(QDir(base() + QStringLiteral("Valdoria")).exists());
    EXPECT_FALSE(AppStorage().ValueStored(QStringLiteral("lost")));
    AppStorage().WriteBoolean(QStringLiteral("installed"), true);
    EXPECT_EQ(readAll(AppStorage().FileName()), QByteArray("[main]\ninstalled=1\n"));
}

// An app file already at the root stays in use there, while the other file still goes to the
// subfolder.
TEST_F(SettingsPlacement, FileLeftAtTheRootByAnEarlierVersionStaysThere)
{
    writeAll(base() + QStringLiteral("Brenmoor.ini"), "[main]\nlanguage=fr\n");
    InitSettingsFiles(QStringLiteral("Brenmoor"));
    EXPECT_EQ(AppStorage().FileName(), base() + QStringLiteral("Brenmoor.ini"));
    EXPECT_EQ(CompanyStorage().FileName(), base() + QStringLiteral("Valdoria/valdoria.ini"));
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("language"), QString()), QStringLiteral("fr"));
}

// A run that writes no setting names the same files and makes no folder for them; a
// missing folder reads as missing files.
TEST_F(SettingsPlacement, RunThatLeavesFoldersMissingMakesNoneAndReadsDefaults)
{
    const QString config = base() + QStringLiteral("config/");
    // The config folder does not exist yet. With LeaveMissing the names are the same, reads give
    // defaults with no failure, and no folder is made.
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    InitSettingsFiles(QStringLiteral("Brenmoor"), TMissingFolders::LeaveMissing);
    EXPECT_EQ(AppStorage().FileName(), config + QStringLiteral("Valdoria/Brenmoor.ini"));
    EXPECT_EQ(CompanyStorage().FileName(), config + QStringLiteral("Valdoria/valdoria.ini"));
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("language"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(AppStorage().ReadFailure(), FileProblem());
    EXPECT_FALSE(QFileInfo::exists(config));
}

// The file for the folder's own settings is found at the root on its own, while the app file still
// goes to the subfolder.
TEST_F(SettingsPlacement, MakersFileAtTheRootIsDecidedIndependently)
{
    writeAll(base() + QStringLiteral("valdoria.ini"), "");
    InitSettingsFiles(QStringLiteral("Brenmoor"));
    EXPECT_EQ(AppStorage().FileName(), base() + QStringLiteral("Valdoria/Brenmoor.ini"));
    EXPECT_EQ(CompanyStorage().FileName(), base() + QStringLiteral("valdoria.ini"));
}

}  // namespace
