#pragma once

// The controls of the main window and how they are laid out: a top strip with the
// file-name box, a left column with the list commands, the page control in the centre
// (review list, source views, payee rules) and the output panel on the right. Every
// control carries its name as objectName. Panels of the CSV road and of the other output
// formats exist but stay hidden.

#include <QString>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class QWidget;
class TPayeeRuleEditor;

struct TfmMainUi {
    // Top strip.
    QLineEdit* edFileName = nullptr;
    QPushButton* btReadFile = nullptr;
    QPushButton* btPasteFromClipboard = nullptr;

    // Left column.
    QGroupBox* grListCommands = nullptr;
    QPushButton* btChangeAmountSign = nullptr;
    QCheckBox* ckSelectAll = nullptr;
    QGroupBox* paInputDateFormat = nullptr;  // hidden
    QLabel* laCSVDateFormat = nullptr;
    QComboBox* cbInputDateFormat = nullptr;
    QLabel* laDefaultYear = nullptr;
    QSpinBox* edYear = nullptr;
    QGroupBox* paCSVInput = nullptr;  // hidden
    QCheckBox* ckNoBodyDetection = nullptr;
    QGroupBox* rgCreditCardSwitch = nullptr;
    QRadioButton* rbCreditCardNegative = nullptr;
    QRadioButton* rbCreditCardPositive = nullptr;
    QGroupBox* rgFieldSeparator = nullptr;
    QRadioButton* rbSeparatorAuto = nullptr;
    QRadioButton* rbSeparatorComma = nullptr;
    QRadioButton* rbSeparatorSemicolon = nullptr;
    QRadioButton* rbSeparatorTab = nullptr;
    QGroupBox* paCSVMapping = nullptr;  // hidden
    QComboBox* cbProfiles = nullptr;
    QPushButton* btReviewMapping = nullptr;

    // Centre.
    QTabWidget* pcMain = nullptr;
    QWidget* tsGrid = nullptr;
    QTableView* lvImport = nullptr;
    QLabel* laProgress = nullptr;
    QPushButton* btSave = nullptr;
    QWidget* tsIssues = nullptr;  // hidden
    QWidget* tsSource = nullptr;
    QTabWidget* pcSource = nullptr;
    QWidget* tsSourceTableView = nullptr;
    QTableView* CSVView = nullptr;
    QWidget* tsSourceRawView = nullptr;
    QPlainTextEdit* meFileSource = nullptr;
    QWidget* tsLog = nullptr;  // hidden
    QLineEdit* edlogsearch = nullptr;
    QPlainTextEdit* meLog = nullptr;
    QWidget* tsPayeeMapping = nullptr;
    TPayeeRuleEditor* PayeeMapping = nullptr;
    QLabel* laPayeeMappingHelp = nullptr;

