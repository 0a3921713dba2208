#include "ui/tarnwick_window.h"

#include "ui/command_line.h"
#include "ui/main_window_quiet.h"
#include "ui/quiet_conversion.h"

TfmTarnwick::TfmTarnwick(QWidget* parent) : TfmMain(parent)
{
    TfmMainQuietWindow window(*this);
    m_exitCode = TQuietConversion(window).run(ReadCommandLineFiles(EffectiveParameters(), profilesFolder()));
}
