#pragma once

// The main window: load statement files, review their transactions, convert the checked
// ones to a QFX file.
//
// The class is spread over several files by concern:
//   main_window.cpp          construction, wiring of signals, placeholder of the file box
//   main_window_ui.cpp       the controls and their layout (TfmMainUi)
//   main_window_startup.cpp  creation step by step, the first idle moment, closing, the
//                            command line
//   main_window_settings.cpp the settings read at creation and written at closing
//   main_window_commands.cpp menus, INTU.BID presets, currency list, CSV profiles
//   main_window_texts.cpp    translation keys and the Language menu; Qt's own dialog
//                            texts follow the language (TQtTranslation, qt_translation.*)
//   main_window_loading.cpp  Browse, Enter, the load gate, reading, the date re-scan,
//                            clearing the list
//   main_window_review.cpp   the review list: rebuild, sort, sign commands, payee rules
//   main_window_convert.cpp  Convert: the save dialog, the checked rows, writing the file
//   main_window_csv.cpp      the window's side of the CSV road (TCSVPath), the mapping
//                            folder and the Excel-to-IIF command
//   main_window_quiet.cpp    the window's side of the conversion without a window
//                            (TfmMainQuietWindow, over the window's public operations)
// Decisions that need no window live in plain classes: TLoadedTransactions (model/: owns
// the loaded transactions and alone frees them), TStatementFile and TDateRescan (formats/:
// reading a file, dates read again), TReviewListModel / TReviewSortProxy (the list),
// TQfxExport (formats/: writing the QFX file, from the writer settings to the saved bytes),
// TLeftOutTransactions (model/: which rows are left out of it for want of a date or an
// amount, and why) with TLeftOutMessage (ui/: the words that name them), TQuietConversion
// (ui/: the conversion from the command line, which checks its inputs with TQuietInputs,
// reads them, drives the window through TQuietWindow and gives the exit status;
// TfmTarnwick::Convert runs it).
//
// Dialogs, message boxes and the shell are reached through platform::FileDialogs,
// platform::Prompter (MsgBox) and platform::Shell (ShellOpenFile), so tests drive the real
// window offscreen with fakes installed.

#include "formats/qfx_export.h"
#include "model/loaded_transactions.h"
#include "platform/file_problem.h"
#include "services/translatable.h"
#include "ui/left_out_message.h"
#include "ui/load_problem_texts.h"
#include "ui/quiet_texts.h"
#include "ui/main_window_ui.h"

#include <QChar>
#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TCSVPath;
class TQtTranslation;
class TRawView;
class TfmMainCSVHost;
class TParsedTransaction;
class TReviewListModel;
class TReviewSortProxy;
class QModelIndex;
class QAction;
class QCloseEvent;
class QMenu;
class QShowEvent;
class QWheelEvent;
class QAbstractScrollArea;

class TfmMain : public QMainWindow, public ITranslatable {
    Q_OBJECT

public:
    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // --- start-up and shutdown ---
    void FormCreate();
    // Runs its work once, at the first idle moment after the window is on screen.
    void ApplicationEvents1Idle();
    // Writes every setting back; never refuses.
    void FormCloseQuery();
    void FormDestroy();
    // Selects the CSV profile the command line names and puts the last existing file named
    // into the file-name box, where it waits to be loaded (the window's start; the
    // conversion without a window reads its files itself).
    void LoadFromCommandLine();
    bool firstTimeRun() const { return m_firstTimeRun; }
    bool firstTimePending() const { return m_firstTime; }
    QString profilesFolder() const { return m_profilesFolder; }

    // --- commands ---
    void mnOnlineHelpClick();
    void mnCheckForUpdatesClick();
    void mnAboutClick();
    void btSetUSINTUBIDClick();
    void btSetCanadaINTUBIDClick();
    void btLookUpINTUBIDClick();
    void mnAddEditTranslationClick();
    void Submitselectedtranslation1Click();
    // Shows a control's hint (empty: the general hint) in the help panel, or s itself when
    // AsIs.
    void SetHint(const QString& s, bool AsIs = false);
    void btHintClick();
    void edINTUBIDExit();
    void edOFXCurrencyDropDown();
    void UpdateProfileList();
    void cbProfilesChange() {}
    void edlogsearchChange();
    void btPasteFromClipboardClick() {}
    void cbInputDateFormatChange() {}
    void cbTargetChange() {}
    void edYearChange() {}
    void rgCreditCardSwitchClick() {}
    void CheckForIssues() {}
    static QStringList& B10CK();
    // The chosen CSV profile; empty for the automatic entry or none.
    QString currentProfile() const;

