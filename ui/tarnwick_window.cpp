/*
 * Runs the command-line conversion over this main window, wrapped as a quiet window for
 * TQuietConversion.
 */
#include "ui/tarnwick_window.h"

#include "ui/main_window_quiet.h"
#include "ui/quiet_conversion.h"

TfmTarnwick::TfmTarnwick(QWidget* parent) : TfmMain(TStart::Quiet, parent) {}

int TfmTarnwick::Convert(const TCommandLine& commandLine)
{
    TfmMainQuietWindow window(*this);
    return TQuietConversion(window).run(commandLine);
}
