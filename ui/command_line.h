#pragma once

// The program's command line as the window reads it: the parameters after the
// executable's own path, and whether a self-install hand-off was attempted and failed (from
// then on every reading of the command line ignores all parameters).

#include <QStringList>

// Parameters 1..N; the entry sets them before any window exists, tests replace them.
QStringList& CommandLineParameters();

// True once a "setup" command line was seen and the hand-off did not complete.
extern bool SetupFailed;

// The parameters the command line offers now: none after a failed hand-off.
QStringList EffectiveParameters();

// The extension of a path from its last "." on, lower-cased (".qfx"); empty when the file
// name has no ".".
QString LowerExtension(const QString& path);

// Empties the parameters and clears SetupFailed (tests only).
void resetCommandLineForTests();
