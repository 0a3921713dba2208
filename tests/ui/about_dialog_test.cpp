#include "ui/about_dialog.h"

#include "fakes/fake_clock.h"
#include "fakes/recording_shell.h"

#include "support/qstring_printer.h"
#include "support/case_printer.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

struct CopyrightCase {
    int firstYear;
    int currentYear;
    const char* want;
};

// Failure output shows only the two years; EXPECT_EQ already prints the expected text.
void PrintTo(const CopyrightCase& c, std::ostream* os)
{
    caseprint::fields(os, c.firstYear, c.currentYear);
}

class Copyright : public testing::TestWithParam<CopyrightCase> {};

TEST_P(Copyright, YearsRunFromTheFirstToTheCurrent)
{
    // The clock sits on 30 June of currentYear plus half a day, well inside the year, so only the
    // year can change the result.
    fakes::FakeClock clock(platform::encodeDate(GetParam().currentYear, 6, 30) + 0.5);
    platform::ScopedClock scoped(clock);
    EXPECT_EQ(TfmAbout::GetCopyright(GetParam().firstYear), QString::fromUtf8(GetParam().want));
}

// Covers a long range, a one-year range, and the same year, which shows a single year instead of
// "2025-2025".
INSTANTIATE_TEST_SUITE_P(Years, Copyright, testing::Values(
    CopyrightCase{2008, 2025, "Copyright © 2008-2025 Valdoria"},
    CopyrightCase{2008, 2009, "Copyright © 2008-2009 Valdoria"},
    CopyrightCase{2025, 2025, "Copyright © 2025 Valdoria"}));

class AboutBoxTest : public testing::Test {
protected:
    // Members are built in declaration order: each fake exists before the scope that installs it,
    // and on destruction the scope ends before the fake goes away.
    fakes::FakeClock m_clock{platform::encodeDate(2025, 3, 14)};
    platform::ScopedClock m_scopedClock{m_clock};
    fakes::RecordingShell m_shell;
    platform::ScopedShell m_scopedShell{m_shell};

    // Returns nullptr when no child of that name and type exists.
    template <typename T = QLabel>
    static T* child(QWidget& box, const char* name)
    {
        return box.findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(AboutBoxTest, ShowsNameVersionLinksCopyrightAndIcon)
{
    TfmAbout box;
    box.Prepare(QStringLiteral("Brenmoor"), QStringLiteral("1.2.0.7"),
                QStringLiteral("https://www.valdoria.example/brenmoor/"), 2008);
    box.show();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(child(box, "laProductName")->text(), QStringLiteral("Brenmoor"));
    EXPECT_TRUE(child(box, "laProductName")->font().bold());
    EXPECT_EQ(child(box, "laVersion")->text(), QStringLiteral("Version 1.2.0.7"));  // one blank
    // With the clock in 2025 and a first year of 2008, the range reads "2008-2025".
    EXPECT_EQ(child(box, "laCopyright")->text(), QString::fromUtf8("Copyright © 2008-2025 Valdoria"));
    EXPECT_EQ(child(box, "www")->text(), QStringLiteral("https://www.valdoria.example/brenmoor/"));
    EXPECT_EQ(child(box, "laValdoriaURL")->text(), QStringLiteral("https://www.valdoria.example/"));
    QLabel* image = child(box, "Image1");
    EXPECT_EQ(image->size(), QSize(48, 48));
    ASSERT_FALSE(image->pixmap().isNull());
    EXPECT_EQ(image->pixmap().size(), QSize(48, 48));
    EXPECT_TRUE(image->pixmap().hasAlphaChannel());
    // Every line fits the box, which the user cannot resize.
    for (const char* name : {"laProductName", "laVersion", "laCopyright", "www", "laValdoriaURL"}) {
        QLabel* label = child(box, name);
        EXPECT_GE(label->width(), label->sizeHint().width()) << name;
        EXPECT_TRUE(box.rect().contains(label->geometry())) << name;
    }
    // Equal minimum and maximum sizes are how the test checks that the box has a fixed size.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_TRUE(child<QPushButton>(box, "OKButton")->isDefault());
}

TEST_F(AboutBoxTest, VersionTextIsPercentEncodedInTheLink)
{
    TfmAbout box;
    box.Prepare(QStringLiteral("Brenmoor"), QStringLiteral("1.2.0.7-spring sale&x=1"),
                QStringLiteral("https://www.valdoria.example/brenmoor/"), 2008);
    // The click must go through the shell. The version is appended as a query with space as %20, &
    // as %26 and = as %3D, so it cannot add parameters of its own.
    QTest::mouseClick(child(box, "www"), Qt::LeftButton);
    ASSERT_EQ(m_shell.requests().size(), 1);
    EXPECT_EQ(m_shell.requests()[0].target,
              QStringLiteral("https://www.valdoria.example/brenmoor/?version=1.2.0.7-spring%20sale%26x%3D1"));
    // The label still shows the version exactly as given, not encoded.
    EXPECT_EQ(child(box, "laVersion")->text(), QStringLiteral("Version 1.2.0.7-spring sale&x=1"));
}

TEST_F(AboutBoxTest, MakerLinkAndCopyrightOpenTheHomePage)
{
    TfmAbout box;
    box.Prepare(QStringLiteral("Brenmoor"), QStringLiteral("1.0"), QStringLiteral("https://p.example/"), 2008);
    QTest::mouseClick(child(box, "laValdoriaURL"), Qt::LeftButton);
    QTest::mouseClick(child(box, "laCopyright"), Qt::LeftButton);
    // Two clicks must record two requests, in click order, both to the maker's home page.
    ASSERT_EQ(m_shell.requests().size(), 2);
    EXPECT_EQ(m_shell.requests()[0].target, QStringLiteral("https://www.valdoria.example/"));
    EXPECT_EQ(m_shell.requests()[1].target, QStringLiteral("https://www.valdoria.example/"));
}

TEST_F(AboutBoxTest, LinkIsUnderlinedWhileTheMouseIsOverIt)
{
    TfmAbout box;
    box.Prepare(QStringLiteral("Brenmoor"), QStringLiteral("1.0"), QStringLiteral("https://p.example/"), 2008);
    QLabel* www = child(box, "www");
    EXPECT_FALSE(www->font().underline());
    // Enter and Leave are sent straight to the label, so the result does not depend on where a
    // pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(www, &enter);
    EXPECT_TRUE(www->font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(www, &leave);
    EXPECT_FALSE(www->font().underline());
    // The link text stays blue once the hover ends.
    EXPECT_EQ(www->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST_F(AboutBoxTest, ShowFormIsModalAndClosesWithOk)
{
    QWidget mainWindow;
    bool seen = false;
    // ShowForm blocks in its modal loop, so the checks run from a zero-delay timer that fires
    // inside that loop. An ASSERT there only leaves the lambda, and the OK click then ends the
    // loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TfmAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("laVersion"))->text(), QStringLiteral("Version 3.1"));
        box->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    TfmAbout::ShowForm(QStringLiteral("Brenmoor"), QStringLiteral("3.1"), QStringLiteral("https://p.example/"), 2008,
                       &mainWindow);
    EXPECT_TRUE(seen);
    // Once ShowForm returns, no TfmAbout is expected among the parent's children.
    EXPECT_TRUE(mainWindow.findChildren<TfmAbout*>().isEmpty());
}

}  // namespace
