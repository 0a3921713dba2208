#include "services/self_updater_system.h"

#include "platform/special_folders.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>

#include <csignal>

#include <fcntl.h>
#include <pwd.h>
#include <termios.h>
#include <unistd.h>

namespace updater {
namespace {

// The program that asks for administrator's rights and starts a program with them.
const QString kElevator = QStringLiteral("pkexec");

// The most of a hand-off's output kept: its last lines say why it failed.
constexpr qsizetype kOutputKept = 4096;

// Whether this process holds its terminal: its group is the foreground of the terminal it
// reads from (a start from a shell prompt, not from a desktop).
bool holdsTerminal()
{
    return ::isatty(STDIN_FILENO) == 1 && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
}

// Makes group the terminal's foreground. A process outside the foreground that asks this
// gets SIGTTOU, which is held back while it asks. Async-signal-safe: the child calls it
// between fork and exec.
void handTerminalTo(int terminal, pid_t group)
{
    sigset_t ttou;
    sigset_t before;
    ::sigemptyset(&ttou);
    ::sigaddset(&ttou, SIGTTOU);
    ::sigprocmask(SIG_BLOCK, &ttou, &before);
    ::tcsetpgrp(terminal, group);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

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
    // Started from a terminal, the program's group takes the terminal while it runs, as a
    // shell gives it to the job it starts: pkexec asks for the password there when no desktop
    // agent does, and a read from the terminal outside its foreground would stop it until
    // the time limit.
    // The child's standard input is the pipe from here by then, so it reaches the terminal
    // through its name.
    const bool terminal = holdsTerminal();
    process.setChildProcessModifier([terminal] {
        ::setpgid(0, 0);
        if (!terminal)
            return;
        const int controlling = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (controlling >= 0) {
            handTerminalTo(controlling, ::getpid());
            ::close(controlling);
        }
    });
    const auto takeTerminalBack = qScopeGuard([terminal] {
        if (terminal)
            handTerminalTo(STDIN_FILENO, ::getpgrp());
    });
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
