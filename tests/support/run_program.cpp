/*
 * Runs a program to its end and gathers its exit code and both outputs as UTF-8 text.
 */
#include "support/run_program.h"

#include <QProcess>

namespace testenv {

ProcessResult runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ProcessResult result;
    // A start or finish that times out leaves exitCode at -1 and puts the reason in err; out stays
    // empty.
    if (!process.waitForStarted(30000) || !process.waitForFinished(120000)) {
        result.err = program + QStringLiteral(" did not run: ") + process.errorString();
        return result;
    }
    // A crash also gives -1, so a test can check exitCode alone.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

}  // namespace testenv
