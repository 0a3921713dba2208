#pragma once

#include "platform/regional_settings.h"

#include <QString>

namespace testenv {

// Points HOME and the XDG folders at a fresh temporary folder for the whole test run,
// selects the offscreen platform and fixes the process locale, so no test touches the
// real user's files or depends on the machine's settings.
void prepareProcessEnvironment();

// The regional settings of a US English system ("M/d/yyyy", "." decimal, "," thousands and
// list separator), the ones most tests run under.
platform::RegionalSettings usRegionalSettings();

// The temporary home folder made by prepareProcessEnvironment().
QString homeFolder();

// Path of a file under tests/data.
QString dataPath(const QString& relative);

}  // namespace testenv
