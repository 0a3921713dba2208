#pragma once

// The window of the conversion without a display: the main window as it is, created and
// destroyed without being shown. Its creation runs the conversion the command line names
// (TQuietConversion) once the window stands.

#include "ui/main_window.h"

class TfmTarnwick final : public TfmMain {
    Q_OBJECT

public:
    explicit TfmTarnwick(QWidget* parent = nullptr);

    // The conversion's exit status: 0 when it wrote its file, otherwise 1.
    int quietExitCode() const { return m_exitCode; }

private:
    int m_exitCode = 1;
};
