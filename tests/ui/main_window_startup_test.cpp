// The main window's start-up and shutdown in the real window offscreen: the first run, the
// first idle moment, settings restored at the next start, the country presets, fallbacks
// for stored names the lists no longer have, the command line and the hand-off.

#include "loopback_http_server.h"
#include "window_test_support.h"

#include "formats/column_captions.h"
#include "platform/user_locale.h"
#include "services/app_helpers.h"
#include "services/my_app.h"
#include "services/storage.h"
#include "services/self_updater_system.h"
#include "services/translator.h"
#include "services/web_requests.h"
#include "ui/command_line.h"
#include "ui/main_window_quiet.h"
#include "ui/payee_rule_editor.h"
#include "ui/program_entry.h"
#include "ui/quiet_inputs.h"
#include "ui/raw_view.h"
#include "ui/tarnwick_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include <cstdio>
#include <functional>
#include <ostream>

namespace {

// A start of the program: fresh settings, translator and command line for each test.
class Startup : public testing::Test, protected uitest::ProcessState, protected testenv::WindowControls<TfmMain> {
protected:
    explicit Startup(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates))
        : ProcessState(uitest::usSettings()), m_locale(locale)
    {
        forgetEverything();
        InitApplicationIdentity();
    }
    ~Startup() override
    {
        m_window.reset();
        forgetEverything();
    }

    static void forgetEverything()
    {
        const QString folder = GetSpecialFolder(CSIDL_APPDATA);
        QFile::remove(folder + QStringLiteral("/Brenmoor.ini"));
        QFile::remove(folder + QStringLiteral("/Valdoria/Brenmoor.ini"));
    }

    TfmMain& start(const QStringList& parameters = {})
    {
        m_window.reset();
        CommandLineParameters() = parameters;
        m_window = std::make_unique<TfmMain>();
        return *m_window;
    }
    // The window on screen, then the first idle moment.
    void showAndIdle()
    {
        m_window->show();
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void closeWindow()
    {
        m_window->close();
        m_window.reset();
    }

    platform::ScopedUserLocale m_locale;
    QTemporaryDir m_folder;
};

TEST_F(Startup, FirstRunMarksTheInstallSendsTheNoticeThenShowsTheFirstNoticeAndBrowse)
{
    start();
    EXPECT_TRUE(m_window->firstTimeRun());
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("installed"), QString()), QStringLiteral("45306"));
    ASSERT_EQ(m_services.installNotices.size(), 1);
    EXPECT_EQ(m_services.installNotices[0].url, MyApp().InstallNoticeURL);
    EXPECT_EQ(m_services.installNotices[0].appName, QStringLiteral("Brenmoor"));
    EXPECT_EQ(m_services.installNotices[0].version, MyApp().Version);
    EXPECT_EQ(m_services.firstNotices, 0);
    EXPECT_TRUE(m_dialogs.openRequests().isEmpty());

    showAndIdle();
    EXPECT_EQ(m_services.firstNotices, 1);
    EXPECT_EQ(m_dialogs.openRequests().size(), 1);
    // The idle work runs once.
    QApplication::processEvents();
    EXPECT_EQ(m_dialogs.openRequests().size(), 1);

    closeWindow();
    start();
    EXPECT_FALSE(m_window->firstTimeRun());
    showAndIdle();
    EXPECT_EQ(m_services.installNotices.size(), 1);
    EXPECT_EQ(m_services.firstNotices, 1);
    EXPECT_EQ(m_dialogs.openRequests().size(), 2);
}

TEST_F(Startup, FirstRunSendsTheInstallNoticeToTheServerOnce)
{
    uitest::LoopbackHttpServer server;
    platform::ScopedOverride<decltype(TWindowServices::sendInstallNotice)> realNotice(
        windowServices().sendInstallNotice, SendInstallNotice);
    platform::ScopedOverride<QString> address(MyApp().InstallNoticeURL, server.url(QStringLiteral("install.php")));
    start();
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests()[0].head.startsWith("POST /install.php "));
    EXPECT_EQ(server.requests()[0].body,
              QStringLiteral("app=Brenmoor&version=%1&installed=1&os=windows&").arg(MyApp().Version).toUtf8());
    closeWindow();
    start();
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(Startup, AStatementNamedOnTheCommandLineFillsTheBoxWithoutLoadingOrBrowsing)
{
    const QString statement = uitest::writeBytes(
        m_folder, QStringLiteral("s.ofx"), testenv::readAll(testenv::dataPath(QStringLiteral("ofx/bank_sgml.ofx"))));
    start({statement});
    showAndIdle();
    EXPECT_EQ(control<QLineEdit>("edFileName")->text(), statement);
    EXPECT_TRUE(m_window->transactions().isEmpty());
    EXPECT_TRUE(m_dialogs.openRequests().isEmpty());
}

