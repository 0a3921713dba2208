#pragma once

// The window of the conversion without a display: the main window as it is, created and
// destroyed without being shown.

#include "ui/main_window.h"

class TfmTarnwick final : public TfmMain {
    Q_OBJECT

public:
    using TfmMain::TfmMain;
};
