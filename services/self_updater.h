#pragma once

// The update check and the self-updater.
//
// CheckUpdates fetches the descriptor from the download host ("version" and "description"
// lines), offers a newer version in the offer dialog (TfmSelfUpdate), downloads the
// package (a zip archive) into a folder of its own in the temporary folder, unpacks the
// new executable beside it, starts it with administrator rights and the command line
// "setup" "<path of this executable>" and then removes the folder. That instance calls
// CopyMe and StartMe: it keeps the old executable as "<name>_previous.exe", copies itself
// over it and starts the result (when pkexec gave it root's rights, as the user who asked
// for the update, on that user's display). The transfers and the unpacked executable have
// bounds (updater::Limits); past one the update fails.
//
// Versions are compared as text, UTF-16 code unit by code unit: 3.0.10.0 is not newer
// than 3.0.9.0. Released versions are numbered so that this holds.

#include "services/storage.h"

#include <QString>

#include <functional>
#include <utility>

using TUpdateProgressProc = std::function<void(int position)>;  // per cent, 0 to 100
using TUpdateCancelProc = std::function<bool()>;                // true: stop the download
using TUpdateFailureProc = std::function<void()>;               // the update did not go through
// Carries out the update; true when the new executable was started.
using TUpdateProceedProc =
    std::function<bool(TUpdateProgressProc aProgressProc, TUpdateCancelProc aCancelProc, TUpdateFailureProc aFailureProc)>;

// The two settings the reminder dialog edits.
struct TUpdateSettings {
    bool DoChecks = true;
    bool DoQuietly = false;
};

// Why an update check got no answer or an update did not go through. The services say what
// happened; the window words each kind in the user's language (ui/update_dialogs.h), with
// the detail in the server's or the system's words where there is one.
enum class TUpdateFailureKind {
    None,
    NoConnection,        // detail: the network's reason ("Connection refused")
    ServerStatus,        // detail: the HTTP status
    DescriptorTooLarge,  // detail: the bound in bytes
    PackageTooLarge,     // detail: the bound in bytes
    Stalled,             // the server stopped sending for longer than the idle limit
    TooSlow,             // the transfer took longer than its total limit
    UnsafeRedirect,      // detail: the plain HTTP address the server sent the request on to
    NotAnArchive,        // the package is no zip archive
    NoProgram,           // detail: the name of the program the package lacks
    DamagedProgram,      // detail: the archive's reason (a CRC-32 or size that does not match)
    ProgramTooLarge,     // detail: the bound in bytes
    NotSaved,            // detail: the system's reason
    HandOffRefused,      // the administrator's rights were not given
    HandOffFailed,       // detail: what the "setup" run said, or why it did not start
    HandOffEnded,        // the "setup" run said nothing and ended with a status; detail: the status
    HandOffCrashed,      // the "setup" run said nothing and did not end by itself (a signal)
    HandOffTimedOut,     // the "setup" run did not end within its time limit
    HandOffUnavailable,  // detail: the program that asks for administrator's rights, not installed
    NoUpdateFolder,      // detail: the temporary folder; reason: the system's reason
};
// The last kind, for tables of them all.
constexpr TUpdateFailureKind kLastUpdateFailureKind = TUpdateFailureKind::NoUpdateFolder;

struct TUpdateFailure {
    TUpdateFailure() = default;
    TUpdateFailure(TUpdateFailureKind aKind, QString aDetail = {}, QString aReason = {})
        : kind(aKind), detail(std::move(aDetail)), reason(std::move(aReason))
    {
    }

    TUpdateFailureKind kind = TUpdateFailureKind::None;
    QString detail;
    QString reason;  // the system's words, where detail names a file or folder
};

// The two dialogs of the update check, and how it tells its answer. The services draw no
// windows: the program installs the real ones (ui/update_dialogs.h) for its run. Without
// them an offer counts as "Later", the periodic check's question as not checking, and the
// answer is the built-in English message.
struct TUpdateDialogs {
    // Shows the offer; hands its callbacks to the proceed operation when the user chooses
    // to update. 1: the new version was started; 3: the update failed; 2: "Later".
    std::function<int(const QString& aVersion, const QString& Description, TUpdateProceedProc aProceedProc,
                      const QString& ProductURLLabel, const QString& ProductURL, bool IsUpgrade)>
        showUpdate;
    // Asks before a periodic check and edits its settings; true when the user chose to check.
    std::function<bool(TUpdateSettings& UpdateSettings)> askToCheck;
    // Tells the answer of a check that is not quiet: up to date (kUpdateUpToDate), or why
    // no answer came (kUpdateNoAnswer with a failure) or the update failed (kUpdateFailed,
    // with a failure when its reason is known).
    std::function<void(quint16 result, const TUpdateFailure& failure)> showAnswer;
};

