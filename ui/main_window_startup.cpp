// The life of the main window: creation step by step, the first idle moment, closing and
// destruction, and the command line, including the conversion without a window.

#include "ui/main_window.h"

#include "formats/csv_config.h"
#include "formats/csv_lines.h"
#include "formats/csv_profile_fit.h"
#include "formats/ofx_parser.h"
#include "formats/ofx_writer_settings.h"
#include "formats/statement_file.h"
#include "platform/clock.h"
#include "platform/path_parts.h"
#include "platform/prompter.h"
#include "platform/regional_settings.h"
#include "services/app_helpers.h"
#include "services/my_app.h"
#include "services/storage.h"
#include "services/translator.h"
#include "ui/command_line.h"
#include "ui/csv_path.h"
#include "ui/left_out_message.h"
#include "ui/message_text.h"
#include "ui/quiet_inputs.h"
#include "ui/window_services.h"

#include "model/date_helper.h"
#include "ui/review_list_model.h"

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

    InitSettingsFiles(kProjectName);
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
    if (LoadFromCommandLine())
        return;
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
    if (!store.ReadFailure().isEmpty())
        return;
    // A conversion from a script writes no setting and sends nothing over the network: the
    // mark and the notice wait for the first start of the window.
    if (isCommandLineQuiet())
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
    if (!store.ReadFailure().isEmpty())
        MsgBox(fillMessage(m_settingsUnreadableText, {store.FileName(), store.ReadFailure()}),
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
    const QString folder = ForceDataFolder(kProjectName, QString(), CompanyStorage().StorageFolder());
    AddTranslationPath(folder);
    Translator().Translate(this);
}

