/*
 * Tests the hint helper. GetHint picks one of the numbered hint texts by matching a control's name
 * against keyword lists, and gives entry 22 when nothing matches. TranslateHint replaces a text
 * process-wide, but only for keys that belong to hints. installHintFilter catches a window's
 * tooltip events and reports the name of the control under the mouse, and ShowHintInPanel then
 * writes that control's hint into a label. Every fixture resets process state in SetUp, because
 * hint texts and translations are shared by all tests in the program.
 */
#include "ui/hint_helper.h"

#include "platform/process_state.h"
#include "platform/special_folders.h"
#include "platform/user_locale.h"
#include "services/translator.h"

#include "support/qstring_printer.h"
#include "support/whole_files.h"
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct HintCase {
    const char* name;
    int entry;
};

// A case with an empty name still prints something readable in the test output.
void PrintTo(const HintCase& c, std::ostream* os)
{
    *os << (c.name[0] ? c.name : "unnamed");
}

class HintSelection : public testing::TestWithParam<HintCase> {
protected:
    void SetUp() override { platform::resetProcessState(); }
};

TEST_P(HintSelection, ControlNameSelectsItsEntry)
{
    const HintCase& c = GetParam();
    const THintPackage package = THintHelper::GetHint(QString::fromLatin1(c.name), QStringLiteral("Brenmoor"));
    // None of these hints carries a link, so ButtonURL stays empty for every control listed.
    EXPECT_EQ(package.Hint, THintHelper::HintText(c.entry));
    EXPECT_TRUE(package.ButtonURL.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(WindowControls, HintSelection, testing::Values(
    HintCase{"btChangeAmountSign", 0},
    HintCase{"cbOFXAccountType", 1},
    HintCase{"laAccountType", 1},
    HintCase{"edOFXAccountNumber", 2},
    HintCase{"laDefaultAccountNumber", 2},
    HintCase{"edQIFAccountName", 3},
    HintCase{"edOFXBalance", 4},
    HintCase{"laBalance", 4},
    HintCase{"edOFXBankID", 5},
    HintCase{"cbBranchID", 6},
    HintCase{"edOFXCurrency", 7},
    HintCase{"ckMarkAllCleared", 8},
    HintCase{"cbInputDateFormat", 11},
    HintCase{"ckDeterministicReference", 12},
    HintCase{"ckDetectCreditCard", 13},
    HintCase{"ckPayeeMemoDuplicate", 14},
    HintCase{"cbOFXEncoding", 15},
    HintCase{"rgFieldSeparator", 16},
    HintCase{"edINTUBID", 17},
    HintCase{"btLookUpINTUBID", 17},
    HintCase{"btSetUSINTUBID", 17},
    HintCase{"btSetCanadaINTUBID", 17},
    HintCase{"ckLimitMemo", 18},
    HintCase{"ckNoBodyDetection", 19},
    HintCase{"ckOpenAfterSave", 20},
    HintCase{"cbTarget", 21},
    HintCase{"edIntu.Bid", 17},       // punctuation and case do not count
    HintCase{"Account #", 22},        // "#" goes from the name but stays in the keyword
    HintCase{"laAccount#", 22},
    HintCase{"lvTransactions", 22},   // review list
    HintCase{"edFileName", 22},
    HintCase{"btBrowse", 22},
    HintCase{"btConvert", 22},
    HintCase{"", 22}));

// The hint texts are process-wide: a translation replaces them.
class HintTexts : public testing::Test {
protected:
    void SetUp() override { platform::resetProcessState(); }
};

TEST_F(HintTexts, DateFormatHintsOfQuickbooksAndQuickenAreNeverSelected)
{
    // Their texts mention "date format" but no keyword list leads to them.
    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("QuickbooksDateFormat")).Hint, THintHelper::HintText(11));
    // Entries 9 and 11 differ, which proves the result above really is entry 11 and not a text the
    // two share.
    EXPECT_NE(THintHelper::HintText(9), THintHelper::HintText(11));
    EXPECT_TRUE(THintHelper::HintText(10).startsWith(QStringLiteral("Quicken expects date format")));
}

