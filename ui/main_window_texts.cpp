// The main window's texts from the language file (section "TfmMain"): control and menu
// captions, column captions shared with the rest of the program, message texts, hint
// texts; and the Language menu, rebuilt from the system's locales at every opening.

#include "ui/main_window.h"
#include "ui/csv_path.h"

#include "formats/column_captions.h"
#include "platform/user_locale.h"
#include "services/storage.h"
#include "services/translator.h"
#include "ui/hint_helper.h"
#include "ui/language_texts.h"
#include "ui/left_out_message.h"
#include "ui/qt_translation.h"
#include "ui/settings_writes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>
#include <functional>

namespace {

using ControlOf = std::function<QObject*(TfmMainUi&)>;

// Each entry pairs a key of the language file with an accessor that picks the control out of the
// window's ui struct. A key may appear on several entries: 10038 names both the Help menu and the
// hint button, and 10070 names two account-type labels.
struct CaptionKey {
    quint16 key;
    ControlOf control;
};

// Makes a captureless lambda that returns ui.name as a QObject*. The table can then be built once,
// before any window exists, and resolved later against whichever m_ui is passed in.
#define CONTROL(name) ([](TfmMainUi& ui) -> QObject* { return ui.name; })

// Keys that set the caption of one control, menu or tab.
const CaptionKey kCaptionKeys[] = {
    {10003, CONTROL(btReadFile)},         {10011, CONTROL(ckSelectAll)},
    {10015, CONTROL(tsGrid)},             {10016, CONTROL(tsSource)},
    {10029, CONTROL(mnFile)},             {10030, CONTROL(mnLoad)},
    {10031, CONTROL(mnSave)},             {10032, CONTROL(mnExit)},
    {10033, CONTROL(mnEdit)},             {10036, CONTROL(mnLanguage)},
    {10037, CONTROL(mnAddEditTranslation)}, {10038, CONTROL(mnHelp)},
    {10038, CONTROL(btHint)},             {10039, CONTROL(mnAbout)},
    {10040, CONTROL(mnOnlineHelp)},       {10046, CONTROL(mnCheckForUpdates)},
    {10048, CONTROL(Submitselectedtranslation1)}, {10070, CONTROL(laOFXDefaultAccountType)},
    {10070, CONTROL(laQIFAccountType)},
    {10084, CONTROL(ckOpenAfterSave)},    {10100, CONTROL(tsSourceTableView)},
    {10101, CONTROL(tsSourceRawView)},    {10205, CONTROL(btChangeAmountSign)},
    {10207, CONTROL(btReviewMapping)},    {10208, CONTROL(btPasteFromClipboard)},
    {10210, CONTROL(laDefaultAccountNumber)}, {10402, CONTROL(rgCreditCardSwitch)},
    {10403, CONTROL(rbCreditCardNegative)}, {10404, CONTROL(rbCreditCardPositive)},
    {10405, CONTROL(rgFieldSeparator)},   {10406, CONTROL(rbSeparatorAuto)},
    {10407, CONTROL(rbSeparatorComma)},   {10408, CONTROL(rbSeparatorSemicolon)},
    {10409, CONTROL(rbSeparatorTab)},     {10410, CONTROL(tsIssues)},
    {10411, CONTROL(tsPayeeMapping)},     {10412, CONTROL(laTarget1)},
    {10413, CONTROL(btLookUpINTUBID)},    {10414, CONTROL(grQIFOutDecimals)},
    {10415, CONTROL(rbQIFOutDot)},        {10416, CONTROL(rbQIFOutComma)},
    {10417, CONTROL(laQIFAmountFormat)},  {10418, CONTROL(laQIFSharesFormat)},
    {10419, CONTROL(ckNoBodyDetection)},
    {10420, CONTROL(laOFXBranchID)},      {10422, CONTROL(laCSVDateFormat)},
    {10423, CONTROL(laDefaultYear)},      {10432, CONTROL(laBalance)},
    {10433, CONTROL(laOFXDefaultCurrency)}, {10434, CONTROL(ckPayeeMemoDuplicate)},
    {10435, CONTROL(ckDeterministicReference)}, {10436, CONTROL(btSave)},
    {10437, CONTROL(OpenMappingFolder1)}, {10438, CONTROL(laOFXEncoding)},
};

#undef CONTROL

// A key and the transaction field whose column caption it sets. translateColumnCaption uses the
// first entry carrying the key, and each key appears once here.
struct ColumnKey {
    quint16 key;
    TransactionField field;
};

// Keys that set a transaction column caption. 10053 and 10427 name the same column; the
// later line of the file wins.
const ColumnKey kColumnKeys[] = {
    {10017, TransactionField::RowNumber},    {10018, TransactionField::AccountName},
    {10019, TransactionField::Date},         {10020, TransactionField::In},
    {10021, TransactionField::Out},          {10022, TransactionField::Amount},
    {10023, TransactionField::Notes},        {10052, TransactionField::FileName},
    {10053, TransactionField::UniqueTransactionId}, {10062, TransactionField::DocNumber},
    {10064, TransactionField::DebitCredit},  {10067, TransactionField::AccountNumber},
    {10068, TransactionField::Balance},      {10069, TransactionField::Currency},
    {10070, TransactionField::AccountType},  {10071, TransactionField::BankId},
    {10073, TransactionField::Memo},         {10074, TransactionField::Cleared},
    {10075, TransactionField::Address},      {10076, TransactionField::Category},
    {10077, TransactionField::Reimburse},    {10078, TransactionField::InvestmentAction},
    {10079, TransactionField::SecurityName}, {10080, TransactionField::Price},
    {10081, TransactionField::Quantity},     {10082, TransactionField::Commission},
    {10424, TransactionField::Deposit},      {10425, TransactionField::Withdrawal},
    {10426, TransactionField::Name},         {10427, TransactionField::UniqueTransactionId},
};

// The four split keys form a range, and the key minus kFirstSplitKey is the split index. For
// example, 10430 gives index 2, which is the third split.
constexpr quint16 kFirstSplitKey = 10428;  // "Split 1" .. "Split 4"
constexpr quint16 kLastSplitKey = 10431;

// Walks up from the page to its nearest QTabWidget ancestor and renames that page's tab. The walk
// is needed because a tab page's direct parent is the tab widget's internal stack, not the
// QTabWidget itself. A page with no tab widget above it is left unchanged.
void setTabCaption(QWidget* page, const QString& value)
{
    for (QWidget* parent = page->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* pages = qobject_cast<QTabWidget*>(parent)) {
            pages->setTabText(pages->indexOf(page), value);
            return;
        }
    }
}