void TfmMain::restoreProfile()
{
    m_profilesFolder = ForceDataFolder(QStringLiteral("CSV Mappings"), QString(), CompanyStorage().StorageFolder());
    UpdateProfileList();
    const QString name = AppStorage().ReadString(QStringLiteral("CurrentProfile"), QString());
    int index = 0;
    if (!name.isEmpty() && QFileInfo::exists(CSVProfilePath(m_profilesFolder, name)))
        index = qMax(0, m_ui.cbProfiles->findText(name));
    if (index < m_ui.cbProfiles->count())
        m_ui.cbProfiles->setCurrentIndex(index);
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

bool TfmMain::isCommandLineQuiet()
{
    const QStringList parameters = EffectiveParameters();
    return parameters.size() >= 2 && platform::lowerExtension(parameters.last()) == QStringLiteral(".qfx");
}

bool TfmMain::LoadFromCommandLine()
{
    const TCommandLineFiles named = ReadCommandLineFiles(EffectiveParameters(), m_profilesFolder);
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
    if (named.output.isEmpty())
        return false;
    m_quietConversionRan = true;
    m_quietExitCode = convertQuietly(named.files, named.output, named.profile);
    QCoreApplication::quit();
    return true;
}

int TfmMain::convertQuietly(const QStringList& inputs, const QString& outputName, const QString& profile)
{
    // All or nothing: a script that gets a file must get every statement it named, so each
    // one is checked before the first is read.
    return convertCheckedQuietly(inputs, outputName, profile,
                                 TQuietInputs::check(inputs, outputName, profile, m_profilesFolder,
                                                     m_loadProblemTexts));
}

int TfmMain::convertCheckedQuietly(const QStringList& inputs, const QString& outputName, const QString& profile,
                                   const TQuietCheck& checked)
{
    if (!checked.problems.isEmpty()) {
        for (const QString& problem : checked.problems)
            MsgBox(problem, platform::kMbIconError);
        MsgBox(QStringLiteral("Nothing was written to %1.").arg(outputName), platform::kMbIconError);
        return 1;
    }
    // Every named statement goes through the same load path as Browse: the list is cleared
    // once and each file adds its transactions to those of the earlier ones.
    ClearListView();
    const auto load = [&](const QString& input) { return loadQuietInput(input, profile, checked.mapping); };
    if (!loadInOneBatch(inputs, load)) {
        MsgBox(QStringLiteral("Nothing was written to %1.").arg(outputName), platform::kMbIconError);
        return 1;
    }
    m_ui.ckSelectAll->setChecked(true);
    m_model->setAllChecked(true);
    if (!hasCheckedTransaction()) {
        MsgBox(QStringLiteral("No transactions were found in the files named, so %1 was not written.").arg(outputName),
               platform::kMbIconError);
        return 1;
    }
    // Transactions without a date or an amount are left out and each is named; the others
    // are written.
    bool anyWritten = false;
    const QList<const TParsedTransaction*> leftOut = checkedLeftOutTransactions(&anyWritten);
    if (!anyWritten) {
        MsgBox(TLeftOutMessage::nothingWritten(leftOut, outputName, m_leftOutTexts), platform::kMbIconError);
        return 1;
    }
    // The output options restored from the settings reach the writer as on Convert.
    m_saveDialogFileName = outputName;
    if (!SaveOFXFile(outputName))
        return 1;
    if (!leftOut.isEmpty())
        MsgBox(TLeftOutMessage::leftOut(leftOut, outputName, m_leftOutTexts), platform::kMbIconWarning);
    return 0;
}

bool TfmMain::loadQuietInput(const QString& fileName, const QString& profile,
                             const std::optional<TCSVConfig>& mapping)
{
    if (TQuietInputs::isCsvFile(fileName))
        return loadQuietCsv(fileName, profile, mapping);
    const qsizetype before = m_loaded.size();
    if (!LoadSupportedFile(fileName)) {
        // Writing the other files alone would pass off a partial conversion as complete.
        MsgBox(QStringLiteral("%1 could not be read.").arg(fileName), platform::kMbIconError);
        return false;
    }
    // Every statement named was meant to be in the output: one that gives nothing (no
    // statement at all, one cut off before its first transaction, an empty file) stops
    // the conversion as it would alone.
    if (m_loaded.size() == before) {
        MsgBox(m_readProblem.isEmpty() ? fillMessage(m_loadProblemTexts.noTransactions, {fileName})
                                       : fillMessage(m_loadProblemTexts.unreadable, {fileName, m_readProblem}),
               platform::kMbIconError);
        return false;
    }
    return true;
}

bool TfmMain::loadQuietCsv(const QString& fileName, const QString& profile, const std::optional<TCSVConfig>& mapping)
{
    // The CSV road of the window through the profile named, as it was read when the inputs
    // were checked, and through nothing else: a profile that does not fit the export is
    // refused, never replaced by what the layout detection makes of the file, nor by an
    // earlier mapping.
    const QString profileFile = m_csv->profileFileName(profile);
    if (!mapping) {
        MsgBox(QStringLiteral("The CSV profile %1 was not read, so %2 is not converted.").arg(profileFile, fileName),
               platform::kMbIconError);
        return false;
    }
    QString reason;
    std::optional<QByteArray> bytes = TStatementFile::readBytes(fileName, &reason);
    if (!bytes) {
        MsgBox(fillMessage(m_loadProblemTexts.unreadable, {fileName, reason}), platform::kMbIconError);
        return false;
    }
    const QStringList lines = DecodeCSVFile(*bytes);
    bytes.reset();
    // No window shows the table view of the rows.
    m_csv->setTableViewKept(false);
    const int count = m_csv->LoadTransactionsWithMapping(fileName, lines, *mapping);
    QString problem = TCSVProfileFit::HeaderProblem(fileName, profileFile, m_csv->conf(), m_csv->lastHeader(), lines);
    if (problem.isEmpty() && count == 0)
        problem = TCSVProfileFit::NoRowMessage(fileName, profileFile);
    if (problem.isEmpty())
        return true;
    MsgBox(problem, platform::kMbIconError);
    return false;
}
