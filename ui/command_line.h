#pragma once

// The program's command line as the window reads it: the parameters after the
// executable's own path, and whether a self-install hand-off was attempted and failed (from
// then on every reading of the command line ignores all parameters).

#include <QStringList>

// Parameters 1..N; the entry sets them before any window exists, tests replace them.
QStringList& CommandLineParameters();

// The parameters of a process's argument vector as text, each as the system gives it. Qt
// reads names as UTF-8; a parameter whose bytes are not valid UTF-8 would come out with
// U+FFFD in place of them and so name another file. Such parameters are not taken: each is
// listed in *unrepresentable (escaped by EscapedName) and left out of the result.
QStringList ParametersFromArguments(int argc, const char* const* argv, QStringList* unrepresentable);

// The bytes of a name as text, each byte that is no part of valid UTF-8 written as \xHH
// ("out\xE9.qfx"), so the user can tell which name was meant; every other character as
// given, a U+FEFF too, wherever it stands.
QString EscapedName(const QByteArray& bytes);

// True once a "setup" command line was seen and the hand-off did not complete.
extern bool SetupFailed;

// The parameters the command line offers now: none after a failed hand-off.
QStringList EffectiveParameters();

// What a command line names, read the same way by the window and by the conversion
// without a window: a CSV profile first (a name whose profile file exists in
// profilesFolder), then the files, and last the output file when its name ends in ".qfx"
// (any case) and something comes before it.
struct TCommandLineFiles {
    QString profile;  // the profile named first; empty: none
    QStringList files;  // every name between the profile and the output, as given
    QString output;  // the file to write without a window; empty: the window starts
};
TCommandLineFiles ReadCommandLineFiles(const QStringList& parameters, const QString& profilesFolder);

// Empties the parameters and clears SetupFailed (tests only).
void resetCommandLineForTests();