    // --- texts ---
    void Translate(quint16 iKey, const QString& value) override;
    QString GetTranslateSectionName() const override;
    void PostTranslate() override;
    void mnLanguageClick();
    void LanguageItemClick(QAction* item);

    // --- loading ---
    void btReadFileClick();
    // Enter in the file-name box.
    void edFileNameKeyPress();
    void ckNoBodyDetectionClick();
    // Loads an existing .QBO, .QIF, .OFX or .QFX file and rebuilds the list; ignores any
    // other file. False when a reader failed, so a multi-file Browse stops.
    bool LoadSupportedFile(const QString& fileName);
    // Reads the file into the raw view and hands it to its reader; false when the reader
    // failed (after the error was shown).
    bool LoadFile(const QString& fileName);
    void ReloadFile();
    void AdjustYear(int newyear);
    // Frees every transaction delivered since the last clear and empties the list.
    void ClearListView();
    void edFileNameEnter();
    void edFileNameExit();
    // Whether the file-name box shows its placeholder text.
    bool showsPlaceholder() const;

    // --- review list ---
    void UpdateTransactionsView();
    void RepopulateItems();
    void PopulateColumnHeader();
    void lvImportColumnClick(int column);
    void lvImportItemDblClick(const QModelIndex& viewIndex);
    void btChangeAmountSignClick();
    // Swaps deposits and withdrawals of the rows from firstRow on ("Change + / -" takes all).
    void reverseSignsFrom(int firstRow);
    void ckSelectAllClick();
    void PayeeMappingExit();
    // Widens every column narrower than its caption plus 20 pixels; never narrows.
    void AdjustColumnWidthByHeader(QTableView* view);
    bool NeedsReverse() const;
    QStringList payeeRules() const;
    void setPayeeRules(const QStringList& rules);

    // --- conversion ---
    void btSaveClick();
    // The transactions of the checked rows in display order that are written; the list
    // does not own them. Those without a date or an amount are never written (any value
    // given them would be made up): they are left out, and named by
    // checkedLeftOutTransactions.
    QList<TParsedTransaction*> PrepareTransactionList() const;
    bool hasCheckedTransaction() const;
    // The checked rows' transactions without a date or an amount, in the order they were
    // read; *anyWritten: whether a checked row remains to be written.
    QList<const TParsedTransaction*> checkedLeftOutTransactions(bool* anyWritten) const;
    // Writes the checked rows to the file with the output options (TQfxExport::writeFile);
    // false, after saying why, when the file was not written.
    bool SaveOFXFile(const QString& aFileName);
    TQfxOutputOptions outputOptions() const;

    // --- what the conversion without a window drives (TfmMainQuietWindow) ---
    // Runs load for each file in turn as one load of the window: a busy cursor while it
    // runs, and one rebuild of the list at its end however many files it reads; stops when
    // load says false (then false).
    bool loadInOneBatch(const QStringList& files, const std::function<bool(const QString&)>& load);
    // Hands a statement file's text to its reader as a load does, without the raw view, and
    // shows what it gave; false when the reader failed (after the error was shown).
    bool loadStatementText(const QString& text, const QString& fileName);
    // The window's words for the messages it shares with that conversion.
    const TLoadProblemTexts& loadProblemTexts() const { return m_loadProblemTexts; }
    const TLeftOutTexts& leftOutTexts() const { return m_leftOutTexts; }
    // Its words, in its language, for the messages only that conversion says.
    const TQuietTexts& quietTexts() const { return m_quietTexts; }

    // State the start-up and the settings read and write.
    const QList<TParsedTransaction*>& transactions() const { return m_loaded.list(); }
    QString placeholderText() const { return m_placeholderText; }
    QString openDialogFolder() const { return m_openDialogFolder; }
    void setOpenDialogFolder(const QString& folder) { m_openDialogFolder = folder; }
    QString openDialogFileName() const { return m_openDialogFileName; }
    void setOpenDialogFileName(const QString& name) { m_openDialogFileName = name; }
    QString saveDialogFolder() const { return m_saveDialogFolder; }
    void setSaveDialogFolder(const QString& folder) { m_saveDialogFolder = folder; }
    QString saveDialogFileName() const { return m_saveDialogFileName; }
    void setSaveDialogFileName(const QString& name) { m_saveDialogFileName = name; }
    QChar systemDecimalSeparator() const { return m_systemDecimalSeparator; }
    TReviewListModel* reviewModel() const { return m_model; }
    TReviewSortProxy* reviewOrder() const { return m_order; }
    TfmMainUi& controls() { return m_ui; }
    // The raw view and the lines of the file read last.
    TRawView* rawView() const { return m_rawView; }

