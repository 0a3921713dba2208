#pragma once

// The program's entry: from the command line it picks one of three starts.
//   "setup" <path>             the self-install hand-off after an update: the new
//                              executable copies itself over <path>, starts it and ends;
//                              when that fails with administrator rights it says why on the
//                              standard error stream and ends with status 1 (no window, no
//                              settings); without them the program starts normally,
//                              ignoring its command line.
//   [profile] files... out.qfx  a conversion without a window: the statement files are
//                              loaded and written to out.qfx with the stored output
//                              options; messages go to the standard error stream, and the
//                              exit status is 0 only when the file was written.
//   [profile] [files...]       the main window; the last existing file named is put into
//                              the file-name box, not loaded.

#include <QStringList>

// The whole run; the exit status of the process.
int RunProgram(int argc, char** argv);

// The hand-off alone: true when the command line is "setup" <path> and the running
// executable now stands at <path> and was started; otherwise SetupFailed is set when the
// command line was a hand-off.
bool RunSelfInstallHandOff(const QStringList& parameters, const QString& runningExecutable);
