// The mouse wheel in the real window: it scrolls the list or text the mouse was last over by
// one line per notch, also when the wheel reaches the window from a control that does not
// scroll, and leaves the wheel alone once another tab was chosen. Over the output panel it
// scrolls the panel; a drop-down list or number box changes its value by the wheel only
// while it has the keyboard focus.

#include "window_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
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

// The wheel over the output panel changed the value under the pointer (the end balance
// became -10.00) instead of scrolling the panel.
TEST_F(MouseWheel, OverTheOutputPanelScrollsItAndChangesNoValueWithoutFocus)
{
    QApplication::setActiveWindow(m_window.get());
    control<QLineEdit>("edFileName")->setFocus();
    m_window->resize(m_window->width(), 260);  // a panel shorter than its controls
    QApplication::processEvents();
    QScrollBar* panel = control<QScrollArea>("paOutput")->verticalScrollBar();
    ASSERT_GT(panel->maximum(), 0);
    auto* balance = control<QDoubleSpinBox>("edOFXBalance");
    auto* accountType = control<QComboBox>("cbOFXAccountType");
    auto* encoding = control<QComboBox>("cbOFXEncoding");
    const QString type = accountType->currentText();

    turnWheel(balance, -120);
    EXPECT_EQ(balance->value(), 0);
    EXPECT_GT(panel->value(), 0);
    const int scrolled = panel->value();
    turnWheel(accountType, 120);
    EXPECT_EQ(accountType->currentText(), type);
    EXPECT_LT(panel->value(), scrolled);
    turnWheel(encoding, -120);
    EXPECT_EQ(encoding->currentIndex(), 0);

    // With the keyboard focus the control takes the wheel, and the panel stays.
    balance->setFocus();
    ASSERT_TRUE(balance->hasFocus());
    const int still = panel->value();
    turnWheel(balance, 120);
    EXPECT_EQ(balance->value(), 1);
    EXPECT_EQ(panel->value(), still);
    encoding->setFocus();
    turnWheel(encoding, -120);
    EXPECT_EQ(encoding->currentIndex(), 1);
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
