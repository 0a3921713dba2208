// The periodic update check: at most once a month, asking first unless the user chose to
// check quietly. Kept apart from the updater because it only decides when to run it.

#include "services/self_updater.h"

#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/special_folders.h"
#include "services/app_helpers.h"

#include <cmath>

namespace {

// The interval in days; clock values are day numbers, so 30 of them is a month between silent
// checks.
constexpr double kCheckIntervalDays = 30;

double today()
{
    return std::floor(platform::clock().now());
}

// Stores today's day number as whole-number text, so the time of day is dropped; for example,
// 45000.7 is written as "45000".
void writeLastUpdate(TStorage& storage)
{
    storage.WriteString(QStringLiteral("lastupdate"), QString::number(static_cast<qint64>(today())));
    storage.Flush();
}

// Due when more than 30 days have passed: a stamp of 45000 and a clock of 45030.6 give 30.6, which
// is due. A stamp that is missing or unreadable counts as 31 days old, which is always due.
bool isDue(TStorage& storage)
{
    bool ok = false;
    double last = storage.ReadString(QStringLiteral("lastupdate"), QString()).toDouble(&ok);
    if (!ok)
        last = today() - 31;
    return platform::clock().now() - last > kCheckIntervalDays;
}

}  // namespace

void TSelfUpdater::CheckForUpdate(bool silent, bool atstart, const QString& Version, const QString& VersionURL,
                                  const QString& DownloadURL, const QString& SetupFileName,
                                  const QString& DownloadPage, TStorage& Storage)
{
    // Only silent checks wait for the month to pass; a check the user asks for runs at once.
    if (silent && !isDue(Storage))
        return;
    TUpdateSettings settings;
    settings.DoChecks = Storage.ReadBoolean(QStringLiteral("checkupdates"), true);
    settings.DoQuietly = Storage.ReadBoolean(QStringLiteral("checkupdatesquietly"), false);
    bool ask = false;
    // Asked by the user: always ask first. Silent at start with quiet checks chosen: update
    // without asking. Silent later without quiet checks: ask. The other two silent cases return
    // without checking.
    if (!silent)
        ask = true;  // NOLINT(bugprone-branch-clone): a branch for each case of the three flags
    else if (atstart && settings.DoQuietly)
        ask = false;
    else if (!atstart && !settings.DoQuietly)
        ask = true;
    else
        return;
    if (ask) {
        const TUpdateDialogs& dialogs = updateDialogs();
        // With no dialog installed, the check counts as refused. The dialog may change both
        // settings, so they are stored whatever it answers.
        const bool check = dialogs.askToCheck && dialogs.askToCheck(settings);
        Storage.WriteBoolean(QStringLiteral("checkupdates"), settings.DoChecks);
        Storage.WriteBoolean(QStringLiteral("checkupdatesquietly"), settings.DoQuietly);
        if (!check) {
            // A refusal also stamps today's date, so the next silent check waits another month.
            writeLastUpdate(Storage);
            return;
        }
    }
    TSelfUpdater updater;
    const quint16 result = updater.DoUpdate(Version, VersionURL, DownloadURL,
                                            SetupParameters(platform::executablePath()), SetupFileName, DownloadPage);
    writeLastUpdate(Storage);
    // The result is shown only when a dialog was shown or the user asked; a quiet update at start
    // reports nothing.
    if (ask || !silent)
        TellUpdateResult(result, updater.LastFailure());
    writeLastUpdate(Storage);
}