// Sets the caption according to the control's type. The order of the tests matters: buttons,
// labels, group boxes and menus are all QWidgets as well, so the final QWidget branch only catches
// the remaining widgets, which are taken to be tab pages. An object of none of these types, or a
// null one, is left alone.
void setCaption(QObject* control, const QString& value)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(value);
    else if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(value);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(value);
    else if (auto* page = qobject_cast<QWidget*>(control))
        setTabCaption(page, value);
}

}  // namespace

QString TfmMain::GetTranslateSectionName() const
{
    // Also for the window of the quiet conversion, so both read the same section.
    return QStringLiteral("TfmMain");
}

void TfmMain::Translate(quint16 iKey, const QString& value)
{
    // Some keys set a control caption and a column caption both.
    const bool caption = translateCaption(iKey, value);
    // This result is computed on its own line rather than inside the condition. That way a key
    // already used as a caption still reaches the column table. For example, 10070 renames two
    // labels and also the AccountType column.
    const bool column = translateColumnCaption(iKey, value);
    if (caption || column)
        return;
    if (translateMessage(iKey, value))
        return;
    // Keys that no caption, column or message table took are passed on to the hint helper.
    THintHelper::TranslateHint(iKey, value);
}

// The whole table is scanned rather than stopping at the first match, because 10038 and 10070 each
// name two controls. The result is true when at least one control took the value.
bool TfmMain::translateCaption(quint16 iKey, const QString& value)
{
    bool found = false;
    for (const CaptionKey& entry : kCaptionKeys) {
        if (entry.key == iKey) {
            setCaption(entry.control(m_ui), value);
            found = true;
        }
    }
    // Key 10071 is not in the table because its label gets a colon appended, so "Bank ID" becomes
    // "Bank ID:". The same value without the colon also names the BankId column.
    if (iKey == 10071) {
        m_ui.laOFXBankID->setText(value + QLatin1Char(':'));
        found = true;
    }
    return found;
}

