/*
 * Builds the update offer and the update-check dialogs, and the words for a check's answers in the
 * user's language. Answer texts live in globals and in a table indexed by failure kind; the offer
 * dialog's translation and a throwaway AnswerTexts both fill them, and a process reset restores
 * the English. ShowUpdate runs the offer: "Update Now" calls the caller's proceed procedure, whose
 * progress, cancel and failure callbacks pump events so that "Later", Esc or the close box can ask
 * the download to stop. m_modalResult carries the outcome from those callbacks back to
 * btUpdateClick, which ends the dialog.
 */
#include "ui/update_dialogs.h"

#include "platform/process_state.h"
#include "platform/prompter.h"
#include "services/app_helpers.h"
#include "services/translator.h"
#include "ui/language_texts.h"
#include "ui/message_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <array>
#include <cstddef>
#include <exception>

namespace {

// The English texts are kept apart from the globals below so kStateReset can put them back after a
// translation replaced them.
const QString kBuiltInNewVersion = QStringLiteral("New version %s is available!");
const QString kBuiltInMajorUpgrade =
    QStringLiteral("This is the major version upgrade. Please click the link below to upgrade");
const QString kBuiltInLearnMore = QStringLiteral("Learn more");
const QString kBuiltInUpToDate = QStringLiteral("The application is up to date");
const QString kBuiltInUpdatesUnavailable = QStringLiteral("Updates are not available at this moment");

// Why an update check or an update failed, by kind: the key of its text in the section
// "TfmSelfUpdate" and the built-in English text; %0:s stands for the failure's detail, %1:s
// for its reason.
struct FailureText {
    TUpdateFailureKind kind;
    quint16 key;
    const char* english;
};

const FailureText kFailureTexts[] = {
    {TUpdateFailureKind::NoConnection, 12008,
     "No answer came from the update server (%0:s). Please check the connection to the internet."},
    {TUpdateFailureKind::ServerStatus, 12009, "The update server answered with an error (HTTP status %0:s)."},
    {TUpdateFailureKind::DescriptorTooLarge, 12010,
     "The update information from the server is larger than %0:s, so it was not read."},
    {TUpdateFailureKind::PackageTooLarge, 12011, "The update package is larger than %0:s, so it was not downloaded."},
    {TUpdateFailureKind::Stalled, 12012, "The update server stopped sending data, so the transfer was given up."},
    {TUpdateFailureKind::TooSlow, 12013, "The transfer took longer than its time limit, so it was given up."},
    {TUpdateFailureKind::UnsafeRedirect, 12014,
     "The update server sent the request on to an address without encryption (%0:s), which the update does not "
     "follow."},
    {TUpdateFailureKind::NotAnArchive, 12015, "The update package is damaged: it is not a zip archive."},
    {TUpdateFailureKind::NoProgram, 12016, "The update package does not hold the program %0:s."},
    {TUpdateFailureKind::DamagedProgram, 12017, "The program in the update package is damaged (%0:s)."},
    {TUpdateFailureKind::ProgramTooLarge, 12018,
     "The program in the update package is larger than %0:s, so it was not unpacked."},
    {TUpdateFailureKind::NotSaved, 12019, "The update could not be saved in the temporary folder: %0:s"},
    {TUpdateFailureKind::HandOffRefused, 12020,
     "The new version was not installed, because the administrator's rights were not given."},
    {TUpdateFailureKind::HandOffFailed, 12021, "The new version could not be installed: %0:s"},
    {TUpdateFailureKind::HandOffEnded, 12030, "The new version could not be installed: it ended with status %0:s"},
    {TUpdateFailureKind::HandOffCrashed, 12031, "The new version could not be installed: it ended abnormally"},
    {TUpdateFailureKind::HandOffTimedOut, 12022,
     "The installation of the new version did not finish in time and was stopped."},
    {TUpdateFailureKind::HandOffUnavailable, 12023,
     "The new version could not be installed: the program that asks for administrator's rights, %0:s, is not "
     "installed."},
    {TUpdateFailureKind::NoUpdateFolder, 12024,
     "The update could not make a folder of its own in the temporary folder %0:s: %1:s"},
};

// One slot per failure kind, from 0 up to kLastUpdateFailureKind; the kind's value is its index.
constexpr std::size_t kFailureKinds = static_cast<std::size_t>(kLastUpdateFailureKind) + 1;

std::array<QString, kFailureKinds> builtInFailureTexts()
{
    std::array<QString, kFailureKinds> texts;
    // Kinds missing from kFailureTexts, such as None, keep an empty text.
    for (const FailureText& text : kFailureTexts)
        texts[static_cast<std::size_t>(text.kind)] = QString::fromUtf8(text.english);
    return texts;
}

// The texts of the failures, as the last translation left them.
std::array<QString, kFailureKinds>& failureTexts()
{
    // Filled from the table on first use; later only translateAnswerText and kStateReset change
    // it.
    static std::array<QString, kFailureKinds> texts = builtInFailureTexts();
    return texts;
}

}  // namespace

