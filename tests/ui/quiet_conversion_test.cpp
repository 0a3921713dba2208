// The conversion without a window over a stand-in for the window: which inputs it reads,
// what it hands the window, what it says and in whose words, and its exit status. A file
// that gives nothing (no transaction, or it cannot be read) is named and the others are
// still read, so every such file is named at once; a reader that fails stops the reading.
// Either way nothing is written.

#include "ui/quiet_conversion.h"

#include "fakes/fake_prompter.h"
#include "support/qstring_printer.h"
#include "support/whole_files.h"
#include "ui/command_line.h"
#include "ui/left_out_message.h"
#include "ui/quiet_inputs.h"
#include "ui/quiet_texts.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// How the stand-in reads one file's text.
enum class Outcome {
    Read,  // its reader runs to its end
    Missing,  // the file is not there: the conversion cannot read it
    ReaderFailed,  // its reader fails
};

struct ScriptedRead {
    const char* file;
    Outcome outcome;
    qsizetype transactions = 0;
};

// A window whose statements read as scripted, and whose words are its own.
class ScriptedWindow final : public TQuietWindow {
public:
    explicit ScriptedWindow(std::vector<ScriptedRead> script) : m_script(std::move(script))
    {
        m_texts.unreadable = QStringLiteral("%0:s: unlesbar (%1:s)");
        m_texts.noTransactions = QStringLiteral("%0:s: keine Buchungen");
        m_quietTexts.nothingWritten = QStringLiteral("Nichts in %0:s geschrieben.");
        m_quietTexts.readerFailed = QStringLiteral("%0:s: Leser gescheitert");
        m_quietTexts.noStatementNamed = QStringLiteral("Keine Datei genannt.");
    }

    QString profilesFolder() const override { return profiles; }
    const TLoadProblemTexts& loadProblemTexts() const override { return m_texts; }
    const TLeftOutTexts& leftOutTexts() const override { return m_leftOutTexts; }
    const TQuietTexts& quietTexts() const override { return m_quietTexts; }
    void clearList() override { m_listed = 0; }
    bool readInOneLoad(const QStringList& files, const std::function<bool(const QString&)>& read) override
    {
        for (const QString& file : files) {
            if (!read(file))
                return false;
        }
        return true;
    }
    std::optional<qsizetype> readStatement(const QString& text, const QString& fileName) override
    {
        read.append(fileName);
        texts.append(text);
        for (const ScriptedRead& s : m_script) {
            if (fileName != QLatin1String(s.file))
                continue;
            if (s.outcome == Outcome::ReaderFailed)
                return std::nullopt;
            m_listed += s.transactions;
            return s.transactions;
        }
        return 0;
    }
    TQuietCsvRead readCsv(const QString&, const QStringList&, const TCSVConfig&) override { return {}; }
    void checkAll() override {}
    bool hasCheckedTransaction() const override { return m_listed > 0; }
    QList<const TParsedTransaction*> checkedLeftOut(bool* anyWritten) const override
    {
        *anyWritten = m_listed > 0;
        return {};
    }
    bool save(const QString& fileName) override
    {
        saved.append(fileName);
        return true;
    }

    QString profiles = QStringLiteral("/profiles/");
    QStringList read;  // the files whose text the conversion handed over, in order
    QStringList texts;  // those texts
    QStringList saved;  // the files it asked to write

private:
    std::vector<ScriptedRead> m_script;
    TLoadProblemTexts m_texts;
    TLeftOutTexts m_leftOutTexts;
    TQuietTexts m_quietTexts;
    qsizetype m_listed = 0;
};

// Runs in a folder of its own, where the scripted files are written.
class QuietConversionTest : public testing::Test {
protected:
    QuietConversionTest() : m_previous(QDir::currentPath()) { EXPECT_TRUE(QDir::setCurrent(m_work.path())); }
    ~QuietConversionTest() override { QDir::setCurrent(m_previous); }

    QStringList said() const
    {
        QStringList all;
        for (const fakes::FakePrompter::Question& question : m_prompter.questions())
            all.append(question.text);
        return all;
    }

    fakes::FakePrompter m_prompter;
    platform::ScopedPrompter m_prompterGuard{m_prompter};
    QTemporaryDir m_work;
    QString m_previous;
};

struct ConversionCase {
    const char* name;
    std::vector<ScriptedRead> script;  // also the inputs, in this order
    QStringList read;  // the files read
    QStringList said;  // every message, in order
    int exitCode;
};

