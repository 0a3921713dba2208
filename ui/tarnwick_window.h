#pragma once

// The window of the conversion without a display: the main window as it is, created and
// destroyed without being shown. Its creation leaves the folders, the first-run mark and
// the install notice to the window's first start; Convert then runs the conversion the
// command line names (TQuietConversion) over it.

#include "ui/main_window.h"

struct TCommandLine;

class TfmTarnwick final : public TfmMain {
    Q_OBJECT

public:
    explicit TfmTarnwick(QWidget* parent = nullptr);

    // The conversion commandLine names; the exit status: 0 when it wrote its file,
    // otherwise 1.
    int Convert(const TCommandLine& commandLine);
};
