// The built program run from a script without a display: "brenmoor in... out.qfx" loads the
// statements, writes them with the stored output options and reports through its exit
// status and the standard error stream. Nothing is written unless every statement named
// can be read; "--help" and a window start without a display answer without Qt's abort.

#include "formats/statement_file.h"
#include "support/case_printer.h"
#include "support/fifo_watchdog.h"
#include "support/qstring_printer.h"
#include "support/run_program.h"
#include "support/test_environment.h"
#include "support/unprivileged_user.h"
#include "support/whole_files.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

namespace {

struct ProgramRun {
    int exitCode = -1;  // -1 when the program did not end by itself
    QString standardOutput;
    QString standardError;
};

// How a run differs from a plain one.
struct RunOptions {
    // Run under another user when the tests run as root, to whom no file is unreadable.
    bool asOtherUser = false;
    // Extra environment, set after the display variables were removed.
    QList<QPair<QString, QString>> environment;
    // The most the program may write into one file, in blocks of 512 bytes, as a full disk
    // allows (0: no limit). A write past it fails (EFBIG) rather than ending the program.
    int fileSizeBlocks = 0;
    // A home of the test's own, with no XDG folder named: the program finds its folders
    // under it as on a fresh account (empty: the fixture's home and folders).
    QString home;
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
    QString profilesFolder() const { return configFolder() + QStringLiteral("/Valdoria/CSV Mappings/"); }
    QString out(const QString& name) const { return m_work.filePath(name); }

    void storeSettings(const QString& mainValues)
    {
        testenv::writeAll(settingsPath(), QByteArray("[main]\n") + mainValues.toUtf8());
    }
    QByteArray settingsBytes() const { return testenv::readAll(settingsPath()); }

    // A copy of a test file in the work folder, under the name given.
    QString copyToWork(const QString& source, const QString& name) const
    {
        const QString target = out(name);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(source, target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        return target;
    }

    ProgramRun run(const QStringList& arguments, const RunOptions& options = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No display at all: the program must pick its platform itself.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("HOME"), m_home.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        // A US user unless a test says otherwise: the input date order starts from the
        // regional settings, and "C" is a day-first locale.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        for (const auto& [name, value] : options.environment)
            environment.insert(name, value);
        if (!options.home.isEmpty()) {
            environment.insert(QStringLiteral("HOME"), options.home);
            for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
                environment.remove(QString::fromLatin1(folder));
        }
        QString program = QStringLiteral(BRENMOOR_EXECUTABLE);
        QStringList programArguments = arguments;
        if (options.fileSizeBlocks > 0) {
            programArguments.prepend(program);
            programArguments.prepend(
                QStringLiteral("ulimit -f %1 && trap '' XFSZ && exec \"$0\" \"$@\"").arg(options.fileSizeBlocks));
            programArguments.prepend(QStringLiteral("-c"));
            program = QStringLiteral("/bin/sh");
        }
        if (options.asOtherUser && testenv::unprivilegedUid() >= 0) {
            openFoldersToOthers();
            testenv::unprivilegedCommand(program, programArguments);
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_work.path());
        process.start(program, programArguments);
        ProgramRun result;
        if (!process.waitForFinished(240000))
            return result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
        result.standardError = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    // Lets another user through both temporary folders (they are made for the owner only).
    void openFoldersToOthers() const
    {
        for (const QString& root : {m_home.path(), m_work.path()}) {
            ::chmod(QFile::encodeName(root).constData(), 0777);
            QDir dir(root);
            for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                ::chmod(QFile::encodeName(dir.filePath(sub)).constData(), 0777);
        }
        ::chmod(QFile::encodeName(configFolder() + QStringLiteral("/Valdoria")).constData(), 0777);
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

    // "key=amount" of each transaction of a written file, in the file's order; the key is the
    // text of its element keyTag ("NAME", "FITID").
    static QStringList writtenAmounts(const QString& path, const QString& keyTag)
    {
        QStringList written;
        const QString file = QString::fromLatin1(testenv::readAll(path));
        const QRegularExpression field(QStringLiteral("<(%1|TRNAMT)>([^\r\n<]*)").arg(keyTag));
        for (const QString& block : file.split(QStringLiteral("<STMTTRN>")).mid(1)) {
            QString key;
            QString amount;
            for (const auto& match : field.globalMatch(block))
                (match.captured(1) == keyTag ? key : amount) = match.captured(2);
            written << key + QLatin1Char('=') + amount;
        }
        return written;
    }

    // The output of a QIF file of the text given, converted with the settings stored; empty
    // when the conversion fails.
    QString convertedQif(const char* text) const
    {
        const QString qif = out(QStringLiteral("statement.qif"));
        testenv::writeAll(qif, text);
        const QString target = out(QStringLiteral("out.qfx"));
        const ProgramRun result = run({qif, target});
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        return result.exitCode == 0 ? target : QString();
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

void PrintTo(const FailureCase& failure, std::ostream* os)
{
    *os << failure.name;
}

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
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(result.standardError.contains(QString::fromUtf8(failure.standardErrorNames)))
        << result.standardError.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuietModeFailures,
    testing::Values(
        FailureCase{"UnsupportedFileOnly", {QStringLiteral("csv/card_no_header.expected")}, "out.qfx",
                    "is not an OFX, QFX, QBO or QIF file"},
        FailureCase{"MissingFileOnly", {QStringLiteral("missing")}, "out.qfx", "cannot be read: no such file"},
        // A statement with no transactions in it gives nothing to write.
        FailureCase{"NoTransactions", {QStringLiteral("ui/no_transactions.ofx")}, "out.qfx", "No transactions"},
        // The output folder does not exist.
        FailureCase{"SaveFails", {QStringLiteral("ofx/bank_sgml.ofx")}, "", "Cannot save to this file"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(QuietMode, SaveErrorNamesTheOutputAndTheSystemsReason)
{
    const QString target = m_work.filePath(QStringLiteral("no-such-folder/out.qfx"));
    const ProgramRun result = run({ofx(), target});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains(
        QStringLiteral("Cannot save to this file (%1: No such file or directory)").arg(target)))
        << result.standardError.toStdString();
}

// A FIFO named as the output was replaced by a regular file and the run reported success.
// It is refused before any statement is read, and stays a FIFO.
TEST_F(QuietMode, FifoOutputIsRefusedBeforeAnythingIsReadAndStaysAFifo)
{
    const QString target = out(QStringLiteral("out.qfx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
    const testenv::FifoWatchdog watchdog(target);
    const ProgramRun result = run({ofx(), target});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains(
        QStringLiteral("The output file %1 cannot be written: not a regular file but a FIFO.").arg(target)))
        << result.standardError.toStdString();
    EXPECT_TRUE(result.standardError.contains(QStringLiteral("Nothing was written to %1.").arg(target)))
        << result.standardError.toStdString();
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(QDir(m_work.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("out.qfx")});
}

// A disk that fills up during the save: the system's reason, never "Unknown error", and the
// earlier output whole.
TEST_F(QuietMode, FullDiskNamesTheSystemsReasonAndKeepsTheEarlierOutput)
{
    const QString target = out(QStringLiteral("out.qfx"));
    ASSERT_TRUE(testenv::writeAll(target, "the earlier output"));
    RunOptions options;
    options.fileSizeBlocks = 1;
    const ProgramRun result = run({ofx(), target}, options);
    EXPECT_EQ(result.exitCode, 1) << result.standardError.toStdString();
    EXPECT_TRUE(result.standardError.contains(
        QStringLiteral("Cannot save to this file (%1: %2)").arg(target, QString::fromLocal8Bit(std::strerror(EFBIG)))))
        << result.standardError.toStdString();
    EXPECT_EQ(testenv::readAll(target), QByteArray("the earlier output"));
    EXPECT_EQ(QDir(m_work.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.qfx")});
}

// "brenmoor setup notes.txt" run as root replaced notes.txt with the program. The hand-off
// replaces only an executable file named as the program; anything else is left as it was,
// with the reason, and the start goes on as a plain one (here: no display).
TEST_F(QuietMode, SetupLeavesATargetThatIsNotTheProgramUnchanged)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a process with root's rights copies anything";
    struct Target {
        const char* name;
        QFile::Permissions permissions;
        const char* reason;
    };
    const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const Target targets[] = {{"notes.txt", readable | QFile::ExeOwner, "its name is not the program's (Brenmoor)"},
                              {"brenmoor", readable, "it is not an executable file"}};
    for (const Target& t : targets) {
        const QString path = out(QString::fromLatin1(t.name));
        ASSERT_TRUE(testenv::writeAll(path, "the user's own file"));
        ASSERT_TRUE(QFile::setPermissions(path, t.permissions));
        const QFile::Permissions before = QFile::permissions(path);
        const ProgramRun result = run({QStringLiteral("setup"), path});
        EXPECT_NE(result.exitCode, 0) << t.name;
        EXPECT_TRUE(result.standardError.contains(
            QStringLiteral("The update does not replace %1: %2.").arg(path, QString::fromLatin1(t.reason))))
            << result.standardError.toStdString();
        EXPECT_EQ(testenv::readAll(path), QByteArray("the user's own file")) << t.name;
        EXPECT_EQ(QFile::permissions(path), before) << t.name;
    }
    EXPECT_EQ(QDir(m_work.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("brenmoor"), QStringLiteral("notes.txt")}));
}

// Another account put report.qfx in a shared sticky folder as a link to one of root's files;
// "brenmoor in.ofx /shared/report.qfx" run by root replaced that file with QFX text (or made
// it, for a link to nothing). The output is refused with the reason, and nothing is written.
TEST_F(QuietMode, OutputThatIsALinkOfAnotherAccountInASharedFolderIsRefused)
{
    const int other = testenv::unprivilegedUid();
    if (other < 0)
        GTEST_SKIP() << "a link of another account needs root to make";
    const QString shared = out(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString rootsFile = out(QStringLiteral("root-owned"));
    ASSERT_TRUE(testenv::writeAll(rootsFile, "root's own file"));
    for (const bool targetExists : {true, false}) {
        if (!targetExists) {
            ASSERT_TRUE(QFile::remove(rootsFile));
        }
        const QString link = shared + QStringLiteral("/report.qfx");
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(rootsFile, link));
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), other, other), 0);
        const ProgramRun result = run({ofx(), link});
        EXPECT_EQ(result.exitCode, 1) << result.standardError.toStdString();
        EXPECT_TRUE(result.standardError.contains(
            QStringLiteral("The output file %1 cannot be written: it is a link of another account in a folder that "
                           "anyone may write to.")
                .arg(link)))
            << result.standardError.toStdString();
        EXPECT_EQ(QFileInfo::exists(rootsFile), targetExists);
        if (targetExists) {
            EXPECT_EQ(testenv::readAll(rootsFile), QByteArray("root's own file"));
        }
    }
}

// "brenmoor setup /some/ls" as root printed its refusal, then opened a window as root that
// ran until killed and wrote root's settings, and the updater waiting for it never learned
// why. It ends at once with status 1 and the reason, even where a window could open.
TEST_F(QuietMode, SetupThatRefusesItsTargetEndsWithStatusOneWithoutWindowOrSettings)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a process with root's rights copies anything";
    QFile::remove(settingsPath());
    const QString target = out(QStringLiteral("ls"));
    ASSERT_TRUE(testenv::writeAll(target, "#!/bin/sh\n"));
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                  QFile::ExeOther));
    RunOptions options;
    options.environment = {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}};
    const ProgramRun result = run({QStringLiteral("setup"), target}, options);
    EXPECT_EQ(result.exitCode, 1) << result.standardError.toStdString();
    EXPECT_TRUE(result.standardError.contains(
        QStringLiteral("The update does not replace %1: its name is not the program's (Brenmoor).").arg(target)))
        << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(settingsPath())) << "settings written";
    EXPECT_EQ(testenv::readAll(target), QByteArray("#!/bin/sh\n"));
}

