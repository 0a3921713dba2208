// The main window in every built-in language, laid out offscreen: no caption may be cut
// off. German and Russian run longest, but every language is checked, at the window's
// default size and at the smallest size its layout allows, with the panels of the CSV
// road hidden (as after start) and shown (as after loading a CSV file).
//
// When BRENMOOR_SCREENSHOT_DIR names a folder, a picture of each window is saved there
// ("main_window_<language>_<size>.png") so a person can look at the result.

#include "window_test_support.h"

#include "formats/column_captions.h"
#include "platform/user_locale.h"
#include "services/app_helpers.h"
#include "services/my_app.h"
#include "services/storage.h"
#include "services/translator.h"
#include "ui/command_line.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>

#include <ostream>

namespace {

enum class WindowSize { Default, Smallest };

struct LayoutCase {
    const char* language;
    WindowSize size;
    bool csvPanels;         // the panels a CSV file brings up
    bool atStart = false;   // the language is the stored one, not chosen while the window shows
};

std::string caseName(const LayoutCase& c)
{
    std::string name = c.language;
    for (char& ch : name) {
        if (ch == '-')
            ch = '_';
    }
    name += c.size == WindowSize::Default ? "_default" : "_smallest";
    if (c.csvPanels)
        name += "_csv";
    if (c.atStart)
        name += "_at_start";
    return name;
}

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << caseName(c);
}

QString describe(const QWidget* widget, const QString& text)
{
    return QStringLiteral("%1 \"%2\"").arg(widget->objectName(), text);
}

// How much of the widget's width its ancestors leave in view: a splitter squeezing a
// column or a scroll area's viewport hides the rest, however wide the widget itself is.
// Only the sideways extent counts: the output panel scrolls up and down by design.
int widthInView(const QWidget* widget, const QWidget* window)
{
    int left = 0;
    int right = widget->width();
    for (const QWidget* child = widget; child != window && child->parentWidget(); child = child->parentWidget()) {
        left = qMax(left + child->x(), 0);
        right = qMin(right + child->x(), child->parentWidget()->width());
    }
    return qMax(right - left, 0);
}

// The caption a control shows, empty when it shows none or draws it wrapped.
QString captionOf(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->wordWrap() ? QString() : label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    return {};
}

// Buttons, check boxes, radio buttons, unwrapped labels and group boxes: Qt derives their
// minimum size hint from the whole caption (plus the style's indicator, padding and frame;
// a group box also from its contents), and draws the caption from the left or centre
// without eliding. So a caption is whole exactly when the control is at least as wide as
// that hint and all of that width is in view.
void checkCaptions(const QWidget* window, QStringList& clipped)
{
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        const QString caption = captionOf(widget);
        if (caption.isEmpty() || !widget->isVisibleTo(window))
            continue;
        const int needed = widget->minimumSizeHint().width();
        if (widget->width() < needed || widthInView(widget, window) < widget->width())
            clipped << QStringLiteral("%1: %2 wide, %3 in view, needs %4")
                           .arg(describe(widget, caption))
                           .arg(widget->width())
                           .arg(widthInView(widget, window))
                           .arg(needed);
    }
}

// A tab bar too narrow for its tabs scrolls them (or elides, depending on the style); a
// menu bar too narrow hides its last menus behind an extension button.
void checkBars(const QMainWindow* window, QStringList& clipped)
{
    for (const QTabBar* bar : window->findChildren<QTabBar*>()) {
        const bool whole = bar->sizeHint().width() <= bar->width() && widthInView(bar, window) == bar->width();
        if (whole || !bar->isVisibleTo(window))
            continue;
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->isTabVisible(i))
                clipped << describe(bar->parentWidget(), bar->tabText(i)) + QStringLiteral(" (tab)");
        }
    }
    const QMenuBar* menus = window->menuBar();
    for (const QAction* menu : menus->actions()) {
        const QRect place = menus->actionGeometry(const_cast<QAction*>(menu));
        if (menu->isVisible() && (place.isEmpty() || place.right() >= menus->width()))
            clipped << describe(menus, menu->text()) + QStringLiteral(" (menu)");
    }
}

class TranslatedLayout : public testing::TestWithParam<LayoutCase>, protected uitest::ProcessState {
protected:
    TranslatedLayout()
        : ProcessState(uitest::usSettings()),
          m_locale(QLocale(QLocale::English, QLocale::UnitedStates))
    {
        forget();
        InitApplicationIdentity();
        m_window = std::make_unique<TfmMain>();
    }
    ~TranslatedLayout() override
    {
        m_window.reset();
        forget();
    }
    static void forget()
    {
        resetSettingsStoresForTests();
        QFile::remove(GetSpecialFolder(CSIDL_APPDATA) + QStringLiteral("/Valdoria/Brenmoor.ini"));
        resetTranslatorForTests();
        resetCommandLineForTests();
        resetTransactionColumnCaptionsForTests();
        resetTransactionViewForTests();
    }

    // Lets the layouts settle after a change of captions or size.
    static void settle()
    {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }

    void showCsvPanels()
    {
        for (const char* name : {"paInputDateFormat", "paCSVInput", "paCSVMapping"})
            m_window->findChild<QWidget*>(QLatin1String(name))->show();
    }

    void saveScreenshot(const std::string& name) const
    {
        const QString folder = qEnvironmentVariable("BRENMOOR_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("main_window_%1.png").arg(QString::fromStdString(name)));
        EXPECT_TRUE(m_window->grab().save(path)) << qPrintable(path);
    }

    platform::ScopedUserLocale m_locale;
    std::unique_ptr<TfmMain> m_window;
};

TEST_P(TranslatedLayout, NoCaptionIsCutOff)
{
    const LayoutCase& c = GetParam();
    if (c.atStart) {
        // As at a start in the stored language: the window gets its captions before it shows.
        m_window.reset();
        Translator().SetLanguage(QString::fromLatin1(c.language));
        m_window = std::make_unique<TfmMain>();
    }
    m_window->show();
    settle();
    if (!c.atStart)
        Translator().SetLanguage(QString::fromLatin1(c.language));
    ASSERT_EQ(Translator().Language(), QString::fromLatin1(c.language));
    if (c.csvPanels)
        showCsvPanels();
    settle();
    if (c.size == WindowSize::Smallest) {
        m_window->resize(m_window->minimumSizeHint());
        settle();
    }

    QStringList clipped;
    checkCaptions(m_window.get(), clipped);
    checkBars(m_window.get(), clipped);
    EXPECT_TRUE(clipped.isEmpty()) << "language " << c.language << ", window " << m_window->width() << "x"
                                   << m_window->height() << ":\n  " << qPrintable(clipped.join(QStringLiteral("\n  ")));
    saveScreenshot(caseName(c));
}

std::vector<LayoutCase> allCases()
{
    std::vector<LayoutCase> cases;
    for (const char* language : {"en", "en-ca", "de", "es", "fr", "it", "pl", "pt", "ru", "uk"}) {
        for (WindowSize size : {WindowSize::Default, WindowSize::Smallest}) {
            for (bool csv : {false, true})
                cases.push_back({language, size, csv});
        }
        cases.push_back({language, WindowSize::Default, false, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TranslatedLayout, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return caseName(info.param); });

}  // namespace
