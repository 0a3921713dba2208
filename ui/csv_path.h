#pragma once

// The main window's road for CSV statements: the profile drop-down, "Review Mapping" with
// the column-mapping dialog, loading the raw view's lines through a profile or a detected
// mapping into the window's loaded transactions, the table view of the file, and the folder
// of ".csvmap" profiles. The road is reached only through "Review Mapping", which sits in a
// hidden group and is enabled only after a CSV load.
//
// The window hands over the controls it owns (TCSVPathControls) and answers for its review
// list through TCSVPathHost; the road keeps the CSV state: the current mapping, the
// profile folder, the list of loads since the review list was last cleared and the tick of
// the last progress text.

#include "formats/csv_config.h"
#include "ui/load_problem_texts.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QWidget;
class TCSVTableModel;
class TLoadedTransactions;
class TRawView;

struct TCSVPathControls {
    QComboBox* cbProfiles = nullptr;
    QPushButton* btReviewMapping = nullptr;
    QTableView* CSVView = nullptr;
    QLabel* laProgress = nullptr;
    QComboBox* cbInputDateFormat = nullptr;
    QRadioButton* rbCreditCardPositive = nullptr;  // "Charges/Withdrawals": "Positive"
    QComboBox* cbOFXAccountType = nullptr;
    QComboBox* edOFXAccountNumber = nullptr;
    TRawView* rawView = nullptr;  // the raw view and the lines of the file read last
    QTabWidget* pcMain = nullptr;
    QWidget* tsGrid = nullptr;
    QWidget* tsSource = nullptr;
    QTabWidget* pcSource = nullptr;
    QWidget* tsSourceTableView = nullptr;
    QWidget* tsSourceRawView = nullptr;
};

// What the road needs of the window's review list.
class TCSVPathHost {
public:
    virtual ~TCSVPathHost() = default;
    // Frees the review list's transactions and empties both lists; the window then calls
    // TCSVPath::ReviewListCleared.
    virtual void ClearListView() = 0;
    // The window's loaded transactions, which the reader adds to.
    virtual TLoadedTransactions& Transactions() = 0;
    virtual void UpdateTransactionsView() = 0;
    virtual int ReviewItemCount() const = 0;
    // Swaps deposits and withdrawals of the review list's rows from firstRow on: the rows a
    // load has just added, as "Change + / -" does for every row.
    virtual void ReverseSignsFrom(int firstRow) = 0;
    // Shows a text in the help panel as it is.
    virtual void SetHintAsIs(const QString& text) = 0;
};

// What a load under a given mapping read: the transactions, and the column titles as the
// row reader built them from the mapping's start line.
struct TCSVMappedRead {
    int count = 0;
    QStringList header;
};

// The window's texts the road shows; the window's translation replaces them.
struct TCSVPathTexts {
    QString autoEntry = QStringLiteral("[auto]");
    QString loadedWithCount = QStringLiteral("The file is loaded and %d bank or credit card transactions are found.");
    QString loadedNone = QStringLiteral("The file is loaded, but no bank or credit card transactions are found.");
    QString noTransactionsFound =
        QStringLiteral("I could not find any transactions in this file. Please check the source tab.");
    // A profile whose output account type the output does not take (TLoadProblemTexts).
    QString profileAccountType = TLoadProblemTexts().profileAccountType;
    // A profile that cannot be saved: the window's words for an output it cannot write.
    QString cannotSave = QStringLiteral("Cannot save to this file");
    QString profileNotKept =
        QStringLiteral("The profile is saved, but not kept as the current one for the next start.");
};

class TCSVPath : public QObject {
    Q_OBJECT

public:
    // The column-mapping dialog as the road calls it; tests put a stand-in here.
    using TMapper = std::function<bool(const QStringList& CSV, TCSVConfig& CSVConfig, QString& profilename)>;

    TCSVPath(const TCSVPathControls& controls, TCSVPathHost& host, QObject* parent = nullptr);