TEST_F(Startup, SecondRunRestoresEveryStoredOptionAndTheBounds)
{
    start();
    control<QComboBox>("cbOFXEncoding")->setCurrentText(QStringLiteral("Hebrew"));
    control<QComboBox>("cbOFXAccountType")->setCurrentText(QStringLiteral("SAVINGS"));
    control<QComboBox>("edOFXBankID")->setCurrentText(QStringLiteral("021000021"));
    control<QComboBox>("edOFXAccountNumber")->setCurrentText(QStringLiteral("555"));
    control<QComboBox>("cbBranchID")->setCurrentText(QStringLiteral("B7"));
    control<QCheckBox>("ckPayeeMemoDuplicate")->setChecked(false);
    control<QComboBox>("edOFXCurrency")->setCurrentText(QStringLiteral("EUR"));
    control<QCheckBox>("ckDeterministicReference")->setChecked(true);
    control<QComboBox>("edINTUBID")->setCurrentText(QStringLiteral("1234"));
    control<QComboBox>("cbTarget")->setCurrentIndex(2);
    const QString target = control<QComboBox>("cbTarget")->currentText();
    control<QCheckBox>("ckOpenAfterSave")->setChecked(true);
    control<QCheckBox>("ckNoBodyDetection")->setChecked(true);
    control<QRadioButton>("rbCreditCardPositive")->setChecked(true);
    control<QComboBox>("cbInputDateFormat")->setCurrentText(QStringLiteral("D/M/Y"));
    m_window->setPayeeRules({QStringLiteral("ACME*=Acme")});
    m_window->setGeometry(40, 50, 900, 600);
    closeWindow();

    start();
    EXPECT_EQ(control<QComboBox>("cbOFXEncoding")->currentText(), QStringLiteral("Hebrew"));
    EXPECT_EQ(control<QComboBox>("cbOFXAccountType")->currentText(), QStringLiteral("SAVINGS"));
    EXPECT_EQ(control<QComboBox>("edOFXBankID")->currentText(), QStringLiteral("021000021"));
    EXPECT_EQ(control<QComboBox>("edOFXAccountNumber")->currentText(), QStringLiteral("555"));
    EXPECT_EQ(control<QComboBox>("cbBranchID")->currentText(), QStringLiteral("B7"));
    EXPECT_FALSE(control<QCheckBox>("ckPayeeMemoDuplicate")->isChecked());
    EXPECT_EQ(control<QComboBox>("edOFXCurrency")->currentText(), QStringLiteral("EUR"));
    EXPECT_TRUE(control<QCheckBox>("ckDeterministicReference")->isChecked());
    EXPECT_EQ(control<QComboBox>("edINTUBID")->currentText(), QStringLiteral("1234"));
    EXPECT_EQ(control<QComboBox>("cbTarget")->currentText(), target);
    EXPECT_TRUE(control<QCheckBox>("ckOpenAfterSave")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("ckNoBodyDetection")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("rbCreditCardPositive")->isChecked());
    EXPECT_EQ(control<QComboBox>("cbInputDateFormat")->currentText(), QStringLiteral("D/M/Y"));
    EXPECT_EQ(m_window->payeeRules(), QStringList{QStringLiteral("ACME*=Acme")});
    EXPECT_EQ(m_window->geometry(), QRect(40, 50, 900, 600));
}

