#pragma once

// The desktop's side of the services below the windows: message boxes for the prompter,
// the desktop's URL handler for the shell, and the update check's dialogs. The program
// installs them for its whole run (ScopedDesktopServices in RunProgram); tests install
// fakes instead.

#include "platform/prompter.h"
#include "platform/scoped_override.h"
#include "platform/shell.h"
#include "services/self_updater.h"

platform::Prompter& desktopPrompter();
platform::Shell& desktopShell();
// TfmSelfUpdate and TfmUpdateCheck.
TUpdateDialogs desktopUpdateDialogs();

// Puts the three in force for the lifetime of the guard.
class ScopedDesktopServices {
public:
    ScopedDesktopServices();

private:
    platform::ScopedPrompter m_prompter;
    platform::ScopedShell m_shell;
    platform::ScopedOverride<TUpdateDialogs> m_updateDialogs;
};
