#pragma once

#include <QString>

namespace testenv {

// Points HOME and the XDG folders at a fresh temporary folder for the whole test run,
// selects the offscreen platform and fixes the process locale, so no test touches the
// real user's files or depends on the machine's settings.
void prepareProcessEnvironment();

// The temporary home folder made by prepareProcessEnvironment().
QString homeFolder();

// Path of a file under tests/data.
QString dataPath(const QString& relative);

}  // namespace testenv
