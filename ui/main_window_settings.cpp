// The main window's settings: read into the controls at creation, written back from them
// when the window closes. All live in the section "main" of the application's settings file.

#include "ui/main_window.h"

#include "model/date_helper.h"
#include "services/storage.h"
#include "ui/settings_writes.h"
#include "ui/payee_rule_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Keys of the settings file.
const QString kLoadPath = QStringLiteral("loadpath");
const QString kSavePath = QStringLiteral("savepath");
const QString kPayeeMapping = QStringLiteral("payeemapping");
const QString kNoBodyDetection = QStringLiteral("nobodydetection");
const QString kCreditCardSwitch = QStringLiteral("creditcardswitch");
const QString kInputDateFormat = QStringLiteral("inputdateformat");
const QString kEncoding = QStringLiteral("encoding");
const QString kAccountType = QStringLiteral("DefaultAccountType");
const QString kBankID = QStringLiteral("DefaultBankID");
const QString kAccountNumber = QStringLiteral("DefaultAccountNumber");
const QString kBranch = QStringLiteral("BranchNumber");
const QString kPayeeMemoDuplicate = QStringLiteral("payeememoduplicate");
const QString kCurrency = QStringLiteral("DefaultCurrency");
const QString kDeterministicReference = QStringLiteral("deterministicreference");
const QString kIntuBid = QStringLiteral("INTUBID");
const QString kTarget = QStringLiteral("qfxversion");
const QString kOpenAfterSave = QStringLiteral("OpenAfterSave");
const QString kCurrentProfile = QStringLiteral("CurrentProfile");

// A stored text selects the item with that text (letter case aside); the first item when
// no item has it, e.g. a name from an older version.
void selectStoredItem(QComboBox* box, const QString& key, const QString& defaultText)
{
    const QString stored = AppStorage().ReadString(key, defaultText);
    box->setCurrentIndex(qMax(0, box->findText(stored, Qt::MatchFixedString)));
}

void restoreText(QComboBox* box, const QString& key)
{
    box->setCurrentText(AppStorage().ReadString(key, box->currentText()));
}

QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

// A stored path only counts while its file is still there.
bool splitExistingPath(const QString& key, QString& folder, QString& name)
{
    const QString path = AppStorage().ReadString(key, QString());
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return false;
    folder = info.absolutePath();
    name = info.fileName();
    return true;
}

}  // namespace

void TfmMain::restoreDialogPaths()
{
    QString folder;
    QString name;
    if (splitExistingPath(kLoadPath, folder, name)) {
        m_openDialogFolder = folder;
        m_openDialogFileName = name;
    }
    if (splitExistingPath(kSavePath, folder, name)) {
        m_saveDialogFolder = folder + QLatin1Char('/');
        m_saveDialogFileName = name;
    }
}

void TfmMain::restoreInputOptions()
{
    TStorage& store = AppStorage();
    QStringList rules;
    store.ReadStringList(kPayeeMapping, rules);
    setPayeeRules(rules);
    m_ui.ckNoBodyDetection->setChecked(store.ReadBoolean(kNoBodyDetection, false));
    const int creditCardSwitch = store.ReadInteger(kCreditCardSwitch, 0);
    (creditCardSwitch == 1 ? m_ui.rbCreditCardPositive : m_ui.rbCreditCardNegative)->setChecked(true);
    selectStoredInputDateFormat();
}

void TfmMain::selectStoredInputDateFormat()
{
    // Nothing stored: the order of the user's regional settings, where the date reading
    // itself starts, so a day-first export reads day-first under a day-first locale. A
    // stored text keeps its meaning.
    selectStoredItem(m_ui.cbInputDateFormat, kInputDateFormat, TDateHelper::RegionalDateFormat());
}

void TfmMain::selectStoredTarget()
{
    selectStoredItem(m_ui.cbTarget, kTarget, QString());
}