    // --- CSV road and the Excel-to-IIF command (main_window_csv.cpp) ---
    TCSVPath* csvPath() const { return m_csv; }
    void OpenMappingFolder1Click();
    void ConvertExcelwithIIFlayouttoIIFformat1Click();

protected:
    // How the window starts: shown with its message loop, or for the conversion without a
    // window (TfmTarnwick), which leaves its folders, the first-run mark and the install
    // notice to the window's first start, and the command line to the conversion.
    enum class TStart { Window, Quiet };
    TfmMain(TStart start, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class TfmMainCSVHost;
    void connectCSV();
    // Creation, in its order.
    void hideUnusedPanels();
    void applyStoredLanguage();
    void restoreDialogPaths();
    void restoreInputOptions();
    void presetCountry();
    void restoreOutputOptions();
    void restoreTarget();
    // Select the item named by the stored text, or the first.
    void selectStoredInputDateFormat();
    void selectStoredTarget();
    void setUpYear();
    void translateWindow();
    // Says once, in the window's language, that the settings file cannot be read.
    void reportUnreadableSettings();
    // Marks the first start in the settings (a refusal said in the window's language).
    void detectFirstRun();
    void restoreProfile();
    // The folder subFolder beside the maker-wide settings, made when missing at the
    // window's start and never by the conversion without a window.
    QString dataFolder(const QString& subFolder) const;
    void restoreBounds();
    // At the first start (no stored bounds): wide enough for the review list's leading
    // columns and tall enough for the output panel's controls, as far as the screen allows,
    // done once the window is laid out.
    void fitFirstWindow();
    void heightenForOutputPanel();
    // Closing.
    void storeOutputOptions();
    void storeBoundsAndInput();
    void connectCommands();
    // The mouse wheel scrolls the list or text the mouse was last over, one line a notch.
    void connectWheel();
    QList<QAbstractScrollArea*> wheelTargets() const;
    QAbstractScrollArea* wheelTargetOf(QObject* viewport) const;
    bool routeWheel(QWheelEvent* event);
    // Drop-down lists and number boxes: outside the output panel their values change by the
    // wheel only with focus.
    static bool isValueControl(const QObject* object);
    // The output panel's contents, whose controls never take the wheel.
    bool isInOutputPanel(const QObject* object) const;
    // A wheel turn over a control that does not take it, for the panel it is in.
    void passWheelOn(QWidget* control, const QWheelEvent* event);
    // True when the wheel turn was passed on or stopped rather than left to the control.
    bool filterWheel(QObject* watched, QWheelEvent* event);
    bool translateCaption(quint16 iKey, const QString& value);
    bool translateColumnCaption(quint16 iKey, const QString& value);
    bool translateMessage(quint16 iKey, const QString& value);
    bool translateLaterMessage(quint16 iKey, const QString& value);

    void connectLoading();
    void connectReview();
    void connectOutput();
    void buildOpenDialogFilter();
    void prepareOpenDialog();
    void loadChosenFiles(const QStringList& files);
    // Enter and "Parse as is": one file, and a message when it gave nothing.
    void loadNamedFile(const QString& fileName);
    // LoadSupportedFile, adding to problems what went wrong when the file gave nothing;
    // false when its reader failed (that error has been shown).
    bool loadNotingProblem(const QString& fileName, QStringList& problems);
    void reportLoadProblems(const QStringList& problems);
    // One load: a busy cursor while it runs, and one rebuild of the list at its end however
    // many files it reads (main_window_loading.cpp; loadInOneBatch).
    class LoadBatch;
    // The list's rows anew from the first count transactions.
    void rebuildView(qsizetype count);
    // A statement file's text through its reader, every date in one order; false when the
    // reader failed (after the error was shown).
    bool readStatement(const QString& text, const QString& fileName);
    bool runReader(const QString& text, const QString& fileName);
    // The list shows what was read: at the end of the load batch under way, else now.
    void showLoaded();
    // Model rows in the order the list shows them.
    QList<int> sourceRowsInDisplayOrder() const;
    int sourceRow(const QModelIndex& viewIndex) const;
    void autoFitColumns();
    // Widens the date and row-number columns to the widest text their formats can give.
    void fitWidestDatesAndRowNumbers();
    void widenColumnFor(int column, const QStringList& texts);
    bool confirmForcedName(const QString& chosen, const QString& target);
    // Writes the file, then names the checked transactions left out for want of a date or
    // an amount.
    void writeChosenFile(const QString& target, const QList<const TParsedTransaction*>& leftOut);

    const TStart m_start;
    TfmMainUi m_ui;
    QMetaObject::Connection m_focusConnection;
    TReviewListModel* m_model = nullptr;
    TReviewSortProxy* m_order = nullptr;
    // Every transaction the readers delivered since the last clear, in delivery order. The
    // one owner of them: the review list's rows only point at them, the CSV road adds to
    // them through it, and ClearListView (also at the window's end) frees them, rows first.
    TLoadedTransactions m_loaded;
    // Why the file LoadFile read last could not be read; None when it could.
    platform::FileProblem m_readProblem;
    // How many bytes of the file LoadFile read last were read as U+FFFD because they are no
    // UTF-8 in a file that says it is UTF-8 (TStatementFile::decodeText); 0 for most files.
    int m_strayBytes = 0;
    // Inside a LoadBatch: how many of m_loaded its rebuild shows (those of the files
    // read completely), -1 when the rows already show them all (no file was read since
    // the batch began or the list was cleared or rebuilt whole).
    LoadBatch* m_loadBatch = nullptr;
    qsizetype m_batchRows = -1;
    std::unique_ptr<TfmMainCSVHost> m_csvHost;
    // Qt's own texts (dialog buttons and labels) in the window's language.
    std::unique_ptr<TQtTranslation> m_qtTranslation;
    TCSVPath* m_csv = nullptr;  // owned by the window as its QObject child
    TRawView* m_rawView = nullptr;  // owned by the window as its QObject child
    QString m_excelCannotOpenText;
    QChar m_systemDecimalSeparator;
    // Per column: 0 none, 1 ascending, 2 descending.
    QList<int> m_sortDirections;

    quint32 m_lasttick = 0;
    bool m_firstTime = false;
    bool m_firstTimeRun = false;
    bool m_idleArmed = false;
    bool m_fitFirstWindow = false;
    QWidget* m_gridundermouse = nullptr;
    // The control whose hint SetHint showed last (empty: the general hint) and that hint's
    // text, so that a change of language shows it again in the new language; none while
    // the panel shows a text as it stands.
    std::optional<QString> m_hintControl;
    QString m_hintShown;
    int m_wheelDelta = 0;  // turns of a fine-grained wheel not yet a whole notch
    QMenu* m_mnFieldList = nullptr;
    QStringList m_lastFieldList;
    QString m_profilesFolder;

    // Window texts (built-in English until a translation sets them).
    QString m_placeholderText = QStringLiteral("Type a file name here or browse and load...");
    QString m_cannotSaveText = QStringLiteral("Cannot save to this file");
    QString m_foreignLinkText = QStringLiteral(
        "%0:s was not written: it is a link that another account put in a folder anyone may write to, and following "
        "it could replace someone else's file.");
    QString m_allFilesText = QStringLiteral("All Files");
    QString m_statementsText = QStringLiteral("Statements");
    QString m_openDialogTitle = QStringLiteral("Select a file with transactions");
    QString m_saveDialogTitle = QStringLiteral("Save data to...");
    QString m_csvNothingFoundText =
        QStringLiteral("The file is loaded, but no bank or credit card transactions are found.");
    QString m_csvFoundText = QStringLiteral("The file is loaded and %d bank and credit card transactions are found.");
    QString m_autoProfileText = QStringLiteral("[auto]");
    // Messages of loading, converting and the settings (placeholders: ui/message_text.h).
    TLoadProblemTexts m_loadProblemTexts;
    QString m_alreadyExistsText = QStringLiteral("%0:s already exists.");
    QString m_replaceQuestionText = QStringLiteral("Do you want to replace it?");
    QString m_readerFailedText = QStringLiteral("The file could not be read.");
    QString m_renameFileText = QStringLiteral("Please rename the file, so it does not have accented characters.");
    QString m_settingsUnreadableText = QStringLiteral(
        "The settings file %0:s cannot be read (%1:s). Brenmoor starts with its default settings and leaves that "
        "file as it is.");
    QString m_languageNotKeptText = QStringLiteral("The language is not kept for the next start.");
    QString m_sessionNotSavedText = QStringLiteral("The settings of this session are not saved.");
    QString m_settingsNotKeptText = QStringLiteral("Brenmoor goes on, but cannot keep its settings.");
    QString m_profileNotKeptText =
        QStringLiteral("The profile is saved, but not kept as the current one for the next start.");
    TLeftOutTexts m_leftOutTexts;
    TQuietTexts m_quietTexts;
    QString m_openDialogFilter;

    // The open and save dialogs keep their folder and file name for the whole run.
    QString m_openDialogFolder;
    QString m_openDialogFileName;
    QString m_saveDialogFolder;
    QString m_saveDialogFileName;
};
