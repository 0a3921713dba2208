// Loading statement files into the main window: Browse, Enter in the file-name box, the
// load gate, reading a file into the raw view and through its reader, one date order for
// each file.

#include "ui/main_window.h"

#include "formats/date_rescan.h"
#include "formats/statement_file.h"
#include "model/date_helper.h"
#include "model/parsed_transaction.h"
#include "platform/clock.h"
#include "platform/path_parts.h"
#include "platform/prompter.h"
#include "platform/text_file.h"
#include "services/app_helpers.h"
#include "ui/csv_path.h"
#include "ui/raw_view.h"
#include "ui/desktop_file_dialogs.h"
#include "ui/file_problem_text.h"
#include "ui/message_text.h"
#include "ui/review_list_model.h"
#include "ui/statement_reader.h"
#include "ui/wait_cursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <exception>

// Shows the busy cursor while the user waits for a load, and rebuilds the list once at
// the end rather than after each file, which with several large files cost the time of
// all files before for every next one. What the list shows is what the rebuilds after
// each file would have left: the transactions of the files read completely (a reader's
// failure keeps the transactions it delivered out of the list until the next rebuild,
// as it always has). A date re-scan still runs after every file.
class TfmMain::LoadBatch {
public:
    explicit LoadBatch(TfmMain& window) : m_window(window), m_outer(window.m_loadBatch == nullptr)
    {
        if (m_outer) {
            m_window.m_loadBatch = this;
            m_window.m_batchRows = -1;
        }
    }

    ~LoadBatch()
    {
        if (m_outer) {
            m_window.m_loadBatch = nullptr;
            // Not while an error unwinds past the window: it goes on as after a failed file.
            if (m_window.m_batchRows >= 0 && std::uncaught_exceptions() == 0)
                m_window.rebuildView(m_window.m_batchRows);
            m_window.m_batchRows = -1;
        }
    }

    LoadBatch(const LoadBatch&) = delete;
    LoadBatch& operator=(const LoadBatch&) = delete;

private:
    const WaitCursor m_cursor;  // until the rebuild is done
    TfmMain& m_window;
    bool m_outer;
};

void TfmMain::btReadFileClick()
{
    prepareOpenDialog();
    platform::OpenFilesRequest request;
    request.title = m_openDialogTitle;
    request.filter = m_openDialogFilter;
    request.initialFolder = m_openDialogFolder;
    request.fileName = m_openDialogFileName;
    request.defaultExtension = QStringLiteral("QFX");
    request.multiSelect = true;
    const QStringList files = activeFileDialogs().openFiles(request);
    if (files.isEmpty())
        return;
    ClearListView();
    m_rawView->clear();
    loadChosenFiles(files);
}

void TfmMain::prepareOpenDialog()
{
    const QString text = m_ui.edFileName->text();
    if (showsPlaceholder()) {
        if (m_openDialogFolder.isEmpty())
            m_openDialogFolder = GetDownloadsFolder();
        return;
    }
    if (m_openDialogFolder.isEmpty()) {
        const QString folder = platform::folderOf(text);
        m_openDialogFolder = !folder.isEmpty() && QDir(folder).exists() ? folder : GetDownloadsFolder();
    }
    m_openDialogFileName = platform::fileNameOf(text);
}

void TfmMain::loadChosenFiles(const QStringList& files)
{
    QStringList problems;
    loadInOneBatch(files, [&](const QString& file) {
        m_ui.edFileName->setText(file);
        m_openDialogFolder = QFileInfo(file).absolutePath();
        edFileNameEnter();
        if (!loadNotingProblem(file, problems))
            return false;
        QCoreApplication::processEvents();
        return true;
    });
    // The list shows what was loaded behind the message.
    reportLoadProblems(problems);
}

bool TfmMain::loadInOneBatch(const QStringList& files, const std::function<bool(const QString&)>& load)
{
    const LoadBatch batch(*this);
    for (const QString& file : files) {
        if (!load(file))
            return false;
    }
    return true;
}

void TfmMain::loadNamedFile(const QString& fileName)
{
    QStringList problems;
    loadInOneBatch({fileName}, [&](const QString& file) { return loadNotingProblem(file, problems); });
    reportLoadProblems(problems);
}

bool TfmMain::loadNotingProblem(const QString& fileName, QStringList& problems)
{
    if (!TStatementFile::isSupported(fileName)) {
        problems.append(
            QFileInfo(fileName).isFile()
                ? fillMessage(m_loadProblemTexts.notStatement, {fileName})
                : UnreadableText(m_loadProblemTexts.unreadable, fileName, TStatementFile::unreadableProblem(fileName)));
        return true;
    }
    const qsizetype before = m_loaded.size();
    if (!LoadSupportedFile(fileName))
        return false;
    if (!m_readProblem.isNone()) {
        problems.append(UnreadableText(m_loadProblemTexts.unreadable, fileName, m_readProblem));
        return true;
    }
    if (m_strayBytes > 0)
        problems.append(fillMessage(m_loadProblemTexts.damagedText, {fileName}));
    if (m_loaded.size() == before)
        problems.append(fillMessage(m_loadProblemTexts.noTransactions, {fileName}));
    return true;
}