// The dialogs in use; the program and tests replace them with platform::ScopedOverride.
TUpdateDialogs& updateDialogs();

extern QString UpToDateMessage;            // "The application is up to date"
extern QString UpdatesUnavailableMessage;  // "Updates are not available at this moment"
extern QString UpdateInstalledMessage;     // installed, but the program cannot be started for its user
// True while a package download may go on; DownloadWork clears it when the user stops.
extern bool DownloadGoesOn;

// DoUpdate's answers.
constexpr quint16 kUpdateUpToDate = 0;
constexpr quint16 kUpdateStarted = 1;
constexpr quint16 kUpdateFailed = 2;
constexpr quint16 kUpdateNoAnswer = 3;  // no descriptor, or the user postponed

class TSelfUpdater {
public:
    TSelfUpdater() = default;

    quint16 DoUpdate(const QString& Version, const QString& VersionURL, const QString& SetupURL,
                     const QString& SpecialParams, const QString& SetupName, const QString& ProductURL);
    bool Proceed(TUpdateProgressProc aProgressProc, TUpdateCancelProc aCancelProc, TUpdateFailureProc aFailureProc);
    // The download's work event: answers false when the transfer must stop.
    bool DownloadWork(qint64 count, qint64 contentLength);
    // Opens the upgrade page; fits the proceed operation of the dialog's upgrade mode.
    bool LearnMore(const TUpdateProgressProc& aProgressProc, const TUpdateCancelProc& aCancelProc,
                   const TUpdateFailureProc& aFailureProc);

    // Only for an elevated process, and only over a program the hand-off may replace (see
    // SelfInstallTargetProblem); a refused target is reported and left as it is.
    static bool CopyMe(const QString& source, const QString& dest);
    static bool StartMe(const QString& location);
    static void CheckForUpdate(bool silent, bool atstart, const QString& Version, const QString& VersionURL,
                               const QString& DownloadURL, const QString& SetupFileName,
                               const QString& DownloadPage, TStorage& Storage);
    static QString MajorUpgradeParameters(const QString& AppName);
    static QString MajorVersion(const QString& version);

    // Why the last DoUpdate got no answer or its update failed; kind None when it did not,
    // or when the user stopped it.
    const TUpdateFailure& LastFailure() const { return FFailure; }

private:
    bool downloadPackage(const QString& packagePath);
    bool startNewExecutable(const QString& executable);

    qint32 FStatus = 0;
    QString FSetupName;
    QString FSetupURL;
    QString FUpgradeURL;
    QString FUpgradeParameters;
    QString FParameters;
    TUpdateProgressProc FProgressProc;
    TUpdateCancelProc FCancelProc;
    TUpdateFailureProc FFailureProc;
    TUpdateFailure FFailure;
};

// The "version" and "description" values of a descriptor; a missing line reads as empty.
struct TUpdateDescriptor {
    QString version;
    QString description;
};
TUpdateDescriptor ParseUpdateDescriptor(const QString& text);
// True when the remote version sorts after the running one as text.
bool IsNewerVersion(const QString& remote, const QString& running);
// Download progress in per cent: 100 when the length is unknown (0) or already passed,
// else rounded to the nearest integer, halves to even.
int DownloadPercent(qint64 count, qint64 contentLength);
// Why the "setup" hand-off must not put the program at path, in words that follow "it ...";
// empty when it may. Run elevated, the hand-off would replace any file it is given, so it
// takes only what an installed copy of the program is: a regular file (no link, no folder),
// executable, named as the program is ("brenmoor", "Brenmoor.exe", in any letter case).
QString SelfInstallTargetProblem(const QString& path);

// "setup" and the executable's path, each in double quotes.
QString SetupParameters(const QString& executablePath);

// The menu command: checks, offers, updates; unless Quiet, always tells the user the
// answer: the offer of a newer version, that the program is up to date, or why no answer
// came or the update failed.
void CheckUpdates(bool Quiet);

// Tells the user the result of DoUpdate through the installed showAnswer, else in the
// built-in English texts.
void TellUpdateResult(quint16 result, const TUpdateFailure& failure);

// Unpacks the package's "<package name>.exe" from the archive's root beside the package,
// into a file made anew (never over an existing file or through a link; EFCreateError
// otherwise); the executable's path, or empty when the archive, the entry or its data is
// faulty or the entry is larger than its bound, and then no file is left and *failure says
// why.
QString UnzipUpdate(const QString& packagePath, TUpdateFailure* failure = nullptr);
