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

// The files a command line names once the CSV profiles folder is known.
struct TCommandLineFiles {
    QString profile;  // the profile named first; empty: none
    QStringList files;  // every name between the profile and the output, as given
    QString output;  // the file to write without a window; empty: the window starts
};

// What a command line names, "[profile] files... [output.qfx]", read once: by the entry,
// which starts the conversion without a window when it names an output file, and by the
// window at its start, which puts the files into its file-name box. The output is the last
// name when it ends in ".qfx" (any case) and another name comes before it; whether the
// first name is a CSV profile is known only once the profiles folder is (filesIn).
struct TCommandLine {
    QStringList names;  // every name before the output, as given
    QString output;  // empty: none

    // Whether the command line asks for the conversion without a window. A profile alone
    // before the output names no statement: that conversion says so.
    bool quiet() const { return !output.isEmpty(); }
    // The names, the first a profile's when a file of that profile exists in
    // profilesFolder.
    TCommandLineFiles filesIn(const QString& profilesFolder) const;
};
TCommandLine ReadCommandLine(const QStringList& parameters);

// Empties the parameters and clears SetupFailed (tests only).
void resetCommandLineForTests();
