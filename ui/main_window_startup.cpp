// The life of the main window: creation step by step, the first idle moment, closing and
// destruction, and the files the command line names (the conversion without a window reads
// them itself: TQuietConversion).

#include "ui/main_window.h"

#include "formats/csv_config.h"
#include "formats/ofx_parser.h"
#include "formats/ofx_writer_settings.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/regional_settings.h"
#include "services/app_helpers.h"
#include "services/my_app.h"
#include "services/storage.h"
#include "services/translator.h"
#include "ui/command_line.h"
#include "ui/message_text.h"
#include "ui/settings_writes.h"
#include "ui/window_services.h"

#include "model/date_helper.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTabWidget>
#include <QTimer>

#include <utility>

namespace {

const QString kProjectName = QStringLiteral("Brenmoor");

}  // namespace

void TfmMain::FormCreate()
{
    m_lasttick = 0;
    m_firstTime = false;
    m_firstTimeRun = false;
    setWindowTitle(MyApp().Caption());
    QGuiApplication::setApplicationDisplayName(windowTitle());
    m_systemDecimalSeparator = platform::regionalSettings().decimalSeparator;
    hideUnusedPanels();
    m_ui.edOFXCurrency->setCurrentIndex(0);
    m_mnFieldList = new QMenu(this);
    m_lastFieldList.clear();
    SetTranslatorAppName(kProjectName);
    m_gridundermouse = nullptr;
    buildOpenDialogFilter();
    ClearListView();

    // The conversion without a window writes its output alone: no folder of the settings,
    // the languages or the profiles is made for it (run as root with a user's HOME, they
    // would be root's, and the user's own window could not keep its settings there).
    InitSettingsFiles(kProjectName, m_start == TStart::Quiet ? TMissingFolders::LeaveMissing : TMissingFolders::Create);
    applyStoredLanguage();
    restoreDialogPaths();
    restoreInputOptions();
    presetCountry();
    restoreOutputOptions();
    restoreTarget();
    selectStoredInputDateFormat();
    setUpYear();
    translateWindow();
    // What goes wrong with the settings is said once the window has its texts.
    reportUnreadableSettings();
    detectFirstRun();
    PopulateColumnHeader();
    m_ui.ckOpenAfterSave->setChecked(AppStorage().ReadBoolean(QStringLiteral("OpenAfterSave"), false));
    m_ui.pcMain->setCurrentIndex(1);
    m_ui.pcMain->setCurrentWidget(m_ui.tsGrid);
    m_ui.pcSource->setCurrentWidget(m_ui.tsSourceTableView);
    restoreProfile();
    edFileNameExit();
    // Nothing of the window is shown to the conversion without a window.
    if (m_start == TStart::Quiet)
        return;
    LoadFromCommandLine();
    restoreBounds();
}

void TfmMain::hideUnusedPanels()
{
    m_ui.pcMain->setTabVisible(m_ui.pcMain->indexOf(m_ui.tsLog), false);
    m_ui.mnExcelToIIF->setVisible(false);
    m_ui.paInputDateFormat->hide();
    m_ui.pcSource->setCurrentWidget(m_ui.tsSourceRawView);
    m_ui.paCSVInput->hide();
    m_ui.paCSVMapping->hide();
    m_ui.paOutputCSV->hide();
    m_ui.pcMain->setTabVisible(m_ui.pcMain->indexOf(m_ui.tsIssues), false);
    m_ui.paOutputQIF->hide();
    m_ui.paOutputIIF->hide();
}