TEST_F(Startup, ClosingWritesTheSettingsButDestroyingWithoutClosingDoesNot)
{
    start();
    control<QComboBox>("edINTUBID")->setCurrentText(QStringLiteral("77"));
    m_window.reset();
    EXPECT_FALSE(AppStorage().ValueStored(QStringLiteral("INTUBID")));
    start();
    closeWindow();
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("INTUBID"), QString()), QStringLiteral("3000"));
    // An empty box shows its placeholder, which is what gets stored; the next start
    // ignores it because no such file exists.
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("loadpath"), QString()),
              QStringLiteral("Type a file name here or browse and load..."));
    start();
    EXPECT_TRUE(m_window->openDialogFolder().isEmpty());
}

TEST_F(Startup, FirstStartCentresTheWindowOnTheScreen)
{
    start();
    const QPoint centre = m_window->screen()->availableGeometry().center();
    const QPoint shown = m_window->geometry().center();
    EXPECT_LE((shown - centre).manhattanLength(), 2) << shown.x() << "," << shown.y();
    // The window opens 756 by 475 pixels below its menu bar. (Laid out, the window may
    // grow wider to fit its captions in the test's fonts.)
    EXPECT_EQ(m_window->width(), 756);
    m_window->layout()->activate();
    EXPECT_EQ(m_window->centralWidget()->height(), 475);
}

// The first window opened 494 pixels tall on a screen that had room for more, so the output
// panel started with a scroll bar. The screen's height bounds it: with captions too tall
// for the screen the window takes the screen's height and the panel scrolls.
struct FirstWindowCase {
    const char* name;
    int fontPoints;  // 0: the desktop's font
    bool panelFits;
};

void PrintTo(const FirstWindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirstWindow : public Startup, public testing::WithParamInterface<FirstWindowCase> {
protected:
    FirstWindow() : m_font(QApplication::font()) {}
    ~FirstWindow() override { QApplication::setFont(m_font); }

private:
    QFont m_font;
};

TEST_P(FirstWindow, IsAsTallAsItsOutputPanelNeedsAsFarAsTheScreenAllows)
{
    if (GetParam().fontPoints > 0) {
        QFont large = QApplication::font();
        large.setPointSize(GetParam().fontPoints);
        QApplication::setFont(large);
    }
    start();
    const int initial = m_window->height();
    showAndIdle();
    const QRect available = m_window->screen()->availableGeometry();
    const auto* panel = control<QScrollArea>("paOutput");
    // Up and down within the screen (a window wider than the screen stays wider).
    EXPECT_GE(m_window->frameGeometry().top(), available.top());
    EXPECT_LE(m_window->frameGeometry().bottom(), available.bottom());
    if (GetParam().panelFits) {
        EXPECT_GT(m_window->height(), initial);
        EXPECT_EQ(panel->verticalScrollBar()->maximum(), 0);
        EXPECT_GE(panel->viewport()->height(), panel->widget()->sizeHint().height());
    } else {
        EXPECT_EQ(m_window->frameGeometry().height(), available.height());
        EXPECT_GT(panel->verticalScrollBar()->maximum(), 0);
    }
    EXPECT_LE(qAbs(m_window->frameGeometry().center().y() - available.center().y()), 1);
}

INSTANTIATE_TEST_SUITE_P(Window, FirstWindow,
                         testing::Values(FirstWindowCase{"ScreenTallEnough", 0, true},
                                         FirstWindowCase{"ScreenTooShort", 14, false}),
                         [](const testing::TestParamInfo<FirstWindowCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Startup, MaximizedWindowStoresTheBoundsItHasOnScreen)
{
    start();
    m_window->setGeometry(40, 50, 500, 400);
    m_window->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(m_window->isMaximized());
    const QRect onScreen = m_window->geometry();
    ASSERT_NE(onScreen, m_window->normalGeometry());
    closeWindow();
    EXPECT_EQ(AppStorage().ReadInteger(QStringLiteral("formtop"), -1), onScreen.top());
    EXPECT_EQ(AppStorage().ReadInteger(QStringLiteral("formleft"), -1), onScreen.left());
    EXPECT_EQ(AppStorage().ReadInteger(QStringLiteral("formwidth"), -1), onScreen.width());
    EXPECT_EQ(AppStorage().ReadInteger(QStringLiteral("formheight"), -1), onScreen.height());
    EXPECT_TRUE(AppStorage().ReadBoolean(QStringLiteral("Maximized"), false));
}

TEST_F(Startup, StoredLoadAndSavePathsPresetTheDialogs)
{
    const QString input = uitest::writeBytes(m_folder, QStringLiteral("in.ofx"), "x");
    const QString output = uitest::writeBytes(m_folder, QStringLiteral("out.qfx"), "x");
    start();
    AppStorage().WriteString(QStringLiteral("loadpath"), input);
    AppStorage().WriteString(QStringLiteral("savepath"), output);
    start();
    EXPECT_EQ(m_window->openDialogFolder(), m_folder.path());
    EXPECT_EQ(m_window->openDialogFileName(), QStringLiteral("in.ofx"));
    EXPECT_EQ(m_window->saveDialogFolder(), m_folder.path() + QLatin1Char('/'));
    EXPECT_EQ(m_window->saveDialogFileName(), QStringLiteral("out.qfx"));
    // The save folder is kept across a run without a conversion.
    closeWindow();
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("savepath"), QString()), output);
}

