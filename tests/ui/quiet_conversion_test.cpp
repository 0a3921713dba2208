// The conversion without a window over a stand-in for the window: which inputs it reads,
// what it says and in whose words, and its exit status. A file that gives nothing (no
// transaction, or it cannot be read) is named and the others are still read, so every such
// file is named at once; a reader that fails stops the reading. Either way nothing is written.

#include "ui/quiet_conversion.h"

#include "fakes/fake_prompter.h"
#include "support/qstring_printer.h"
#include "ui/left_out_message.h"
#include "ui/quiet_inputs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Outcome = TQuietStatementRead::Outcome;

// How the stand-in reads one file.
struct ScriptedRead {
    const char* file;
    Outcome outcome;
    qsizetype transactions = 0;
    platform::FileProblem problem = {};
};

// A window whose statements read as scripted, and whose words are its own.
class ScriptedWindow final : public TQuietWindow {
public:
    explicit ScriptedWindow(std::vector<ScriptedRead> script) : m_script(std::move(script))
    {
        m_texts.unreadable = QStringLiteral("%0:s: unlesbar (%1:s)");
        m_texts.noTransactions = QStringLiteral("%0:s: keine Buchungen");
    }

    QString profilesFolder() const override { return QStringLiteral("/profiles/"); }
    const TLoadProblemTexts& loadProblemTexts() const override { return m_texts; }
    const TLeftOutTexts& leftOutTexts() const override { return m_leftOutTexts; }
    void clearList() override { m_listed = 0; }
    bool readInOneLoad(const QStringList& files, const std::function<bool(const QString&)>& read) override
    {
        for (const QString& file : files) {
            if (!read(file))
                return false;
        }
        return true;
    }
    TQuietStatementRead readStatement(const QString& fileName) override
    {
        read.append(fileName);
        for (const ScriptedRead& s : m_script) {
            if (fileName == QLatin1String(s.file)) {
                m_listed += s.transactions;
                return {s.outcome, s.problem, s.transactions};
            }
        }
        return {Outcome::Unreadable, platform::FileProblem::of(platform::FileProblem::Kind::Missing), 0};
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

    QStringList read;  // the files the conversion asked to read, in order
    QStringList saved;  // the files it asked to write

private:
    std::vector<ScriptedRead> m_script;
    TLoadProblemTexts m_texts;
    TLeftOutTexts m_leftOutTexts;
    qsizetype m_listed = 0;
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

class QuietConversionReads : public testing::TestWithParam<ConversionCase> {
protected:
    fakes::FakePrompter m_prompter;
    platform::ScopedPrompter m_prompterGuard{m_prompter};
};

TEST_P(QuietConversionReads, NameEveryFileThatGivesNothingAndStopAtAFailedReader)
{
    const ConversionCase& c = GetParam();
    ScriptedWindow window(c.script);
    QStringList inputs;
    for (const ScriptedRead& s : c.script)
        inputs.append(QString::fromUtf8(s.file));
    const int exitCode = TQuietConversion(window).convertChecked(inputs, QStringLiteral("out.qfx"), QString(),
                                                                 TQuietCheck{});
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_EQ(window.read, c.read);
    QStringList said;
    for (const fakes::FakePrompter::Question& question : m_prompter.questions())
        said.append(question.text);
    EXPECT_EQ(said, c.said);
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
                       {"a.ofx: keine Buchungen", "Nothing was written to out.qfx."},
                       1},
        ConversionCase{"TwoGiveNothing",
                       {{"a.ofx", Outcome::Read, 0}, {"b.qif", Outcome::Read, 3}, {"c.qfx", Outcome::Read, 0}},
                       {"a.ofx", "b.qif", "c.qfx"},
                       {"a.ofx: keine Buchungen", "c.qfx: keine Buchungen", "Nothing was written to out.qfx."},
                       1},
        // Gone or locked since the check.
        ConversionCase{
            "UnreadableBesideNothing",
            {{"a.ofx", Outcome::Unreadable, 0, platform::FileProblem::system(EACCES)}, {"b.qif", Outcome::Read, 0}},
            {"a.ofx", "b.qif"},
            {"a.ofx: unlesbar (Permission denied)", "b.qif: keine Buchungen", "Nothing was written to out.qfx."},
            1},
        // The reader has said why; the files after it are not read.
        ConversionCase{"ReaderFailsAfterNothing",
                       {{"a.ofx", Outcome::Read, 0}, {"b.qif", Outcome::ReaderFailed}, {"c.qfx", Outcome::Read, 0}},
                       {"a.ofx", "b.qif"},
                       {"a.ofx: keine Buchungen", "b.qif could not be read.", "Nothing was written to out.qfx."},
                       1}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

}  // namespace
