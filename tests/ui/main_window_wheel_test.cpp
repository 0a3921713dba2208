// The mouse wheel in the real window: it scrolls the list or text the mouse was last over by
// one line per notch, also when the wheel reaches the window from a control that does not
// scroll, and leaves the wheel alone once another tab was chosen. Over the output panel it
// scrolls the panel, or does nothing at the panel's end: no drop-down list or number box
// there changes its value by the wheel, whatever has the keyboard focus; they change by
// keyboard and by click.

#include "window_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSpontaneKeyEvent>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <ostream>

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

    // A notch as the window system delivers it: to the window at the pointer, which hands it
    // to the control under the pointer and, while none takes it, on to that control's
    // parents.
    void turnWheelAt(const QPoint& inWindow, int delta) const
    {
        QWheelEvent wheel(QPointF(inWindow), QPointF(m_window->mapToGlobal(inWindow)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::sendEvent(m_window->windowHandle(), &wheel);
    }

    QPoint centreInWindow(const QWidget* widget) const
    {
        return widget->mapTo(m_window.get(), widget->rect().center());
    }

    // Whether the pointer at that place is over the control or a part of it.
    bool isUnderPointer(const QWidget* control, const QPoint& inWindow) const
    {
        const QWidget* under = m_window->childAt(inWindow);
        return under && (under == control || control->isAncestorOf(under));
    }

    QScrollBar* panelBar() const { return control<QScrollArea>("paOutput")->verticalScrollBar(); }

    // The output options the wheel must leave as they are.
    QStringList outputValues() const
    {
        QStringList values;
        for (const char* name : {"cbTarget", "edINTUBID", "cbOFXAccountType", "edOFXAccountNumber", "edOFXCurrency",
                                 "edOFXBankID", "cbBranchID", "cbOFXEncoding"})
            values << control<QComboBox>(name)->currentText();
        values << control<QDoubleSpinBox>("edOFXBalance")->text();
        return values;
    }

    // A window short enough for the output panel to scroll, the focus in the end balance.
    void focusBalanceInAShortWindow(int height = 260)
    {
        QApplication::setActiveWindow(m_window.get());
        m_window->resize(m_window->width(), height);
        QApplication::processEvents();
        ASSERT_GT(panelBar()->maximum(), 0);
        control<QDoubleSpinBox>("edOFXBalance")->setFocus();
        ASSERT_TRUE(control<QDoubleSpinBox>("edOFXBalance")->hasFocus());
    }

    QByteArray convertedLedgerBalance()
    {
        const QString out = QDir(m_folder.path()).filePath(QStringLiteral("out.qfx"));
        m_dialogs.queueSave(out);
        control<QPushButton>("btSave")->click();
        const QByteArray written = testenv::readAll(out);
        const qsizetype at = written.indexOf("<BALAMT>");
        return at < 0 ? QByteArray() : written.mid(at, written.indexOf('\r', at) - at);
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

// A notch sent to an output control itself, as a control receives it once the window found
// it under the pointer.
struct PanelControlCase {
    const char* name;
    bool focused;
};

void PrintTo(const PanelControlCase& c, std::ostream* os)
{
    *os << c.name << (c.focused ? " focused" : " without focus");
}

class WheelOverOutputControl : public MouseWheel, public testing::WithParamInterface<PanelControlCase> {};

// The wheel over the output panel changed the value under the pointer (the end balance
// became -10.00) instead of scrolling the panel; with the focus in the control it still did.
TEST_P(WheelOverOutputControl, ScrollsThePanelAndChangesNoValue)
{
    enterRawView();
    QApplication::setActiveWindow(m_window.get());
    m_window->resize(m_window->width(), 260);  // a panel shorter than its controls
    QApplication::processEvents();
    ASSERT_GT(panelBar()->maximum(), 0);
    auto* target = control<QWidget>(GetParam().name);
    if (GetParam().focused) {
        target->setFocus();
        ASSERT_TRUE(target->hasFocus());
    }
    const QStringList before = outputValues();

    turnWheel(target, -120);
    EXPECT_GT(panelBar()->value(), 0);
    const int scrolled = panelBar()->value();
    turnWheel(target, 120);
    EXPECT_LT(panelBar()->value(), scrolled);
    EXPECT_EQ(outputValues(), before);
    EXPECT_EQ(position(), 0);  // the raw view stays
}

INSTANTIATE_TEST_SUITE_P(
    Window, WheelOverOutputControl,
    testing::Values(PanelControlCase{"edOFXBalance", false}, PanelControlCase{"edOFXBalance", true},
                    PanelControlCase{"cbOFXAccountType", false}, PanelControlCase{"cbOFXAccountType", true},
                    PanelControlCase{"cbOFXEncoding", false}, PanelControlCase{"cbOFXEncoding", true},
                    PanelControlCase{"edOFXCurrency", true}, PanelControlCase{"cbTarget", true}),
    [](const testing::TestParamInfo<PanelControlCase>& info) {
        return std::string(info.param.name) + (info.param.focused ? "Focused" : "WithoutFocus");
    });

// With the focus in End balance and the pointer over the "Account #:" row, the first notch
// scrolled the panel so that End balance slid under the pointer, and the next notches made
// the balance -1.00, -2.00 ... which Convert wrote in place of the statement's own balance.
TEST_F(MouseWheel, FocusedBalanceSlidingUnderThePointerKeepsItsValue)
{
    browse({testenv::dataPath(QStringLiteral("ui/checking.qfx"))});
    ASSERT_EQ(m_window->reviewModel()->rowCount(), 4);
    focusBalanceInAShortWindow(400);
    auto* balance = control<QDoubleSpinBox>("edOFXBalance");
    control<QScrollArea>("paOutput")->ensureWidgetVisible(control<QWidget>("laOFXDefaultAccountType"), 0, 0);
    auto* accountNumber = control<QWidget>("edOFXAccountNumber");
    const QPoint pointer = accountNumber->mapTo(m_window.get(),
                                                QPoint(accountNumber->width() - 4, accountNumber->height() / 2));
    const QStringList before = outputValues();

    bool balanceWasUnderPointer = false;
    for (int notch = 0; notch < 8; ++notch) {
        balanceWasUnderPointer = balanceWasUnderPointer || isUnderPointer(balance, pointer);
        turnWheelAt(pointer, -120);
        EXPECT_EQ(outputValues(), before) << "notch " << notch + 1;
    }
    ASSERT_TRUE(balanceWasUnderPointer);  // the case the test is about did occur
    EXPECT_EQ(panelBar()->value(), panelBar()->maximum());
    EXPECT_TRUE(balance->hasFocus());
    EXPECT_EQ(convertedLedgerBalance(), QByteArray("<BALAMT>1297.84"));
}

// Wherever the pointer is over the panel (a caption, the text of a drop-down list or of the
// end balance, a check box, the space between controls), a notch scrolls the panel.
TEST_F(MouseWheel, ANotchAnywhereOverThePanelScrollsIt)
{
    enterRawView();
    focusBalanceInAShortWindow();
    const QStringList before = outputValues();
    const auto textOf = [this](const char* name) { return control<QWidget>(name)->findChild<QLineEdit*>(); };
    const QList<QWidget*> overs = {control<QWidget>("laTarget1"),
                                   textOf("edINTUBID"),
                                   textOf("edOFXBalance"),
                                   control<QWidget>("edOFXBalance"),
                                   control<QWidget>("ckOpenAfterSave"),
                                   control<QWidget>("grINTUBID")};
    for (QWidget* over : overs) {
        SCOPED_TRACE(qPrintable(over->parentWidget()->objectName() + QLatin1Char('/') + over->objectName()));
        panelBar()->setValue(0);
        control<QScrollArea>("paOutput")->ensureWidgetVisible(over, 0, 0);
        const int from = panelBar()->value();
        ASSERT_LT(from, panelBar()->maximum());
        // A point of the control itself, not of a child over it.
        QPoint inside = over->rect().topLeft() + QPoint(2, 2);
        ASSERT_EQ(over->childAt(inside), nullptr);
        turnWheelAt(over->mapTo(m_window.get(), inside), -120);
        EXPECT_GT(panelBar()->value(), from);
        EXPECT_EQ(outputValues(), before);
        EXPECT_EQ(position(), 0);
    }
}

// At the panel's end a notch over the panel does nothing: it neither changes a value nor
// scrolls the list or text the mouse was over before.
TEST_F(MouseWheel, AtThePanelsEndTheWheelOverItDoesNothing)
{
    enterRawView();
    focusBalanceInAShortWindow(400);
    auto* balance = control<QDoubleSpinBox>("edOFXBalance");
    panelBar()->setValue(panelBar()->maximum());
    const QStringList before = outputValues();
    const QList<QWidget*> overs = {control<QWidget>("edOFXBalance"), control<QWidget>("cbOFXEncoding"),
                                   control<QWidget>("laOFXEncoding"), control<QWidget>("ckPayeeMemoDuplicate"),
                                   panelBar()};
    for (QWidget* target : overs) {
        SCOPED_TRACE(qPrintable(target->objectName()));
        const QPoint pointer = target->mapTo(m_window.get(), QPoint(target->width() - 4, target->height() / 2));
        ASSERT_TRUE(isUnderPointer(target, pointer));
        turnWheelAt(pointer, -120);
        EXPECT_EQ(outputValues(), before);
        EXPECT_EQ(panelBar()->value(), panelBar()->maximum());
        EXPECT_EQ(position(), 0);
    }
    EXPECT_TRUE(balance->hasFocus());
}

TEST_F(MouseWheel, OutputValuesStillChangeByKeyboard)
{
    focusBalanceInAShortWindow();
    auto* balance = control<QDoubleSpinBox>("edOFXBalance");
    QTest::keyClick(balance, Qt::Key_Up);
    EXPECT_EQ(balance->value(), 1);
    auto* encoding = control<QComboBox>("cbOFXEncoding");
    encoding->setFocus();
    QTest::keyClick(encoding, Qt::Key_Down);
    EXPECT_EQ(encoding->currentIndex(), 1);
}

// Outside the output panel a value control keeps the wheel while it has the focus.
TEST_F(MouseWheel, YearBoxTakesTheWheelOnlyWithFocus)
{
    QApplication::setActiveWindow(m_window.get());
    control<QWidget>("paInputDateFormat")->show();
    auto* year = control<QSpinBox>("edYear");
    const int value = year->value();
    turnWheel(year, 120);
    EXPECT_EQ(year->value(), value);
    year->setFocus();
    ASSERT_TRUE(year->hasFocus());
    turnWheel(year, 120);
    EXPECT_EQ(year->value(), value + 1);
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
