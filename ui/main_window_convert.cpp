// Convert: the checked rows of the review list, in the order shown, become one QFX file.

#include "ui/main_window.h"

#include "formats/transaction_view.h"
#include "model/date_helper.h"
#include "platform/prompter.h"
#include "platform/regional_settings.h"
#include "services/app_helpers.h"
#include "ui/desktop_file_dialogs.h"
#include "ui/review_list_model.h"
#include "ui/review_sort_proxy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>

#include <exception>

namespace {

// Numbers in the file are written with "." whatever the user's regional settings say;
// the user's separator comes back however the conversion ends.
class DecimalPointForWriting {
public:
    explicit DecimalPointForWriting(QChar restoreTo) : m_restoreTo(restoreTo) {}
    ~DecimalPointForWriting() { platform::regionalSettings().decimalSeparator = m_restoreTo; }
    DecimalPointForWriting(const DecimalPointForWriting&) = delete;
    DecimalPointForWriting& operator=(const DecimalPointForWriting&) = delete;
    void engage() { platform::regionalSettings().decimalSeparator = QLatin1Char('.'); }

private:
    QChar m_restoreTo;
};

}  // namespace

void TfmMain::btSaveClick()
{
    TParsedTransactionView::SetOutputDateFormat(
        TDateHelper::NormalizeDateFormat(m_ui.edOutputCSVDateFormat->currentText()));
    if (PrepareTransactionList().isEmpty())
        return;
    if (m_saveDialogFolder.isEmpty())
        m_saveDialogFolder = TQfxExport::folderWithSeparator(m_ui.edFileName->text());
    m_saveDialogFileName = TQfxExport::proposedFileName(m_ui.edFileName->text(), showsPlaceholder());

    platform::SaveFileRequest request;
    request.title = m_saveDialogTitle;
    request.filter = QStringLiteral("(*") + QStringLiteral(".qfx") + QStringLiteral(")|*") + QStringLiteral(".qfx");
    request.initialFolder = m_saveDialogFolder;
    request.fileName = m_saveDialogFileName;
    request.defaultExtension = QStringLiteral("qfx");
    request.overwritePrompt = true;
    const QString chosen = activeFileDialogs().saveFile(request);
    if (chosen.isEmpty())
        return;
    m_saveDialogFileName = chosen;
    const QString target = TQfxExport::savedFileName(chosen);
    if (!confirmForcedName(chosen, target))
        return;
    writeChosenFile(target);
}

bool TfmMain::confirmForcedName(const QString& chosen, const QString& target)
{
    // The dialog asked about the name the user typed; the file that will really be
    // replaced is another one, so ask about that.
    if (target == chosen || !QFileInfo::exists(target))
        return true;
    const QString question = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(target);
    return MsgBox(question, platform::kMbYesNo | platform::kMbIconQuestion) == platform::kIdYes;
}

void TfmMain::writeChosenFile(const QString& target)
{
    if (writeWithOutputOptions(target) && m_ui.ckOpenAfterSave->isChecked())
        ShellOpenFile(target);
}

bool TfmMain::writeWithOutputOptions(const QString& target)
{
    DecimalPointForWriting decimalPoint(m_systemDecimalSeparator);
    try {
        const TQfxOutputOptions options = outputOptions();
        TQfxExport::applyEncodingAndBalance(options);
        decimalPoint.engage();
        TQfxExport::applyRemainingSettings(options);
        return SaveOFXFile(target);
    } catch (const std::exception& error) {
        MsgBox(QString::fromLocal8Bit(error.what()), platform::kMbIconError);
    }
    return false;
}

QList<TParsedTransaction*> TfmMain::PrepareTransactionList() const
{
    QList<TParsedTransaction*> list;
    for (int row : sourceRowsInDisplayOrder()) {
        TParsedTransaction* transaction = m_model->transactionAt(row);
        if (transaction && m_model->isChecked(row))
            list.append(transaction);
    }
    return list;
}

bool TfmMain::SaveOFXFile(const QString& aFileName)
{
    const QString encoding = m_ui.cbOFXEncoding->currentText();
    const QByteArray bytes = TQfxExport::documentBytes(PrepareTransactionList(), m_ui.edINTUBID->currentText(),
                                                       m_ui.cbOFXAccountType->currentText(), encoding);
    QString reason;
    if (!TQfxExport::saveDocument(aFileName, bytes, &reason)) {
        // A script's log must say which file failed and why; the window keeps its one text.
        MsgBox(m_quietConversionRan ? QStringLiteral("%1 (%2: %3)").arg(m_cannotSaveText, aFileName, reason) : m_cannotSaveText,
               platform::kMbOk);
        return false;
    }
    return true;
}

TQfxOutputOptions TfmMain::outputOptions() const
{
    TQfxOutputOptions options;
    options.encoding = m_ui.cbOFXEncoding->currentText();
    options.balance = m_ui.edOFXBalance->value();
    options.payeeMemoDuplicate = m_ui.ckPayeeMemoDuplicate->isChecked();
    options.currency = m_ui.edOFXCurrency->currentText();
    options.bankID = m_ui.edOFXBankID->currentText();
    options.accountNumber = m_ui.edOFXAccountNumber->currentText();
    options.accountType = m_ui.cbOFXAccountType->currentText();
    options.target = m_ui.cbTarget->currentIndex();
    options.branchID = m_ui.cbBranchID->currentText();
    options.deterministicReference = m_ui.ckDeterministicReference->isChecked();
    options.intuBid = m_ui.edINTUBID->currentText();
    return options;
}