// An output name whose bytes are not valid UTF-8 came out with U+FFFD in their place, and
// the file was written under that other name with exit status 0. The name is refused with
// its bytes escaped, and nothing is written under any name.
TEST_F(QuietMode, OutputNameThatIsNoUtf8IsRefusedAndNothingIsWritten)
{
    const QByteArray target = QFile::encodeName(m_work.path()) + "/out\xE9.qfx";
    const QByteArray errors = QFile::encodeName(m_home.filePath(QStringLiteral("errors.txt")));
    const QByteArray program = BRENMOOR_EXECUTABLE;
    const QByteArray input = QFile::encodeName(ofx());
    std::vector<char*> argv{const_cast<char*>(program.constData()), const_cast<char*>(input.constData()),
                            const_cast<char*>(target.constData()), nullptr};
    const QByteArray home = "HOME=" + QFile::encodeName(m_home.filePath(QStringLiteral("home")));
    const QByteArray config = "XDG_CONFIG_HOME=" + QFile::encodeName(configFolder());
    const QByteArray data = "XDG_DATA_HOME=" + QFile::encodeName(m_home.filePath(QStringLiteral("data")));
    std::vector<char*> environment{const_cast<char*>(home.constData()), const_cast<char*>(config.constData()),
                                   const_cast<char*>(data.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.constData(), &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const QString standardError = QString::fromUtf8(testenv::readAll(QFile::decodeName(errors)));
    EXPECT_TRUE(standardError.contains(
        QStringLiteral("the name %1/out\\xE9.qfx cannot be used: it is not valid UTF-8 text").arg(m_work.path())))
        << standardError.toStdString();
    EXPECT_TRUE(QDir(m_work.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(QuietMode, ProfileAndOutputWithoutStatementSaysWhyNothingWasWritten)
{
    ASSERT_TRUE(QDir().mkpath(profilesFolder()));
    ASSERT_TRUE(testenv::writeAll(profilesFolder() + QStringLiteral("mine.csvmap"),
                                  "HASHEADER=1\r\nSTARTLINE=0\r\nFIELDSEPARATOR=,\r\n"));
    const QByteArray before = settingsBytes();
    const ProgramRun result = run({QStringLiteral("mine"), out(QStringLiteral("o.qfx"))});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.exitCode, -1) << "the program did not end by itself";
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("o.qfx"))));
    EXPECT_TRUE(result.standardError.contains(QStringLiteral("No statement file"))) << result.standardError.toStdString();
    EXPECT_EQ(settingsBytes(), before);
}

// All or nothing: a good statement followed by one that cannot be converted writes nothing,
// names the second file with the reason, and leaves both files as they were.
struct SecondInputCase {
    const char* name;
    // Makes the second input in the work folder and returns its path.
    std::function<QString(const QuietMode& test, const QString& folder)> make;
    const char* reason;  // what the message says after the file's name
    bool asOtherUser = false;
};

void PrintTo(const SecondInputCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuietModeSecondInput : public QuietMode, public testing::WithParamInterface<SecondInputCase> {
public:
    QString copy(const QString& source, const QString& name) const { return copyToWork(source, name); }
};

TEST_P(QuietModeSecondInput, WritesNothingAndNamesTheFile)
{
    const SecondInputCase& c = GetParam();
    const QString first = copyToWork(ofx(), QStringLiteral("good.ofx"));
    const QString second = c.make(*this, m_work.path());
    const testenv::FifoWatchdog watchdog(second);
    const QByteArray firstBefore = testenv::readAll(first);
    const QString target = out(QStringLiteral("out.qfx"));

    RunOptions options;
    options.asOtherUser = c.asOtherUser;
    const ProgramRun result = run({first, second, target}, options);

    EXPECT_EQ(result.exitCode, 1) << result.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(result.standardError.contains(second + QString::fromUtf8(c.reason)))
        << result.standardError.toStdString();
    EXPECT_TRUE(result.standardError.contains(QStringLiteral("Nothing was written to %1.").arg(target)))
        << result.standardError.toStdString();
    EXPECT_EQ(testenv::readAll(first), firstBefore);
}

QString makeFifo(const QString& folder)
{
    const QString path = folder + QStringLiteral("/pipe.ofx");
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    return path;
}

QString makeLocked(const QuietModeSecondInput& test, const QString& folder)
{
    const QString path = test.copy(testenv::dataPath(QStringLiteral("ui/checking.qfx")), QStringLiteral("locked.qfx"));
    EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    Q_UNUSED(folder);
    return path;
}

// Sparse: one byte over the limit costs no disk space, and must not be read at all.
QString makeHuge(const QString& folder)
{
    const QString path = folder + QStringLiteral("/huge.ofx");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(TStatementFile::kSizeLimit + 1));
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    AllOrNothing, QuietModeSecondInput,
    testing::Values(
        SecondInputCase{"Missing", [](const QuietMode&, const QString& folder) { return folder + QStringLiteral("/gone.ofx"); },
                        " cannot be read: no such file."},
        SecondInputCase{"Unreadable",
                        [](const QuietMode& test, const QString& folder) {
                            return makeLocked(static_cast<const QuietModeSecondInput&>(test), folder);
                        },
                        " cannot be read: Permission denied.", true},
        // Opening a pipe for reading would wait for a writer that never comes.
        SecondInputCase{"Fifo", [](const QuietMode&, const QString& folder) { return makeFifo(folder); },
                        " cannot be read: not a regular file."},
        SecondInputCase{"Folder",
                        [](const QuietMode&, const QString& folder) {
                            QDir(folder).mkdir(QStringLiteral("folder.qif"));
                            return folder + QStringLiteral("/folder.qif");
                        },
                        " cannot be read: it is a folder."},
        SecondInputCase{"UnsupportedExtension",
                        [](const QuietMode& test, const QString&) {
                            return static_cast<const QuietModeSecondInput&>(test).copy(
                                testenv::dataPath(QStringLiteral("ui/checking.qfx")), QStringLiteral("statement.ofc"));
                        },
                        " is not an OFX, QFX, QBO or QIF file."},
        SecondInputCase{"OverTheSizeLimit", [](const QuietMode&, const QString& folder) { return makeHuge(folder); },
                        " cannot be read: larger than 512 MB, the most Brenmoor reads."}),
    [](const testing::TestParamInfo<SecondInputCase>& info) { return std::string(info.param.name); });

// A CSV export without a profile is refused with the command that would convert it.
TEST_F(QuietMode, CsvWithoutProfileShowsTheProfileFormOfTheCommand)
{
    const QString csv = copyToWork(testenv::dataPath(QStringLiteral("quiet/preamble.csv")), QStringLiteral("export.csv"));
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({ofx(), csv, target});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(result.standardError.contains(QStringLiteral("\"brenmoor PROFILE %1 output.qfx\"").arg(csv)))
        << result.standardError.toStdString();
    EXPECT_TRUE(result.standardError.contains(profilesFolder())) << result.standardError.toStdString();
}

// The output may reach the input by the same name, another spelling, a symbolic link or a
// hard link; the statement is never written over.
struct SameFileCase {
    const char* name;
    // The output path for an input at input (in folder).
    std::function<QString(const QString& input, const QString& folder)> output;
};

void PrintTo(const SameFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuietModeSameFile : public QuietMode, public testing::WithParamInterface<SameFileCase> {};

TEST_P(QuietModeSameFile, RefusesAndLeavesTheInputUntouched)
{
    const QString input = copyToWork(testenv::dataPath(QStringLiteral("ui/checking.qfx")), QStringLiteral("statement.qfx"));
    const QByteArray before = testenv::readAll(input);
    const QString output = GetParam().output(input, m_work.path());
    const ProgramRun result = run({input, output});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains(QStringLiteral("is the input file %1").arg(input)))
        << result.standardError.toStdString();
    EXPECT_EQ(testenv::readAll(input), before);
    EXPECT_TRUE(QFileInfo(input).isFile());
}

INSTANTIATE_TEST_SUITE_P(
    Links, QuietModeSameFile,
    testing::Values(
        SameFileCase{"SamePath", [](const QString& input, const QString&) { return input; }},
        SameFileCase{"OtherSpelling",
                     [](const QString&, const QString& folder) { return folder + QStringLiteral("/./statement.qfx"); }},
        SameFileCase{"SymbolicLink",
                     [](const QString& input, const QString& folder) {
                         const QString link = folder + QStringLiteral("/link.qfx");
                         EXPECT_TRUE(QFile::link(input, link));
                         return link;
                     }},
        SameFileCase{"HardLink",
                     [](const QString& input, const QString& folder) {
                         const QString link = folder + QStringLiteral("/hard.qfx");
                         EXPECT_EQ(::link(QFile::encodeName(input).constData(), QFile::encodeName(link).constData()), 0);
                         return link;
                     }}),
    [](const testing::TestParamInfo<SameFileCase>& info) { return std::string(info.param.name); });

// A file of hundreds of megabytes on one line (a corrupt download) ends with a message in
// bounded memory; bench/bench_large_input.cpp measures how much.
TEST_F(QuietMode, ThreeHundredMegabytesOnOneLineEndWithAClearError)
{
    const QString big = out(QStringLiteral("big.ofx"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray chunk(1024 * 1024, 'x');
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(file.write(chunk), chunk.size());
    }
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({big, target});
    QFile::remove(big);
    EXPECT_EQ(result.exitCode, 1) << "the program crashed or hung";
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(result.standardError.contains(QStringLiteral("No transactions were found in %1.").arg(big)))
        << result.standardError.toStdString();
}

// CSV exports in the shapes banks use, each read through its profile.
struct CsvExportCase {
    const char* profile;  // quiet/<profile>.csv read through quiet/<profile>.csvmap
    QStringList amounts;
    QStringList dates;
    const char* total;
    const char* locale = nullptr;  // the user's locale; nullptr: US English
};

std::string csvExportName(const CsvExportCase& c)
{
    std::string name = c.profile;
    if (c.locale)
        name += std::string("_under_") + std::string(c.locale).substr(0, 2);
    return name;
}

void PrintTo(const CsvExportCase& c, std::ostream* os)
{
    *os << csvExportName(c);
}

// Runs with a CSV profile installed, and what ofxparse reads back from the file written.
class QuietModeCsvRun : public QuietMode {
protected:
    void installProfile(const QString& name)
    {
        ASSERT_TRUE(QDir().mkpath(profilesFolder()));
        ASSERT_TRUE(QFile::copy(testenv::dataPath(QStringLiteral("quiet/%1.csvmap").arg(name)),
                                profilesFolder() + name + QStringLiteral(".csvmap")));
    }
    // The transactions ofxparse reads from the file: amount and date of each.
    static QJsonArray readBack(const QString& path)
    {
        const testenv::ProcessResult parsed = testenv::runProgram(
            QStringLiteral("/usr/bin/python3"), {testenv::dataPath(QStringLiteral("qfx/read_back.py")), path});
        EXPECT_EQ(parsed.exitCode, 0) << parsed.err.toStdString();
        QJsonArray all;
        for (const QJsonValue account : QJsonDocument::fromJson(parsed.out.toUtf8()).object()["accounts"].toArray()) {
            for (const QJsonValue transaction : account.toObject()["transactions"].toArray())
                all.append(transaction);
        }
        return all;
    }
};

class QuietModeCsv : public QuietModeCsvRun, public testing::WithParamInterface<CsvExportCase> {};

TEST_P(QuietModeCsv, ConvertsEveryRowWithItsAmountAndDate)
{
    const CsvExportCase& c = GetParam();
    const QString name = QString::fromUtf8(c.profile);
    installProfile(name);
    const QString csv = copyToWork(testenv::dataPath(QStringLiteral("quiet/%1.csv").arg(name)), name + QStringLiteral(".csv"));
    const QString target = out(QStringLiteral("out.qfx"));
    RunOptions options;
    if (c.locale) {
        options.environment.append({QStringLiteral("LC_ALL"), QString::fromUtf8(c.locale)});
        options.environment.append({QStringLiteral("LANG"), QString::fromUtf8(c.locale)});
    }
    const ProgramRun result = run({name, csv, target}, options);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();

    EXPECT_EQ(dumpedTransactions(target), c.amounts.size());
    const QJsonArray transactions = readBack(target);
    ASSERT_EQ(transactions.size(), c.amounts.size());
    double total = 0;
    for (qsizetype i = 0; i < transactions.size(); ++i) {
        const QJsonObject t = transactions[i].toObject();
        EXPECT_EQ(t["amount"].toString(), c.amounts[i]) << "row " << i;
        EXPECT_EQ(t["date"].toString().left(10), c.dates[i]) << "row " << i;
        total += t["amount"].toString().toDouble();
    }
    EXPECT_EQ(QString::number(total, 'f', 2), QString::fromUtf8(c.total));
}

INSTANTIATE_TEST_SUITE_P(
    BankShapes, QuietModeCsv,
    testing::Values(
        // Separate Debit and Credit columns, unsigned.
        CsvExportCase{"debit_credit_columns",
                      {"-4.50", "1250.00", "-900.00", "-62.35"},
                      {"2024-01-03", "2024-01-05", "2024-01-09", "2024-01-15"},
                      "283.15"},
        // Unsigned amounts and a D/C type column.
        CsvExportCase{
            "type_column", {"-58.20", "19.99", "-40.00"}, {"2024-02-01", "2024-02-02", "2024-02-10"}, "-78.21"},
        // ";" separated, Windows-1252, dd.mm.yyyy dates (the 15th proves the order) and
        // decimal commas with "." grouping.
        CsvExportCase{
            "semicolon_1252", {"-3.80", "2450.00", "-12.50"}, {"2024-01-02", "2024-01-15", "2024-01-28"}, "2433.70"},
        // Account lines and a blank line before the titles.
        CsvExportCase{"preamble", {"-250.00", "0.42", "-60.00"}, {"2024-03-04", "2024-03-12", "2024-03-20"}, "-309.58"},
        // dd.mm.yy dates with no day above 12, and no input date order stored: the order of
        // the user's regional settings decides, day first under a German locale and month
        // first under a US one. The profile and the export are UTF-8 without a byte-order
        // mark, with "Empfänger" among the titles.
        CsvExportCase{"day_first",
                      {"-3.80", "2450.00", "-12.50"},
                      {"2018-04-03", "2018-04-05", "2018-04-11"},
                      "2433.70",
                      "de_DE.UTF-8"},
        CsvExportCase{
            "day_first", {"-3.80", "2450.00", "-12.50"}, {"2018-03-04", "2018-05-04", "2018-11-04"}, "2433.70"}),
    [](const testing::TestParamInfo<CsvExportCase>& info) { return csvExportName(info.param); });

// Dates inside memos and payees are removed from the payee, but they never decide the order
// of the date column: a German export with dates "29.03.18" read day first and memos that
// begin with an ISO timestamp, and an export whose payees begin with a day-first date while
// its dates are month first. The dates written are the bank's.
struct CsvDateOrderCase {
    const char* profile;  // quiet/<profile>.csv read through quiet/<profile>.csvmap
    const char* inputOrder;
    QStringList dates;
};

void PrintTo(const CsvDateOrderCase& c, std::ostream* os)
{
    *os << c.profile;
}

class QuietModeCsvDates : public QuietModeCsvRun, public testing::WithParamInterface<CsvDateOrderCase> {};

TEST_P(QuietModeCsvDates, MemoDatesLeaveTheDateColumnAsTheBankWroteIt)
{
    const CsvDateOrderCase& c = GetParam();
    storeSettings(QStringLiteral("installed=45000\ninputdateformat=%1\n").arg(QLatin1String(c.inputOrder)));
    const QString name = QString::fromUtf8(c.profile);
    installProfile(name);
    const QString csv = copyToWork(testenv::dataPath(QStringLiteral("quiet/%1.csv").arg(name)),
                                   name + QStringLiteral(".csv"));
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({name, csv, target});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QJsonArray transactions = readBack(target);
    QStringList dates;
    for (const QJsonValue transaction : transactions)
        dates.append(transaction.toObject()["date"].toString().left(10));
    EXPECT_EQ(dates, c.dates);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, QuietModeCsvDates,
    testing::Values(CsvDateOrderCase{"iso_memos", "D/M/Y", {"2018-04-04", "2018-04-03", "2018-03-29", "2018-03-21"}},
                    CsvDateOrderCase{"payee_dates", "M/D/Y", {"2018-03-04", "2018-03-15", "2018-04-02"}}),
    [](const testing::TestParamInfo<CsvDateOrderCase>& info) { return std::string(info.param.profile); });

// The stored input date order against a German user's day-first regional order, for an
// export whose days never pass 12 (quiet/day_first.csv): any stored value decides, an empty
// one ("inputdateformat=") and one no order has as month first; only a missing key leaves
// the regional order in force.
struct StoredDateOrderCase {
    const char* name;
    const char* stored;  // nullptr: no key
    QStringList dates;
};

void PrintTo(const StoredDateOrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuietModeStoredDateOrder : public QuietModeCsvRun, public testing::WithParamInterface<StoredDateOrderCase> {};

TEST_P(QuietModeStoredDateOrder, DecidesOverTheRegionalOrderEvenWhenEmpty)
{
    const StoredDateOrderCase& c = GetParam();
    storeSettings(c.stored ? QStringLiteral("installed=45000\ninputdateformat=%1\n").arg(QLatin1String(c.stored))
                           : QStringLiteral("installed=45000\n"));
    installProfile(QStringLiteral("day_first"));
    const QString csv = copyToWork(testenv::dataPath(QStringLiteral("quiet/day_first.csv")),
                                   QStringLiteral("umsatz.csv"));
    const QString target = out(QStringLiteral("out.qfx"));
    RunOptions options;
    options.environment = {{QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8")},
                           {QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}};
    const ProgramRun result = run({QStringLiteral("day_first"), csv, target}, options);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    QStringList dates;
    for (const QJsonValue transaction : readBack(target))
        dates.append(transaction.toObject()["date"].toString().left(10));
    EXPECT_EQ(dates, c.dates);
}

const QStringList kDayFirst{"2018-04-03", "2018-04-05", "2018-04-11"};
const QStringList kMonthFirst{"2018-03-04", "2018-05-04", "2018-11-04"};

INSTANTIATE_TEST_SUITE_P(Stored, QuietModeStoredDateOrder,
                         testing::Values(StoredDateOrderCase{"NoKey", nullptr, kDayFirst},
                                         StoredDateOrderCase{"Empty", "", kMonthFirst},
                                         StoredDateOrderCase{"Unknown", "Q/Q/Q", kMonthFirst},
                                         StoredDateOrderCase{"DayFirst", "d/m/y", kDayFirst}),
                         [](const testing::TestParamInfo<StoredDateOrderCase>& info) {
                             return std::string(info.param.name);
                         });

// Transactions without a date were written with the time of the run as their date, and
// those whose amount is no number (or a dated CSV row without any) as 0.00. They are left
// out and each is named on standard error (file, line or record, the text as read); the
// others are written, and the exit status is 1 only when nothing is left to write.
struct UndatedCase {
    const char* name;
    const char* profile;  // "" for a statement file; else quiet/<profile>.csvmap
    const char* input;  // relative to tests/data
    int exitCode;
    QStringList named;  // lines of standard error
    int written;  // transactions in the file
};

void PrintTo(const UndatedCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuietModeUndated : public QuietModeCsvRun, public testing::WithParamInterface<UndatedCase> {
protected:
    // The date lines of the statements (not DTSERVER, the time of writing) that carry day.
    static QStringList dateLinesOn(const QByteArray& file, const QDate& day)
    {
        const QByteArray text = day.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        QStringList found;
        for (const QByteArray& line : file.split('\n')) {
            for (const char* tag : {"<DTPOSTED>", "<DTSTART>", "<DTEND>", "<DTASOF>"}) {
                if (line.startsWith(QByteArray(tag) + text))
                    found << QString::fromLatin1(line.trimmed());
            }
        }
        return found;
    }
};

TEST_P(QuietModeUndated, AreLeftOutAndNamed)
{
    const UndatedCase& c = GetParam();
    QStringList arguments;
    if (*c.profile) {
        installProfile(QString::fromUtf8(c.profile));
        arguments << QString::fromUtf8(c.profile);
    }
    const QString input = QString::fromUtf8(c.input);
    arguments << copyToWork(testenv::dataPath(input), QFileInfo(input).fileName());
    const QString target = out(QStringLiteral("out.qfx"));
    arguments << target;
    const QDate before = QDate::currentDate();
    const ProgramRun result = run(arguments);
    const QDate after = QDate::currentDate();
    ASSERT_EQ(result.exitCode, c.exitCode) << result.standardError.toStdString();
    for (const QString& line : c.named)
        EXPECT_TRUE(result.standardError.contains(line)) << line.toStdString() << "\n"
                                                         << result.standardError.toStdString();
    if (c.exitCode != 0) {
        EXPECT_FALSE(QFile::exists(target));
        return;
    }
    EXPECT_EQ(dumpedTransactions(target), c.written);
    EXPECT_EQ(readBack(target).size(), c.written);
    const QByteArray written = testenv::readAll(target);
    EXPECT_EQ(dateLinesOn(written, before) + dateLinesOn(written, after), QStringList()) << "no date of the run";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, QuietModeUndated,
    testing::Values(
        UndatedCase{"OfxRecords",
                    "",
                    "ofx/undated.ofx",
                    0,
                    {"2 transactions without a date were left out of",
                     "undated.ofx, transaction record 2: no date (-9.99 STREAMING SERVICE)",
                     "undated.ofx, transaction record 3: date \"********\" is no date (-23.40 PENDING CARD PAYMENT)"},
                    2},
        // A bank's "Pending" rows at the end of the export and a row with an empty date cell.
        UndatedCase{"CsvPendingRows",
                    "pending_rows",
                    "quiet/pending_rows.csv",
                    0,
                    {"pending_rows.csv, line 4: no date (-12.00 CARD HOLD)",
                     "pending_rows.csv, line 6: date \"Pending\" is no date (-4.50 COFFEE SHOP)",
                     "pending_rows.csv, line 7: date \"Pending\" is no date (-23.10 BOOK STORE)"},
                    3},
        // "<TRNAMT>abc" and "<TRNAMT>--" beside good transactions and a written 0.00.
        UndatedCase{"OfxAmountsThatAreNoNumber",
                    "",
                    "ofx/no_amount.ofx",
                    0,
                    {"2 transactions without an amount were left out of",
                     "no_amount.ofx, transaction record 2: amount \"abc\" is no amount (2024-01-06 CARD HOLD)",
                     "no_amount.ofx, transaction record 3: amount \"--\" is no amount (2024-01-07 PENDING REVERSAL)"},
                    3},
        // An "n/a" cell and a dated row whose amount cell is empty; "0,00" is a true zero.
        UndatedCase{"CsvAmountsThatAreNoNumber",
                    "no_amounts",
                    "quiet/no_amounts.csv",
                    0,
                    {"2 transactions without an amount were left out of",
                     "no_amounts.csv, line 3: amount \"n/a\" is no amount (2024-01-04 CARD HOLD)",
                     "no_amounts.csv, line 4: no amount (2024-01-05 BALANCE FORWARD)"},
                    3},
        // Nothing with a date is left: nothing is written. A record with neither a date nor
        // an amount was named with a made-up 0.00.
        UndatedCase{"QifWithoutAnyDate",
                    "",
                    "qif/no_dates.qif",
                    1,
                    {"out.qfx was not written", "no_dates.qif, line 2: no date (-3.50 Parking)",
                     "no_dates.qif, line 5: date \"not a date\" is no date (-1.00 Vending)",
                     "no_dates.qif, line 9: no date (2.00 Found)",
                     "no_dates.qif, line 14: no date (4.00 Lower-case d is no date line)",
                     "no_dates.qif, line 17: no date, no amount (Parking meter)"},
                    0},
        // A card statement's lines without TRNAMT and with an empty one were written as 0.00;
        // a written 0.00 is a true zero.
        UndatedCase{"OfxCardLinesWithoutAmounts",
                    "",
                    "ofx/card_without_amounts.qfx",
                    0,
                    {"2 transactions without an amount were left out of",
                     "card_without_amounts.qfx, transaction record 2: no amount (2024-01-06 CARD HOLD)",
                     "card_without_amounts.qfx, transaction record 3: no amount (2024-01-07 PENDING CHARGE)"},
                    3},
        // QIF records without a "T" line and with an empty one were written as 0.00; "T0.00"
        // and "T0,00" are true zeros.
        UndatedCase{"QifRecordsWithoutAmounts",
                    "",
                    "qif/no_amounts.qif",
                    0,
                    {"4 transactions without an amount were left out of",
                     "no_amounts.qif, line 7: amount \"n/a\" is no amount (2024-01-06 Card hold)",
                     "no_amounts.qif, line 11: amount \"--\" is no amount (2024-01-07 Reversal)",
                     "no_amounts.qif, line 23: no amount (2024-01-10 No amount line)",
                     "no_amounts.qif, line 27: no amount (2024-01-11 Empty amount line)"},
                    4},
        // A download that ends inside its last transaction lost it in silence.
        UndatedCase{"OfxCutOffInsideItsLastTransaction",
                    "",
                    "ofx/cut_off.ofx",
                    0,
                    {"1 transaction was left out of",
                     "cut_off.ofx, transaction record 3: the file was cut off inside this transaction (2024-01-20 "
                     "-61.20 CORNER GRO)"},
                    2}),
    [](const testing::TestParamInfo<UndatedCase>& info) { return std::string(info.param.name); });

// QIF investment records write their cash unsigned: a Buy of 100.00 was written as 100.00
// received. The action says which way the cash goes; share moves carry none; "Cash" and
// actions not listed keep the sign written (tests/data/qif/investment_actions.qif).
TEST_F(QuietMode, QifInvestmentCashGoesTheWayItsActionSays)
{
    const QString target = out(QStringLiteral("invest.qfx"));
    const ProgramRun result = run({testenv::dataPath(QStringLiteral("qif/investment_actions.qif")), target});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(dumpedTransactions(target), 16);
    // "payee=amount" of each transaction written.
    QStringList written = writtenAmounts(target, QStringLiteral("NAME"));
    written.sort();
    QStringList want{// money out
                     QStringLiteral("Buy=-100.00"), QStringLiteral("BuyX=-50.00"), QStringLiteral("MiscExp=-7.50"),
                     QStringLiteral("XOut=-200.00"), QStringLiteral("MargInt=-3.10"),
                     QStringLiteral("Lower-case buy=-30.00"),
                     // money in, also where the file wrote a minus sign
                     QStringLiteral("Sell=24.00"), QStringLiteral("DivX=4.20"), QStringLiteral("IntInc=1.05"),
                     QStringLiteral("XIn=500.00"), QStringLiteral("CGLong=8.00"),
                     // shares only: no cash
                     QStringLiteral("ShrsIn=0.00"), QStringLiteral("ReinvDiv=0.00"), QStringLiteral("StkSplit=0.00"),
                     // as written
                     QStringLiteral("Cash=-25.00"), QStringLiteral("Unknown action=-6.00")};
    want.sort();
    EXPECT_EQ(written, want);
}

// An OFX reinvestment (income bought back into the security) was written as cash of its
// TOTAL, -50.00 in one broker's file and +12.50 in another's, so the account's cash drifted
// by their sum. It moves no cash, as QIF's ReinvDiv; the other records are as written.
TEST_F(QuietMode, OfxReinvestmentsMoveNoCash)
{
    const QString target = out(QStringLiteral("reinvest.qfx"));
    const ProgramRun result = run({testenv::dataPath(QStringLiteral("ofx/reinvest.ofx")), target});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(dumpedTransactions(target), 5);
    // "id=amount" of each transaction written, in the file's order.
    EXPECT_EQ(writtenAmounts(target, QStringLiteral("FITID")), QStringList({QStringLiteral("B-1=-100.00"), QStringLiteral("D-1=50.00"),
                                    QStringLiteral("R-1=0.00"), QStringLiteral("R-2=0.00"),
                                    QStringLiteral("C-1=1000.00")}));
}

// A profile serves the CSV inputs; statement files named beside them are read as always.
TEST_F(QuietModeCsv, CsvAndStatementFilesGoIntoOneOutput)
{
    installProfile(QStringLiteral("preamble"));
    const QString csv = copyToWork(testenv::dataPath(QStringLiteral("quiet/preamble.csv")), QStringLiteral("export.txt"));
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({QStringLiteral("preamble"), csv, ofx(), target});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(dumpedTransactions(target), 3 + 3);
}

// The list shown at the end of the load counted the rows up to the last statement file
// only, so a CSV export named after one was left out of the file without a word.
TEST_F(QuietModeCsv, CsvAfterAStatementFileKeepsItsRows)
{
    installProfile(QStringLiteral("preamble"));
    const QString csv = copyToWork(testenv::dataPath(QStringLiteral("quiet/preamble.csv")), QStringLiteral("export.txt"));
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({QStringLiteral("preamble"), ofx(), csv, target});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(dumpedTransactions(target), 3 + 3);
}

// With charges stored as positive numbers ("creditcardswitch=1"), each CSV load reversed the
// signs of every transaction loaded so far: a statement file named first came out reversed,
// and of two CSV exports the first came out as written.
TEST_F(QuietModeCsv, PositiveChargesReverseTheCsvRowsOnly)
{
    installProfile(QStringLiteral("preamble"));
    const QString csv = copyToWork(testenv::dataPath(QStringLiteral("quiet/preamble.csv")), QStringLiteral("a.csv"));
    const QString again = copyToWork(testenv::dataPath(QStringLiteral("quiet/preamble.csv")), QStringLiteral("b.csv"));
    const auto amounts = [this](const QStringList& arguments) {
        const QString target = out(QStringLiteral("out.qfx"));
        const ProgramRun result = run(arguments + QStringList{target});
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        QStringList written;
        for (const QJsonValue t : readBack(target))
            written << t.toObject()["amount"].toString();
        return written;
    };
    const QStringList statement = amounts({ofx()});
    ASSERT_EQ(statement.size(), 3);

    storeSettings(QStringLiteral("installed=45000\ncreditcardswitch=1\n"));
    const QStringList reversedCsv{"250.00", "-0.42", "60.00"};
    EXPECT_EQ(amounts({QStringLiteral("preamble"), ofx(), csv, again}), statement + reversedCsv + reversedCsv);
}

// The lines of a written file from the line first to the next line last, without their
// line ends; lines that begin with one of skip are left out (values made from the clock).
QStringList linesBetween(const QString& path, const QString& first, const QString& last, const QStringList& skip = {})
{
    QStringList lines;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(testenv::readAll(path)).split(QStringLiteral("\r\n"))) {
        inside = inside || line == first;
        if (!inside)
            continue;
        if (std::none_of(skip.begin(), skip.end(), [&line](const QString& tag) { return line.startsWith(tag); }))
            lines << line;
        if (line == last)
            break;
    }
    return lines;
}

// The README's card example (tests/data/quiet/card_signed.csv and its profile): one signed
// column, charges positive and payments negative. "creditcardswitch=1" writes the charges
// as withdrawals and the payments as deposits; any other value writes the amounts as read.
struct CardSwitchCase {
    const char* stored;
    QStringList written;  // NAME=TRNAMT of each line
};

void PrintTo(const CardSwitchCase& c, std::ostream* os)
{
    caseprint::fields(os, c.stored);
}

class QuietModeCardSwitch : public QuietModeCsvRun, public testing::WithParamInterface<CardSwitchCase> {};

TEST_P(QuietModeCardSwitch, TurnsTheSignsOfTheCsvRowsOnlyWhenOne)
{
    storeSettings(QStringLiteral("installed=45000\ninputdateformat=M/D/Y\ncreditcardswitch=%1\n")
                      .arg(QLatin1String(GetParam().stored)));
    installProfile(QStringLiteral("card_signed"));
    const QString csv = copyToWork(testenv::dataPath(QStringLiteral("quiet/card_signed.csv")),
                                   QStringLiteral("card.csv"));
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({QStringLiteral("card_signed"), csv, target});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(writtenAmounts(target, QStringLiteral("NAME")), GetParam().written);
}

const QStringList kCardTurned{"COFFEE HOUSE=-4.50", "PAYMENT THANK YOU=200.00", "AT T WIRELESS=-85.12"};
const QStringList kCardAsRead{"COFFEE HOUSE=4.50", "PAYMENT THANK YOU=-200.00", "AT T WIRELESS=85.12"};

INSTANTIATE_TEST_SUITE_P(StoredValues, QuietModeCardSwitch,
                         testing::Values(CardSwitchCase{"1", kCardTurned}, CardSwitchCase{" 1 ", kCardTurned},
                                         CardSwitchCase{"0", kCardAsRead}, CardSwitchCase{"2", kCardAsRead},
                                         CardSwitchCase{"yes", kCardAsRead}));

// The turned signs are the rows' alone: a mapped BALANCE cell is written as it stands.
TEST_F(QuietModeCsvRun, TurnedCardRowsKeepTheirBalanceCell)
{
    storeSettings(QStringLiteral("installed=45000\ncreditcardswitch=1\ninputdateformat=M/D/Y\n"));
    ASSERT_TRUE(QDir().mkpath(profilesFolder()));
    testenv::writeAll(profilesFolder() + QStringLiteral("owed.csvmap"),
                      "DATE=Date\nNAME=Description\nAMOUNT=Amount\nBALANCE=Owed\nHASHEADER=1\nFIELDSEPARATOR=,\n"
                      "OUTPUTACCOUNTOFXTYPE=CREDIT CARD\n");
    const QString csv = out(QStringLiteral("card.csv"));
    testenv::writeAll(csv,
                      "Date,Description,Amount,Owed\n01/03/2024,COFFEE HOUSE,4.50,504.50\n"
                      "01/05/2024,PAYMENT THANK YOU,-200.00,304.50\n");
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({QStringLiteral("owed"), csv, target});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(writtenAmounts(target, QStringLiteral("NAME")),
              (QStringList{"COFFEE HOUSE=-4.50", "PAYMENT THANK YOU=200.00"}));
    EXPECT_TRUE(testenv::readAll(target).contains("<BALAMT>304.50\r\n"));
}

// The card example field by field, as the README tells what its file holds.
TEST_F(QuietModeCsvRun, ReadmeCardExampleIsOneCreditCardStatement)
{
    storeSettings(QStringLiteral("installed=45000\ncreditcardswitch=1\ninputdateformat=M/D/Y\n"));
    installProfile(QStringLiteral("card_signed"));
    const QString csv = copyToWork(testenv::dataPath(QStringLiteral("quiet/card_signed.csv")),
                                   QStringLiteral("card.csv"));
    const QString target = out(QStringLiteral("out.qfx"));
    RunOptions options;
    options.environment.append({QStringLiteral("TZ"), QStringLiteral("UTC0")});
    const ProgramRun result = run({QStringLiteral("card_signed"), csv, target}, options);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QStringList want{"<CCSTMTRS>",
                           "<CURDEF>USD",
                           "<CCACCTFROM>",
                           "<ACCTID>10000001",
                           "</CCACCTFROM>",
                           "<BANKTRANLIST>",
                           "<DTSTART>20240103130000.000[0]",
                           "<DTEND>20240107130000.000[0]",
                           "<STMTTRN>",
                           "<TRNTYPE>DEBIT",
                           "<DTPOSTED>20240103130000.000[0]",
                           "<TRNAMT>-4.50",
                           "<NAME>COFFEE HOUSE",
                           "<MEMO>COFFEE HOUSE",
                           "</STMTTRN>",
                           "<STMTTRN>",
                           "<TRNTYPE>CREDIT",
                           "<DTPOSTED>20240105130000.000[0]",
                           "<TRNAMT>200.00",
                           "<NAME>PAYMENT THANK YOU",
                           "<MEMO>PAYMENT THANK YOU",
                           "</STMTTRN>",
                           "<STMTTRN>",
                           "<TRNTYPE>DEBIT",
                           "<DTPOSTED>20240107130000.000[0]",
                           "<TRNAMT>-85.12",
                           "<NAME>AT T WIRELESS",
                           "<MEMO>AT T WIRELESS",
                           "</STMTTRN>",
                           "</BANKTRANLIST>",
                           "<LEDGERBAL>",
                           "<BALAMT>0.00",
                           "<DTASOF>20240107130000.000[0]",
                           "</LEDGERBAL>",
                           "</CCSTMTRS>"};
    EXPECT_EQ(linesBetween(target, QStringLiteral("<CCSTMTRS>"), QStringLiteral("</CCSTMTRS>"), {"<FITID>"}), want);
    EXPECT_EQ(readBack(target).size(), 3);
}

// The README's QIF file of two accounts (tests/data/quiet/accounts.qif), converted as it
// says: a checking and a credit-card statement, the check without a memo, the split record
// as its parts and its rest, the balances summed, and a number made for each account, the
// same in a second run. Without LC_TIME its month-first dates read day first under "C".
TEST_F(QuietMode, ReadmeQifOfTwoAccountsIsWrittenAsItSays)
{
    const QString qif = copyToWork(testenv::dataPath(QStringLiteral("quiet/accounts.qif")),
                                   QStringLiteral("accounts.qif"));
    const QString target = out(QStringLiteral("out.qfx"));
    RunOptions options;
    options.environment = {{QStringLiteral("LC_ALL"), QString()},
                           {QStringLiteral("LANG"), QStringLiteral("C.UTF-8")},
                           {QStringLiteral("TZ"), QStringLiteral("UTC0")}};
    RunOptions usDates = options;
    usDates.environment.append({QStringLiteral("LC_TIME"), QStringLiteral("en_US.UTF-8")});
    const ProgramRun result = run({qif, target}, usDates);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();

    const QStringList skip{"<FITID>", "<ACCTID>"};
    const QStringList bank{"<STMTRS>",
                           "<CURDEF>USD",
                           "<BANKACCTFROM>",
                           "<BANKID>122000661",
                           "<ACCTTYPE>CHECKING",
                           "</BANKACCTFROM>",
                           "<BANKTRANLIST>",
                           "<DTSTART>20240103130000.000[0]",
                           "<DTEND>20240104130000.000[0]",
                           "<STMTTRN>",
                           "<TRNTYPE>CHECK",
                           "<DTPOSTED>20240103130000.000[0]",
                           "<TRNAMT>-12.50",
                           "<CHECKNUM>1005",
                           "<NAME>AT T Wireless",
                           "</STMTTRN>",
                           "<STMTTRN>",
                           "<TRNTYPE>DEBIT",
                           "<DTPOSTED>20240104130000.000[0]",
                           "<TRNAMT>-30.00",
                           "<NAME>Food- Grocer",
                           "<MEMO>Food - Weekly shop",
                           "</STMTTRN>",
                           "<STMTTRN>",
                           "<TRNTYPE>DEBIT",
                           "<DTPOSTED>20240104130000.000[0]",
                           "<TRNAMT>-20.00",
                           "<NAME>Household- Grocer",
                           "<MEMO>Household - Weekly shop",
                           "</STMTTRN>",
                           "<STMTTRN>",
                           "<TRNTYPE>DEBIT",
                           "<DTPOSTED>20240104130000.000[0]",
                           "<TRNAMT>-50.00",
                           "<NAME>- Grocer",
                           "<MEMO>Weekly shop",
                           "</STMTTRN>",
                           "</BANKTRANLIST>",
                           "<LEDGERBAL>",
                           "<BALAMT>-112.50",
                           "<DTASOF>20240104130000.000[0]",
                           "</LEDGERBAL>",
                           "</STMTRS>"};
    EXPECT_EQ(linesBetween(target, QStringLiteral("<STMTRS>"), QStringLiteral("</STMTRS>"), skip), bank);
    const QStringList card{"<CCSTMTRS>",
                           "<CURDEF>USD",
                           "<CCACCTFROM>",
                           "</CCACCTFROM>",
                           "<BANKTRANLIST>",
                           "<DTSTART>20240106130000.000[0]",
                           "<DTEND>20240109130000.000[0]",
                           "<STMTTRN>",
                           "<TRNTYPE>DEBIT",
                           "<DTPOSTED>20240106130000.000[0]",
                           "<TRNAMT>-45.00",
                           "<NAME>Book Shop",
                           "<MEMO>Book Shop",
                           "</STMTTRN>",
                           "<STMTTRN>",
                           "<TRNTYPE>CREDIT",
                           "<DTPOSTED>20240109130000.000[0]",
                           "<TRNAMT>200.00",
                           "<NAME>Payment",
                           "<MEMO>Payment",
                           "</STMTTRN>",
                           "</BANKTRANLIST>",
                           "<LEDGERBAL>",
                           "<BALAMT>155.00",
                           "<DTASOF>20240109130000.000[0]",
                           "</LEDGERBAL>",
                           "</CCSTMTRS>"};
    EXPECT_EQ(linesBetween(target, QStringLiteral("<CCSTMTRS>"), QStringLiteral("</CCSTMTRS>"), skip), card);
    EXPECT_EQ(dumpedTransactions(target), 6);

    const auto accountIDs = [&target] {
        static const QRegularExpression id(QStringLiteral("<ACCTID>([^\r]*)\r"));
        QStringList ids;
        for (const auto& match : id.globalMatch(QString::fromLatin1(testenv::readAll(target))))
            ids << match.captured(1);
        return ids;
    };
    const QStringList ids = accountIDs();
    ASSERT_EQ(ids.size(), 2);
    EXPECT_NE(ids[0], ids[1]);
    for (const QString& id : ids)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{12}$")).match(id).hasMatch()) << id.toStdString();
    ASSERT_EQ(run({qif, target}, usDates).exitCode, 0);
    EXPECT_EQ(accountIDs(), ids) << "a second run";

    ASSERT_EQ(run({qif, target}, options).exitCode, 0);
    EXPECT_TRUE(testenv::readAll(target).contains("<DTPOSTED>20240301130000.000[0]\r\n"));
}

// What the README says the output changes, for an OFX bank statement
// (tests/data/ofx/output_changes.ofx): the bank's ID, its period, its time zone and its
// transaction types are not kept, the account number is its digits; amounts have two
// decimals, and a transaction's own currency and a correction are not applied; names lose
// "&", "<" and ">" and memos are cut at 63; the ledger balance is the bank's, as of the last
// transaction, and the available balance is not written. Dates carry the offset of the
// converting machine, in whole hours.
struct ZoneCase {
    const char* tz;
    const char* offset;  // as written after each date and time
};

void PrintTo(const ZoneCase& c, std::ostream* os)
{
    caseprint::fields(os, c.tz, c.offset);
}

class QuietModeOfxOutput : public QuietMode, public testing::WithParamInterface<ZoneCase> {};

TEST_P(QuietModeOfxOutput, IsWrittenAsTheReadmeSays)
{
    const QString target = out(QStringLiteral("out.qfx"));
    RunOptions options;
    options.environment.append({QStringLiteral("TZ"), QString::fromLatin1(GetParam().tz)});
    const ProgramRun result = run({testenv::dataPath(QStringLiteral("ofx/output_changes.ofx")), target}, options);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString at = QString::fromLatin1(GetParam().offset);
    const QStringList want{"<STMTRS>", "<CURDEF>EUR", "<BANKACCTFROM>", "<BANKID>122000661", "<ACCTID>001234",
                           "<ACCTTYPE>SAVINGS", "</BANKACCTFROM>", "<BANKTRANLIST>", "<DTSTART>20240105120000.000" + at,
                           "<DTEND>20240109000000.000" + at,
                           // A card payment of a currency with three decimals, named with entities.
                           "<STMTTRN>", "<TRNTYPE>DEBIT", "<DTPOSTED>20240105120000.000" + at, "<TRNAMT>-12.35",
                           "<FITID>P1", "<NAME>AT T MOBILE  eacute;",
                           "<MEMO>Card 4711 contactless payment at the AT T store on Main Street,", "</STMTTRN>",
                           // A transfer from an account in another currency: the amount as the file gives it.
                           "<STMTTRN>", "<TRNTYPE>CREDIT", "<DTPOSTED>20240106000000.000" + at, "<TRNAMT>1234.50",
                           "<FITID>X1", "<NAME>Transfer from USD account", "<MEMO>Transfer from USD account",
                           "</STMTTRN>",
                           // The correction of P1, written beside it.
                           "<STMTTRN>", "<TRNTYPE>DEBIT", "<DTPOSTED>20240107000000.000" + at, "<TRNAMT>-5.00",
                           "<FITID>C1", "<NAME>Correction", "<MEMO>Correction", "</STMTTRN>",
                           // Less than half a cent.
                           "<STMTTRN>", "<TRNTYPE>DEBIT", "<DTPOSTED>20240108000000.000" + at, "<TRNAMT>0.00",
                           "<FITID>F1", "<NAME>Rounding", "<MEMO>Rounding", "</STMTTRN>", "<STMTTRN>", "<TRNTYPE>CHECK",
                           "<DTPOSTED>20240109000000.000" + at, "<TRNAMT>-7.00", "<FITID>K1", "<CHECKNUM>123456789012",
                           "<NAME>CHECK 123456789012345", "</STMTTRN>", "</BANKTRANLIST>", "<LEDGERBAL>",
                           "<BALAMT>2500.00", "<DTASOF>20240109000000.000" + at, "</LEDGERBAL>", "</STMTRS>"};
    EXPECT_EQ(linesBetween(target, QStringLiteral("<STMTRS>"), QStringLiteral("</STMTRS>")), want);
    EXPECT_FALSE(testenv::readAll(target).contains("AVAILBAL"));
    EXPECT_EQ(dumpedTransactions(target), 5);
}

INSTANTIATE_TEST_SUITE_P(Zones, QuietModeOfxOutput, testing::Values(ZoneCase{"UTC0", "[0]"}, ZoneCase{"EST5", "[-5]"}));

// An OFX statement without a ledger balance (tests/data/ofx/card_transfer_targets.ofx, a
// card download whose charges add up to -100.00) is written with 0.00, not a sum.
TEST_F(QuietMode, OfxStatementWithoutALedgerBalanceIsWrittenWithZero)
{
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({testenv::dataPath(QStringLiteral("ofx/card_transfer_targets.ofx")), target});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(writtenAmounts(target, QStringLiteral("FITID")).size(), 4);
    EXPECT_TRUE(testenv::readAll(target).contains("<LEDGERBAL>\r\n<BALAMT>0.00\r\n"));
}

// An investment statement is written as its cash alone (tests/data/ofx/investment_cash.ofx):
// a purchase's and a sale's totals and an income; a transfer of shares, a split and a
// reinvestment move no cash. No securities, units, prices or positions, and no balance.
TEST_F(QuietMode, InvestmentStatementIsWrittenAsItsCashAlone)
{
    const QString target = out(QStringLiteral("out.qfx"));
    RunOptions options;
    options.environment.append({QStringLiteral("TZ"), QStringLiteral("UTC0")});
    const ProgramRun result = run({testenv::dataPath(QStringLiteral("ofx/investment_cash.ofx")), target}, options);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(writtenAmounts(target, QStringLiteral("FITID")),
              (QStringList{"B1=-259.95", "T1=0.00", "S1=0.00", "M1=50.00", "R1=0.00", "D1=3.20"}));
    const QByteArray written = testenv::readAll(target);
    // The purchase is dated when it settled (the 5th), a record without a settlement date
    // when it was traded.
    EXPECT_TRUE(written.contains("<DTPOSTED>20240105000000.000[0]\r\n<TRNAMT>-259.95\r\n<FITID>B1\r\n"));
    EXPECT_TRUE(written.contains("<DTPOSTED>20240110000000.000[0]\r\n<TRNAMT>0.00\r\n<FITID>T1\r\n"));
    for (const char* element :
         {"<UNITS>", "<UNITPRICE>", "<COMMISSION>", "<SECID>", "<SECINFO>", "<INVPOS", "<INVBAL>", "<LEDGERBAL>"})
        EXPECT_FALSE(written.contains(element)) << element;
    EXPECT_TRUE(written.contains("<BROKERID>1\r\n<ACCTID>000042\r\n"));
    EXPECT_TRUE(written.contains("<SECLIST>\r\n</SECLIST>\r\n"));
    EXPECT_EQ(dumpedTransactions(target), 6);
}

// A QIF record's "N" line is its check number, whatever it holds: a withdrawal numbered
// "ATM" is a check, and a deposit keeps its number beside its type.
TEST_F(QuietMode, QifNumberLineIsACheckNumberWhateverItHolds)
{
    const QString target = convertedQif(
        "!Type:Bank\nD01/03/2024\nT-10.00\nNATM\nPCash machine\n^\n"
        "D01/04/2024\nT-20.00\nN1005\nPRent\n^\nD01/05/2024\nT5.00\nNDEP\nPRefund\n^\n");
    QStringList written;
    for (const QString& line :
         linesBetween(target, QStringLiteral("<BANKTRANLIST>"), QStringLiteral("</BANKTRANLIST>"))) {
        if (line.startsWith(QLatin1String("<TRNTYPE>")) || line.startsWith(QLatin1String("<CHECKNUM>")))
            written << line;
    }
    EXPECT_EQ(written, (QStringList{"<TRNTYPE>CHECK", "<CHECKNUM>ATM", "<TRNTYPE>CHECK", "<CHECKNUM>1005",
                                    "<TRNTYPE>CREDIT", "<CHECKNUM>DEP"}));
}

// Transactions left out still count where the README says: a QIF record without a date in
// its account's balance, as a bank's own balance counts it, and one without an amount in
// the statement's dates. Only the one complete record is written.
TEST_F(QuietMode, LeftOutTransactionsCountInTheBalanceAndTheDatesAsTheReadmeSays)
{
    const QString target = convertedQif(
        "!Type:Bank\nD01/03/2024\nT-10.00\nPComplete\n^\nDsoon\nT-5.00\nPNo date\n^\n"
        "D01/12/2024\nPNo amount\n^\n");
    EXPECT_EQ(writtenAmounts(target, QStringLiteral("NAME")), QStringList{"Complete=-10.00"});
    const QByteArray written = testenv::readAll(target);
    EXPECT_TRUE(written.contains("<BALAMT>-15.00\r\n")) << written.constData();
    EXPECT_TRUE(written.contains("<DTEND>20240112")) << written.constData();
    EXPECT_TRUE(written.contains("<DTASOF>20240112")) << written.constData();
}

// A value of one line in every output encoding. A German export's purpose over several
// lines of a quoted cell was written with its line breaks inside NAME and MEMO under the
// Unicode, Hebrew and Japanese encodings, so readers of the file split the value there or
// glued its words ("SEPA LASTSCHRIFTSTADTWERKE MUENCHEN"); an OFX value over two lines ran
// its words together; a "<" that opens no tag ended a name and took the amount after it
// along. tests/data/quiet/multi_line_purpose.csv and tests/data/ofx/statement_texts.ofx.
class QuietModeLineBreaks : public QuietModeCsvRun, public testing::WithParamInterface<const char*> {};

TEST_P(QuietModeLineBreaks, EveryValueIsWrittenOnItsLine)
{
    storeSettings(QStringLiteral("installed=45000\nencoding=%1\n").arg(QLatin1String(GetParam())));
    installProfile(QStringLiteral("multi_line_purpose"));
    const QString csv = copyToWork(testenv::dataPath(QStringLiteral("quiet/multi_line_purpose.csv")),
                                   QStringLiteral("umsatz.csv"));
    const QString statement = copyToWork(testenv::dataPath(QStringLiteral("ofx/statement_texts.ofx")),
                                         QStringLiteral("statement.ofx"));
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({QStringLiteral("multi_line_purpose"), csv, statement, target});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();

    // After the header block and its blank line, every line is an element.
    const QList<QByteArray> lines = testenv::readAll(target).split('\n');
    const qsizetype body = lines.indexOf("\r") + 1;
    ASSERT_GT(body, 0);
    for (qsizetype i = body; i < lines.size() - 1; ++i)
        EXPECT_TRUE(lines[i].startsWith('<') && lines[i].endsWith('\r')) << i << ": " << lines[i].toStdString();
    EXPECT_TRUE(lines.last().isEmpty());

    EXPECT_EQ(dumpedTransactions(target), 6);
    QStringList written;
    for (const QJsonValue value : readBack(target)) {
        const QJsonObject t = value.toObject();
        written << t["amount"].toString() + QLatin1Char('|') + t["payee"].toString() + QLatin1Char('|') +
                       t["memo"].toString();
    }
    written.sort();
    // The writer drops "<" and ">" from names, as ever: "PRICE < 5" is written "PRICE  5".
    QStringList want{"-84.00|SEPA LASTSCHRIFT STADTWERKE MUENCHEN|Abschlag Strom Kundennr. 4711 Januar 2024",
                     "2450.00|ACME GmbH|Lohn Dezember",
                     "-23.99|AMAZON MKTPLACE|ORDER 123-456 SHIPPED TO HOME",
                     "-12.50|PRICE  5 STORE|PRICE  5 STORE",
                     "-4.00|PRICE  5|X",
                     "-25.00|C.P.A.M.|C.P.A.M. D'EVRY"};
    want.sort();
    EXPECT_EQ(written, want);
}

INSTANTIATE_TEST_SUITE_P(EveryEncoding, QuietModeLineBreaks, testing::Values("Western", "Unicode", "Hebrew", "Japanese"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A statement that says it is UTF-8 but holds a byte that is not: its other names are read
// whole, and the file is named on standard error; it is converted all the same.
TEST_F(QuietMode, DamagedUtf8TextIsNamedAndConverted)
{
    QByteArray bytes = testenv::readAll(ofx());
    bytes.replace("ENCODING:USASCII", "ENCODING:UTF-8");
    // Three names begin with "CAFÉ", the last with a lone byte of Windows-1252 for "É".
    const QByteArray good = "<NAME>CAF\xC3\x89 ";
    bytes.replace("<NAME>", good);
    bytes.replace(bytes.lastIndexOf(good), good.size(), "<NAME>CAF\xC9 ");
    const QString statement = out(QStringLiteral("damaged.ofx"));
    ASSERT_TRUE(testenv::writeAll(statement, bytes));
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({statement, target});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(result.standardError.contains(
        QStringLiteral("Some text in %1 is damaged: the file says it is UTF-8, but some of its bytes are not. Each of "
                       "them is read as \uFFFD.")
            .arg(statement)))
        << result.standardError.toStdString();
    EXPECT_EQ(dumpedTransactions(target), 3);
}

// The extensions CSV exports come with are converted through the profile; a name that
// only begins like one is no CSV export.
struct CsvExtensionCase {
    const char* fileName;
    bool converted;
};

void PrintTo(const CsvExtensionCase& c, std::ostream* os)
{
    *os << c.fileName;
}

class QuietModeCsvExtensions : public QuietMode, public testing::WithParamInterface<CsvExtensionCase> {};

TEST_P(QuietModeCsvExtensions, AreReadThroughTheProfile)
{
    const CsvExtensionCase& c = GetParam();
    ASSERT_TRUE(QDir().mkpath(profilesFolder()));
    ASSERT_TRUE(QFile::copy(testenv::dataPath(QStringLiteral("quiet/type_column.csvmap")),
                            profilesFolder() + QStringLiteral("type_column.csvmap")));
    const QString csv = copyToWork(testenv::dataPath(QStringLiteral("quiet/type_column.csv")),
                                   QString::fromUtf8(c.fileName));
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({QStringLiteral("type_column"), csv, target});
    EXPECT_EQ(result.exitCode, c.converted ? 0 : 1) << result.standardError.toStdString();
    EXPECT_EQ(dumpedTransactions(target), c.converted ? 3 : -1);
    if (!c.converted) {
        EXPECT_TRUE(result.standardError.contains(csv + QStringLiteral(" is not an OFX, QFX, QBO, QIF or CSV")))
            << result.standardError.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Extensions, QuietModeCsvExtensions,
                         testing::Values(CsvExtensionCase{"export.tsv", true}, CsvExtensionCase{"export.TSV", true},
                                         CsvExtensionCase{"export.tsvx", false}, CsvExtensionCase{"export.ts", false}),
                         [](const testing::TestParamInfo<CsvExtensionCase>& info) {
                             std::string name = info.param.fileName;
                             return name.substr(name.find('.') + 1);
                         });

// A profile that does not fit the export is refused: exit status 1, nothing written, and a
// message that names the profile and what is wrong with it. The layout detection never
// stands in for it.
struct ProfileRefusalCase {
    const char* name;
    const char* argument;  // the profile named on the command line
    // Makes the profile file at path (the profile "mybank").
    std::function<void(const QString& path)> make;
    const char* csv;  // the export's text
    QStringList said;  // texts the message holds; "%p" stands for the profile file, "%f" for its folder
    const char* notSaid = "";  // a text it must not hold
};

void PrintTo(const ProfileRefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

std::function<void(const QString&)> profileText(const char* text)
{
    return [text](const QString& path) { testenv::writeAll(path, text); };
}

const char kExport[] =
    "Date,Description,Amount,Note\r\n01/03/2024,COFFEE HOUSE,-4.50,\r\n"
    "01/05/2024,PAYROLL ACME,1250.00,\r\n";

class QuietModeProfileRefusals : public QuietMode, public testing::WithParamInterface<ProfileRefusalCase> {};

TEST_P(QuietModeProfileRefusals, WriteNothingAndSayWhatDoesNotFit)
{
    const ProfileRefusalCase& c = GetParam();
    ASSERT_TRUE(QDir().mkpath(profilesFolder()));
    profileText("DATE=Date\r\nAMOUNT=Amount\r\n")(profilesFolder() + QStringLiteral("visa.csvmap"));
    const QString profile = profilesFolder() + QStringLiteral("mybank.csvmap");
    c.make(profile);
    const testenv::FifoWatchdog watchdog(profile);
    const QString csv = out(QStringLiteral("export.csv"));
    profileText(c.csv)(csv);
    const QString target = out(QStringLiteral("out.qfx"));

    const ProgramRun result = run({QString::fromUtf8(c.argument), csv, target});

    EXPECT_EQ(result.exitCode, 1) << result.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    for (QString text : c.said) {
        text.replace(QStringLiteral("%p"), profile).replace(QStringLiteral("%f"), profilesFolder());
        EXPECT_TRUE(result.standardError.contains(text)) << text.toStdString() << "\n"
                                                         << result.standardError.toStdString();
    }
    EXPECT_TRUE(result.standardError.contains(QStringLiteral("Nothing was written to %1.").arg(target)))
        << result.standardError.toStdString();
    if (*c.notSaid) {
        EXPECT_FALSE(result.standardError.contains(QString::fromUtf8(c.notSaid))) << result.standardError.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, QuietModeProfileRefusals,
    testing::Values(
        // A mistyped name is no file to read: the profiles folder and its profiles are named.
        ProfileRefusalCase{"NoProfileOfThatName",
                           "bnak",
                           profileText("DATE=Date\r\nAMOUNT=Amount\r\n"),
                           kExport,
                           {"There is no CSV profile named \"bnak\": %f holds no bnak.csvmap.",
                            "The profiles there: \"mybank\", \"visa\"."},
                           "no such file"},
        ProfileRefusalCase{"ProfileIsAFolder",
                           "mybank",
                           [](const QString& path) { EXPECT_TRUE(QDir().mkpath(path)); },
                           kExport,
                           {"The CSV profile %p cannot be read: it is a folder."}},
        ProfileRefusalCase{"ProfileIsAFifo",
                           "mybank",
                           [](const QString& path) {
                               EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
                           },
                           kExport,
                           {"The CSV profile %p cannot be read: not a regular file."}},
        ProfileRefusalCase{"JunkProfile",
                           "mybank",
                           profileText("This is not a profile.\r\n"),
                           kExport,
                           {"The CSV profile %p maps no column"}},
        ProfileRefusalCase{"EmptyProfile", "mybank", profileText(""), kExport, {"The CSV profile %p maps no column"}},
        ProfileRefusalCase{
            "DateColumnMissing",
            "mybank",
            profileText("DATE=Datum\r\nAMOUNT=Amount\r\nHASHEADER=1\r\nSTARTLINE=1\r\nFIELDSEPARATOR=,\r\n"),
            kExport,
            {"The CSV profile %p names columns that", "export.csv does not have: DATE=\"Datum\". The titles on line 1",
             "are: \"Date\", \"Description\", \"Amount\", \"Note\"."}},
        ProfileRefusalCase{
            "AmountColumnMissing",
            "mybank",
            profileText("DATE=Date\r\nAMOUNT=Betrag\r\nHASHEADER=1\r\nSTARTLINE=1\r\nFIELDSEPARATOR=,\r\n"),
            kExport,
            {"does not have: AMOUNT=\"Betrag\"."}},
        // The titles found are shown as the export writes them, blanks in the quotes.
        ProfileRefusalCase{
            "TitlesShownWithTheirBlanks",
            "mybank",
            profileText("DATE=Date\r\nAMOUNT=Betrag\r\nHASHEADER=1\r\nSTARTLINE=1\r\nFIELDSEPARATOR=,\r\n"),
            "Date, Description, Amount\r\n01/03/2024, COFFEE HOUSE, -4.50\r\n",
            {"does not have: AMOUNT=\"Betrag\".", "are: \"Date\", \" Description\", \" Amount\"."}},
        // Every title is there, but the columns named hold no date and no amount (a profile
        // made for another layout): detection would find both rows, and must not be asked.
        // A type the output does not know: the profile's own value, never the stored type.
        ProfileRefusalCase{"AccountTypeNotWritten",
                           "mybank",
                           profileText("DATE=Date\r\nAMOUNT=Amount\r\nHASHEADER=1\r\nSTARTLINE=1\r\n"
                                       "FIELDSEPARATOR=,\r\nOUTPUTACCOUNTOFXTYPE=BROKERAGE\r\n"),
                           kExport,
                           {"The CSV profile %p names the account type \"BROKERAGE\" (OUTPUTACCOUNTOFXTYPE)"}},
        ProfileRefusalCase{"ReadsNoRow",
                           "mybank",
                           profileText("DATE=Note\r\nAMOUNT=Description\r\nHASHEADER=1\r\nSTARTLINE=1\r\n"
                                       "FIELDSEPARATOR=,\r\n"),
                           kExport,
                           {"The CSV profile %p reads no transaction from"}}),
    [](const testing::TestParamInfo<ProfileRefusalCase>& info) { return std::string(info.param.name); });

// An export whose titles follow a comma and a blank ("Date, Amount") has the titles
// " Amount"; a profile written from the README with or without that blank was refused.
// Blanks around a title or a value do not count, either way round.
TEST_F(QuietMode, TitlesWithBlanksFitTheProfileEitherWayRound)
{
    ASSERT_TRUE(QDir().mkpath(profilesFolder()));
    const struct {
        const char* profile;
        const char* csv;
    } cases[] = {{"DATE=Date\r\nAMOUNT=Amount\r\nBALANCE=Balance\r\nHASHEADER=1\r\nFIELDSEPARATOR=,\r\n",
                  "Date, Amount, Balance\r\n01/03/2024, -4.50, 995.50\r\n"},
                 {"DATE=Date\r\nAMOUNT= Amount\r\nBALANCE= Balance\r\nHASHEADER=1\r\nFIELDSEPARATOR=,\r\n",
                  "Date,Amount,Balance\r\n01/03/2024,-4.50,995.50\r\n"}};
    for (const auto& c : cases) {
        testenv::writeAll(profilesFolder() + QStringLiteral("blanks.csvmap"), c.profile);
        const QString csv = out(QStringLiteral("export.csv"));
        testenv::writeAll(csv, c.csv);
        const QString target = out(QStringLiteral("out.qfx"));
        const ProgramRun result = run({QStringLiteral("blanks"), csv, target});
        ASSERT_EQ(result.exitCode, 0) << c.profile << result.standardError.toStdString();
        EXPECT_TRUE(testenv::readAll(target).contains("<TRNAMT>-4.50")) << c.profile;
    }
}

// The README's example: a profile that maps BALANCE wrote <BALAMT>0.00 for an export whose
// last balance is 2245.50. The statement's balance is that of the latest row, in a file
// listed oldest first as in one listed newest first.
TEST_F(QuietMode, MappedBalanceIsTheLedgerBalance)
{
    ASSERT_TRUE(QDir().mkpath(profilesFolder()));
    testenv::writeAll(profilesFolder() + QStringLiteral("mybank.csvmap"),
                      "DATE=Date\nNAME=Description\nOUT=Debit\nIN=Credit\nBALANCE=Balance\nHASHEADER=1\n"
                      "STARTLINE=1\nFIELDSEPARATOR=,\n");
    const char* const exports[] = {"Date,Description,Debit,Credit,Balance\n01/03/2024,COFFEE HOUSE 12,4.50,,995.50\n"
                                   "01/05/2024,PAYROLL ACME,,1250.00,2245.50\n",
                                   "Date,Description,Debit,Credit,Balance\n01/05/2024,PAYROLL ACME,,1250.00,2245.50\n"
                                   "01/03/2024,COFFEE HOUSE 12,4.50,,995.50\n"};
    for (const char* text : exports) {
        const QString csv = out(QStringLiteral("export.csv"));
        testenv::writeAll(csv, text);
        const QString target = out(QStringLiteral("out.qfx"));
        const ProgramRun result = run({QStringLiteral("mybank"), csv, target});
        ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        const QByteArray written = testenv::readAll(target);
        EXPECT_TRUE(written.contains("<LEDGERBAL>\r\n<BALAMT>2245.50\r\n")) << text << written.constData();
    }
}

// A profile's OUTPUTACCOUNTOFXTYPE takes every type the default account type takes, in any
// letter case; MONEYMRKT and CD were written as CHECKING without a word. Another value
// refuses the profile and names the types it takes.
struct ProfileTypeCase {
    const char* value;
    const char* written;  // a line of the file written; empty: refused
};

void PrintTo(const ProfileTypeCase& c, std::ostream* os)
{
    caseprint::fields(os, c.value, c.written);
}

class QuietModeProfileTypes : public QuietMode, public testing::WithParamInterface<ProfileTypeCase> {};

TEST_P(QuietModeProfileTypes, AreWrittenOrRefused)
{
    const ProfileTypeCase& c = GetParam();
    // The profile's type stands in for the stored one; an empty one leaves it in force.
    storeSettings(QStringLiteral("installed=45000\nDefaultAccountType=SAVINGS\n"));
    ASSERT_TRUE(QDir().mkpath(profilesFolder()));
    testenv::writeAll(profilesFolder() + QStringLiteral("typed.csvmap"),
                      QByteArray("DATE=Date\nAMOUNT=Amount\nHASHEADER=1\nFIELDSEPARATOR=,\nOUTPUTACCOUNTOFXTYPE=") +
                          c.value + '\n');
    const QString csv = out(QStringLiteral("export.csv"));
    testenv::writeAll(csv, "Date,Amount\n01/03/2024,-4.50\n");
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({QStringLiteral("typed"), csv, target});
    if (*c.written) {
        ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        EXPECT_TRUE(testenv::readAll(target).contains(QByteArray(c.written) + "\r\n")) << c.value;
        return;
    }
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(result.standardError.contains(
        QStringLiteral("names the account type \"%1\" (OUTPUTACCOUNTOFXTYPE), which is not one Brenmoor writes. It "
                       "takes CHECKING, SAVINGS, CREDIT CARD, CREDITLINE, INVESTMENT, MONEYMRKT, CD, in any letter "
                       "case.")
            .arg(QString::fromUtf8(c.value))))
        << result.standardError.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Types, QuietModeProfileTypes,
    testing::Values(ProfileTypeCase{"CHECKING", "<ACCTTYPE>CHECKING"}, ProfileTypeCase{"savings", "<ACCTTYPE>SAVINGS"},
                    ProfileTypeCase{"CreditLine", "<ACCTTYPE>CREDITLINE"},
                    ProfileTypeCase{"MONEYMRKT", "<ACCTTYPE>MONEYMRKT"}, ProfileTypeCase{"cd", "<ACCTTYPE>CD"},
                    ProfileTypeCase{"Credit Card", "<CCACCTFROM>"}, ProfileTypeCase{"investment", "<INVACCTFROM>"},
                    ProfileTypeCase{" Cd ", "<ACCTTYPE>CD"}, ProfileTypeCase{"", "<ACCTTYPE>SAVINGS"},
                    ProfileTypeCase{"BROKERAGE", ""}, ProfileTypeCase{"CDS", ""}));

// Two exports of one account named in either order: the balance written is that of the
// latest row of both, as of the last date (the README's promise).
TEST_F(QuietMode, TwoExportsOfOneAccountGiveTheBalanceOfTheLatestRowInEitherOrder)
{
    ASSERT_TRUE(QDir().mkpath(profilesFolder()));
    testenv::writeAll(profilesFolder() + QStringLiteral("mybank.csvmap"),
                      "DATE=Date\nNAME=Description\nAMOUNT=Amount\nBALANCE=Balance\nHASHEADER=1\nFIELDSEPARATOR=,\n");
    const QString january = out(QStringLiteral("january.csv"));
    testenv::writeAll(january, "Date,Description,Amount,Balance\n01/05/2024,CAFE,-4.50,2095.50\n"
                               "01/31/2024,RENT,-88.00,2007.50\n");
    const QString february = out(QStringLiteral("february.csv"));
    testenv::writeAll(february, "Date,Description,Amount,Balance\n02/01/2024,PAYROLL,1500.00,3507.50\n"
                                "02/27/2024,SHOP,-94.73,3412.77\n");
    for (const QStringList& order : {QStringList{january, february}, QStringList{february, january}}) {
        const QString target = out(QStringLiteral("out.qfx"));
        const ProgramRun result = run(QStringList{QStringLiteral("mybank")} + order + QStringList{target});
        ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        const QByteArray written = testenv::readAll(target);
        EXPECT_TRUE(written.contains("<LEDGERBAL>\r\n<BALAMT>3412.77\r\n<DTASOF>20240227")) << written.constData();
    }
}

// Every statement named must give at least one transaction: one that gives none beside a
// good one stops the conversion, as it would alone.
struct EmptyStatementCase {
    const char* name;
    const char* fileName;
    std::function<QByteArray()> bytes;
};

void PrintTo(const EmptyStatementCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuietModeEmptyStatement : public QuietMode, public testing::WithParamInterface<EmptyStatementCase> {};

TEST_P(QuietModeEmptyStatement, BesideAGoodOneWritesNothing)
{
    const EmptyStatementCase& c = GetParam();
    const QString good = copyToWork(ofx(), QStringLiteral("good.ofx"));
    const QString second = out(QString::fromUtf8(c.fileName));
    ASSERT_TRUE(testenv::writeAll(second, c.bytes()));
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({good, second, target});
    EXPECT_EQ(result.exitCode, 1) << result.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(result.standardError.contains(QStringLiteral("No transactions were found in %1.").arg(second)))
        << result.standardError.toStdString();
    EXPECT_TRUE(result.standardError.contains(QStringLiteral("Nothing was written to %1.").arg(target)))
        << result.standardError.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, QuietModeEmptyStatement,
    testing::Values(EmptyStatementCase{"Junk", "junk.ofx", [] { return QByteArray("This is no statement.\n"); }},
                    // A download cut off before its first transaction.
                    EmptyStatementCase{"Truncated", "truncated.ofx",
                                       [] {
                                           QFile file(testenv::dataPath(QStringLiteral("ofx/bank_sgml.ofx")));
                                           EXPECT_TRUE(file.open(QIODevice::ReadOnly));
                                           const QByteArray whole = file.readAll();
                                           return whole.left(whole.indexOf("<STMTTRN>"));
                                       }},
                    EmptyStatementCase{"Empty", "empty.qif", [] { return QByteArray(); }}),
    [](const testing::TestParamInfo<EmptyStatementCase>& info) { return std::string(info.param.name); });

// Two statements that gave nothing beside a good one: only the first was named, so the user
// fixed it, ran the script again and only then learned of the second. Each is named, in
// the order given, and the refusal is said once.
TEST_F(QuietMode, EveryStatementThatGivesNothingIsNamed)
{
    const QString good = copyToWork(ofx(), QStringLiteral("good.ofx"));
    const QString junk = out(QStringLiteral("junk.ofx"));
    ASSERT_TRUE(testenv::writeAll(junk, "This is no statement.\n"));
    const QString empty = out(QStringLiteral("empty.qif"));
    ASSERT_TRUE(testenv::writeAll(empty, QByteArray()));
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({junk, good, empty, target});
    EXPECT_EQ(result.exitCode, 1) << result.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    const QString said = result.standardError;
    const qsizetype first = said.indexOf(QStringLiteral("No transactions were found in %1.").arg(junk));
    const qsizetype second = said.indexOf(QStringLiteral("No transactions were found in %1.").arg(empty));
    EXPECT_GE(first, 0) << said.toStdString();
    EXPECT_GT(second, first) << said.toStdString();
    EXPECT_EQ(said.count(QStringLiteral("Nothing was written to %1.").arg(target)), 1) << said.toStdString();
    EXPECT_FALSE(said.contains(good)) << said.toStdString();
}

// The files that give nothing are named in the window's words, in the language stored for
// the window, whether the check before reading finds them or the reading does; so is why a
// file cannot be read, where the reason is the program's own.
struct GivesNothingWordsCase {
    const char* name;
    const char* fileName;  // in the work folder
    const char* content;  // nullptr: no such file (or the folder)
    const char* said;  // "%1" stands for the file's path
    bool folder = false;  // a folder of that name
};

void PrintTo(const GivesNothingWordsCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuietModeGivesNothingWords : public QuietMode, public testing::WithParamInterface<GivesNothingWordsCase> {};

TEST_P(QuietModeGivesNothingWords, AreTheWindowsInItsLanguage)
{
    const GivesNothingWordsCase& c = GetParam();
    storeSettings(QStringLiteral("installed=45000\nlanguage=de\n"));
    const QString input = out(QString::fromUtf8(c.fileName));
    if (c.content) {
        ASSERT_TRUE(testenv::writeAll(input, c.content));
    }
    if (c.folder) {
        ASSERT_TRUE(QDir().mkdir(input));
    }
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({input, target});
    EXPECT_EQ(result.exitCode, 1) << result.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(result.standardError.contains(QString::fromUtf8(c.said).arg(input)))
        << result.standardError.toStdString();
}

INSTANTIATE_TEST_SUITE_P(German, QuietModeGivesNothingWords,
                         testing::Values(GivesNothingWordsCase{"NotAStatement", "a.ofc", "OFXHEADER:100\n",
                                                               "%1 ist keine OFX-, QFX-, QBO- oder QIF-Datei."},
                                         GivesNothingWordsCase{
                                             "Missing", "gone.ofx", nullptr,
                                             "%1 kann nicht gelesen werden: die Datei existiert nicht."},
                                         GivesNothingWordsCase{"Folder", "dir.qif", nullptr,
                                                               "%1 kann nicht gelesen werden: es ist ein Ordner.", true},
                                         GivesNothingWordsCase{"NoTransactions", "junk.ofx", "This is no statement.\n",
                                                               "In %1 wurden keine Buchungen gefunden."}),
                         [](const testing::TestParamInfo<GivesNothingWordsCase>& info) {
                             return std::string(info.param.name);
                         });

// What only the conversion without a window says (nothing named, nothing written, an input
// or an output refused before anything is read, a CSV profile that does not serve) is in
// the language stored for the window too, as are the file names and titles it shows.
struct OwnWordsCase {
    const char* name;
    // The command line: a name with a dot is a file in the work folder, which holds
    // export.csv, a.qfx (a statement), a.ofc and the folder dir.qfx; others are given as they are.
    QStringList arguments;
    const char* profile;  // the text of the profile "mybank"; nullptr: no profile at all
    // Texts the standard error holds: "%w" stands for the work folder with its separator,
    // "%p" for the profile file, "%f" for the profiles folder.
    QStringList said;
};

void PrintTo(const OwnWordsCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuietModeOwnWords : public QuietMode, public testing::WithParamInterface<OwnWordsCase> {};

TEST_P(QuietModeOwnWords, AreInTheWindowsLanguage)
{
    const OwnWordsCase& c = GetParam();
    storeSettings(QStringLiteral("installed=45000\nlanguage=de\n"));
    ASSERT_TRUE(testenv::writeAll(out(QStringLiteral("export.csv")), kExport));
    ASSERT_TRUE(testenv::writeAll(out(QStringLiteral("a.qfx")), testenv::readAll(ofx())));
    ASSERT_TRUE(testenv::writeAll(out(QStringLiteral("a.ofc")), "OFXHEADER:100\n"));
    ASSERT_TRUE(QDir().mkpath(out(QStringLiteral("dir.qfx"))));
    const QString profile = profilesFolder() + QStringLiteral("mybank.csvmap");
    if (c.profile) {
        ASSERT_TRUE(QDir().mkpath(profilesFolder()));
        ASSERT_TRUE(testenv::writeAll(profile, c.profile));
    }
    QStringList arguments;
    for (const QString& argument : c.arguments)
        arguments << (argument.contains(QLatin1Char('.')) ? out(argument) : argument);
    const QStringList before = QDir(m_work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const ProgramRun result = run(arguments);

    EXPECT_EQ(result.exitCode, 1) << result.standardError.toStdString();
    EXPECT_EQ(QDir(m_work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    for (QString text : c.said) {
        text.replace(QStringLiteral("%w"), m_work.path() + QLatin1Char('/'))
            .replace(QStringLiteral("%p"), profile)
            .replace(QStringLiteral("%f"), profilesFolder());
        EXPECT_TRUE(result.standardError.contains(text)) << text.toStdString() << "\n"
                                                         << result.standardError.toStdString();
    }
}

const char kColumnsProfile[] = "DATE=Date\r\nAMOUNT=Amount\r\n";

INSTANTIATE_TEST_SUITE_P(
    German, QuietModeOwnWords,
    testing::Values(
        OwnWordsCase{"ProfileAndOutputAlone",
                     {"mybank", "out.qfx"},
                     kColumnsProfile,
                     {"Es wurde keine Auszugsdatei genannt, daher wurde nichts geschrieben."}},
        OwnWordsCase{"CsvWithoutProfile",
                     {"export.csv", "out.qfx"},
                     nullptr,
                     {"%wexport.csv ist eine CSV-Datei, die über ein CSV-Profil gelesen wird: Nennen Sie zuerst das "
                      "Profil, wie in \"brenmoor PROFIL %wexport.csv output.qfx\", wobei PROFIL.csvmap ein Profil in "
                      "%f ist.",
                      "Es wurde nichts in %wout.qfx geschrieben."}},
        OwnWordsCase{"NoProfileOfThatName",
                     {"bnak", "export.csv", "out.qfx"},
                     kColumnsProfile,
                     {"Es gibt kein CSV-Profil namens „bnak“: %f enthält kein bnak.csvmap. Die Profile dort: "
                      "\"mybank\"."}},
        OwnWordsCase{"NoProfileAtAll",
                     {"bnak", "export.csv", "out.qfx"},
                     nullptr,
                     {"%f enthält kein bnak.csvmap. Er enthält kein Profil."}},
        OwnWordsCase{"NoInputKindWithAProfile",
                     {"mybank", "export.csv", "a.ofc", "out.qfx"},
                     kColumnsProfile,
                     {"%wa.ofc ist keine OFX-, QFX-, QBO-, QIF- oder CSV-Datei (.csv, .txt, .tsv)."}},
        OwnWordsCase{"OutputIsTheInput",
                     {"a.qfx", "a.qfx"},
                     nullptr,
                     {"Die Ausgabedatei %wa.qfx ist die Eingabedatei %wa.qfx, die nie überschrieben wird.",
                      "Es wurde nichts in %wa.qfx geschrieben."}},
        OwnWordsCase{"OutputIsAFolder",
                     {"a.qfx", "dir.qfx"},
                     nullptr,
                     {"Die Ausgabedatei %wdir.qfx kann nicht geschrieben werden: "}},
        OwnWordsCase{"ProfileMapsNoColumn",
                     {"mybank", "export.csv", "out.qfx"},
                     "This is not a profile.\r\n",
                     {"Das CSV-Profil %p ordnet keine Spalte zu: Es braucht Zeilen"}},
        OwnWordsCase{"ColumnMissing",
                     {"mybank", "export.csv", "out.qfx"},
                     "DATE=Datum\r\nAMOUNT=Amount\r\nHASHEADER=1\r\n",
                     {"Das CSV-Profil %p nennt Spalten, die %wexport.csv nicht hat: DATE=\"Datum\". Die Titel in "
                      "Zeile 1 (STARTLINE=1, gezählt ab der ersten nicht leeren Zeile) lauten: \"Date\", "
                      "\"Description\", \"Amount\", \"Note\".",
                      "Es wurde nichts in %wout.qfx geschrieben."}},
        OwnWordsCase{"ReadsNoRow",
                     {"mybank", "export.csv", "out.qfx"},
                     "DATE=Note\r\nAMOUNT=Description\r\nHASHEADER=1\r\n",
                     {"Das CSV-Profil %p liest keine Buchung aus %wexport.csv: Keine Zeile"}}),
    [](const testing::TestParamInfo<OwnWordsCase>& info) { return std::string(info.param.name); });

// A conversion from a script on a fresh account: the first-run mark is the window's to
// write, so no settings file is left behind.
TEST_F(QuietMode, FirstRunWritesNoSettingsFile)
{
    ASSERT_TRUE(QFile::remove(settingsPath()));
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({ofx(), target});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(settingsPath()));
    EXPECT_FALSE(QFile::exists(configFolder() + QStringLiteral("/Valdoria/valdoria.ini")));
    EXPECT_FALSE(QFile::exists(configFolder() + QStringLiteral("/Brenmoor.ini")));
}

// Every path under a folder, hidden ones included, relative to it.
QStringList everythingUnder(const QString& folder)
{
    QStringList paths;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        paths.append(QDir(folder).relativeFilePath(entries.next()));
    paths.sort();
    return paths;
}

// A conversion in a home that holds nothing yet made ~/.config, its "Valdoria" folder and
// the language and profile folders in it; run as root with a user's HOME (sudo -E), they
// were root's, and the user's own window could no longer keep its settings there. It reads
// the settings and profiles where they are, a missing folder as missing files, and writes
// the output alone.
TEST_F(QuietMode, ConversionInAnEmptyHomeCreatesNothingButTheOutput)
{
    QTemporaryDir home;
    const QString statement = home.filePath(QStringLiteral("in.qif"));
    ASSERT_TRUE(QFile::copy(qif(), statement));
    const QStringList before = everythingUnder(home.path());
    ASSERT_EQ(before, QStringList{QStringLiteral("in.qif")});
    RunOptions options;
    options.home = home.path();
    const ProgramRun result = run({statement, home.filePath(QStringLiteral("out.qfx"))}, options);
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(everythingUnder(home.path()), (QStringList{QStringLiteral("in.qif"), QStringLiteral("out.qfx")}));
}

// Qt's own runtime folder: the conversion makes no folder itself, but Qt, asked for its
// runtime folder, makes runtime-USER in the temporary folder (mode 700) and says so when
// XDG_RUNTIME_DIR is not set (a cron job) or names a folder that is not the user's alone
// (one others may read). A fit one is used as it is, and nothing is made or said.
struct RuntimeFolderCase {
    const char* name;
    const char* runtime;  // XDG_RUNTIME_DIR: "" not set, "%w" a folder made in the work folder
    int mode;  // of that folder
    const char* said;  // on standard error; empty: nothing of Qt's
};

void PrintTo(const RuntimeFolderCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuietModeRuntimeFolder : public QuietMode, public testing::WithParamInterface<RuntimeFolderCase> {};

TEST_P(QuietModeRuntimeFolder, IsQtsOwnInTheTemporaryFolderWhenNoneFits)
{
    const RuntimeFolderCase& c = GetParam();
    const QString temporary = out(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    QString runtime = QString::fromUtf8(c.runtime);
    if (!runtime.isEmpty()) {
        runtime = out(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), static_cast<mode_t>(c.mode)), 0);
    }
    RunOptions options;
    options.environment = {{QStringLiteral("XDG_RUNTIME_DIR"), runtime}, {QStringLiteral("TMPDIR"), temporary}};
    const QString target = out(QStringLiteral("out.qfx"));
    const ProgramRun result = run({ofx(), target}, options);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QStringList made = QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!*c.said) {
        EXPECT_TRUE(made.isEmpty()) << made.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(result.standardError.contains(QStringLiteral("QStandardPaths")))
            << result.standardError.toStdString();
        return;
    }
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made[0].startsWith(QStringLiteral("runtime-"))) << made[0].toStdString();
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(temporary + QLatin1Char('/') + made[0]).constData(), &folder), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_mode & 07777, 0700U);
    EXPECT_TRUE(result.standardError.contains(QString::fromUtf8(c.said))) << result.standardError.toStdString();
}

INSTANTIATE_TEST_SUITE_P(RuntimeFolders, QuietModeRuntimeFolder,
                         testing::Values(RuntimeFolderCase{"NotSet", "", 0, "XDG_RUNTIME_DIR not set"},
                                         RuntimeFolderCase{"OpenToOthers", "%w", 0755, "wrong permissions"},
                                         RuntimeFolderCase{"TheUsersAlone", "%w", 0700, ""}),
                         [](const testing::TestParamInfo<RuntimeFolderCase>& info) {
                             return std::string(info.param.name);
                         });

// Options: an argument beginning with "--" is an option or an error, never a file name,
// until "--" ends the options.
struct OptionCase {
    const char* name;
    QStringList arguments;  // "%s" is the statement, "%o" the output
    int exitCode;
    const char* said;  // on standard error
    bool written;
};

void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuietModeOptions : public QuietMode, public testing::WithParamInterface<OptionCase> {};

TEST_P(QuietModeOptions, UnknownOnesAreRefusedAndDoubleDashEndsThem)
{
    const OptionCase& c = GetParam();
    copyToWork(ofx(), QStringLiteral("--statement.ofx"));
    const QString target = out(QStringLiteral("out.qfx"));
    QStringList arguments;
    for (const QString& argument : c.arguments)
        arguments.append(argument == QStringLiteral("%o") ? target : argument);
    const ProgramRun result = run(arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.standardError.toStdString();
    EXPECT_EQ(QFile::exists(target), c.written);
    EXPECT_TRUE(result.standardError.contains(QString::fromUtf8(c.said))) << result.standardError.toStdString();
    if (c.exitCode == 2) {
        EXPECT_TRUE(result.standardError.contains(QStringLiteral("brenmoor [profile] statement... output.qfx")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, QuietModeOptions,
    testing::Values(
        OptionCase{"UnknownOptionAlone", {"--foo"}, 2, "Unknown option: --foo", false},
        OptionCase{"UnknownOptionBeforeAConversion",
                   {"--quiet", "--", "--statement.ofx", "%o"},
                   2,
                   "Unknown option: --quiet",
                   false},
        OptionCase{"DashedFileAfterDoubleDash", {"--", "--statement.ofx", "%o"}, 0, "", true},
        OptionCase{
            "DashedFileWithoutDoubleDash", {"--statement.ofx", "%o"}, 2, "Unknown option: --statement.ofx", false}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// How to start: answered without a window and without a display.
TEST_F(QuietMode, HelpShowsBothWaysToStartAndWhereFilesLive)
{
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const ProgramRun result = run({option});
        EXPECT_EQ(result.exitCode, 0) << option.toStdString() << result.standardError.toStdString();
        const QString text = result.standardOutput;
        EXPECT_TRUE(text.contains(QStringLiteral("brenmoor [statement]"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("brenmoor [profile] statement... output.qfx"))) << text.toStdString();
        EXPECT_TRUE(text.contains(settingsPath())) << text.toStdString();
        EXPECT_TRUE(text.contains(profilesFolder())) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("larger than 512 MB"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Exit status 2: an unknown option"))) << text.toStdString();
        // The parts stand apart.
        for (const QString& part :
             {QStringLiteral("To open the window:"), QStringLiteral("To convert without a window:"),
              QStringLiteral("Other ways to start:"), QStringLiteral("Settings:")})
            EXPECT_TRUE(text.contains(QStringLiteral("\n\n") + part)) << part.toStdString();
        EXPECT_TRUE(result.standardError.isEmpty()) << result.standardError.toStdString();
    }
}

TEST_F(QuietMode, VersionPrintsTheVersion)
{
    const ProgramRun result = run({QStringLiteral("--version")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Brenmoor \\d+\\.\\d+\\.\\d+\\.\\d+\\n$")).match(result.standardOutput).hasMatch())
        << result.standardOutput.toStdString();
}

// A window start where no display can be opened: one line that says so, the conversion
// usage, exit status 2 - not Qt's abort with its advice to reinstall.
struct NoDisplayCase {
    const char* name;
    QStringList arguments;
    const char* display;  // empty: DISPLAY not set
};

void PrintTo(const NoDisplayCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuietModeNoDisplay : public QuietMode, public testing::WithParamInterface<NoDisplayCase> {};

TEST_P(QuietModeNoDisplay, SaysSoAndShowsTheConversionUsage)
{
    RunOptions options;
    if (*GetParam().display)
        options.environment.append({QStringLiteral("DISPLAY"), QString::fromUtf8(GetParam().display)});
    const ProgramRun result = run(GetParam().arguments, options);
    EXPECT_EQ(result.exitCode, 2) << result.standardError.toStdString();
    const QStringList lines = result.standardError.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Brenmoor cannot open its window: no display"))) << lines[0].toStdString();
    EXPECT_TRUE(result.standardError.contains(QStringLiteral("brenmoor [profile] statement... output.qfx")));
    EXPECT_FALSE(result.standardError.contains(QStringLiteral("Reinstalling"))) << result.standardError.toStdString();
    EXPECT_FALSE(result.standardError.contains(QStringLiteral("qt.qpa"))) << result.standardError.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    WindowStart, QuietModeNoDisplay,
    testing::Values(NoDisplayCase{"NoArguments", {}, ""},
                    NoDisplayCase{"StatementOnly", {QStringLiteral("statement.ofx")}, ""},
                    // DISPLAY names an X server that is not there.
                    NoDisplayCase{"UnreachableDisplay", {}, ":7359"}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.name); });

}  // namespace
