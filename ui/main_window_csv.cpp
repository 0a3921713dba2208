// The main window's CSV road and its File menu commands "Open Mapping Folder" and "Convert
// Excel with IIF layout to IIF format...". The road itself lives in TCSVPath; the window
// hands it its controls and answers for the review list.

#include "ui/main_window.h"
#include "ui/main_window_csv.h"

#include "services/app_helpers.h"
#include "services/storage.h"
#include "ui/desktop_file_dialogs.h"
#include "ui/excel_to_iif.h"
#include "ui/review_list_model.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

// Each method of the host hands one request of TCSVPath to the window; the CSV road reaches the
// review list, the loaded transactions and the hint label only through these.
void TfmMainCSVHost::ClearListView()
{
    m_window.ClearListView();
}

TLoadedTransactions& TfmMainCSVHost::Transactions()
{
    // A reference to the window's own m_loaded, so what the CSV road adopts lands in the list that
    // ClearListView empties and rebuildView shows.
    return m_window.m_loaded;
}

void TfmMainCSVHost::UpdateTransactionsView()
{
    m_window.UpdateTransactionsView();
}

// Counts the model's rows, not m_loaded: during a load batch the rows can lag behind the loaded
// transactions until the batch rebuilds.
int TfmMainCSVHost::ReviewItemCount() const
{
    return m_window.m_model->rowCount();
}

// Swaps each row's AmountIn and AmountOut from firstRow to the last model row, negates its split
// parts, then rederives account balances and refills all rows.
void TfmMainCSVHost::ReverseSignsFrom(int firstRow)
{
    m_window.reverseSignsFrom(firstRow);
}

void TfmMainCSVHost::SetHintAsIs(const QString& text)
{
    m_window.m_ui.laHelpHint->setText(text);
}

void TfmMain::connectCSV()
{
    TCSVPathControls controls;
    controls.cbProfiles = m_ui.cbProfiles;
    controls.btReviewMapping = m_ui.btReviewMapping;
    controls.CSVView = m_ui.CSVView;
    controls.laProgress = m_ui.laProgress;
    controls.cbInputDateFormat = m_ui.cbInputDateFormat;
    controls.rbCreditCardPositive = m_ui.rbCreditCardPositive;
    controls.cbOFXAccountType = m_ui.cbOFXAccountType;
    controls.edOFXAccountNumber = m_ui.edOFXAccountNumber;
    controls.rawView = m_rawView;
    controls.pcMain = m_ui.pcMain;
    controls.tsGrid = m_ui.tsGrid;
    controls.tsSource = m_ui.tsSource;
    controls.pcSource = m_ui.pcSource;
    controls.tsSourceTableView = m_ui.tsSourceTableView;
    controls.tsSourceRawView = m_ui.tsSourceRawView;
    // The host is made before TCSVPath, which takes it by reference; the window owns the host
    // through m_csvHost.
    m_csvHost = std::make_unique<TfmMainCSVHost>(*this);
    m_csv = new TCSVPath(controls, *m_csvHost, this);
    // Read by the Excel command below whenever a chosen workbook cannot be opened.
    m_excelCannotOpenText = DefaultExcelCannotOpenText();
    connect(m_ui.OpenMappingFolder1, &QAction::triggered, this, &TfmMain::OpenMappingFolder1Click);
    connect(m_ui.mnExcelToIIF, &QAction::triggered, this, &TfmMain::ConvertExcelwithIIFlayouttoIIFformat1Click);
}

void TfmMain::OpenMappingFolder1Click()
{
    m_csv->OpenMappingFolder1Click();
}

void TfmMain::ConvertExcelwithIIFlayouttoIIFformat1Click()
{
    // The folder is always taken from the start, while the file name is replaced only when
    // keepsFileName is false.
    const TExcelDialogStart start =
        ExcelCommandDialogStart(m_ui.edFileName->text(), m_placeholderText, m_openDialogFolder);
    m_openDialogFolder = start.folder;
    if (!start.keepsFileName)
        m_openDialogFileName = start.fileName;
    platform::OpenFilesRequest request;
    request.title = m_openDialogTitle;
    request.filter = m_openDialogFilter;
    request.initialFolder = m_openDialogFolder;
    request.fileName = m_openDialogFileName;
    // One workbook per command, so only files.first() is converted.
    request.multiSelect = false;
    const QStringList files = activeFileDialogs().openFiles(request);
    if (!files.isEmpty())
        ConvertExcelWithIIFLayout(files.first(), m_excelCannotOpenText, m_cannotSaveText);
}
