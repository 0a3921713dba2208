#pragma once

// What the updater asks of the system, each replaceable by tests: starting a program
// (elevated for "runas"), whether this process may replace installed programs, waiting,
// and ending the program; and the bounds of an update. Tests install recorders through
// platform::ScopedOverride, so nothing really sleeps, starts or exits.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace updater {

// How a start went. For "runas" the program is waited for: it went well when it ended with
// status 0 within the hand-off's time limit.
struct LaunchResult {
    bool ok = false;
    int exitCode = -1;      // "runas": the program's exit status, -1 when it did not end by itself
    bool timedOut = false;  // "runas": it was still running at the time limit, and was ended
    QString output;         // "runas": what it wrote to its standard output and error
    QString error;          // why it did not start at all
    QString missingProgram;  // "runas": the program that asks for administrator's rights, not installed
};

// Starts program with the verb "runas" (with administrator rights) or "open".
using Launcher =
    std::function<LaunchResult(const QString& program, const QString& verb, const QStringList& parameters)>;
using ElevationQuery = std::function<bool()>;
using Sleeper = std::function<void(int milliseconds)>;
using Terminator = std::function<void()>;
// Who the elevated "setup" start works for. pkexec runs it as root on behalf of the user
// who asked (PKEXEC_UID); the replaced program must start again as that user. Nothing: the
// process was not started that way, so it starts the program itself. An empty name: it
// was, but the user has no name to run as, so the program must not be started as root.
using InvokingUser = std::function<std::optional<QString>()>;

Launcher& launcher();
ElevationQuery& elevationQuery();
Sleeper& sleeper();
Terminator& terminator();
InvokingUser& invokingUser();

// The rule behind the real invokingUser(), given whether the process runs as root and
// the PKEXEC_UID variable (and whether it is set).
std::optional<QString> invokingUserOf(bool root, const QString& pkexecUid, bool pkexecUidSet);

// pkexec hands the program a bare environment; the arguments for it run the program
// through env with the variables that name the user's display and session, so the
// "setup" start can open the updated program on that display again.
QStringList pkexecArguments(const QString& program, const QStringList& parameters,
                            const QProcessEnvironment& environment);

// The real launcher: "runas" goes through pkexec (handing on the display variables, see
// pkexecArguments) unless the process already runs as root (elevationQuery), and when
// pkexec is not installed says so (missingProgram); it waits for the program's
// end, at most Limits::handOffMs, reading what it says: so a refusal is known with its
// reason, a hand-off that hangs is ended, and the "setup" run has copied the new executable
// out of the update's folder before the updater removes it. "open" starts the program.
LaunchResult launchProgram(const QString& program, const QString& verb, const QStringList& parameters);

// pkexec's exit statuses for a request the user dismissed and for rights refused.
constexpr int kPkexecDismissed = 126;
constexpr int kPkexecNotAuthorized = 127;

// Every bound of an update, in one place; tests set small ones. The idle limits end a
// transfer that goes quiet, the total limits one that trickles; past a size bound the
// transfer or the unpacking stops at once and the update fails.
struct Limits {
    int descriptorReadMs = 15000;
    int descriptorTotalMs = 60 * 1000;
    qint64 descriptorMaxBytes = qint64{1} << 20;  // 1 MiB; a real descriptor is two lines
    int packageReadMs = 30000;
    int packageTotalMs = 30 * 60 * 1000;  // half an hour, a large package on a slow line
    qint64 packageMaxBytes = qint64{256} << 20;
    qint64 entryMaxBytes = qint64{256} << 20;  // the unpacked executable
    // The "setup" hand-off: the time to give the administrator's password and copy.
    int handOffMs = 5 * 60 * 1000;
};
Limits& limits();

}  // namespace updater
