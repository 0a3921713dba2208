#pragma once

// The real prompter and shell: a message box and the desktop's URL handler. Used whenever
// no test has installed its own.

#include "platform/prompter.h"
#include "platform/shell.h"

platform::Prompter& desktopPrompter();
platform::Shell& desktopShell();
