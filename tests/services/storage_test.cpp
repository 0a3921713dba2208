#include "platform/regional_settings.h"
#include "services/ini_file.h"
#include "services/storage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class StorageTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("Brenmoor.ini"));
        m_store.AssignFile(m_file);
    }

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

TEST_F(StorageTest, ShorterListLeavesNoItemOfTheLongerOne)
{
    m_store.WriteStringList(QStringLiteral("rules"), {"a", "b", "c", "d", "e"});
    m_store.WriteStringList(QStringLiteral("rules"), {"x", "y"});
    EXPECT_EQ(readAll(m_file), QByteArray("[main]\nrules=2\n[main_rules]\n0=x\n1=y\n"));
    QStringList back{"stale"};
    m_store.ReadStringList(QStringLiteral("rules"), back);
    EXPECT_EQ(back, QStringList({"x", "y"}));
}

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

TEST_F(StorageTest, MissingListIndexReadsAsEmptyItem)
{
    writeAll(m_file, "[main]\nrules=3\n[main_rules]\n0=first\n2=third\n");
    QStringList back;
    m_store.ReadStringList(QStringLiteral("rules"), back);
    EXPECT_EQ(back, QStringList({"first", "", "third"}));
}

TEST_F(StorageTest, HugeListCountInADamagedFileDoesNotExhaustMemory)
{
    writeAll(m_file, "[main]\nrules=2000000000\n[main_rules]\n0=first\n");
    QStringList back;
    m_store.ReadStringList(QStringLiteral("rules"), back);
    EXPECT_EQ(back.size(), 100000);
    EXPECT_EQ(back.first(), QStringLiteral("first"));
}

struct StoredCase {
    const char* stored;
    int wantInteger;  // default 42
    bool wantBoolean;  // default false
};

void PrintTo(const StoredCase& c, std::ostream* os)
{
    *os << '"' << c.stored << '"';
}


class StoredValueReading : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredValueReading, IntegerAndBooleanRules)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.ini"));
    writeAll(file, QByteArray("[main]\nv=") + GetParam().stored + "\n");
    TStorage store;
    store.AssignFile(file);
    EXPECT_EQ(store.ReadInteger(QStringLiteral("v"), 42), GetParam().wantInteger);
    EXPECT_EQ(store.ReadBoolean(QStringLiteral("v"), false), GetParam().wantBoolean);
}

INSTANTIATE_TEST_SUITE_P(Rules, StoredValueReading,
                         testing::Values(StoredCase{"1", 1, true},        //
                                         StoredCase{"0", 0, false},       //
                                         StoredCase{"2", 2, true},        // any non-zero is true
                                         StoredCase{"yes", 42, false},    // not a number: default
                                         StoredCase{"0x10", 16, true},    // hexadecimal
                                         StoredCase{"0x", 42, false},     // too short for hex
                                         StoredCase{"-7", -7, true},      //
                                         StoredCase{"12abc", 42, false},  //
                                         StoredCase{"", 42, false}));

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
    const QByteArray before("\xEF\xBB\xBF; written by hand\r\n[Other]\r\nX = 1\r\n\r\n[MAIN]\r\n  Width = 10\r\nkeep=\"  padded  \"\r\n\r\n[tail]\r\nz=9\r\n");
    writeAll(m_file, before);
    EXPECT_EQ(m_store.ReadInteger(QStringLiteral("width"), 0), 10);  // names ignore case and blanks
    EXPECT_EQ(m_store.ReadString(QStringLiteral("keep"), QString()), QStringLiteral("  padded  "));
    m_store.WriteInteger(QStringLiteral("width"), 11);
    m_store.WriteString(QStringLiteral("new"), QStringLiteral("v"));
    EXPECT_EQ(readAll(m_file),
              QByteArray("\xEF\xBB\xBF; written by hand\r\n[Other]\r\nX = 1\r\n\r\n[MAIN]\r\nwidth=11\r\nkeep=\"  padded  \"\r\nnew=v\r\n\r\n[tail]\r\nz=9\r\n"));
}

TEST_F(StorageTest, ValuesRoundTripWithOuterBlanksQuotesAndNonAsciiText)
{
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
    EXPECT_EQ(m_store.ReadString(QStringLiteral("path"), QString()), QStringLiteral("a installed=1"));
}

TEST_F(StorageTest, NumbersAndDatesUseTheRegionalFormat)
{
    platform::ScopedRegionalSettings german(platform::RegionalSettings::forLocaleName(QStringLiteral("de-DE")));
    m_store.WriteFloat(QStringLiteral("balance"), 1234.5);
    m_store.WriteDate(QStringLiteral("installed"), 43084.75);  // 15 December 2017, evening
    EXPECT_EQ(m_store.ReadString(QStringLiteral("balance"), QString()), QStringLiteral("1234,5"));
    EXPECT_EQ(m_store.ReadString(QStringLiteral("installed"), QString()), QStringLiteral("15.12.2017"));
    EXPECT_DOUBLE_EQ(m_store.ReadFloat(QStringLiteral("balance"), 0), 1234.5);
    EXPECT_DOUBLE_EQ(m_store.ReadDate(QStringLiteral("installed"), 0), 43084);
    m_store.WriteString(QStringLiteral("bad"), QStringLiteral("12.x"));
    EXPECT_DOUBLE_EQ(m_store.ReadFloat(QStringLiteral("bad"), -1), -1);
    EXPECT_DOUBLE_EQ(m_store.ReadDate(QStringLiteral("bad"), -1), -1);
}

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
    writeAll(blocker, "not a folder");
    const QString file = blocker + QStringLiteral("/Brenmoor.ini");
    TStorage store;
    store.AssignFile(file);
    try {
        store.WriteString(QStringLiteral("a"), QStringLiteral("b"));
        FAIL() << "no error raised";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to write to ") + file);
    }
    EXPECT_THROW(store.WriteStringList(QStringLiteral("l"), {"x"}), EIniFileException);
    EXPECT_NO_THROW(store.DeleteValue(QStringLiteral("a")));
    EXPECT_EQ(store.ReadString(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
}

class SettingsPlacement : public testing::Test {
protected:
    void SetUp() override
    {
        m_saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
        resetSettingsStoresForTests();
    }
    void TearDown() override
    {
        resetSettingsStoresForTests();
        qputenv("XDG_CONFIG_HOME", m_saved);
    }

    QString base() const { return m_dir.path() + QLatin1Char('/'); }

    QTemporaryDir m_dir;
    QByteArray m_saved;
};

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

TEST_F(SettingsPlacement, FileLeftAtTheRootByAnEarlierVersionStaysThere)
{
    writeAll(base() + QStringLiteral("Brenmoor.ini"), "[main]\nlanguage=fr\n");
    InitSettingsFiles(QStringLiteral("Brenmoor"));
    EXPECT_EQ(AppStorage().FileName(), base() + QStringLiteral("Brenmoor.ini"));
    EXPECT_EQ(CompanyStorage().FileName(), base() + QStringLiteral("Valdoria/valdoria.ini"));
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("language"), QString()), QStringLiteral("fr"));
}

TEST_F(SettingsPlacement, MakersFileAtTheRootIsDecidedIndependently)
{
    writeAll(base() + QStringLiteral("valdoria.ini"), "");
    InitSettingsFiles(QStringLiteral("Brenmoor"));
    EXPECT_EQ(AppStorage().FileName(), base() + QStringLiteral("Valdoria/Brenmoor.ini"));
    EXPECT_EQ(CompanyStorage().FileName(), base() + QStringLiteral("valdoria.ini"));
}

}  // namespace