QString NewVersionText = kBuiltInNewVersion;
QString MajorUpgradeText = kBuiltInMajorUpgrade;
QString LearnMoreText = kBuiltInLearnMore;
QString UpToDateText = kBuiltInUpToDate;
QString UpdatesUnavailableText = kBuiltInUpdatesUnavailable;

namespace {

// A translation replaces the texts; a fresh process has the built-in ones.
const platform::ProcessStateReset kStateReset([] {
    NewVersionText = kBuiltInNewVersion;
    MajorUpgradeText = kBuiltInMajorUpgrade;
    LearnMoreText = kBuiltInLearnMore;
    UpToDateText = kBuiltInUpToDate;
    UpdatesUnavailableText = kBuiltInUpdatesUnavailable;
    failureTexts() = builtInFailureTexts();
});

// Sets the texts of the section "TfmSelfUpdate" that are no caption of the offer dialog:
// the answers of a check. Other keys are ignored.
void translateAnswerText(quint16 key, const QString& value)
{
    // Keys 12006 and 12007 are not in kFailureTexts, so the loop below leaves them alone; the loop
    // matches by key, not by position, because the keys are not in table order.
    if (key == 12006)
        UpToDateText = value;
    else if (key == 12007)
        UpdatesUnavailableText = value;
    for (const FailureText& text : kFailureTexts) {
        if (text.key == key)
            failureTexts()[static_cast<std::size_t>(text.kind)] = value;
    }
}

// Takes the answers of the section "TfmSelfUpdate" in the current language, without a
// dialog: a check that makes no offer shows none.
class AnswerTexts final : public ITranslatable {
public:
    void Translate(quint16 iKey, const QString& value) override { translateAnswerText(iKey, value); }
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmSelfUpdate"); }
    void PostTranslate() override {}
};

QString detailText(const TUpdateFailure& failure)
{
    // The three size failures carry a byte count as text in detail, which SizeText renders as a
    // size; every other kind shows detail as it is.
    switch (failure.kind) {
    case TUpdateFailureKind::DescriptorTooLarge:
    case TUpdateFailureKind::PackageTooLarge:
    case TUpdateFailureKind::ProgramTooLarge:
        return SizeText(failure.detail.toLongLong());
    default:
        return failure.detail;
    }
}

// Exit codes of the offer dialog. In m_modalResult, 0 means no outcome yet.
constexpr int kResultStarted = 1;
constexpr int kResultLater = 2;
constexpr int kResultFailed = 3;

QFont dialogFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    return font;
}

// With no width, only the position is set and the widget keeps its own size; otherwise the full
// geometry is set.
template <class Widget>
Widget* place(QWidget* parent, const char* name, int x, int y, int width = -1, int height = -1)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    if (width < 0)
        widget->move(x, y);
    else
        widget->setGeometry(x, y, width, height);
    return widget;
}

}  // namespace

