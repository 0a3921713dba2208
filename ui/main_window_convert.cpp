// Convert: the checked rows of the review list, in the order shown, become one QFX file.
// Rows without a date or an amount are left out and named in one message once the file is
// written.

#include "ui/main_window.h"

#include "formats/transaction_view.h"
#include "model/date_helper.h"
#include "model/left_out_transactions.h"
#include "ui/left_out_message.h"
#include "platform/path_parts.h"
#include "platform/prompter.h"
#include "services/app_helpers.h"
#include "ui/desktop_file_dialogs.h"
#include "ui/file_problem_text.h"
#include "ui/message_text.h"
#include "ui/review_list_model.h"
#include "ui/review_sort_proxy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The transactions left out that a message box names one by one; the rest are counted.
constexpr qsizetype kLeftOutNamedInMessage = 20;

}  // namespace

void TfmMain::btSaveClick()
{
    TParsedTransactionView::SetOutputDateFormat(
        TDateHelper::NormalizeDateFormat(m_ui.edOutputCSVDateFormat->currentText()));
    if (!hasCheckedTransaction())
        return;
    bool anyWritten = false;
    const QList<const TParsedTransaction*> leftOut = checkedLeftOutTransactions(&anyWritten);
    if (!anyWritten) {
        // Every checked row lacks a date or an amount: there is nothing to write, and the user
        // learns why.
        MsgBox(TLeftOutMessage::nothingWritten(leftOut, QString(), m_leftOutTexts, kLeftOutNamedInMessage),
               platform::kMbOk | platform::kMbIconWarning);
        return;
    }
    if (m_saveDialogFolder.isEmpty())
        m_saveDialogFolder = platform::folderOf(m_ui.edFileName->text());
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
    writeChosenFile(target, leftOut);
}

bool TfmMain::confirmForcedName(const QString& chosen, const QString& target)
{
    // The dialog asked about the name the user typed; the file that will really be
    // replaced is another one, so ask about that.
    if (target == chosen || !QFileInfo::exists(target))
        return true;
    const QString question = fillMessage(m_alreadyExistsText, {target}) + QLatin1Char('\n') + m_replaceQuestionText;
    return MsgBox(question, platform::kMbYesNo | platform::kMbIconQuestion) == platform::kIdYes;
}

void TfmMain::writeChosenFile(const QString& target, const QList<const TParsedTransaction*>& leftOut)
{
    if (!SaveOFXFile(target))
        return;
    if (!leftOut.isEmpty())
        MsgBox(TLeftOutMessage::leftOut(leftOut, QFileInfo(target).fileName(), m_leftOutTexts, kLeftOutNamedInMessage),
               platform::kMbOk | platform::kMbIconWarning);
    if (m_ui.ckOpenAfterSave->isChecked())
        ShellOpenFile(target);
}

QList<TParsedTransaction*> TfmMain::PrepareTransactionList() const
{
    QList<TParsedTransaction*> list;
    for (int row : sourceRowsInDisplayOrder()) {
        TParsedTransaction* transaction = m_model->transactionAt(row);
        if (transaction && m_model->isChecked(row) && !TLeftOutTransactions::isLeftOut(*transaction))
            list.append(transaction);
    }
    return list;
}

QList<const TParsedTransaction*> TfmMain::checkedLeftOutTransactions(bool* anyWritten) const
{
    // The list's own order is the order the files were read in, so the names follow the
    // files whatever column the rows are sorted by.
    QList<const TParsedTransaction*> leftOut;
    *anyWritten = false;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const TParsedTransaction* transaction = m_model->transactionAt(row);
        if (!transaction || !m_model->isChecked(row))
            continue;
        if (TLeftOutTransactions::isLeftOut(*transaction))
            leftOut.append(transaction);
        else
            *anyWritten = true;
    }
    return leftOut;
}

bool TfmMain::hasCheckedTransaction() const
{
    // The sort order hides no row, so any checked row of the model will be written.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->transactionAt(row) && m_model->isChecked(row))
            return true;
    }
    return false;
}

bool TfmMain::SaveOFXFile(const QString& aFileName)
{
    const TQfxWriteResult result =
        TQfxExport::writeFile(PrepareTransactionList(), outputOptions(), aFileName, m_systemDecimalSeparator);
    switch (result.outcome) {
    case TQfxWriteResult::Outcome::Written:
        return true;
    case TQfxWriteResult::Outcome::NotSaved:
        MsgBox(CannotSaveText(m_cannotSaveText, aFileName, result.problem), platform::kMbOk);
        return false;
    case TQfxWriteResult::Outcome::WriterFailed:
        MsgBox(result.writerError, platform::kMbIconError);
        return false;
    case TQfxWriteResult::Outcome::LinkRefused:
        MsgBox(fillMessage(m_foreignLinkText, {aFileName}), platform::kMbIconError);
        return false;
    }
    return false;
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
