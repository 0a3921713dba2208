// The main window's menus and the small commands of its output panel: help, updates,
// About, the INTU.BID presets and look-up, the currency list, the CSV profile list and its
// folder, and the search box of the log.

#include "ui/main_window.h"
#include "ui/csv_path.h"

#include "formats/currency_list.h"
#include "services/app_helpers.h"
#include "services/my_app.h"
#include "ui/hint_helper.h"
#include "ui/self_translate_dialog.h"
#include "ui/window_services.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextCursor>

namespace {

// Handed to the About box with the project name, the version text and the product's home address.
constexpr int kFirstYear = 2008;
const QString kProjectName = QStringLiteral("Brenmoor");

// Each currency of the drop-down list shows with its name: "CAD - Canadian Dollar".
class CurrencyItemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the popup list draws through this delegate. The closed box still shows the bare code,
    // which is also the text findText matches in the INTU.BID presets.
    QString displayText(const QVariant& value, const QLocale&) const override
    {
        const QString code = value.toString();
        return code + QStringLiteral(" - ") + TCurrencyList::GetDescription(code);
    }
};

}  // namespace

// Must run after m_ui has built its controls, since it connects and tags their actions and
// buttons.
void TfmMain::connectCommands()
{
    connect(m_ui.mnOnlineHelp, &QAction::triggered, this, &TfmMain::mnOnlineHelpClick);
    connect(m_ui.mnCheckForUpdates, &QAction::triggered, this, &TfmMain::mnCheckForUpdatesClick);
    connect(m_ui.mnAbout, &QAction::triggered, this, &TfmMain::mnAboutClick);
    connect(m_ui.mnAddEditTranslation, &QAction::triggered, this, &TfmMain::mnAddEditTranslationClick);
    connect(m_ui.Submitselectedtranslation1, &QAction::triggered, this, &TfmMain::Submitselectedtranslation1Click);
    connect(m_ui.btHint, &QPushButton::clicked, this, &TfmMain::btHintClick);
    // No tooltips: the help panel explains the control under the mouse instead.
    installHintFilter(this, [this](const QString& controlName) { SetHint(controlName); });
    connect(m_ui.mnLanguage, &QMenu::aboutToShow, this, &TfmMain::mnLanguageClick);
    connect(m_ui.btSetUSINTUBID, &QPushButton::clicked, this, &TfmMain::btSetUSINTUBIDClick);
    connect(m_ui.btSetCanadaINTUBID, &QPushButton::clicked, this, &TfmMain::btSetCanadaINTUBIDClick);
    connect(m_ui.btLookUpINTUBID, &QPushButton::clicked, this, &TfmMain::btLookUpINTUBIDClick);
    connect(m_ui.btPasteFromClipboard, &QPushButton::clicked, this, &TfmMain::btPasteFromClipboardClick);
    connect(m_ui.edlogsearch, &QLineEdit::textChanged, this, &TfmMain::edlogsearchChange);
    connect(m_ui.cbProfiles, &QComboBox::currentIndexChanged, this, &TfmMain::cbProfilesChange);
    // Tags the two translation actions, and each action the Language menu holds at this moment,
    // with 1. Actions added to that menu later stay untagged.
    for (QAction* fixed : {m_ui.mnAddEditTranslation, m_ui.Submitselectedtranslation1})
        fixed->setProperty("tag", 1);
    for (QAction* item : m_ui.mnLanguage->actions())
        item->setProperty("tag", 1);
    m_ui.edOFXCurrency->setItemDelegate(new CurrencyItemDelegate(m_ui.edOFXCurrency));
    // The popup opens in its own window, so this filter lets the window's eventFilter see that
    // window's events too.
    m_ui.edOFXCurrency->view()->window()->installEventFilter(this);
}

void TfmMain::mnOnlineHelpClick()
{
    ShellOpen(kProductHomeURL + QStringLiteral("help"));
}

void TfmMain::mnCheckForUpdatesClick()
{
    windowServices().checkUpdates(false);
}