bool TfmMain::translateColumnCaption(quint16 iKey, const QString& value)
{
    TTransactionColumnCaptions& captions = TransactionColumnCaptions();
    // Split captions are addressed by index, as in the range worked out above.
    if (iKey >= kFirstSplitKey && iKey <= kLastSplitKey) {
        captions.splitAmount(iKey - kFirstSplitKey) = value;
        return true;
    }
    // A key found in neither the split range nor this table returns false, so Translate goes on to
    // the message texts.
    const auto* entry = std::find_if(std::begin(kColumnKeys), std::end(kColumnKeys),
                                     [iKey](const ColumnKey& e) { return e.key == iKey; });
    if (entry == std::end(kColumnKeys))
        return false;
    captions.field(entry->field) = value;
    return true;
}

// Stores message texts in members for the dialogs and loads that show them later. Each case
// returns true so that Translate stops there.
bool TfmMain::translateMessage(quint16 iKey, const QString& value)
{
    switch (iKey) {
    case 10027: m_csvNothingFoundText = value; return true;
    case 10028: m_csvFoundText = value; return true;
    case 10043: m_openDialogTitle = value; return true;
    case 10044: m_saveDialogTitle = value; return true;
    case 10063: m_cannotSaveText = value; return true;
    case 10490: m_foreignLinkText = value; return true;
    // The open dialog's filter is built from this text and the statements text (10592). It is
    // rebuilt when either one arrives, whatever order the keys come in.
    case 10066:
        m_allFilesText = value;
        buildOpenDialogFilter();
        return true;
    case 10592:
        m_statementsText = value;
        buildOpenDialogFilter();
        return true;
    case 10211: {
        // A box still showing the former language's placeholder shows the new one.
        const bool shown = showsPlaceholder();
        m_placeholderText = value;
        if (shown)
            m_ui.edFileName->setText(value);
        return true;
    }
    // The automatic profile's entry is the value in brackets, so "Auto" becomes "[Auto]". It is
    // written into the first item of the profile list only when the list has items. PostTranslate
    // later copies it to the CSV path.
    case 10421:
        m_autoProfileText = QLatin1Char('[') + value + QLatin1Char(']');
        if (m_ui.cbProfiles->count() > 0)
            m_ui.cbProfiles->setItemText(0, m_autoProfileText);
        return true;
    // Keys handled nowhere above are tried against three more tables in this order, stopping at
    // the first that takes the key. False sends the key on to the hints.
    default:
        return translateLaterMessage(iKey, value) || TLeftOutMessage::translate(m_leftOutTexts, iKey, value) ||
               TQuietMessage::translate(m_quietTexts, iKey, value);
    }
}

// A linear search over a local table of key and member-pointer pairs. The keys need not be sorted
// (10593 comes before 10520), and the first matching pair takes the value.
bool TfmMain::translateLaterMessage(quint16 iKey, const QString& value)
{
    // The messages of loading, converting and the settings that came after the first keys.
    const std::pair<quint16, QString*> messages[] = {
        {10480, &m_loadProblemTexts.notStatement},
        {10481, &m_loadProblemTexts.unreadable},
        {10482, &m_loadProblemTexts.noTransactions},
        {10483, &m_alreadyExistsText},
        {10484, &m_replaceQuestionText},
        {10485, &m_readerFailedText},
        {10486, &m_renameFileText},
        {10487, &m_settingsUnreadableText},
        {10488, &m_languageNotKeptText},
        {10489, &m_sessionNotSavedText},
        {10500, &m_settingsNotKeptText},
        {10593, &m_profileNotKeptText},
        {10520, &m_loadProblemTexts.damagedText},
        {10530, &m_loadProblemTexts.profileAccountType},
    };
    for (const auto& [key, text] : messages) {
        if (key == iKey) {
            *text = value;
            return true;
        }
    }
    return false;
}

