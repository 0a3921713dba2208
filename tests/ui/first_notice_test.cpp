/*
 * Tests TConverterFirstNotice, which builds the dialog shown before converting: sized from its
 * parent window, titled with the application's name and version, showing the notice lines in a
 * word-wrapped label inside a scroll area, and offering a button that opens the manual. The
 * fixture sets name, version and manual address on the shared MyApp object. It also puts a
 * recording shell in place, so opening the manual is recorded rather than launched.
 */
#include "ui/first_notice.h"

#include "fakes/recording_shell.h"
#include "services/my_app.h"

#include "support/qstring_printer.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

class FirstNoticeTest : public testing::Test {
protected:
    void SetUp() override
    {
        MyApp().Name = QStringLiteral("Brenmoor");
        MyApp().Version = QStringLiteral("1.0.0.0");
        MyApp().ManualURL = QStringLiteral("https://www.valdoria.example/brenmoor/manual");
    }
    // Members are built in declaration order and destroyed in reverse, so the shell exists before
    // the scope that refers to it and outlives it.
    fakes::RecordingShell m_shell;
    platform::ScopedShell m_scopedShell{m_shell};
};

TEST_F(FirstNoticeTest, SizedToSevenTenthsAndEightTenthsOfTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.resize(1000, 700);
    std::unique_ptr<QDialog> notice(TConverterFirstNotice::Build(&mainWindow));
    // 1000 × 7/10 gives 700 wide, and 700 × 8/10 gives 560 high.
    EXPECT_EQ(notice->size(), QSize(700, 560));
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("Brenmoor (1.0.0.0)"));

    mainWindow.resize(757, 475);  // integer division, no rounding
    std::unique_ptr<QDialog> odd(TConverterFirstNotice::Build(&mainWindow));
    // 757 × 7/10 is 529.9, cut to 529; 475 × 8/10 is exactly 380.
    EXPECT_EQ(odd->size(), QSize(529, 380));

    std::unique_ptr<QDialog> alone(TConverterFirstNotice::Build(nullptr));
    // With no parent to measure, the dialog takes a fixed 300 by 200.
    EXPECT_EQ(alone->size(), QSize(300, 200));
}

TEST_F(FirstNoticeTest, ShowsTheSevenLinesWithTheirBreaks)
{
    // NoticeText holds seven newline-separated lines, while the label shows them as HTML, which
    // reads back as eight lines because of the blank line after the heading.
    const QStringList lines = TConverterFirstNotice::NoticeText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.first(), QStringLiteral("IMPORTANT! Please read below."));
    EXPECT_EQ(lines.last(), QStringLiteral("- Backup your Quicken data file before importing"));

    std::unique_ptr<QDialog> notice(TConverterFirstNotice::Build(nullptr));
    auto* label = notice->findChild<QLabel*>(QStringLiteral("lbNotice"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_NE(notice->findChild<QScrollArea*>(), nullptr);
    QTextDocument shown;
    shown.setHtml(label->text());
    const QStringList shownLines = shown.toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(shownLines, (QStringList{
        QStringLiteral("IMPORTANT! Please read below."), QString(),
        QStringLiteral("Before converting, make sure to set the following:"),
        QStringLiteral("- Account Type - Checking or Credit Card, make sure to select it before converting"),
        QStringLiteral("- Account # - Enter actual account number, change for different accounts"),
        QStringLiteral("- INTU.BID - Click the Look Up button to locate your bank or keep default value 3000 (Wells Fargo)."),
        QStringLiteral("- Bank ID - Leave empty unless you know you need to set it"),
        QStringLiteral("- Backup your Quicken data file before importing")}));
}

TEST_F(FirstNoticeTest, GuideOpensTheManualAndOkCloses)
{
    QWidget mainWindow;
    mainWindow.resize(1000, 700);
    bool seen = false;
    // Show runs the dialog modally and returns only once it closes. A zero-delay timer queued
    // beforehand therefore runs inside the dialog's own event loop and drives it from there.
    QTimer::singleShot(0, [&] {
        auto* notice = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(notice, nullptr);
        seen = true;
        notice->findChild<QPushButton*>(QStringLiteral("btOpenGuide"))->click();
        // The guide button opens the manual without closing the notice; only OK ends the modal
        // loop.
        EXPECT_TRUE(notice->isVisible());
        notice->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
    });
    TConverterFirstNotice::Show(&mainWindow);
    EXPECT_TRUE(seen);
    ASSERT_EQ(m_shell.requests().size(), 1);
    EXPECT_EQ(m_shell.requests()[0].target, QStringLiteral("https://www.valdoria.example/brenmoor/manual"));
    EXPECT_EQ(m_shell.requests()[0].verb, QStringLiteral("open"));
    EXPECT_TRUE(mainWindow.findChildren<QDialog*>().isEmpty());  // freed once closed
}

}  // namespace
