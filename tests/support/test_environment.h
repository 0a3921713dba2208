#pragma once

#include "platform/regional_settings.h"

#include <QString>

namespace testenv {

// Points HOME and the XDG folders at a fresh temporary folder for the whole test run,
// selects the offscreen platform and fixes the process locale, so no test touches the
// real user's files or depends on the machine's settings.
void prepareProcessEnvironment();

// Has every test end with platform::resetProcessState(), after its fixture is gone, so no
// test hands its process-wide state to the next one, also one without a fixture. Fixtures
// call it in their set-up as well: there it runs under their own clock, regional settings
// and fakes, which some state takes in when it starts (the date orders, for one).
void resetProcessStateAfterEachTest();

// The regional settings of a US English system ("M/d/yyyy", "." decimal, "," thousands and
// list separator), the ones most tests run under.
platform::RegionalSettings usRegionalSettings();

// The temporary home folder made by prepareProcessEnvironment().
QString homeFolder();

// Path of a file under tests/data.
QString dataPath(const QString& relative);

}  // namespace testenv