    // The folder of the profiles, with a trailing separator.
    void setProfilesFolder(const QString& folder);
    QString profilesFolder() const { return m_profilesFolder; }
    QString profileFileName(const QString& name) const;

    void btReviewMappingClick();
    // Asks for the mapping and a profile name, saves the profile and reloads. Always 0.
    int ReviewMapping(bool doResetToPreviousState, const QString& aLabel, const QStringList& Lines,
                      TCSVConfig& CSVConfig);
    void ReloadCSVFile();
    // Reads Lines (none: nothing) under the profile (empty: a detected mapping); returns
    // the number of transactions read. aLabel names the file (rows without a date are
    // named by it).
    int LoadTransactions(const QString& aLabel, const QStringList* Lines, const QString& ProfileName,
                         bool RemapOnEmpty);
    // The load of the conversion without a window: reads Lines under Mapping (a profile
    // read before, as the conversion checked it) and nothing else, so a mapping that finds
    // no transaction is not replaced by a detected one; the table view, which no one sees
    // then, takes none of the rows.
    TCSVMappedRead LoadTransactionsWithMapping(const QString& aLabel, const QStringList& Lines,
                                               const TCSVConfig& Mapping);
    void LoadCSVHeader(const QStringList& Header);
    bool LoadCSVRow(quint32 RowNumber, const QStringList& Header, const QStringList& Row,
                    const TCSVConfig& CSVConfig, const QString& aLabel);
    // "Review Mapping" is enabled exactly when a CSV load happened since the last clear.
    void UpdateAvailableControls();
    // Refills the drop-down from the profile folder; keeps it as it is when there is none.
    void UpdateProfileList();
    // The selected profile's name; empty for the automatic entry or no selection.
    QString CurrentProfile() const;
    void OpenMappingFolder1Click();
    void CSVViewColumnClick(int column);

    // The window cleared its review list: no CSV load stands any longer.
    void ReviewListCleared();

    // The raw view's lines, as the file was read (all of them, also where the view shows
    // only the start).
    QStringList RawViewLines() const;

    TCSVConfig& conf() { return m_conf; }
    const QStringList& loadList() const { return m_loadList; }
    QString& lastLabel() { return m_lastLabel; }
    TCSVPathTexts& texts() { return m_texts; }
    TCSVTableModel* csvViewModel() const { return m_csvModel; }
    void setMapper(TMapper mapper) { m_mapper = std::move(mapper); }

private:
    // droppedLines: the blank lines preparing the lines removed from the file's start.
    int readLines(QStringList& lines, const QString& aLabel, qsizetype droppedLines);
    // Reads the prepared lines under the mapping in force, falling back to a detected one
    // when asked; then the views and the help panel.
    int loadPrepared(QStringList& lines, const QString& aLabel, qsizetype droppedLines, bool fallbackToDetection,
                     bool RemapOnEmpty);
    void flushRows();
    // False when the profile is refused (after saying why); a profile whose file has gone
    // leaves the mapping in force.
    bool applyProfile(const QString& profileName);
    // The mapping in force from now on, with the output account values it gives.
    void useMapping(const TCSVConfig& mapping);
    void dropProfileSelection();
    void showOutcome(int count);
    bool selectSavedProfile(const QString& name);

    TCSVPathControls m_ui;
    TCSVPathHost& m_host;
    TCSVTableModel* m_csvModel = nullptr;
    QList<QStringList> m_pendingRows;  // rows read but not yet handed to the table
    TMapper m_mapper;
    TCSVPathTexts m_texts;
    TCSVConfig m_conf;
    QString m_profilesFolder;
    QString m_lastLabel;  // nothing sets it: CSV transactions join accounts of no file
    QStringList m_loadList;
    quint32 m_lasttick = 0;
    quint32 m_lastPump = 0;
    bool m_tableViewKept = true;  // whether the rows read go to the table view
    QStringList m_lastHeader;  // the column titles of the last read, as the row reader built them
    int m_creditCardCounter = 0;
    int m_creditCardTotalCounter = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_sortColumn = -1;
};
