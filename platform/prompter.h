#pragma once

// Modal questions and notices. The program asks through one process-wide prompter so a
// test can answer instead of a person; the real one (a message box) lives with the windows.
// Flags and answers use the classic message-box numbering, which the callers store and
// compare as plain numbers.

#include "platform/service_slot.h"

#include <QString>

namespace platform {

// Style bits of a message box.
constexpr unsigned kMbOk = 0;
constexpr unsigned kMbOkCancel = 1;
constexpr unsigned kMbYesNoCancel = 3;
constexpr unsigned kMbYesNo = 4;
constexpr unsigned kMbIconError = 16;
constexpr unsigned kMbIconQuestion = 32;
constexpr unsigned kMbIconWarning = 48;
constexpr unsigned kMbIconInformation = 64;
constexpr unsigned kMbButtonMask = 15;
constexpr unsigned kMbIconMask = 240;

// The button that closed the box.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows text under caption with the given style bits and answers the button pressed.
    virtual int messageBox(const QString& text, const QString& caption, unsigned flags) = 0;
};

// Installs a prompter for the lifetime of the guard (the program installs the message box).
using ScopedPrompter = ScopedService<Prompter>;

}  // namespace platform
