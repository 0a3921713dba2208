// The main window's side of the conversion without a window: the window operations it
// drives, over the same load and Convert as the window's own.

#include "ui/main_window_quiet.h"

#include "formats/statement_file.h"
#include "ui/csv_path.h"
#include "ui/main_window.h"
#include "ui/review_list_model.h"

#include <QCheckBox>

// Remembers whether the window was already off screen before hiding it, so the destructor puts
// back that state rather than always clearing it; while the attribute is set, autoFitColumns skips
// its measuring.
TfmMainQuietWindow::TfmMainQuietWindow(TfmMain& window)
    : m_window(window), m_wasOffScreen(window.testAttribute(Qt::WA_DontShowOnScreen))
{
    m_window.setAttribute(Qt::WA_DontShowOnScreen);
}

TfmMainQuietWindow::~TfmMainQuietWindow()
{
    m_window.setAttribute(Qt::WA_DontShowOnScreen, m_wasOffScreen);
}

QString TfmMainQuietWindow::profilesFolder() const
{
    return m_window.profilesFolder();
}

const TLoadProblemTexts& TfmMainQuietWindow::loadProblemTexts() const
{
    return m_window.m_loadProblemTexts;
}

const TLeftOutTexts& TfmMainQuietWindow::leftOutTexts() const
{
    return m_window.m_leftOutTexts;
}

void TfmMainQuietWindow::clearList()
{
    m_window.ClearListView();
}

// One LoadBatch spans all files, so the list is rebuilt once at the end; reading stops at the
// first call that returns false.
bool TfmMainQuietWindow::readInOneLoad(const QStringList& files, const std::function<bool(const QString&)>& read)
{
    return m_window.loadInOneBatch(files, read);
}

TQuietStatementRead TfmMainQuietWindow::readStatement(const QString& fileName)
{
    // Only the Unreadable outcome carries problem and strayBytes; on ReaderFailed the count stays
    // unset.
    TQuietStatementRead read;
    std::optional<QString> text = TStatementFile::readText(fileName, &read.problem, &read.strayBytes);
    if (!text) {
        read.outcome = TQuietStatementRead::Outcome::Unreadable;
        return read;
    }
    // The text goes to the reader alone: no one sees the raw view, which keeps no copy.
    const qsizetype before = m_window.m_loaded.size();
    if (!m_window.readStatement(*text, fileName)) {
        read.outcome = TQuietStatementRead::Outcome::ReaderFailed;
        return read;
    }
    // The copy is dropped before showLoaded, which inside a batch only records the row count.
    text.reset();
    m_window.showLoaded();
    // New transactions are the growth of m_loaded: 40 before and 52 after gives 12.
    read.transactions = m_window.m_loaded.size() - before;
    return read;
}

TQuietCsvRead TfmMainQuietWindow::readCsv(const QString& fileName, const QStringList& lines, const TCSVConfig& mapping)
{
    const TCSVMappedRead read = m_window.m_csv->LoadTransactionsWithMapping(fileName, lines, mapping);
    return {read.count, read.header};
}

void TfmMainQuietWindow::checkAll()
{
    m_window.m_ui.ckSelectAll->setChecked(true);
    // The model is checked directly as well, so every row is checked whatever the check box itself
    // triggers.
    m_window.m_model->setAllChecked(true);
}

bool TfmMainQuietWindow::hasCheckedTransaction() const
{
    return m_window.hasCheckedTransaction();
}

QList<const TParsedTransaction*> TfmMainQuietWindow::checkedLeftOut(bool* anyWritten) const
{
    return m_window.checkedLeftOutTransactions(anyWritten);
}

bool TfmMainQuietWindow::save(const QString& fileName)
{
    // The name is recorded first; any outcome other than Written has already shown its message and
    // returns false.
    m_window.setSaveDialogFileName(fileName);
    return m_window.SaveOFXFile(fileName);
}
