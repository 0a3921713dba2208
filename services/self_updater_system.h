#pragma once

// What the updater asks of the system, each replaceable by tests: starting a program
// (elevated for "runas"), whether this process may replace installed programs, waiting,
// and ending the program. Tests install recorders through platform::ScopedOverride, so
// nothing really sleeps, starts or exits.

#include <QString>
#include <QStringList>

#include <functional>

namespace updater {

// Starts program with the verb "runas" (with administrator rights) or "open"; true when
// it was started and, for "runas", the rights were granted.
using Launcher = std::function<bool(const QString& program, const QString& verb, const QStringList& parameters)>;
using ElevationQuery = std::function<bool()>;
using Sleeper = std::function<void(int milliseconds)>;
using Terminator = std::function<void()>;

Launcher& launcher();
ElevationQuery& elevationQuery();
Sleeper& sleeper();
Terminator& terminator();

// The real launcher: "runas" goes through pkexec unless the process already runs as root,
// and waits for pkexec's answer, so a refusal is known; "open" starts the program.
bool launchProgram(const QString& program, const QString& verb, const QStringList& parameters);

// Read time-outs of the update transfers, in milliseconds.
struct Timeouts {
    int descriptorReadMs = 15000;
    int packageReadMs = 30000;
};
Timeouts& timeouts();

}  // namespace updater
