#pragma once

// What the updater asks of the system, each replaceable by tests: starting a program
// (elevated for "runas"), whether this process may replace installed programs, waiting,
// and ending the program. Tests install recorders through platform::ScopedOverride, so
// nothing really sleeps, starts or exits.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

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
// pkexecArguments) unless the process already runs as root, and waits for pkexec's answer,
// so a refusal is known; "open" starts the program.
bool launchProgram(const QString& program, const QString& verb, const QStringList& parameters);

// Read time-outs of the update transfers, in milliseconds.
struct Timeouts {
    int descriptorReadMs = 15000;
    int packageReadMs = 30000;
};
Timeouts& timeouts();

}  // namespace updater
