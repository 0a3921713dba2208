// Damaged and hostile input for the QIF reader: nothing, truncated fixtures, binary noise
// and lines of 10 MB. The reader must return, report only whole records and leak nothing.
#include "qif_test_support.h"

#include "model/parsed_transaction.h"
#include "platform/process_state.h"
#include "support/test_environment.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

using qiftest::QifRecorder;
using qiftest::QifTest;

QStringList fixtureLines(const char* name)
{
    // Reads a data file under qif/ as UTF-8 and splits at "\n" only, so a CR LF fixture keeps its
    // "\r" at each line end. A file that fails to open is reported and yields one empty line.
    QFile file(testenv::dataPath(QStringLiteral("qif/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

TEST_F(QifTest, EmptyInputGivesNothing)
{
    // No lines at all, one empty line, and lines that are only blanks or bare markers. Each must
    // give no record, begin with "load 0 0", end with "load 2 0" and register no account.
    for (const QStringList& lines : {QStringList(), QStringList{QString()}, QStringList{"", " ", "\t", "^", "!"}}) {
        QifRecorder recorder;
        EXPECT_EQ(read(lines, recorder), 0);
        EXPECT_EQ(recorder.events().first(), QStringLiteral("load 0 0"));
        EXPECT_EQ(recorder.events().last(), QStringLiteral("load 2 0"));
        EXPECT_TRUE(AccountRegistry().isEmpty());
    }
}

TEST_F(QifTest, EveryTruncationOfTheFixturesReadsCleanly)
{
    for (const char* name : {"autoswitch.qif", "bank_splits.qif", "categories.qif", "investment.qif"}) {
        const QStringList whole = fixtureLines(name);
        for (qsizetype keep = 0; keep <= whole.size(); ++keep) {
            QStringList lines = whole.mid(0, keep);
            if (keep > 0 && keep < whole.size())
                lines.last().chop(lines.last().size() / 2);  // cut inside the last line too
            QifRecorder recorder;
            const int count = read(lines, recorder);
            EXPECT_GE(count, 0);
            EXPECT_EQ(recorder.events().last(), QStringLiteral("load 2 0"));
        }
        // Called once per fixture, after all its prefixes have been read.
        platform::resetProcessState();
    }
}

TEST_F(QifTest, BinaryNoiseReadsCleanly)
{
    // A fixed seed makes the noise the same on every run.
    QRandomGenerator random(20240314);
    for (int round = 0; round < 50; ++round) {
        QByteArray bytes(4096, Qt::Uninitialized);
        for (char& b : bytes)
            b = static_cast<char>(random.bounded(256));
        // Sprinkle record letters and headers among the noise so that the states are reached.
        for (int i = 0; i < 60; ++i)
            bytes.insert(random.bounded(bytes.size()), round % 2 ? "\n^\nD" : "\n!Type:Cat\nN");
        QifRecorder recorder;
        statementroad::readBytes(bytes, QStringLiteral("/some/folder/noise.qif"), qiftest::readerArguments(recorder));
        EXPECT_EQ(recorder.events().last(), QStringLiteral("load 2 0"));
    }
}

class QifHugeLine : public QifTest, public testing::WithParamInterface<const char*> {};

TEST_P(QifHugeLine, TenMegabyteLineReadsCleanly)
{
    // The parameter is the line's prefix, so each record letter or header is followed by 10 MiB of
    // "7".
    const QString huge = QString::fromLatin1(GetParam()) + QString(10 * 1024 * 1024, QLatin1Char('7'));
    QStringList lines{QStringLiteral("!Type:Bank"), QStringLiteral("PBefore"), huge, QStringLiteral("T-1"),
                      QStringLiteral("^")};
    QifRecorder recorder;
    // At most the record before the huge line and the one it belongs to may be reported.
    EXPECT_LE(read(lines, recorder), 2);
    EXPECT_EQ(recorder.events().last(), QStringLiteral("load 2 0"));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, QifHugeLine,
                         testing::Values("D", "D1/", "T", "T-", "U", "$", "S", "E", "M:", "P", "A", "N", "Q",
                                         "^", "^^", "!Type:", "!", "\"", "KC", " "),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Cases are named by index because prefixes such as "^", "!" or a
                             // blank are not allowed in test names.
                             return std::to_string(info.index);
                         });

// ParseStrings rewrites the caller's list: every joined record becomes two lines of it.
TEST_F(QifTest, ManyJoinedRecordsKeepEveryLine)
{
    QStringList lines{QStringLiteral("!Type:Bank")};
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("T-1") << QStringLiteral("^D01/02/2024");
    lines << QStringLiteral("^");
    QifRecorder recorder;
    // Each "^D01/02/2024" ends one record and carries the next one's date. readList splits each of
    // these into "^" and the date line, so 2000 joined lines become 4000: with the header and the
    // final "^" the list grows to 6002 lines, holding 2001 carets.
    EXPECT_EQ(readList(lines, recorder), 2001);
    EXPECT_EQ(lines.size(), 1 + 2000 * 3 + 1);
    EXPECT_EQ(lines.count(QStringLiteral("^")), 2001);
}

}  // namespace