void TfmMain::reportLoadProblems(const QStringList& problems)
{
    // One message for the whole load, however many of the chosen files gave nothing.
    if (!problems.isEmpty())
        MsgBox(problems.join(QLatin1Char('\n')), platform::kMbOk | platform::kMbIconWarning);
}

void TfmMain::edFileNameKeyPress()
{
    const QString text = m_ui.edFileName->text();
    if (QFileInfo(text).isFile()) {
        ClearListView();
        loadNamedFile(text);
    } else {
        btReadFileClick();
    }
}

void TfmMain::ckNoBodyDetectionClick()
{
    const QString text = m_ui.edFileName->text();
    if (!QFileInfo(text).isFile())
        return;
    ClearListView();
    loadNamedFile(text);
}

bool TfmMain::LoadSupportedFile(const QString& fileName)
{
    if (!TStatementFile::isSupported(fileName))
        return true;
    if (!LoadFile(fileName))
        return false;
    showLoaded();
    return true;
}

void TfmMain::showLoaded()
{
    if (m_loadBatch)
        m_batchRows = m_loaded.size();
    else
        UpdateTransactionsView();
}

bool TfmMain::LoadFile(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        MsgBox(m_renameFileText, platform::kMbOk);
    // Unreadable, or over the size limit: the window's state stays as it was and the caller
    // names the file and m_readProblem.
    m_readProblem = {};
    std::optional<QString> text = TStatementFile::readText(fileName, &m_readProblem, &m_strayBytes);
    if (!text)
        return true;
    m_rawView->setLines(platform::splitLines(*text));
    return readStatement(*text, fileName);
}

bool TfmMain::loadStatementText(const QString& text, const QString& fileName)
{
    if (!readStatement(text, fileName))
        return false;
    showLoaded();
    return true;
}

bool TfmMain::readStatement(const QString& text, const QString& fileName)
{
    // Every date of the file in one order: the one its reader tries first (the preferred
    // order), unless the file's own dates call for another.
    const QString readOrder = TDateHelper::GetCurrentDateFormat();
    const qsizetype before = m_loaded.size();
    if (!runReader(text, fileName))
        return false;
    TDateRescan::afterFile(m_loaded.list().mid(before), readOrder, TDateRescan::DateText::WithoutBlanks);
    return true;
}

bool TfmMain::runReader(const QString& text, const QString& fileName)
{
    const TLoadCallback progress = [](int, int) { return true; };
    const TImportItemCallback add = [this](TParsedTransaction* T) { m_loaded.adopt(T); };
    const TImportResetCallback reset = [this] { ClearListView(); };
    try {
        readStatementText(text, fileName, progress, add, reset);
        return true;
    } catch (const std::exception& error) {
        // What was delivered before the failure stays in the list until the next clear.
        MsgBox(QString::fromLocal8Bit(error.what()), platform::kMbIconError);
    } catch (...) {
        MsgBox(m_readerFailedText, platform::kMbIconError);
    }
    return false;
}

void TfmMain::ReloadFile()
{
    if (LoadFile(m_ui.edFileName->text()))
        UpdateTransactionsView();
}

void TfmMain::AdjustYear(int newyear)
{
    for (TParsedTransaction* transaction : m_loaded) {
        int year = 0;
        int month = 0;
        int day = 0;
        const double date = transaction->Date();
        const double whole = static_cast<double>(static_cast<qint64>(date));
        platform::decodeDate(whole, year, month, day);
        const double moved = platform::encodeDate(newyear, month, day);
        if (moved != 0)
            transaction->setDate(moved + (date - whole));
    }
    TDateHelper::SetDefaultYear(newyear);
    UpdateTransactionsView();
}

void TfmMain::ClearListView()
{
    // The rows go before their transactions. m_loaded also holds what a reader delivered
    // before it failed, so clearing it leaves nothing behind.
    m_model->removeAll();
    m_loaded.clear();
    m_batchRows = -1;
    // A typed end balance belongs to the statement it was typed for: the next one is
    // written with its own balance unless the user types one for it.
    m_ui.edOFXBalance->setValue(0);
    // No CSV load stands any longer, so "Review Mapping" must not treat what comes next as CSV.
    if (m_csv)
        m_csv->ReviewListCleared();
}