void TfmMain::restoreOutputOptions()
{
    TStorage& store = AppStorage();
    selectStoredItem(m_ui.cbOFXEncoding, kEncoding, QStringLiteral("Western"));
    restoreText(m_ui.cbOFXAccountType, kAccountType);
    restoreText(m_ui.edOFXBankID, kBankID);
    restoreText(m_ui.edOFXAccountNumber, kAccountNumber);
    restoreText(m_ui.cbBranchID, kBranch);
    m_ui.ckPayeeMemoDuplicate->setChecked(store.ReadBoolean(kPayeeMemoDuplicate, m_ui.ckPayeeMemoDuplicate->isChecked()));
    // A code written by hand in lower case ("eur") is still that currency, not the first one.
    selectStoredItem(m_ui.edOFXCurrency, kCurrency, m_ui.edOFXCurrency->currentText());
    m_ui.ckDeterministicReference->setChecked(store.ReadBoolean(kDeterministicReference, false));
    restoreText(m_ui.edINTUBID, kIntuBid);
}

void TfmMain::FormCloseQuery()
{
    // All of them reach the disk as one rewrite of the file. A file that refuses them is
    // named once, with the reason, and the window closes all the same.
    WriteSettings(
        AppStorage(),
        [this](TStorage& store) {
            store.WriteString(kInputDateFormat, m_ui.cbInputDateFormat->currentText());
            if (!m_ui.edFileName->text().isEmpty())
                store.WriteString(kLoadPath, m_ui.edFileName->text());
            if (!m_saveDialogFileName.isEmpty()) {
                // A name restored at creation has no folder of its own; keep it with its folder.
                const bool bare = QFileInfo(m_saveDialogFileName).fileName() == m_saveDialogFileName;
                store.WriteString(kSavePath, bare ? m_saveDialogFolder + m_saveDialogFileName : m_saveDialogFileName);
            }
            store.WriteBoolean(kOpenAfterSave, m_ui.ckOpenAfterSave->isChecked());
            store.WriteBoolean(kDeterministicReference, m_ui.ckDeterministicReference->isChecked());
            storeOutputOptions();
            storeBoundsAndInput();
        },
        m_sessionNotSavedText);
}

void TfmMain::storeOutputOptions()
{
    TStorage& store = AppStorage();
    store.WriteString(kCurrency, m_ui.edOFXCurrency->currentText());
    store.WriteString(kBankID, m_ui.edOFXBankID->currentText());
    store.WriteString(kAccountNumber, m_ui.edOFXAccountNumber->currentText());
    store.WriteStringList(QStringLiteral("BankIDList"), itemsOf(m_ui.edOFXBankID));
    store.WriteStringList(QStringLiteral("AccountNumberList"), itemsOf(m_ui.edOFXAccountNumber));
    store.WriteBoolean(kPayeeMemoDuplicate, m_ui.ckPayeeMemoDuplicate->isChecked());
    store.WriteString(kAccountType, m_ui.cbOFXAccountType->currentText());
    store.WriteString(kBranch, m_ui.cbBranchID->currentText());
    store.WriteString(kEncoding, m_ui.cbOFXEncoding->currentText());
    store.WriteString(kIntuBid, m_ui.edINTUBID->currentText());
    store.WriteStringList(QStringLiteral("INTUBIDList"), itemsOf(m_ui.edINTUBID));
    store.WriteString(kTarget, m_ui.cbTarget->currentText());
}

void TfmMain::storeBoundsAndInput()
{
    TStorage& store = AppStorage();
    store.WriteString(kInputDateFormat, m_ui.cbInputDateFormat->currentText());
    // The bounds on screen, also when maximized; the state itself is stored apart.
    const QRect bounds = geometry();
    store.WriteInteger(QStringLiteral("formtop"), bounds.top());
    store.WriteInteger(QStringLiteral("formleft"), bounds.left());
    store.WriteInteger(QStringLiteral("formwidth"), bounds.width());
    store.WriteInteger(QStringLiteral("formheight"), bounds.height());
    store.WriteBoolean(QStringLiteral("Maximized"), isMaximized());
    const QString profile = currentProfile();
    if (profile.isEmpty())
        store.DeleteValue(kCurrentProfile);
    else
        store.WriteString(kCurrentProfile, profile);
    store.WriteBoolean(kNoBodyDetection, m_ui.ckNoBodyDetection->isChecked());
    store.WriteInteger(kCreditCardSwitch, m_ui.rbCreditCardPositive->isChecked() ? 1 : 0);
    store.WriteStringList(kPayeeMapping, payeeRules());
}