void TfmMain::mnAboutClick()
{
    windowServices().showAbout(kProjectName, AppVersionText, kProductHomeURL, kFirstYear, this);
}

void TfmMain::btSetUSINTUBIDClick()
{
    // When USD is not in the list, findText gives -1 and qMax turns it into 0. The first currency
    // is then selected rather than the box left empty.
    m_ui.edOFXCurrency->setCurrentIndex(qMax(0, m_ui.edOFXCurrency->findText(QStringLiteral("USD"))));
    m_ui.edINTUBID->setCurrentText(QStringLiteral("3000"));
}

void TfmMain::btSetCanadaINTUBIDClick()
{
    m_ui.edOFXCurrency->setCurrentIndex(qMax(0, m_ui.edOFXCurrency->findText(QStringLiteral("CAD"))));
    m_ui.edINTUBID->setCurrentText(QStringLiteral("2"));
}

void TfmMain::btLookUpINTUBIDClick()
{
    windowServices().lookUpINTUBID(m_ui.edINTUBID);
}

void TfmMain::mnAddEditTranslationClick()
{
    AddEditTranslation(this);
}

void TfmMain::Submitselectedtranslation1Click()
{
    SubmitSelectedTranslation();
}

// The hint is shown first so that m_hintShown records the text the panel actually displays. A hint
// shown as it stands (AsIs) clears m_hintControl, so a change of language leaves it untouched.
void TfmMain::SetHint(const QString& s, bool AsIs)
{
    ShowHintInPanel(m_ui.laHelpHint, m_ui.btHint, s, AsIs);
    m_hintControl = AsIs ? std::nullopt : std::optional<QString>(s);
    m_hintShown = m_ui.laHelpHint->text();
}

void TfmMain::btHintClick()
{
    // The hint button's tooltip holds the address to open. When it is empty, the click does
    // nothing.
    const QString address = m_ui.btHint->toolTip();
    if (!address.isEmpty())
        ShellOpen(address);
}

void TfmMain::edINTUBIDExit()
{
    windowServices().addToComboHistory(m_ui.edINTUBID);
}

void TfmMain::edOFXCurrencyDropDown()
{
    // Codes with their names need more room than the box itself.
    m_ui.edOFXCurrency->view()->window()->setMinimumWidth(3 * m_ui.edOFXCurrency->width());
}

QString TfmMain::currentProfile() const
{
    // Index 0 is the automatic entry and -1 means nothing is selected, so both give an empty name.
    if (m_ui.cbProfiles->currentIndex() <= 0)
        return QString();
    return m_ui.cbProfiles->currentText();
}

// The CSV road keeps the profile list; the window tells it where the profiles live.
void TfmMain::UpdateProfileList()
{
    // The automatic entry's text and the folder are handed over before the list is rebuilt, so the
    // rebuild uses the current language and location.
    m_csv->texts().autoEntry = m_autoProfileText;
    m_csv->setProfilesFolder(m_profilesFolder);
    m_csv->UpdateProfileList();
}

void TfmMain::edlogsearchChange()
{
    const QString text = m_ui.edlogsearch->text();
    // Each change searches the whole log from its start, case-sensitively, so only the first match
    // is ever selected.
    const qsizetype at = m_ui.meLog->toPlainText().indexOf(text, 0, Qt::CaseSensitive);
    // An empty search or no match leaves the log's selection and the focus as they were.
    if (text.isEmpty() || at < 0)
        return;
    QTextCursor cursor = m_ui.meLog->textCursor();
    cursor.setPosition(static_cast<int>(at));
    cursor.setPosition(static_cast<int>(at + text.size()), QTextCursor::KeepAnchor);
    m_ui.meLog->setTextCursor(cursor);
    m_ui.meLog->setFocus();
}

QStringList& TfmMain::B10CK()
{
    // One list, created on the first call and shared by every caller for the rest of the run.
    static QStringList list;
    return list;
}
