// The main window in every built-in language, laid out offscreen: no caption may be cut
// off. German and Russian run longest, but every language is checked, at the window's
// default size and at the smallest size its layout allows, with the panels of the CSV
// road hidden (as after start) and shown (as after loading a CSV file). A statement with
// payees of the longest length OFX allows is loaded and sorted by amount: every column
// header shows its caption beside the sort indicator, and at the default size the check
// box, date, amount and payee columns are in view without scrolling sideways. The Bank ID
// look-up shows its note whole beside the window in each language.
//
// When BRENMOOR_SCREENSHOT_DIR names a folder, a picture of each window is saved there
// ("main_window_<language>_<size>.png", "look_up_<language>.png") so a person can look
// at the result.

#include "window_test_support.h"

#include "formats/column_captions.h"
#include "platform/user_locale.h"
#include "services/app_helpers.h"
#include "services/my_app.h"
#include "services/storage.h"
#include "services/translator.h"
#include "ui/command_line.h"
#include "ui/fi_dir_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <algorithm>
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

// A word-wrapped label shows its whole text when it is as tall as its text needs at its
// width and that width is in view.
void checkWrappedLabels(const QWidget* window, QStringList& clipped)
{
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->wordWrap() || label->text().isEmpty() || !label->isVisibleTo(window))
            continue;
        const int needed = label->heightForWidth(label->width());
        if (label->height() < needed || widthInView(label, window) < label->width())
            clipped << QStringLiteral("%1: %2x%3, %4 wide in view, needs %5 high")
                           .arg(describe(label, label->text()))
                           .arg(label->width())
                           .arg(label->height())
                           .arg(widthInView(label, window))
                           .arg(needed);
    }
}

// Each column of the review list at least as wide as its caption with the sort indicator
// beside it; a column too narrow used to show "mount" for "Amount" once sorted.
void checkHeaders(const QTableView* list, QStringList& clipped)
{
    const QHeaderView* header = list->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        const QString caption = list->model()->headerData(column, Qt::Horizontal).toString();
        if (header->isSectionHidden(column) || caption.isEmpty())
            continue;
        if (header->sectionSize(column) < header->sectionSizeHint(column))
            clipped << QStringLiteral("%1: %2 wide, needs %3")
                           .arg(describe(list, caption) + QStringLiteral(" (column)"))
                           .arg(header->sectionSize(column))
                           .arg(header->sectionSizeHint(column));
    }
}

// The columns a user reviews first, wholly in the list's view without scrolling sideways.
void checkLeadingColumnsInView(const QTableView* list, QStringList& clipped)
{
    const QHeaderView* header = list->horizontalHeader();
    const int view = list->viewport()->width();
    for (HeaderColumn kind : {HeaderColumn::RowNumber, HeaderColumn::Date, HeaderColumn::Amount, HeaderColumn::Name}) {
        const int column = HeaderColumnIndexes()[kind];
        const int left = header->sectionViewportPosition(column);
        const int right = left + header->sectionSize(column);
        if (left < 0 || right > view)
            clipped << QStringLiteral("%1 column: from %2 to %3 of a view %4 wide")
                           .arg(describe(list, list->model()->headerData(column, Qt::Horizontal).toString()))
                           .arg(left)
                           .arg(right)
                           .arg(view);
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
    static void forget() { QFile::remove(GetSpecialFolder(CSIDL_APPDATA) + QStringLiteral("/Valdoria/Brenmoor.ini")); }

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

    // A statement with long payees, sorted by amount with a click on its header.
    void loadSortedStatement()
    {
        m_dialogs.queueOpen({testenv::dataPath(QStringLiteral("ui/long_payees.qfx"))});
        m_window->findChild<QPushButton*>(QStringLiteral("btReadFile"))->click();
        auto* list = m_window->findChild<QTableView*>(QStringLiteral("lvImport"));
        ASSERT_EQ(list->model()->rowCount(), 3);
        QHeaderView* header = list->horizontalHeader();
        const int amount = HeaderColumnIndexes()[HeaderColumn::Amount];
        const QPoint at(header->sectionViewportPosition(amount) + header->sectionSize(amount) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(header->sortIndicatorSection(), amount);
        settle();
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

    static void saveDialogScreenshot(QWidget& dialog, const char* language)
    {
        const QString folder = qEnvironmentVariable("BRENMOOR_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("look_up_%1.png").arg(QLatin1String(language)));
        EXPECT_TRUE(dialog.grab().save(path)) << qPrintable(path);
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
    loadSortedStatement();
    if (c.size == WindowSize::Smallest) {
        m_window->resize(m_window->minimumSizeHint());
        settle();
    }

    QStringList clipped;
    checkCaptions(m_window.get(), clipped);
    checkWrappedLabels(m_window.get(), clipped);
    checkBars(m_window.get(), clipped);
    const auto* list = m_window->findChild<QTableView*>(QStringLiteral("lvImport"));
    checkHeaders(list, clipped);
    // The default size of a window started in its language; a language chosen later, or
    // the CSV panels, take width from the list.
    const bool startedInLanguage = c.atStart || QByteArray(c.language).startsWith("en");
    if (c.size == WindowSize::Default && startedInLanguage && !c.csvPanels)
        checkLeadingColumnsInView(list, clipped);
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

// The look-up dialog keeps its built-in English texts whatever the window's language; its
// note used to sit outside any layout and showed "Please make sur".
class LookUpDialogLayout : public TranslatedLayout {};

TEST_P(LookUpDialogLayout, NoteAndCaptionsAreWhole)
{
    const LayoutCase& c = GetParam();
    Translator().SetLanguage(QString::fromLatin1(c.language));
    m_window->show();
    TfmFiDir dialog(m_window.get());
    dialog.show();
    settle();

    QStringList clipped;
    checkCaptions(&dialog, clipped);
    checkWrappedLabels(&dialog, clipped);
    EXPECT_TRUE(clipped.isEmpty()) << "language " << c.language << ", dialog " << dialog.width() << "x"
                                   << dialog.height() << ":\n  " << qPrintable(clipped.join(QStringLiteral("\n  ")));
    const auto* note = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_GE(note->y(), dialog.findChild<QWidget*>(QStringLiteral("edSearch"))->geometry().bottom());
    saveDialogScreenshot(dialog, c.language);
}

std::vector<LayoutCase> languageCases()
{
    std::vector<LayoutCase> cases;
    for (const char* language : {"en", "en-ca", "de", "es", "fr", "it", "pl", "pt", "ru", "uk"})
        cases.push_back({language, WindowSize::Default, false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LookUpDialogLayout, testing::ValuesIn(languageCases()),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             std::string name = info.param.language;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
