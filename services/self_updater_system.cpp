#include "services/self_updater_system.h"

#include "platform/special_folders.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QProcess>
#include <QThread>

namespace updater {
namespace {

// pkexec answers 126 when the user dismissed the password dialog and 127 when the rights
// were refused; once granted it runs the program to its end, which for the "setup" start
// is a few seconds of copying.
bool runElevatedThroughPkexec(const QString& program, const QStringList& parameters)
{
    QProcess process;
    process.setProgram(QStringLiteral("pkexec"));
    process.setArguments(QStringList{program} + parameters);
    process.start();
    if (!process.waitForStarted())
        return false;
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

bool launchProgram(const QString& program, const QString& verb, const QStringList& parameters)
{
    if (verb == QLatin1String("runas") && !platform::isElevated())
        return runElevatedThroughPkexec(program, parameters);
    return QProcess::startDetached(program, parameters);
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

Timeouts& timeouts()
{
    static Timeouts value;
    return value;
}

}  // namespace updater
