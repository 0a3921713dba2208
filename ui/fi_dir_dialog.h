#pragma once

// "Bank ID Lookup": finds the financial-institution directory that an installed Quicken
// keeps ("fidir.txt", tab-separated, two heading lines), lists its active institutions
// with a search box, and hands back the bank ID of the row the user picks. The list is
// filtered again half a second after the last keystroke; typing during a long rebuild
// stops it and starts over with the new text.

#include "services/translatable.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

// One institution line of the directory as the list shows it.
struct TFiDirRow {
    QString BankID;    // field 0
    QString Name;      // field 3
    QString Status;    // the first of fields 7 to 9 containing "ACTIVE", trimmed, upper case
    QString Services;  // the "&WEB-CONNECT" field after the status, trimmed, upper case
};

// Reads one line of the directory (heading lines are the caller's business).
TFiDirRow ParseFiDirLine(const QString& line);
// Whether the row is listed for the upper-cased search text: institutions whose status
// reads anything but "ACTIVE" are not; lines without status are.
bool FiDirRowListed(const TFiDirRow& row, const QString& upperFilter);

class TfmFiDir final : public QDialog, public ITranslatable {
    Q_OBJECT
public:
    explicit TfmFiDir(QWidget* parent = nullptr);
    ~TfmFiDir() override;

    // Searches for the directory and lets the user pick; the bank ID or empty. Tells the
    // user when no directory is installed. The dialog, made on first use, belongs to owner.
    // While one lookup runs (its list build lets events in), another gives empty at once.
    static QString LookupINTUBID(QWidget* owner = nullptr);
    static QString SelectBankID(const QString& filename, QWidget* owner = nullptr);
    // The dialog the lookups share, if one was made.
    static TfmFiDir* Instance();
    // The directory path the last lookup found (empty when none).
    static QString LastFoundPath();
    // Frees the shared dialog (also done when its owner goes).
    static void ReleaseInstance();

    void PopulateList(const QString& filename, const QString& filter, bool force);
    QStringList& GetFiDirList();
    void ActivateRepopulation();

    QString FileName() const { return FFileName; }
    QString SearchString() const { return FSearchString; }

    void Translate(quint16 iKey, const QString& value) override;
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmFiDir"); }
    void PostTranslate() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static QString pickBankID(const QString& filename, QWidget* owner);
    void buildControls();
    void edSearchChange();
    void edSearchEnter();
    void edSearchExit();
    void Timer1Timer();
    void ListView1DblClick();
    void fitColumns();

    QTreeWidget* ListView1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLineEdit* edSearch = nullptr;
    QPushButton* btSelect = nullptr;
    QPushButton* btClose = nullptr;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;

    QStringList FList;
    QString FFileName;
    QString FFilter;
    // Whether the list shows all rows for FFilter; false while a build runs and after one
    // was interrupted, so a later request for the same text builds again.
    bool FFilterComplete = false;
    // Counts list builds, so a build that let events in sees whether another one ran meanwhile.
    quint64 FBuildCount = 0;
    bool FTimerEnabled = true;
    QString FSearchString;
    bool FNeedRepopulate = true;
};

// The main window's "Look up" button: a bank ID the user picks replaces the text of the
// INTU.BID box; nothing picked (or no directory) leaves it as it was.
void btLookUpINTUBIDClick(QComboBox* edINTUBID);
