// The raw view: filled only once its page is on screen, with at most the first 2 MB of the
// file and a note when the rest is left out; the lines themselves stay whole for the CSV
// road, and a file over the size limit is refused with a message.

#include "window_test_support.h"

#include "formats/statement_file.h"
#include "ui/raw_view.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

using uitest::WindowTest;

struct ShownCase {
    const char* name;
    QStringList lines;
    qsizetype limit;
    QString want;  // the text before the note
    bool cut;      // whether the note follows
};

void PrintTo(const ShownCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShownText : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownText, KeepsWholeLinesWithinTheLimit)
{
    const ShownCase& c = GetParam();
    const QString want = c.cut ? c.want + QStringLiteral("\n\n") + TRawView::cutNote() : c.want;
    EXPECT_EQ(TRawView::shownText(c.lines, c.limit), want);
}

const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units

INSTANTIATE_TEST_SUITE_P(
    Limit, ShownText,
    testing::Values(
        ShownCase{"NoLines", {}, 10, QString(), false},
        // "abcd" "\n" "efgh" is 9 characters.
        ShownCase{"ExactlyAtTheLimit", {"abcd", "efgh"}, 9, QStringLiteral("abcd\nefgh"), false},
        ShownCase{"OneOverTheLimit", {"abcd", "efgh"}, 8, QStringLiteral("abcd"), true},
        ShownCase{"EmptyLinesCount", {"ab", "", "cd"}, 6, QStringLiteral("ab\n\ncd"), false},
        // A statement without line ends: the start of its one line.
        ShownCase{"OneLongLine", {"abcdefghij"}, 4, QStringLiteral("abcd"), true},
        // Never half a character at the cut.
        ShownCase{"CutBeforeASurrogatePair", {QStringLiteral("ab") + kSmile + QStringLiteral("cd")}, 3,
                  QStringLiteral("ab"), true}),
    [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

TEST(RawViewNote, SaysHowMuchIsShown)
{
    EXPECT_EQ(TRawView::cutNote(), QStringLiteral("[Only the first 2 MB of this file are shown here; the rest is not shown.]"));
}

class RawViewInWindow : public WindowTest {
protected:
    QPlainTextEdit* box() const { return control<QPlainTextEdit>("meFileSource"); }
    void showRawView()
    {
        control<QTabWidget>("pcMain")->setCurrentWidget(m_window->controls().tsSource);
        control<QTabWidget>("pcSource")->setCurrentWidget(m_window->controls().tsSourceRawView);
        QApplication::processEvents();
    }
    QString checking() const { return testenv::dataPath(QStringLiteral("ui/checking.qfx")); }
};

TEST_F(RawViewInWindow, FilledOnlyWhenItsPageIsFirstShown)
{
    m_window->show();
    browse({checking()});
    ASSERT_GT(rowCount(), 0);
    EXPECT_FALSE(box()->isVisible());
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    EXPECT_TRUE(m_window->rawView()->fillPending());

    showRawView();
    EXPECT_TRUE(box()->toPlainText().startsWith(QStringLiteral("OFXHEADER"))) << box()->toPlainText().left(40).toStdString();
    EXPECT_FALSE(m_window->rawView()->fillPending());
}

TEST_F(RawViewInWindow, ALoadWhileItIsShownFillsItAtOnce)
{
    m_window->show();
    showRawView();
    browse({testenv::dataPath(QStringLiteral("ui/card.qif"))});
    EXPECT_TRUE(box()->toPlainText().startsWith(QStringLiteral("!Type:CCard")));
}

TEST_F(RawViewInWindow, ANeverShownWindowNeverFillsIt)
{
    browse({checking()});
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    EXPECT_FALSE(m_window->rawView()->lines().isEmpty());
}

// A statement over 2 MB: the view shows its start and the note; the CSV road gets it whole.
TEST_F(RawViewInWindow, ALargeFileShowsItsStartAndKeepsEveryLine)
{
    QByteArray bytes = testenv::readAll(checking());
    const QByteArray filler = QByteArray(99, 'x') + "\r\n";
    const int fillerLines = 30000;  // 3 MB of lines the reader skips
    bytes.reserve(bytes.size() + fillerLines * filler.size());
    for (int i = 0; i < fillerLines; ++i)
        bytes += filler;
    const QString large = uitest::writeBytes(m_folder, QStringLiteral("large.qfx"), bytes);
    m_window->show();
    browse({large});
    EXPECT_EQ(rowCount(), 4);
    showRawView();

    const QString shown = box()->toPlainText();
    EXPECT_LE(shown.size(), TRawView::kShownLimit + TRawView::cutNote().size() + 2);
    EXPECT_TRUE(shown.endsWith(TRawView::cutNote()));
    EXPECT_GE(m_window->rawView()->lines().size(), fillerLines);
    EXPECT_EQ(m_window->rawView()->lines().last(), QString(filler.left(99)));
}

TEST_F(RawViewInWindow, BrowseEmptiesIt)
{
    m_window->show();
    showRawView();
    browse({checking()});
    ASSERT_FALSE(box()->toPlainText().isEmpty());
    m_dialogs.queueOpen({m_folder.filePath(QStringLiteral("gone.qfx"))});
    control<QPushButton>("btReadFile")->click();
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    EXPECT_TRUE(m_window->rawView()->lines().isEmpty());
}

// Refused before a byte is read (the file is sparse), with a message naming it; a file at
// the limit itself passes the check (see StatementFile.SizeLimit).
TEST_F(RawViewInWindow, AFileOverTheSizeLimitIsRefusedWithAMessage)
{
    browse({checking()});
    const QString huge = m_folder.filePath(QStringLiteral("huge.qfx"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(TStatementFile::kSizeLimit + 1));
    }
    browse({huge});
    EXPECT_EQ(rowCount(), 0);
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text,
              huge + QStringLiteral(" cannot be read: larger than 512 MB, the most Brenmoor reads."));
}

}  // namespace
