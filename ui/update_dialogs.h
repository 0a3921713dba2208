#pragma once

// The two small windows of the update check: TfmSelfUpdate offers a newer version and
// shows the download's progress (its "Later" button also stops a running download);
// TfmUpdateCheck asks before a periodic check and edits its two settings. Both are
// translated (sections "TfmSelfUpdate" and "TfmUpdateCheck") and live for one call.

#include "services/self_updater.h"
#include "services/translatable.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

extern QString NewVersionText;          // "New version %s is available!"
extern QString MajorUpgradeText;        // added to the description in upgrade mode
extern QString LearnMoreText;           // the update button's caption in upgrade mode
extern QString UpToDateText;            // "The application is up to date"
extern QString UpdatesUnavailableText;  // "Updates are not available at this moment"

// The answer of an update check that made no offer, in the user's language (section
// "TfmSelfUpdate", read anew for each answer): up to date, why no answer came, why the
// update failed; empty when there is nothing to tell (the user postponed).
QString UpdateAnswerText(quint16 result, const TUpdateFailure& failure);
// Shows that answer in a message box: the showAnswer of the installed update dialogs.
void ShowUpdateAnswer(quint16 result, const TUpdateFailure& failure);

class TfmSelfUpdate final : public QDialog, public ITranslatable {
    Q_OBJECT
public:
    explicit TfmSelfUpdate(QWidget* parent = nullptr);
    ~TfmSelfUpdate() override;

    // Shows the offer modally. 1: the proceed operation started the new version; 3: it
    // reported a failure; 2: "Later", Esc or the close box (always 2 in upgrade mode).
    static int ShowUpdate(const QString& aVersion, const QString& Description, TUpdateProceedProc aProceedProc,
                          const QString& ProductURLLabel, const QString& ProductURL, bool IsUpgrade);

    // The callbacks handed to the proceed operation.
    void ProgressStatus(int aPosition);
    bool CheckForCancel();
    void Failure();

    void Translate(quint16 iKey, const QString& value) override;
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmSelfUpdate"); }
    void PostTranslate() override {}

    int ModalResult() const { return m_modalResult; }

    QLabel* laVersion;
    QLabel* laDescription;
    QPlainTextEdit* meDescription;
    QLabel* www;
    QProgressBar* ProgressBar1;
    QPushButton* btUpdate;
    QPushButton* btLater;
    TUpdateProceedProc ProceedProc;

public slots:
    void btUpdateClick();
    void btLaterClick();
    void wwwClick();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void pumpMessages();

    int m_modalResult = 0;
    bool m_proceeding = false;
};

class TfmUpdateCheck final : public QDialog, public ITranslatable {
    Q_OBJECT
public:
    explicit TfmUpdateCheck(QWidget* parent = nullptr);
    ~TfmUpdateCheck() override;

    // Asks whether to check now. "Check" and "Close" store both boxes into the settings;
    // the close box stores nothing. True for "Check".
    static bool CheckForUpdate(TUpdateSettings& UpdateSettings);

    void Translate(quint16 iKey, const QString& value) override;
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmUpdateCheck"); }
    void PostTranslate() override {}

    QLabel* laMessage;
    QCheckBox* ckDoChecks;
    QCheckBox* ckDoQuietly;
    QPushButton* btCheck;
    QPushButton* btClose;

public slots:
    // The close box: no answer, nothing stored.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Modal results of TfmUpdateCheck.
constexpr int kCheckResultCheck = 1;
constexpr int kCheckResultClose = 7;
