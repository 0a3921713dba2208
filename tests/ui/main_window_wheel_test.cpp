// The mouse wheel in the real window: it scrolls the list or text the mouse was last over by
// one line per notch, also when the wheel reaches the window from a control that does not
// scroll, and leaves the wheel alone once another tab was chosen.

#include "window_test_support.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

namespace {

class MouseWheel : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        QStringList lines;
        for (int i = 1; i <= 300; ++i)
            lines.append(QStringLiteral("line %1").arg(i));
        rawView()->setPlainText(lines.join(QLatin1Char('\n')));
        control<QTabWidget>("pcMain")->setCurrentWidget(m_window->controls().tsSource);
        control<QTabWidget>("pcSource")->setCurrentWidget(m_window->controls().tsSourceRawView);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        // The focus elsewhere: the wheel follows the mouse, not the focus.
        control<QLineEdit>("edFileName")->setFocus();
        ASSERT_EQ(position(), 0);
    }

    QPlainTextEdit* rawView() const { return control<QPlainTextEdit>("meFileSource"); }
    int position() const { return rawView()->verticalScrollBar()->value(); }

    void enterRawView()
    {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(rawView()->viewport(), &enter);
    }

    // A wheel turn of delta eighths of a degree (120 is one notch; negative: towards the user).
    static void turnWheel(QObject* receiver, int delta)
    {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(receiver, &wheel);
    }
};

TEST_F(MouseWheel, ScrollsTheTextUnderTheMouseOneLinePerNotch)
{
    enterRawView();
    turnWheel(rawView()->viewport(), -120);
    EXPECT_EQ(position(), 1);
    turnWheel(rawView()->viewport(), -240);
    EXPECT_EQ(position(), 3);
    turnWheel(rawView()->viewport(), 120);
    EXPECT_EQ(position(), 2);
    // A fine-grained wheel scrolls once its turns add up to a notch.
    turnWheel(rawView()->viewport(), -60);
    EXPECT_EQ(position(), 2);
    turnWheel(rawView()->viewport(), -60);
    EXPECT_EQ(position(), 3);
}

TEST_F(MouseWheel, WheelReachingTheWindowScrollsTheControlLastUnderTheMouse)
{
    // Without a control under the mouse yet the window leaves the wheel alone.
    turnWheel(m_window.get(), -120);
    EXPECT_EQ(position(), 0);
    enterRawView();
    turnWheel(m_window.get(), -120);
    EXPECT_EQ(position(), 1);
}

TEST_F(MouseWheel, AnotherTabForgetsTheControlUnderTheMouse)
{
    enterRawView();
    control<QTabWidget>("pcSource")->setCurrentWidget(m_window->controls().tsSourceTableView);
    control<QTabWidget>("pcSource")->setCurrentWidget(m_window->controls().tsSourceRawView);
    turnWheel(m_window.get(), -120);
    EXPECT_EQ(position(), 0);
}

}  // namespace
