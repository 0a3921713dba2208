#include "services/self_updater_system.h"

#include "platform/special_folders.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <csignal>

#include <pwd.h>
#include <unistd.h>

namespace updater {
namespace {

// The program that asks for administrator's rights and starts a program with them.
const QString kElevator = QStringLiteral("pkexec");

// The most of a hand-off's output kept: its last lines say why it failed.
constexpr qsizetype kOutputKept = 4096;

// Runs the program to its end, which for the "setup" start is a few seconds of copying after
// the password, and ends it at the hand-off's time limit. Through pkexec, 126 means the user
// dismissed the password dialog and 127 that the rights were refused.
//
// The program runs in a process group of its own, and the time limit ends the whole group:
// what it started (a helper, a window it waits for) would otherwise run on after it, with
// administrator's rights.
LaunchResult runToTheEnd(const QString& program, const QStringList& parameters)
{
    LaunchResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(parameters);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted()) {
        result.error = process.errorString();
        return result;
    }
    if (!process.waitForFinished(limits().handOffMs)) {
        result.timedOut = true;
        // The group bears the program's process id; the program is not reaped yet, so the
        // id is still its own.
        ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
        process.kill();
        process.waitForFinished();
    }
    result.output = QString::fromLocal8Bit(process.readAll().right(kOutputKept)).trimmed();
    if (!result.timedOut && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.ok = result.exitCode == 0;
    return result;
}

// What a program needs to open its window on the user's desktop; nothing else passes.
const char* const kDisplayVariables[] = {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                                         "XDG_SESSION_TYPE", "DBUS_SESSION_BUS_ADDRESS"};

}  // namespace

QStringList pkexecArguments(const QString& program, const QStringList& parameters,
                            const QProcessEnvironment& environment)
{
    // env takes every argument with "=" before the program for a variable; a program path
    // holding one goes to pkexec directly and starts without the display.
    if (program.contains(QLatin1Char('=')))
        return QStringList{program} + parameters;
    QStringList arguments{QStringLiteral("/usr/bin/env")};
    for (const char* name : kDisplayVariables) {
        const QString variable = QString::fromLatin1(name);
        if (environment.contains(variable))
            arguments.append(variable + QLatin1Char('=') + environment.value(variable));
    }
    arguments.append(program);
    return arguments + parameters;
}

std::optional<QString> invokingUserOf(bool root, const QString& pkexecUid, bool pkexecUidSet)
{
    if (!root || !pkexecUidSet)
        return std::nullopt;
    bool ok = false;
    const uint uid = pkexecUid.toUInt(&ok, 10);
    if (ok && uid == 0)
        return std::nullopt;  // root asked for it: root starts it
    const passwd* account = ok ? ::getpwuid(static_cast<uid_t>(uid)) : nullptr;
    if (account == nullptr || account->pw_name == nullptr)
        return QString();
    return QString::fromLocal8Bit(account->pw_name);
}

LaunchResult launchProgram(const QString& program, const QString& verb, const QStringList& parameters)
{
    if (verb != QLatin1String("runas")) {
        LaunchResult result;
        result.ok = QProcess::startDetached(program, parameters);
        return result;
    }
    if (elevationQuery()())
        return runToTheEnd(program, parameters);
    // Without it the start would fail with "execvp: No such file or directory", which
    // names neither the program nor what to install.
    const QString pkexec = QStandardPaths::findExecutable(kElevator);
    if (pkexec.isEmpty()) {
        LaunchResult result;
        result.missingProgram = kElevator;
        return result;
    }
    return runToTheEnd(pkexec, pkexecArguments(program, parameters, QProcessEnvironment::systemEnvironment()));
}

Launcher& launcher()
{
    static Launcher value = launchProgram;
    return value;
}

ElevationQuery& elevationQuery()
{
    static ElevationQuery value = platform::isElevated;
    return value;
}

Sleeper& sleeper()
{
    static Sleeper value = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };
    return value;
}

Terminator& terminator()
{
    // Queued, so the dialogs still open unwind before the main loop ends.
    static Terminator value = [] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    };
    return value;
}

InvokingUser& invokingUser()
{
    static InvokingUser value = [] {
        return invokingUserOf(::geteuid() == 0, qEnvironmentVariable("PKEXEC_UID"), qEnvironmentVariableIsSet("PKEXEC_UID"));
    };
    return value;
}

Limits& limits()
{
    static Limits value;
    return value;
}

}  // namespace updater
