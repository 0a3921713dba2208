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

// Starts program with the verb "runas" (with administrator rights) or "open"; true when
// it was started and, for "runas", the rights were granted.
using Launcher = std::function<bool(const QString& program, const QString& verb, const QStringList& parameters)>;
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
// pkexecArguments) unless the process already runs as root, and waits for the program's
// end, so a refusal is known and the "setup" run has copied the new executable out of the
// update's folder before the updater removes it; "open" starts the program.
bool launchProgram(const QString& program, const QString& verb, const QStringList& parameters);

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
};
Limits& limits();

}  // namespace updater