TEST_F(HintTexts, EmptyTranslationFallsBackToTheGeneralHint)
{
    // An empty translation is accepted for a hint key, and GetHint then falls back to the general
    // entry 22 in place of the currency hint.
    ASSERT_TRUE(THintHelper::TranslateHint(10446, QString()));
    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("edOFXCurrency")).Hint, THintHelper::HintText(22));
    EXPECT_FALSE(THintHelper::TranslateHint(10438, QStringLiteral("Encoding:")));  // not a hint key
    EXPECT_FALSE(THintHelper::TranslateHint(10462, QStringLiteral("x")));
    // Resetting process state restores the built-in English texts.
    platform::resetProcessState();
    EXPECT_TRUE(THintHelper::GetHint(QStringLiteral("edOFXCurrency")).Hint.startsWith(QStringLiteral("Currency should USD")));
}

// A window that hands every key of its section on, as the main window does.
class ForwardingWindow final : public ITranslatable {
public:
    // Every key is forwarded as it comes; TranslateHint itself decides which keys are hints and
    // ignores the rest.
    void Translate(quint16 iKey, const QString& value) override { THintHelper::TranslateHint(iKey, value); }
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmMain"); }
    void PostTranslate() override {}
};

TEST_F(HintTexts, LanguageChangeTranslatesTheLookUpHint)
{
    QTemporaryDir exeDir;
    QTemporaryDir userDir;
    ASSERT_TRUE(exeDir.isValid() && userDir.isValid());
    platform::ScopedExecutablePath exe(exeDir.filePath(QStringLiteral("brenmoor")));
    platform::ScopedUserLocale locale(QLocale(QStringLiteral("en_US")));
    // A language file with a byte order mark and CRLF lines, holding one key under the section
    // name the window reports.
    ASSERT_TRUE(testenv::writeAll(userDir.filePath(QStringLiteral("de.lng")),
                                  "\xEF\xBB\xBF[TfmMain]\r\n10456 = INTU.BID bestimmt den Banknamen beim Import.\r\n"));

    ForwardingWindow window;
    // The window is registered under the added path, but until a language is chosen the built-in
    // hint stays in force.
    AddTranslationPath(userDir.path() + QLatin1Char('/')).Translate(&window);
    EXPECT_TRUE(THintHelper::GetHint(QStringLiteral("btLookUpINTUBID")).Hint.startsWith(QStringLiteral("INTU.BID defines")));
    Translator().SetLanguage(QStringLiteral("de"));
    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("btLookUpINTUBID")).Hint,
              QStringLiteral("INTU.BID bestimmt den Banknamen beim Import."));

    // The window is a local, so it is removed before it goes out of scope; otherwise the
    // process-wide translator would keep a pointer to it.
    Translator().RemoveForm(&window);
}

// A stand-in for the main window: named controls, one composite, a help panel.
class HintWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::resetProcessState();
        m_window.setObjectName(QStringLiteral("fmMain"));
        auto* layout = new QVBoxLayout(&m_window);
        m_currency = new QComboBox(&m_window);
        m_currency->setObjectName(QStringLiteral("edOFXCurrency"));
        // Being editable gives the combo box an inner line edit, the composite part the first
        // window test rests the mouse on.
        m_currency->setEditable(true);
        m_year = new QSpinBox(&m_window);
        m_year->setObjectName(QStringLiteral("edOFXBalance"));
        m_convert = new QPushButton(QStringLiteral("Convert"), &m_window);
        m_convert->setObjectName(QStringLiteral("btConvert"));
        // This button has a tooltip of its own, which the panel still replaces with the general
        // hint.
        m_convert->setToolTip(QStringLiteral("Writes the QFX file"));
        m_helpHint = new QLabel(&m_window);
        m_helpHint->setObjectName(QStringLiteral("laHelpHint"));
        m_helpButton = new QPushButton(QStringLiteral("Help"), &m_window);
        m_helpButton->setObjectName(QStringLiteral("btHint"));
        for (QWidget* w : {static_cast<QWidget*>(m_currency), static_cast<QWidget*>(m_year),
                           static_cast<QWidget*>(m_convert), static_cast<QWidget*>(m_helpHint),
                           static_cast<QWidget*>(m_helpButton)})
            layout->addWidget(w);
        // Each report is recorded and then shown as a hint looked up by name, not as a status
        // text.
        installHintFilter(&m_window, [this](const QString& name) {
            m_reported.append(name);
            ShowHintInPanel(m_helpHint, m_helpButton, name, false);
        });
        // Shown so the widgets are visible and have screen positions for mapToGlobal.
        m_window.show();
    }

    // What the application sends when the mouse rests on a widget; answers whether some
    // handler took the event.
    static bool restMouseOn(QWidget* widget)
    {
        // A ToolTip help event is what a widget gets when the mouse rests on it; sendEvent returns
        // true once some handler accepts it.
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
        return QApplication::sendEvent(widget, &event);
    }

    QWidget m_window;
    QComboBox* m_currency = nullptr;
    QSpinBox* m_year = nullptr;
    QPushButton* m_convert = nullptr;
    QLabel* m_helpHint = nullptr;
    QPushButton* m_helpButton = nullptr;
    QStringList m_reported;
};

