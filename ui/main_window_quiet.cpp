// The main window's side of the conversion without a window: the window operations it
// drives, over the same load and Convert as the window's own.

#include "ui/main_window_quiet.h"

#include "ui/csv_path.h"
#include "ui/main_window.h"
#include "ui/review_list_model.h"

#include <QCheckBox>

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
    return m_window.loadProblemTexts();
}

const TLeftOutTexts& TfmMainQuietWindow::leftOutTexts() const
{
    return m_window.leftOutTexts();
}

const TQuietTexts& TfmMainQuietWindow::quietTexts() const
{
    return m_window.quietTexts();
}

void TfmMainQuietWindow::clearList()
{
    m_window.ClearListView();
}

bool TfmMainQuietWindow::readInOneLoad(const QStringList& files, const std::function<bool(const QString&)>& read)
{
    return m_window.loadInOneBatch(files, read);
}

std::optional<qsizetype> TfmMainQuietWindow::readStatement(const QString& text, const QString& fileName)
{
    const qsizetype before = m_window.transactions().size();
    if (!m_window.loadStatementText(text, fileName))
        return std::nullopt;
    return m_window.transactions().size() - before;
}

TQuietCsvRead TfmMainQuietWindow::readCsv(const QString& fileName, const QStringList& lines, const TCSVConfig& mapping)
{
    const TCSVMappedRead read = m_window.csvPath()->LoadTransactionsWithMapping(fileName, lines, mapping);
    return {read.count, read.header};
}

void TfmMainQuietWindow::checkAll()
{
    m_window.controls().ckSelectAll->setChecked(true);
    m_window.reviewModel()->setAllChecked(true);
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
    m_window.setSaveDialogFileName(fileName);
    return m_window.SaveOFXFile(fileName);
}
