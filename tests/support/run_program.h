#pragma once

// Runs an outside checker (ofxdump, python3 with ofxparse) on a file the tests wrote.

#include <QString>
#include <QStringList>

namespace testenv {

struct ProcessResult {
    int exitCode = -1;  // -1 when the program did not start, finish or exit normally
    QString out;
    QString err;        // says why when the program did not run
};

// Waits up to 30 s for the program to start and 120 s for it to finish.
ProcessResult runProgram(const QString& program, const QStringList& arguments);

}  // namespace testenv