// Applies the texts that Translate stored to what is built from them: Qt's own texts, the decimal
// sign used in messages, the column header, the help hint and the CSV path's texts.
void TfmMain::PostTranslate()
{
    // Qt's own texts follow a language the window has texts of; a language without any
    // leaves them in the language before, as it leaves the window's.
    TDunmereTranslator& translator = Translator();
    // Without a translation for the language, both Qt's texts and the decimal sign keep their
    // previous setting.
    if (translator.IsTranslationAvailable(translator.Language())) {
        m_qtTranslation->follow(translator.Language());
        // Amounts in the messages are written as the language writes them ("12,50").
        m_leftOutTexts.decimalSign = LanguageLocale(translator.Language()).decimalPoint();
    }
    // Rebuilt so that the captions set through translateColumnCaption appear in the header.
    PopulateColumnHeader();
    // The help panel's hint in the new language, unless a text of its own (the CSV load's
    // status) has replaced it since.
    if (m_hintControl && m_ui.laHelpHint->text() == m_hintShown)
        SetHint(*m_hintControl);
    // The CSV path keeps its own copies of these texts. A text that Translate changed reaches it
    // only through this copy.
    TCSVPathTexts& csvTexts = m_csv->texts();
    csvTexts.autoEntry = m_autoProfileText;
    csvTexts.loadedWithCount = m_csvFoundText;
    csvTexts.loadedNone = m_csvNothingFoundText;
    csvTexts.profileAccountType = m_loadProblemTexts.profileAccountType;
    csvTexts.cannotSave = m_cannotSaveText;
    csvTexts.profileNotKept = m_profileNotKeptText;
}

// Every action whose "tag" reads 0 is deleted first. Each language item added below is given that
// tag, so opening the menu again does not pile up duplicates.
void TfmMain::mnLanguageClick()
{
    QMenu* menu = m_ui.mnLanguage;
    for (QAction* item : menu->actions()) {
        if (item->property("tag").toInt() == 0)
            delete item;
    }
    TDunmereTranslator& translator = Translator();
    // Without a translation of its language (the C locale, for one) the window shows its
    // built-in English texts, so English is the language in use.
    QString current = translator.Language();
    if (!translator.IsTranslationAvailable(current))
        current = QStringLiteral("en");
    QList<QAction*> items;
    QStringList captions;
    // For each system locale, the code obtained with true is tried first and then the one obtained
    // with false. A locale is skipped when neither has a translation, or when its caption is
    // already listed, so two locales giving the same caption show up only once.
    for (const QLocale& locale : platform::systemLocales()) {
        TMyLocaleInfo info = TDunmereTranslator::GetMyLocaleInfo(locale, true);
        if (!translator.IsTranslationAvailable(info.CountryLanguage))
            info = TDunmereTranslator::GetMyLocaleInfo(locale, false);
        if (!translator.IsTranslationAvailable(info.CountryLanguage) || captions.contains(info.Caption))
            continue;
        captions.append(info.Caption);
        auto* item = new QAction(info.Caption, menu);
        item->setData(info.CountryLanguage);
        item->setCheckable(true);
        // Case-insensitive match against the language in use, so "EN" and "en" both check the
        // English item.
        item->setChecked(info.CountryLanguage.compare(current, Qt::CaseInsensitive) == 0);
        item->setProperty("tag", 0);
        connect(item, &QAction::triggered, this, [this, item] { LanguageItemClick(item); });
        items.append(item);
    }
    // The new items are sorted by caption, ignoring letter case, and appended after the actions
    // that were kept.
    std::sort(items.begin(), items.end(), [](const QAction* a, const QAction* b) {
        return a->text().compare(b->text(), Qt::CaseInsensitive) < 0;
    });
    menu->addActions(items);
    // Submitting a translation is enabled only when the current language's translation comes from
    // a file of type tlftFile.
    m_ui.Submitselectedtranslation1->setEnabled(translator.GetTranslationType(translator.Language())
                                                == TTranslationLanguageFileType::tlftFile);
}

void TfmMain::LanguageItemClick(QAction* item)
{
    const QString code = item->data().toString();
    // Picking the language already in use changes nothing and writes nothing.
    if (code == Translator().Language())
        return;
    Translator().SetLanguage(code);
    // Stored under "language", which applyStoredLanguage reads at the next creation. The not-kept
    // text is passed for the case where the write fails, while the switch itself still holds for
    // this run.
    WriteSetting(AppStorage(), QStringLiteral("language"), code, m_languageNotKeptText);
}