    // Output panel.
    QScrollArea* paOutput = nullptr;
    QLabel* laTarget1 = nullptr;
    QComboBox* cbTarget = nullptr;
    QComboBox* edINTUBID = nullptr;
    QPushButton* btLookUpINTUBID = nullptr;
    QPushButton* btSetUSINTUBID = nullptr;
    QPushButton* btSetCanadaINTUBID = nullptr;
    QGroupBox* paOutputOFX = nullptr;
    QLabel* laOFXDefaultAccountType = nullptr;
    QComboBox* cbOFXAccountType = nullptr;
    QLabel* laDefaultAccountNumber = nullptr;
    QComboBox* edOFXAccountNumber = nullptr;
    QLabel* laOFXDefaultCurrency = nullptr;
    QComboBox* edOFXCurrency = nullptr;
    QLabel* laBalance = nullptr;
    QDoubleSpinBox* edOFXBalance = nullptr;
    QLabel* laOFXBankID = nullptr;
    QComboBox* edOFXBankID = nullptr;
    QLabel* laOFXBranchID = nullptr;
    QComboBox* cbBranchID = nullptr;
    QLabel* laOFXEncoding = nullptr;
    QComboBox* cbOFXEncoding = nullptr;
    QCheckBox* ckPayeeMemoDuplicate = nullptr;
    QCheckBox* ckDeterministicReference = nullptr;
    QCheckBox* ckOpenAfterSave = nullptr;
    QGroupBox* paOutputQIF = nullptr;  // hidden
    QLabel* laQIFAccountType = nullptr;
    QComboBox* cbQIFAccountType = nullptr;
    QLabel* laQIFAccountName = nullptr;
    QLineEdit* edQIFAccountName = nullptr;
    QCheckBox* ckMarkAllCleared = nullptr;
    QLabel* laQIFEncoding = nullptr;
    QComboBox* cbQIFEncoding = nullptr;
    QGroupBox* grQIFOutDecimals = nullptr;
    QLabel* laQIFAmountFormat = nullptr;
    QSpinBox* edQIFAmountDecimals = nullptr;
    QLabel* laQIFSharesFormat = nullptr;
    QSpinBox* edQIFSharesDecimals = nullptr;
    QRadioButton* rbQIFOutDot = nullptr;
    QRadioButton* rbQIFOutComma = nullptr;
    QLabel* laQIFDateFormat = nullptr;
    QComboBox* cbQIFDateFormat = nullptr;
    QGroupBox* paOutputIIF = nullptr;  // hidden
    QLabel* laIIFAccountName = nullptr;
    QLineEdit* edIIFAccountName = nullptr;
    QLabel* laIIFExpenseCategory = nullptr;
    QLineEdit* edIIFExpenseCategory = nullptr;
    QLabel* laIIFIncomeCategory = nullptr;
    QLineEdit* edIIFIncomeCategory = nullptr;
    QLabel* laIIFDateFormat = nullptr;
    QComboBox* cbIIFDateFormat = nullptr;
    QGroupBox* rgIIFFileType = nullptr;
    QRadioButton* rbIIFTransactions = nullptr;
    QRadioButton* rbIIFDonations = nullptr;
    QRadioButton* rbIIFBills = nullptr;
    QGroupBox* paOutputCSV = nullptr;  // hidden
    QGroupBox* rgCSVTarget = nullptr;
    QRadioButton* rbCSVTargetCSV = nullptr;
    QRadioButton* rbCSVTargetXLSX = nullptr;
    QRadioButton* rbCSVTargetXLS = nullptr;
    QRadioButton* rbCSVTargetQuickbooksOnline = nullptr;
    QRadioButton* rbCSVTargetXero = nullptr;
    QRadioButton* rbCSVTargetMint = nullptr;
    QRadioButton* rbCSVTargetClipboard = nullptr;
    QLabel* laOutputCSVDateFormat = nullptr;
    QComboBox* edOutputCSVDateFormat = nullptr;

    // Help panel under the output panel.
    QLabel* laHelpHint = nullptr;
    QPushButton* btHint = nullptr;  // hidden

    QSplitter* spColumns = nullptr;
    QSplitter* spOutput = nullptr;

    // Menus.
    QMenu* mnFile = nullptr;
    QAction* mnLoad = nullptr;
    QAction* mnSave = nullptr;
    QAction* OpenMappingFolder1 = nullptr;
    QAction* mnExcelToIIF = nullptr;  // hidden
    QAction* mnExit = nullptr;
    QMenu* mnEdit = nullptr;
    QMenu* mnLanguage = nullptr;
    QAction* mnAddEditTranslation = nullptr;
    QAction* Submitselectedtranslation1 = nullptr;
    QMenu* mnHelp = nullptr;
    QAction* mnOnlineHelp = nullptr;
    QAction* mnCheckForUpdates = nullptr;
    QAction* mnAbout = nullptr;

    // Builds every control on the window with its English caption.
    void setupUi(QMainWindow* window);
    // Width the review list needs to show its check box, row number, date, the three
    // amount columns and a payee as long as OFX allows (32 characters) side by side, with
    // the captions in the current language.
    int leadingColumnsWidth() const;

private:
    QWidget* buildLeftColumn();
    QGroupBox* buildCsvInputGroup();
    QWidget* buildCentre();
    QWidget* buildRightColumn();
    QGroupBox* buildOfxOutputGroup();
    void buildHiddenOutputGroups(QVBoxLayout* layout);
    QGroupBox* buildQifOutputGroup();
    QGroupBox* buildQifDecimalsGroup();
    QGroupBox* buildIifOutputGroup();
    QGroupBox* buildCsvOutputGroup();
    void buildMenus(QMainWindow* window);
};