void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuietConversionReads : public QuietConversionTest, public testing::WithParamInterface<ConversionCase> {};

TEST_P(QuietConversionReads, NameEveryFileThatGivesNothingAndStopAtAFailedReader)
{
    const ConversionCase& c = GetParam();
    ScriptedWindow window(c.script);
    QStringList inputs;
    for (const ScriptedRead& s : c.script) {
        const QString file = QString::fromUtf8(s.file);
        inputs.append(file);
        if (s.outcome != Outcome::Missing) {
            ASSERT_TRUE(testenv::writeAll(file, "the text of " + QByteArray(s.file)));
        }
    }
    const int exitCode = TQuietConversion(window).convertChecked(inputs, QStringLiteral("out.qfx"), QString(),
                                                                 TQuietCheck{});
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_EQ(window.read, c.read);
    // Each file's own text, read by the conversion.
    for (qsizetype i = 0; i < window.read.size(); ++i)
        EXPECT_EQ(window.texts.at(i), QStringLiteral("the text of ") + window.read.at(i));
    EXPECT_EQ(said(), c.said);
    EXPECT_EQ(window.saved, c.exitCode == 0 ? QStringList{QStringLiteral("out.qfx")} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuietConversionReads,
    testing::Values(
        ConversionCase{
            "EveryFileGives", {{"a.ofx", Outcome::Read, 2}, {"b.qif", Outcome::Read, 1}}, {"a.ofx", "b.qif"}, {}, 0},
        // One transaction is enough, none is not.
        ConversionCase{"OneGivesNothing",
                       {{"a.ofx", Outcome::Read, 0}, {"b.qif", Outcome::Read, 1}},
                       {"a.ofx", "b.qif"},
                       {"a.ofx: keine Buchungen", "Nichts in out.qfx geschrieben."},
                       1},
        ConversionCase{"TwoGiveNothing",
                       {{"a.ofx", Outcome::Read, 0}, {"b.qif", Outcome::Read, 3}, {"c.qfx", Outcome::Read, 0}},
                       {"a.ofx", "b.qif", "c.qfx"},
                       {"a.ofx: keine Buchungen", "c.qfx: keine Buchungen", "Nichts in out.qfx geschrieben."},
                       1},
        // Gone since the check: its text never reaches the window.
        ConversionCase{"UnreadableBesideNothing",
                       {{"a.ofx", Outcome::Missing}, {"b.qif", Outcome::Read, 0}},
                       {"b.qif"},
                       {"a.ofx: unlesbar (no such file)", "b.qif: keine Buchungen", "Nichts in out.qfx geschrieben."},
                       1},
        // The reader has said why; the files after it are not read.
        ConversionCase{"ReaderFailsAfterNothing",
                       {{"a.ofx", Outcome::Read, 0}, {"b.qif", Outcome::ReaderFailed}, {"c.qfx", Outcome::Read, 0}},
                       {"a.ofx", "b.qif"},
                       {"a.ofx: keine Buchungen", "b.qif: Leser gescheitert", "Nichts in out.qfx geschrieben."},
                       1}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// The profile's name is taken off the command line once its folder is known. With an output
// alone after it, nothing is named to convert, which is said, and nothing is read or
// written.
TEST_F(QuietConversionTest, ProfileAndOutputAloneNameNoStatement)
{
    ScriptedWindow window({{"a.ofx", Outcome::Read, 1}});
    window.profiles = m_work.path() + QLatin1Char('/');
    ASSERT_TRUE(testenv::writeAll(window.profiles + QStringLiteral("bank.csvmap"), "DATE=Date\r\n"));
    EXPECT_EQ(TQuietConversion(window).run(ReadCommandLine({QStringLiteral("bank"), QStringLiteral("out.qfx")})), 1);
    EXPECT_EQ(said(), QStringList{QStringLiteral("Keine Datei genannt.")});
    EXPECT_TRUE(window.read.isEmpty());
    EXPECT_TRUE(window.saved.isEmpty());

    ASSERT_TRUE(testenv::writeAll(QStringLiteral("a.ofx"), "the text of a.ofx"));
    EXPECT_EQ(TQuietConversion(window).run(
                  ReadCommandLine({QStringLiteral("bank"), QStringLiteral("a.ofx"), QStringLiteral("out.qfx")})),
              0);
    EXPECT_EQ(window.read, QStringList{QStringLiteral("a.ofx")});
    EXPECT_EQ(window.saved, QStringList{QStringLiteral("out.qfx")});
}

}  // namespace
