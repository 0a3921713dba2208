// The built program run from a script without a display: "brenmoor in... out.qfx" loads the
// statements, writes them with the stored output options and reports through its exit
// status and the standard error stream.

#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString standardError;
};

class QuietMode : public testing::Test {
protected:
    QuietMode()
    {
        // A first run would send the install notice over the network; mark it installed.
        QDir().mkpath(configFolder() + QStringLiteral("/Valdoria"));
        storeSettings(QStringLiteral("installed=45000\n"));
    }

    QString configFolder() const { return m_home.filePath(QStringLiteral("config")); }
    QString settingsPath() const { return configFolder() + QStringLiteral("/Valdoria/Brenmoor.ini"); }
    QString out(const QString& name) const { return m_work.filePath(name); }

    void storeSettings(const QString& mainValues)
    {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[main]\n") + mainValues.toUtf8());
    }

    QByteArray settingsBytes() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ProgramRun run(const QStringList& arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No display at all: the program must pick its platform itself.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("HOME"), m_home.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_work.path());
        process.start(QStringLiteral(BRENMOOR_EXECUTABLE), arguments);
        ProgramRun result;
        if (!process.waitForFinished(120000))
            return result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.standardError = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    // The transactions ofxdump finds in the file; -1 when it rejects the file.
    static int dumpedTransactions(const QString& path)
    {
        QProcess dump;
        dump.start(QStringLiteral("ofxdump"), {path});
        if (!dump.waitForFinished(60000) || dump.exitCode() != 0)
            return -1;
        const QString output = QString::fromLocal8Bit(dump.readAllStandardOutput() + dump.readAllStandardError());
        if (output.contains(QStringLiteral("LibOFX ERROR")))
            return -1;
        return static_cast<int>(output.count(QStringLiteral("ofx_proc_transaction():")));
    }

    static QString ofx() { return testenv::dataPath(QStringLiteral("ofx/bank_sgml.ofx")); }
    static QString qif() { return testenv::dataPath(QStringLiteral("qif/bank_splits.qif")); }

    QTemporaryDir m_home;
    QTemporaryDir m_work;
};

TEST_F(QuietMode, WritesTheStatementsTransactionsNotAnEmptyFile)
{
    const ProgramRun ofxRun = run({ofx(), out(QStringLiteral("ofx.qfx"))});
    EXPECT_EQ(ofxRun.exitCode, 0) << ofxRun.standardError.toStdString();
    const int ofxCount = dumpedTransactions(out(QStringLiteral("ofx.qfx")));
    EXPECT_EQ(ofxCount, 3);

    const ProgramRun qifRun = run({qif(), out(QStringLiteral("qif.QFX"))});
    EXPECT_EQ(qifRun.exitCode, 0) << qifRun.standardError.toStdString();
    const int qifCount = dumpedTransactions(out(QStringLiteral("qif.QFX")));
    EXPECT_GT(qifCount, 0);

    const ProgramRun both = run({ofx(), qif(), out(QStringLiteral("both.qfx"))});
    EXPECT_EQ(both.exitCode, 0) << both.standardError.toStdString();
    EXPECT_EQ(dumpedTransactions(out(QStringLiteral("both.qfx"))), ofxCount + qifCount);
}

TEST_F(QuietMode, UsesTheStoredOutputOptionsAndWritesNoSettingBack)
{
    storeSettings(QStringLiteral("installed=45000\nINTUBID=2\nDefaultCurrency=CAD\nqfxversion=YNAB\n"));
    const QByteArray before = settingsBytes();
    const ProgramRun result = run({ofx(), out(QStringLiteral("stored.qfx"))});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    QFile written(out(QStringLiteral("stored.qfx")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.contains("<INTU.BID>2\r\n"));
    EXPECT_EQ(settingsBytes(), before);
}

struct FailureCase {
    const char* name;
    QStringList inputs;  // relative to tests/data; "missing" names no file
    const char* outputName;
    const char* standardErrorNames;
};

class QuietModeFailures : public QuietMode, public testing::WithParamInterface<FailureCase> {};

TEST_P(QuietModeFailures, WriteNothingAndExitWithAnError)
{
    const FailureCase& failure = GetParam();
    QStringList arguments;
    for (const QString& input : failure.inputs)
        arguments.append(input == QStringLiteral("missing") ? m_work.filePath(input) : testenv::dataPath(input));
    const QString target = QString::fromUtf8(failure.outputName).isEmpty()
                               ? m_work.filePath(QStringLiteral("no-such-folder/out.qfx"))
                               : out(QString::fromUtf8(failure.outputName));
    arguments.append(target);
    const ProgramRun result = run(arguments);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.exitCode, -1) << "the program did not end by itself";
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(result.standardError.contains(QString::fromUtf8(failure.standardErrorNames)))
        << result.standardError.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuietModeFailures,
    testing::Values(
        // A CSV file does not pass the load gate; it is named as skipped.
        FailureCase{"UnsupportedFileOnly", {QStringLiteral("csv/card_no_header.csv")}, "out.qfx", "Skipped"},
        FailureCase{"MissingFileOnly", {QStringLiteral("missing")}, "out.qfx", "no such file"},
        // A statement with no transactions in it gives nothing to write.
        FailureCase{"NoTransactions", {QStringLiteral("ui/no_transactions.ofx")}, "out.qfx", "No transactions"},
        // The output folder does not exist.
        FailureCase{"SaveFails", {QStringLiteral("ofx/bank_sgml.ofx")}, "", "Cannot save to this file"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(QuietMode, ProfileAndOutputWithoutStatementSaysWhyNothingWasWritten)
{
    const QString profiles = configFolder() + QStringLiteral("/Valdoria/CSV Mappings");
    ASSERT_TRUE(QDir().mkpath(profiles));
    QFile profile(profiles + QStringLiteral("/mine.csvmap"));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.write("HASHEADER=1\r\nSTARTLINE=0\r\nFIELDSEPARATOR=,\r\n");
    profile.close();
    const QByteArray before = settingsBytes();
    const ProgramRun result = run({QStringLiteral("mine"), out(QStringLiteral("o.qfx"))});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.exitCode, -1) << "the program did not end by itself";
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("o.qfx"))));
    EXPECT_TRUE(result.standardError.contains(QStringLiteral("No statement file"))) << result.standardError.toStdString();
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(QuietMode, NamesASkippedFileAndConvertsTheOthers)
{
    const ProgramRun result = run({testenv::dataPath(QStringLiteral("csv/card_no_header.csv")), ofx(), out(QStringLiteral("o.qfx"))});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(result.standardError.contains(QStringLiteral("card_no_header.csv"))) << result.standardError.toStdString();
    EXPECT_EQ(dumpedTransactions(out(QStringLiteral("o.qfx"))), 3);
}

}  // namespace