TfmSelfUpdate::TfmSelfUpdate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSelfUpdate"));
    setWindowTitle(QStringLiteral("Auto Update"));
    setFont(dialogFont());
    setFixedSize(388, 291);
    setModal(true);
    // Controls are built before Translate, because Translate writes captions into them and key
    // 12002 sets NewVersionText, which ShowUpdate then uses.
    buildControls();
    Translator().Translate(this);
}

TfmSelfUpdate::~TfmSelfUpdate()
{
    Translator().RemoveForm(this);
}

void TfmSelfUpdate::buildControls()
{
    laVersion = place<QLabel>(this, "laVersion", 16, 12);
    QFont heading(QStringLiteral("Tahoma"));
    heading.setPixelSize(15);
    laVersion->setFont(heading);
    laVersion->setMinimumWidth(353);
    laDescription = place<QLabel>(this, "laDescription", 16, 45);
    laDescription->setText(QStringLiteral("Additional details:"));
    meDescription = place<QPlainTextEdit>(this, "meDescription", 16, 64, 353, 133);
    meDescription->setReadOnly(true);
    meDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    www = place<QLabel>(this, "www", 16, 208);
    www->setMinimumWidth(353);
    www->setCursor(Qt::PointingHandCursor);
    QFont link(QStringLiteral("MS Sans Serif"));
    link.setPointSize(8);
    link.setUnderline(true);
    www->setFont(link);
    // The link label is a plain QLabel; clicks and hover reach it only through eventFilter.
    www->installEventFilter(this);
    ProgressBar1 = place<QProgressBar>(this, "ProgressBar1", 16, 227, 353, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // Hidden until ProgressStatus reports the first position.
    ProgressBar1->hide();
    btUpdate = place<QPushButton>(this, "btUpdate", 112, 256, 125, 25);
    btUpdate->setText(QStringLiteral("Update Now"));
    btUpdate->setDefault(true);
    btLater = place<QPushButton>(this, "btLater", 243, 256, 126, 25);
    btLater->setText(QStringLiteral("Later"));
    connect(btUpdate, &QPushButton::clicked, this, &TfmSelfUpdate::btUpdateClick);
    connect(btLater, &QPushButton::clicked, this, &TfmSelfUpdate::btLaterClick);
}

int TfmSelfUpdate::ShowUpdate(const QString& aVersion, const QString& Description, TUpdateProceedProc aProceedProc,
                              const QString& ProductURLLabel, const QString& ProductURL, bool IsUpgrade)
{
    // The dialog lives on the stack for the call, so exec and the destructor's RemoveForm both
    // happen here.
    TfmSelfUpdate dialog(QApplication::activeWindow());
    dialog.www->setText(ProductURLLabel);
    dialog.www->setToolTip(ProductURL);
    dialog.laVersion->setText(fillMessage(NewVersionText, {aVersion}));
    dialog.meDescription->setPlainText(Description);
    if (IsUpgrade) {
        dialog.meDescription->appendPlainText(MajorUpgradeText);
        dialog.btUpdate->setText(LearnMoreText);
    }
    dialog.ProceedProc = std::move(aProceedProc);
    const int result = dialog.exec();
    // An upgrade's button only offers "Learn more", so whatever the dialog returned, the caller
    // sees "Later".
    return IsUpgrade ? kResultLater : result;
}

void TfmSelfUpdate::btUpdateClick()
{
    // Disabled so the proceed procedure cannot be started twice while events are pumped during the
    // download.
    btUpdate->setEnabled(false);
    m_proceeding = true;
    bool started = false;
    try {
        if (ProceedProc)
            started = ProceedProc([this](int position) { ProgressStatus(position); },
                                  [this] { return CheckForCancel(); }, [this] { Failure(); });
    } catch (const std::exception& error) {
        // What the updater could not handle (the executable cannot be made beside the
        // package) is shown like any unexpected error, and the offer ends as failed.
        MsgBox(QString::fromUtf8(error.what()), platform::kMbIconError);
        m_modalResult = kResultFailed;
    }
    // Cleared before closing, so a later btLaterClick or reject closes the dialog at once.
    m_proceeding = false;
    // A started update overrides a cancel or failure recorded during the call.
    if (started)
        m_modalResult = kResultStarted;
    // When the procedure returned false and no callback set an outcome, m_modalResult is still 0
    // and the dialog stays open with the button disabled. A "Later" pressed during the download
    // closes the dialog here, once the procedure has returned.
    if (m_modalResult != 0)
        done(m_modalResult);
}

void TfmSelfUpdate::btLaterClick()
{
    m_modalResult = kResultLater;
    pumpMessages();
    // During the download the dialog must not close under the running procedure; btUpdateClick
    // closes it instead.
    if (!m_proceeding)
        done(kResultLater);
}

// Esc and the close box: like "Later"; during the download they ask it to stop.
void TfmSelfUpdate::reject()
{
    m_modalResult = kResultLater;
    if (!m_proceeding)
        done(kResultLater);
}

void TfmSelfUpdate::wwwClick()
{
    // The tooltip holds the address; the label text is used when no address was given.
    ShellOpen(www->toolTip().isEmpty() ? www->text() : www->toolTip());
}

bool TfmSelfUpdate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == www) {
        QFont font = www->font();
        switch (event->type()) {
        // Consumed, so the label does nothing else with the release; Enter and Leave fall through
        // to the base filter after bolding or unbolding the font.
        case QEvent::MouseButtonRelease:
            wwwClick();
            return true;
        case QEvent::Enter:
            font.setBold(true);
            www->setFont(font);
            break;
        case QEvent::Leave:
            font.setBold(false);
            www->setFont(font);
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmSelfUpdate::pumpMessages()
{
    QCoreApplication::processEvents();
}

// Called by the proceed procedure with 0 to 100; setValue runs only on a change.
void TfmSelfUpdate::ProgressStatus(int aPosition)
{
    if (ProgressBar1->isHidden())
        ProgressBar1->show();
    if (ProgressBar1->value() != aPosition)
        ProgressBar1->setValue(aPosition);
    pumpMessages();
}

bool TfmSelfUpdate::CheckForCancel()
{
    pumpMessages();
    // True once "Later", Esc or the close box has run.
    return m_modalResult == kResultLater;
}

void TfmSelfUpdate::Failure()
{
    pumpMessages();
    // The outcome is set after pumping, so it overrides a "Later" pressed during that pump.
    m_modalResult = kResultFailed;
}

void TfmSelfUpdate::Translate(quint16 iKey, const QString& value)
{
    // Keys 12001 to 12005 are the offer's captions and title; every other key goes to
    // translateAnswerText, so translating the dialog also refreshes the answer texts.
    switch (iKey) {
    case 12001:
        setWindowTitle(value);
        break;
    case 12002:
        NewVersionText = value;
        break;
    case 12003:
        laDescription->setText(value);
        break;
    case 12004:
        btUpdate->setText(value);
        break;
    case 12005:
        btLater->setText(value);
        break;
    default:
        translateAnswerText(iKey, value);
        break;
    }
}

QString UpdateAnswerText(quint16 result, const TUpdateFailure& failure)
{
    // A stack object translated and removed at once, so the answer texts follow the current
    // language without any dialog.
    AnswerTexts texts;
    Translator().Translate(&texts);
    Translator().RemoveForm(&texts);
    if (result == kUpdateUpToDate)
        return UpToDateText;
    // A plain failure with no kind gives the "not available" text; any other result without a kind
    // gives an empty text, which ShowUpdateAnswer does not show.
    if (failure.kind == TUpdateFailureKind::None)
        return result == kUpdateFailed ? UpdatesUnavailableText : QString();
    const QString& text = failureTexts()[static_cast<std::size_t>(failure.kind)];
    // Fills %0:s with the detail and %1:s with the reason, e.g. a NoUpdateFolder failure shows the
    // folder and then the system's reason.
    return fillMessage(text, {detailText(failure), failure.reason});
}

void ShowUpdateAnswer(quint16 result, const TUpdateFailure& failure)
{
    const QString text = UpdateAnswerText(result, failure);
    if (text.isEmpty())
        return;
    // A reason is a warning; the plain answers stay the information they always were.
    MsgBox(text, failure.kind == TUpdateFailureKind::None ? platform::kMbIconInformation : platform::kMbIconWarning);
}

TfmUpdateCheck::TfmUpdateCheck(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmUpdateCheck"));
    setWindowTitle(QStringLiteral("Check for updates"));
    setFont(dialogFont());
    setFixedSize(443, 195);
    setModal(true);
    laMessage = place<QLabel>(this, "laMessage", 32, 24, 381, 57);
    laMessage->setWordWrap(true);
    laMessage->setText(QStringLiteral(
        "Would you like to check if an updated version is available (internet connection is required)? If you "
        "have a firewall active, please check its messages to let the application access our website."));
    ckDoChecks = place<QCheckBox>(this, "ckDoChecks", 32, 95, 381, 17);
    ckDoChecks->setText(QStringLiteral("Remind to check for updates"));
    ckDoQuietly = place<QCheckBox>(this, "ckDoQuietly", 32, 118, 381, 17);
    ckDoQuietly->setText(QStringLiteral("Check periodically and quietly"));
    btCheck = place<QPushButton>(this, "btCheck", 32, 154, 125, 25);
    btCheck->setText(QStringLiteral("Check"));
    btCheck->setDefault(true);
    btClose = place<QPushButton>(this, "btClose", 288, 154, 125, 25);
    btClose->setText(QStringLiteral("Close"));
    // The two buttons end the dialog with the result codes that CheckForUpdate tests.
    connect(btCheck, &QPushButton::clicked, this, [this] { done(kCheckResultCheck); });
    connect(btClose, &QPushButton::clicked, this, [this] { done(kCheckResultClose); });
    Translator().Translate(this);
}

TfmUpdateCheck::~TfmUpdateCheck()
{
    Translator().RemoveForm(this);
}

bool TfmUpdateCheck::CheckForUpdate(TUpdateSettings& UpdateSettings)
{
    TfmUpdateCheck dialog(QApplication::activeWindow());
    dialog.ckDoChecks->setChecked(UpdateSettings.DoChecks);
    dialog.ckDoQuietly->setChecked(UpdateSettings.DoQuietly);
    const int result = dialog.exec();
    // The boxes are stored only when Check or Close ended the dialog.
    if (result == kCheckResultCheck || result == kCheckResultClose) {
        UpdateSettings.DoChecks = dialog.ckDoChecks->isChecked();
        UpdateSettings.DoQuietly = dialog.ckDoQuietly->isChecked();
    }
    return result == kCheckResultCheck;
}

void TfmUpdateCheck::reject()
{
    done(kResultLater);
}

// Esc is the "Close" button, which stores the boxes; only the close box stores nothing.
void TfmUpdateCheck::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        btClose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The 64001 to 64006 keys map one-to-one to the title and the controls; other keys are ignored.
void TfmUpdateCheck::Translate(quint16 iKey, const QString& value)
{
    switch (iKey) {
    case 64001:
        setWindowTitle(value);
        break;
    case 64002:
        laMessage->setText(value);
        break;
    case 64003:
        ckDoQuietly->setText(value);
        break;
    case 64004:
        ckDoChecks->setText(value);
        break;
    case 64005:
        btCheck->setText(value);
        break;
    case 64006:
        btClose->setText(value);
        break;
    default:
        break;
    }
}