TEST_F(HintWindowTest, InnerPartOfCompositeReportsTheNamedControl)
{
    ASSERT_NE(m_currency->lineEdit(), nullptr);
    EXPECT_TRUE(restMouseOn(m_currency->lineEdit()));
    // The spin box's inner line edit carries an internal name, yet the report names the spin box
    // that holds it.
    EXPECT_TRUE(restMouseOn(m_year->findChild<QLineEdit*>()));  // named "qt_spinbox_lineedit"
    EXPECT_EQ(m_reported, (QStringList{QStringLiteral("edOFXCurrency"), QStringLiteral("edOFXBalance")}));
    // The panel shows the hint of the last report, edOFXBalance.
    EXPECT_EQ(m_helpHint->text(), THintHelper::HintText(4));
    // The filter takes the event for itself, so no tooltip appears.
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(HintWindowTest, ButtonWithItsOwnTooltipShowsGeneralHintAndNoTooltip)
{
    restMouseOn(m_currency);
    EXPECT_EQ(m_helpHint->text(), THintHelper::HintText(7));
    restMouseOn(m_convert);
    EXPECT_EQ(m_helpHint->text(), THintHelper::HintText(22));
    EXPECT_FALSE(QToolTip::isVisible());
    // The help button stays hidden for both hints.
    EXPECT_FALSE(m_helpButton->isVisible());
}

TEST_F(HintWindowTest, OtherWindowsKeepTheirTooltips)
{
    QWidget other;
    other.setObjectName(QStringLiteral("fmAbout"));
    auto* button = new QPushButton(QStringLiteral("OK"), &other);
    button->setObjectName(QStringLiteral("OKButton"));
    other.show();
    restMouseOn(button);
    EXPECT_TRUE(m_reported.isEmpty());
}

TEST_F(HintWindowTest, StatusTextIsShownAsItIsEvenWithAKeyword)
{
    m_helpButton->show();
    // The last argument marks this as a status text. It is shown word for word even though it
    // contains "Currency", and the help button, shown just before, is hidden again.
    ShowHintInPanel(m_helpHint, m_helpButton, QStringLiteral("Reading Currency column 3 of 9"), true);
    EXPECT_EQ(m_helpHint->text(), QStringLiteral("Reading Currency column 3 of 9"));
    EXPECT_FALSE(m_helpButton->isVisible());
}

TEST(HintFilterLifetime, FilterGoesWithItsWindow)
{
    QStringList reported;
    auto window = std::make_unique<QWidget>();
    // A QPointer turns null when its object is deleted, which shows the filter was owned by the
    // window and died with it.
    QPointer<HintFilter> filter = installHintFilter(window.get(), [&](const QString& n) { reported.append(n); });
    window.reset();
    EXPECT_TRUE(filter.isNull());
    QWidget other;
    QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    // With the window gone, a tooltip event anywhere else reaches no callback, so nothing is
    // reported.
    QApplication::sendEvent(&other, &event);
    EXPECT_TRUE(reported.isEmpty());
}

}  // namespace
