// The window hands a statement to its reader as the file's whole text, which the readers
// read line by line without a list of lines. That must give exactly what ParseStringsByExtension
// gives for the list of the same lines: the same callbacks in the same order (progress calls
// counted), the same accounts, transactions and securities, whatever the line ends.

#include "qif_test_support.h"

#include "formats/ofx_parser.h"
#include "formats/reader_dispatch.h"
#include "formats/statement_file.h"
#include "platform/text_file.h"
#include "support/test_environment.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Each value names one way to rewrite the fixture's line ends. AsWritten keeps the file's own
// text; every other value splits the text into lines and joins them again with its own separator.
enum class LineEnds { AsWritten, Lf, CrLf, Cr, Mixed, NoFinalEnd, BlankLines };

// One test instance runs for each pair of fixture file and line-end variant.
struct TextCase {
    const char* file;  // under tests/data
    LineEnds ends;
};

// Gives gtest a readable label: the path, then the enum's integer. For example, "ui/card.qif" with
// CrLf prints as "ui/card.qif 2".
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.file << " " << static_cast<int>(c.ends);
}

// Splits with the same platform::splitLines that read() uses for the list path. The rebuilt text
// therefore has the same lines, and only the separators between them differ.
QString withLineEnds(const QString& text, LineEnds ends)
{
    const QStringList lines = platform::splitLines(text);
    switch (ends) {
    case LineEnds::AsWritten: return text;
    case LineEnds::Lf: return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    case LineEnds::CrLf: return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    case LineEnds::Cr: return lines.join(QLatin1Char('\r')) + QLatin1Char('\r');
    case LineEnds::NoFinalEnd: return lines.join(QStringLiteral("\r\n"));
    // Inserts empty lines between every pair of lines and ends with two more line ends. A reader
    // of the text has to skip these just as it skips the empty entries in the split list.
    case LineEnds::BlankLines: return lines.join(QStringLiteral("\n\r\n\n")) + QStringLiteral("\r\n\r\n");
    case LineEnds::Mixed: {
        QString out;
        const char* const kEnds[] = {"\r\n", "\n", "\r"};
        for (qsizetype i = 0; i < lines.size(); ++i)
            out += lines[i] + QLatin1String(kEnds[i % 3]);
        return out;
    }
    }
    // Reached only for a value outside the seven the switch names.
    return text;
}

class TextAndLines : public qiftest::QifTest, public testing::WithParamInterface<TextCase> {
protected:
    QString text() const
    {
        QFile file(testenv::dataPath(QLatin1String(GetParam().file)));
        // Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a void function. If
        // the open fails, readAll gives nothing, and ReadAlike's "txn " check fails later.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << GetParam().file;
        return withLineEnds(TStatementFile::decodeText(file.readAll()), GetParam().ends);
    }

    // Reads through the reader the file name selects, from a list of lines or from the text.
    QString read(const QString& text, bool asText)
    {
        // Both reads share the model and the date helper's state. Resetting them here lets the
        // second read start where the first did, so the two dumps can be compared.
        resetModelForTests();
        TDateHelper::resetStateForTests();
        qiftest::QifRecorder recorder;
        // Only the fixture's file name is kept, under a fixed folder. Both reads get the same
        // name, so the reader chosen by extension and any file name in the dump match.
        const QString name = QStringLiteral("/some/folder/") + QFileInfo(QLatin1String(GetParam().file)).fileName();
        int count = 0;
        if (asText) {
            // Every argument after the text matches the list call below. The only difference
            // between the two dumps is text versus lines.
            count = ParseTextByExtension(text, name, recorder.load, recorder.item, recorder.category,
                                         recorder.memorized, {}, QString(), QStringLiteral("USD"));
        } else {
            QStringList lines = platform::splitLines(text);
            count = ParseStringsByExtension(lines, name, recorder.load, recorder.item, recorder.category,
                                            recorder.memorized, {}, QString(), QStringLiteral("USD"));
        }
        // The dump has the reader's returned count, then the callbacks with progress folded, then
        // the accounts and securities left in the model.
        return QStringLiteral("result %1\n").arg(count) + recorder.dump() + qiftest::dumpQifModel();
    }
};

TEST_P(TextAndLines, ReadAlike)
{
    // The statement is decoded and rewritten once, and the same string feeds both reads.
    const QString statement = text();
    const QString fromLines = read(statement, false);
    const QString fromText = read(statement, true);
    EXPECT_EQ(fromText, fromLines);
    // Stops two empty dumps from passing as equal when a fixture yields no transactions.
    EXPECT_TRUE(fromLines.contains(QLatin1String("txn "))) << "the fixture gives transactions";
}

std::vector<TextCase> allCases()
{
    // 20 fixtures times 7 line-end variants make 140 test instances.
    const char* const files[] = {"ofx/bank_sgml.ofx",        "ofx/bank_xml.ofx",          "ofx/no_header.ofx",
                                 "ofx/header_in_comment.ofx", "ofx/credit_card.qfx",       "ofx/bank_and_card.ofx",
                                 "ofx/investment.ofx",        "ofx/bank_transfer_target.ofx",
                                 "ofx/card_transfer_targets.ofx", "ofx/checking_card_payments.ofx",
                                 "qif/autoswitch.qif",        "qif/bank_splits.qif",       "qif/categories.qif",
                                 "qif/investment.qif",        "qif/no_dates.qif",          "qif/joined_lines.qif",
                                 "qif/date_orders.qif",       "ui/checking.qfx",           "ui/card.qif",
                                 "ui/check_number_byte.qif"};
    std::vector<TextCase> cases;
    for (const char* file : files) {
        for (LineEnds ends : {LineEnds::AsWritten, LineEnds::Lf, LineEnds::CrLf, LineEnds::Cr, LineEnds::Mixed,
                              LineEnds::NoFinalEnd, LineEnds::BlankLines})
            cases.push_back({file, ends});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TextAndLines, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             QString name = QLatin1String(info.param.file);
                             // gtest names accept only letters, digits and underscores. For
                             // example, "ofx/bank_xml.ofx" with Mixed becomes
                             // "ofx_bank_xml_ofx_4".
                             name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('.'), QLatin1Char('_'));
                             return name.toStdString() + "_" + std::to_string(static_cast<int>(info.param.ends));
                         });

}  // namespace