void TfmMain::detectFirstRun()
{
    TStorage& store = AppStorage();
    // A file that cannot be read may well hold the mark, so nothing is known about it; the
    // store leaves that file alone for the whole run (reportUnreadableSettings says so).
    if (!store.ReadFailure().isNone())
        return;
    // A conversion from a script writes no setting and sends nothing over the network: the
    // mark and the notice wait for the first start of the window.
    if (m_start == TStart::Quiet)
        return;
    if (!store.ReadString(QStringLiteral("installed"), QString()).isEmpty())
        return;
    const auto today = static_cast<qint64>(platform::clock().now());
    const bool marked = WriteSetting(store, QStringLiteral("installed"), QString::number(today), m_settingsNotKeptText);
    m_firstTimeRun = true;
    QCoreApplication::processEvents();
    // Without a stored mark every start looks like the first; the maker is told of an
    // install only once the mark is kept.
    if (!marked)
        return;
    const TMyApp& app = MyApp();
    windowServices().sendInstallNotice(app.InstallNoticeURL, app.Name, app.Version);
}

void TfmMain::reportUnreadableSettings()
{
    // Once the window has its texts, in the language of the locale since the stored one is
    // out of reach.
    const TStorage& store = AppStorage();
    if (!store.ReadFailure().isNone())
        MsgBox(fillMessage(m_settingsUnreadableText, {store.FileName(), SettingsProblemText(store.ReadFailure())}),
               platform::kMbIconWarning);
}

void TfmMain::applyStoredLanguage()
{
    const QString current = Translator().Language();
    const QString stored = AppStorage().ReadString(QStringLiteral("language"), current);
    if (stored != current)
        Translator().SetLanguage(stored);
}

void TfmMain::presetCountry()
{
    // The country decides the defaults only; stored values read after this win.
    if (Translator().GetDefaultCountry() == QStringLiteral("ca"))
        btSetCanadaINTUBIDClick();
    else
        btSetUSINTUBIDClick();
}

void TfmMain::restoreTarget()
{
    TOFXParser::SetSwitchPayeeDescription(false);
    TOFXParser::SetOFXVersion(ofxWriterSettings().ofxVersion);
    QStringList targets;
    TOFXParser::FillQFXVersions(targets);
    m_ui.cbTarget->clear();
    m_ui.cbTarget->addItems(targets);
    if (targets.size() < 10)
        m_ui.cbTarget->setMaxVisibleItems(qMax(1, static_cast<int>(targets.size())));
    selectStoredTarget();
}

void TfmMain::setUpYear()
{
    int year = 0;
    int month = 0;
    int day = 0;
    platform::decodeDate(platform::clock().now(), year, month, day);
    m_ui.edYear->setRange(1900, year + 100);
    m_ui.edYear->setValue(year);
    TDateHelper::SetDefaultYear(year);
}

void TfmMain::translateWindow()
{
    AddTranslationPath(dataFolder(kProjectName));
    Translator().Translate(this);
}

void TfmMain::restoreProfile()
{
    m_profilesFolder = dataFolder(QStringLiteral("CSV Mappings"));
    UpdateProfileList();
    const QString name = AppStorage().ReadString(QStringLiteral("CurrentProfile"), QString());
    int index = 0;
    if (!name.isEmpty() && QFileInfo::exists(CSVProfilePath(m_profilesFolder, name)))
        index = qMax(0, m_ui.cbProfiles->findText(name));
    if (index < m_ui.cbProfiles->count())
        m_ui.cbProfiles->setCurrentIndex(index);
}

QString TfmMain::dataFolder(const QString& subFolder) const
{
    const QString base = CompanyStorage().StorageFolder();
    return m_start == TStart::Quiet ? DataFolder(subFolder, base) : ForceDataFolder(subFolder, QString(), base);
}

void TfmMain::restoreBounds()
{
    // Without stored bounds (the first start) the window comes up centred on the screen.
    QRect now = geometry();
    if (const QScreen* shownOn = screen())
        now.moveCenter(shownOn->availableGeometry().center());
    TStorage& store = AppStorage();
    const int top = store.ReadInteger(QStringLiteral("formtop"), now.top());
    const int left = store.ReadInteger(QStringLiteral("formleft"), now.left());
    const int width = store.ReadInteger(QStringLiteral("formwidth"), now.width());
    m_fitFirstWindow = !store.ValueStored(QStringLiteral("formwidth"));
    const int height = store.ReadInteger(QStringLiteral("formheight"), now.height());
    setGeometry(left, top, width, height);
    m_ui.paOutput->verticalScrollBar()->setValue(0);
    SetHint(QString());
    QCoreApplication::processEvents();
    m_firstTime = true;
}

void TfmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (std::exchange(m_fitFirstWindow, false))
        fitFirstWindow();
    // The first idle moment comes once the window is on screen and the queue is empty.
    if (m_firstTime && !m_idleArmed) {
        m_idleArmed = true;
        QTimer::singleShot(0, this, &TfmMain::ApplicationEvents1Idle);
    }
}

void TfmMain::fitFirstWindow()
{
    // The side panels keep their width and the review list takes what they leave; at the
    // first start the window is made wide enough (as far as the screen allows) for the
    // list to show its leading columns, tall enough for the output panel to show all its
    // controls without a scroll bar, and centred again. The panels first take the widths
    // their translated captions ask for (a panel's new width asks its parents for a new
    // layout in turn); then each resize lays the window out at once, so the list's new
    // width and the panel's new height can be read back.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int wanted = m_ui.leadingColumnsWidth();
    for (int round = 0; round < 3 && m_ui.lvImport->width() < wanted; ++round)
        resize(width() + wanted - m_ui.lvImport->width(), height());
    heightenForOutputPanel();
    const QScreen* shownOn = screen();
    if (!shownOn)
        return;
    // The window with the frame the window system draws around it, within the screen.
    const QRect inner = geometry();
    const QRect outer = frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    QRect bounds = inner.marginsAdded(frame);
    const QRect available = shownOn->availableGeometry();
    // A screen smaller than the smallest layout cannot hold the window either way.
    const QSize smallest = minimumSizeHint().grownBy(frame);
    if (available.width() >= smallest.width())
        bounds.setWidth(qMin(bounds.width(), available.width()));
    if (available.height() >= smallest.height())
        bounds.setHeight(qMin(bounds.height(), available.height()));
    bounds.moveCenter(available.center());
    bounds.moveLeft(qMax(bounds.left(), available.left()));
    bounds.moveTop(qMax(bounds.top(), available.top()));
    setGeometry(bounds.marginsRemoved(frame));
}

void TfmMain::heightenForOutputPanel()
{
    // The panel's controls above the stretch at its end; the help panel under it keeps its
    // height, so the window grows by what the panel lacks.
    const QWidget* panel = m_ui.paOutput->widget();
    for (int round = 0; round < 3; ++round) {
        const int lacking = panel->sizeHint().height() - m_ui.paOutput->viewport()->height();
        if (lacking <= 0)
            return;
        resize(width(), height() + lacking);
    }
}

void TfmMain::ApplicationEvents1Idle()
{
    if (!m_firstTime)
        return;
    m_firstTime = false;
    if (m_firstTimeRun)
        windowServices().showFirstNotice(this);
    if (m_ui.edFileName->text().isEmpty() || showsPlaceholder())
        m_ui.btReadFile->click();
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    FormCloseQuery();
    event->accept();
}

void TfmMain::FormDestroy()
{
    Translator().RemoveForm(this);
    ClearListView();
    m_lastFieldList.clear();
}

void TfmMain::LoadFromCommandLine()
{
    const TCommandLineFiles named = ReadCommandLine(EffectiveParameters()).filesIn(m_profilesFolder);
    if (!named.profile.isEmpty()) {
        m_ui.cbProfiles->setCurrentText(named.profile);
        cbProfilesChange();
    }
    for (const QString& file : named.files) {
        if (QFileInfo(file).isFile()) {
            m_ui.edFileName->setText(file);
            edFileNameEnter();
        }
    }
}