class CanadianStartup : public Startup {
protected:
    CanadianStartup() : Startup(QLocale(QLocale::English, QLocale::Canada)) {}
};

TEST_F(CanadianStartup, PresetsCanadianBankIdAndCurrencyUntilTheUserStoresOthers)
{
    start();
    EXPECT_EQ(control<QComboBox>("edINTUBID")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(control<QComboBox>("edOFXCurrency")->currentText(), QStringLiteral("CAD"));
    control<QComboBox>("edINTUBID")->setCurrentText(QStringLiteral("3000"));
    closeWindow();
    start();
    EXPECT_EQ(control<QComboBox>("edINTUBID")->currentText(), QStringLiteral("3000"));
    EXPECT_EQ(control<QComboBox>("edOFXCurrency")->currentText(), QStringLiteral("CAD"));
}

TEST_F(Startup, UsAndCanadaButtonsSetBankIdAndCurrency)
{
    start();
    control<QPushButton>("btSetCanadaINTUBID")->click();
    EXPECT_EQ(control<QComboBox>("edINTUBID")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(control<QComboBox>("edOFXCurrency")->currentIndex(), 4);  // the first "CAD"
    control<QPushButton>("btSetUSINTUBID")->click();
    EXPECT_EQ(control<QComboBox>("edINTUBID")->currentText(), QStringLiteral("3000"));
    EXPECT_EQ(control<QComboBox>("edOFXCurrency")->currentIndex(), 0);
}

struct StoredChoice {
    const char* name;
    const char* key;
    const char* stored;
    const char* control;
    const char* shown;  // empty: the first item
};

void PrintTo(const StoredChoice& c, std::ostream* os)
{
    *os << c.name;
}

class StoredChoices : public Startup, public testing::WithParamInterface<StoredChoice> {};

TEST_P(StoredChoices, SelectTheItemOrFallBackToTheFirst)
{
    const StoredChoice& choice = GetParam();
    start();
    AppStorage().WriteString(QString::fromUtf8(choice.key), QString::fromUtf8(choice.stored));
    start();
    auto* box = control<QComboBox>(choice.control);
    const QString expected = *choice.shown ? QString::fromUtf8(choice.shown) : box->itemText(0);
    EXPECT_EQ(box->currentText(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Startup, StoredChoices,
    testing::Values(StoredChoice{"HebrewEncoding", "encoding", "Hebrew", "cbOFXEncoding", "Hebrew"},
                    StoredChoice{"UnknownEncoding", "encoding", "Klingon", "cbOFXEncoding", "Western"},
                    StoredChoice{"KnownTarget", "qfxversion", "YNAB", "cbTarget", "YNAB"},
                    StoredChoice{"UnknownTarget", "qfxversion", "Quicken 1999", "cbTarget", ""},
                    StoredChoice{"UnknownCurrency", "DefaultCurrency", "XXX", "edOFXCurrency", "USD"},
                    StoredChoice{"KnownCurrency", "DefaultCurrency", "EUR", "edOFXCurrency", "EUR"},
                    // Written by hand in lower case: the same currency, not the first item.
                    StoredChoice{"LowerCaseCurrency", "DefaultCurrency", "eur", "edOFXCurrency", "EUR"},
                    StoredChoice{"UnknownDateOrder", "inputdateformat", "Q/Q/Q", "cbInputDateFormat", "M/D/Y"},
                    // The date order is read twice at creation; both readings must agree.
                    StoredChoice{"LowerCaseDateOrder", "inputdateformat", "d/m/y", "cbInputDateFormat", "D/M/Y"},
                    StoredChoice{"LowerCaseTarget", "qfxversion", "ynab", "cbTarget", "YNAB"}),
    [](const testing::TestParamInfo<StoredChoice>& info) { return std::string(info.param.name); });

// The input date order: without a stored one, the order of the user's regional settings
// (the date reading's own start), so a day-first export reads day-first under a day-first
// locale; a stored one keeps its meaning, one no item has included.
struct InputOrderCase {
    const char* name;
    const char* regional;  // the regional settings' locale
    const char* stored;  // nullptr: nothing stored
    const char* shown;
};

void PrintTo(const InputOrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class InputDateOrder : public Startup, public testing::WithParamInterface<InputOrderCase> {};

TEST_P(InputDateOrder, StartsFromTheRegionalOrderUnlessOneIsStored)
{
    const InputOrderCase& c = GetParam();
    const platform::ScopedRegionalSettings regional(
        platform::RegionalSettings::forLocaleName(QString::fromUtf8(c.regional)));
    if (c.stored) {
        start();
        AppStorage().WriteString(QStringLiteral("inputdateformat"), QString::fromUtf8(c.stored));
    }
    start();
    EXPECT_EQ(control<QComboBox>("cbInputDateFormat")->currentText(), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Startup, InputDateOrder,
                         testing::Values(InputOrderCase{"UsNothingStored", "en-US", nullptr, "M/D/Y"},
                                         InputOrderCase{"GermanNothingStored", "de-DE", nullptr, "D/M/Y"},
                                         InputOrderCase{"BritishNothingStored", "en-GB", nullptr, "D/M/Y"},
                                         // A year-first regional format reads month first, as the date reading does.
                                         InputOrderCase{"JapaneseNothingStored", "ja-JP", nullptr, "M/D/Y"},
                                         InputOrderCase{"GermanStoredMonthFirst", "de-DE", "M/D/Y", "M/D/Y"},
                                         InputOrderCase{"UsStoredDayFirst", "en-US", "D/M/Y", "D/M/Y"},
                                         InputOrderCase{"GermanStoredUnknown", "de-DE", "Q/Q/Q", "M/D/Y"},
                                         // "inputdateformat=" with nothing after it is stored, not absent.
                                         InputOrderCase{"GermanStoredEmpty", "de-DE", "", "M/D/Y"}),
                         [](const testing::TestParamInfo<InputOrderCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Startup, SetupWithoutElevationFallsBackToAPlainStart)
{
    const QString old = uitest::writeBytes(m_folder, QStringLiteral("old.ofx"), "old");
    const QString running = uitest::writeBytes(m_folder, QStringLiteral("new.bin"), "new");
    platform::ScopedOverride<updater::ElevationQuery> notElevated(updater::elevationQuery(), [] { return false; });
    platform::ScopedOverride<updater::Sleeper> noWait(updater::sleeper(), [](int) {});
    const QStringList parameters{QStringLiteral("setup"), old};
    EXPECT_FALSE(RunSelfInstallHandOff(parameters, running));
    EXPECT_EQ(testenv::readAll(old), QByteArray("old"));  // nothing copied
    EXPECT_TRUE(SetupFailed);
    // The start ignores its command line: the path is not put into the box.
    start(parameters);
    EXPECT_TRUE(m_window->showsPlaceholder());
}

TEST_F(Startup, CapitalSetupIsNoHandOff)
{
    const QString statement = uitest::writeBytes(m_folder, QStringLiteral("s.ofx"), "x");
    int copies = 0;
    platform::ScopedOverride<decltype(TSelfInstallServices::copyMe)> copyGuard(
        selfInstallServices().copyMe, [&copies](const QString&, const QString&) { return ++copies > 0; });
    const QStringList parameters{QStringLiteral("Setup"), statement};
    EXPECT_FALSE(RunSelfInstallHandOff(parameters, QStringLiteral("/opt/new/brenmoor")));
    EXPECT_EQ(copies, 0);
    EXPECT_FALSE(SetupFailed);
    start(parameters);
    EXPECT_EQ(control<QLineEdit>("edFileName")->text(), statement);
}

TEST_F(Startup, QuietCommandLineNeedsTwoParametersEndingInQfx)
{
    const auto quiet = [] { return ReadCommandLine(EffectiveParameters()).quiet(); };
    CommandLineParameters() = {QStringLiteral("a.ofx"), QStringLiteral("b.QFX")};
    EXPECT_TRUE(quiet());
    CommandLineParameters() = {QStringLiteral("b.qfx")};
    EXPECT_FALSE(quiet());
    CommandLineParameters() = {QStringLiteral("a.ofx"), QStringLiteral("b.qfx.txt")};
    EXPECT_FALSE(quiet());
    // A profile's name alone before the output: the conversion says it names no statement.
    CommandLineParameters() = {QStringLiteral("bank"), QStringLiteral("b.qfx")};
    EXPECT_TRUE(quiet());
    CommandLineParameters() = {QStringLiteral("a.ofx"), QStringLiteral("b.qfx")};
    SetupFailed = true;
    EXPECT_FALSE(quiet());
}

TEST_F(Startup, QuietWindowConvertsAndNeitherShowsNorStoresAnything)
{
    const QString statement = testenv::dataPath(QStringLiteral("ofx/bank_sgml.ofx"));
    const QString output = m_folder.filePath(QStringLiteral("out.qfx"));
    start();
    closeWindow();
    const QString settings = AppStorage().FileName();
    const QByteArray before = testenv::readAll(settings);
    CommandLineParameters() = {statement, output};
    {
        TfmTarnwick window;
        // The conversion runs when it is called, not while the window is made.
        EXPECT_FALSE(QFile::exists(output));
        EXPECT_TRUE(window.transactions().isEmpty());
        EXPECT_EQ(window.Convert(ReadCommandLine(CommandLineParameters())), 0);
        EXPECT_EQ(window.GetTranslateSectionName(), QStringLiteral("TfmMain"));
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.firstTimePending());
        EXPECT_EQ(window.PrepareTransactionList().size(), 3);
        // Nothing is shown, so nothing is kept for the raw view either.
        EXPECT_TRUE(window.rawView()->lines().isEmpty());
        EXPECT_TRUE(window.controls().meFileSource->toPlainText().isEmpty());
    }
    EXPECT_TRUE(QFile::exists(output));
    EXPECT_EQ(testenv::readAll(settings), before);
    EXPECT_TRUE(m_dialogs.saveRequests().isEmpty());
}

// A conversion from a script on a fresh account writes no setting and sends nothing over
// the network: the first-run mark and the install notice wait for the window's first start.
TEST_F(Startup, QuietRunOnAFreshAccountLeavesTheFirstRunToTheWindow)
{
    uitest::LoopbackHttpServer server;
    platform::ScopedOverride<decltype(TWindowServices::sendInstallNotice)> realNotice(
        windowServices().sendInstallNotice, SendInstallNotice);
    platform::ScopedOverride<QString> address(MyApp().InstallNoticeURL, server.url(QStringLiteral("install.php")));
    const QString output = m_folder.filePath(QStringLiteral("out.qfx"));
    CommandLineParameters() = {testenv::dataPath(QStringLiteral("ofx/bank_sgml.ofx")), output};
    {
        TfmTarnwick window;
        EXPECT_EQ(window.Convert(ReadCommandLine(CommandLineParameters())), 0);
        EXPECT_FALSE(window.firstTimeRun());
    }
    EXPECT_TRUE(QFile::exists(output));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(QFile::exists(AppStorage().FileName()));

    start();
    EXPECT_TRUE(m_window->firstTimeRun());
    EXPECT_EQ(server.requests().size(), 1);
}

// The conversion without a window read its CSV profile twice by name: once to check it, once
// to load the export. A profile saved anew in between (an editor writes a new file and
// renames it over the old one) was taken as checked in one read and as empty in the other,
// and the export was written with every row dated the day of the run and 0.00. The mapping
// the check read is the one the load uses; a profile that is replaced before the check is
// checked as it then is.
struct ReplacedProfileCase {
    const char* name;
    bool beforeTheCheck;
    std::function<void(const QString& path)> replace;
    int exitCode;
};

void PrintTo(const ReplacedProfileCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReplacedProfile : public Startup, public testing::WithParamInterface<ReplacedProfileCase> {};

TEST_P(ReplacedProfile, GivesTheCheckedMappingOrARefusal)
{
    const ReplacedProfileCase& c = GetParam();
    TfmMain& window = start();
    const QString profile = window.profilesFolder() + QStringLiteral("bank.csvmap");
    // The profile folder is the test program's for all its tests: nothing is left in it.
    struct Removed {
        const QString& path;
        void now() const
        {
            QDir(path).removeRecursively();
            QFile::remove(path);
        }
        ~Removed() { now(); }
    } removed{profile};
    removed.now();
    testenv::writeAll(profile, "DATE=Date\r\nAMOUNT=Amount\r\nHASHEADER=1\r\nFIELDSEPARATOR=,\r\n");
    const QString csv = m_folder.filePath(QStringLiteral("export.csv"));
    testenv::writeAll(csv, "Date,Amount,Note\r\n03/01/2024,-4.50,x\r\n03/05/2024,1250.00,y\r\n");
    const QString output = m_folder.filePath(QStringLiteral("out.qfx"));

    if (c.beforeTheCheck)
        c.replace(profile);
    const TQuietCheck checked = TQuietInputs::check({csv}, output, QStringLiteral("bank"), window.profilesFolder());
    if (!c.beforeTheCheck)
        c.replace(profile);  // between the check and the load
    TfmMainQuietWindow quietWindow(window);
    EXPECT_EQ(TQuietConversion(quietWindow).convertChecked({csv}, output, QStringLiteral("bank"), checked), c.exitCode);

    if (c.exitCode != 0) {
        EXPECT_FALSE(QFile::exists(output));
        ASSERT_FALSE(m_prompter.questions().isEmpty());
        EXPECT_TRUE(m_prompter.questions().first().text.contains(profile)) << m_prompter.questions().first().text.toStdString();
        return;
    }
    const QByteArray written = testenv::readAll(output);
    EXPECT_TRUE(written.contains("<DTPOSTED>20240301")) << written.constData();
    EXPECT_TRUE(written.contains("<TRNAMT>-4.50")) << written.constData();
    EXPECT_TRUE(written.contains("<DTPOSTED>20240305")) << written.constData();
    EXPECT_TRUE(written.contains("<TRNAMT>1250.00")) << written.constData();
    EXPECT_FALSE(written.contains("<TRNAMT>0.00")) << written.constData();
}

std::function<void(const QString&)> replacedBy(const QByteArray& text)
{
    return [text](const QString& path) {
        // As an editor saves: a new file renamed over the old one.
        const QString fresh = path + QStringLiteral(".new");
        testenv::writeAll(fresh, text);
        ASSERT_EQ(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()), 0);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplacedProfile,
    testing::Values(
        ReplacedProfileCase{"EmptiedAfterTheCheck", false, replacedBy(""), 0},
        ReplacedProfileCase{"OtherColumnsAfterTheCheck", false,
                            replacedBy("DATE=Note\r\nAMOUNT=Note\r\nHASHEADER=1\r\nFIELDSEPARATOR=,\r\n"), 0},
        ReplacedProfileCase{"RemovedAfterTheCheck", false,
                            [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, 0},
        ReplacedProfileCase{"FolderInItsPlaceAfterTheCheck", false,
                            [](const QString& path) {
                                ASSERT_TRUE(QFile::remove(path));
                                ASSERT_TRUE(QDir().mkpath(path));
                            },
                            0},
        // Replaced before the check: the check reads it as it then is, and refuses it.
        ReplacedProfileCase{"EmptiedBeforeTheCheck", true, replacedBy(""), 1},
        ReplacedProfileCase{"RemovedBeforeTheCheck", true, [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); },
                            1}),
    [](const testing::TestParamInfo<ReplacedProfileCase>& info) { return std::string(info.param.name); });

}  // namespace
