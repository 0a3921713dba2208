#pragma once

// Modal questions and notices. The program asks through one process-wide prompter so a
// test can answer instead of a person; the real one (a message box) lives with the windows.
// Flags and answers use the classic message-box numbering, which the callers store and
// compare as plain numbers.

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

// The prompter a test installed, or none (the caller then uses the real message box).
Prompter* installedPrompter();

// Installs a prompter for the lifetime of the guard.
class ScopedPrompter {
public:
    explicit ScopedPrompter(Prompter& replacement);
    ~ScopedPrompter();
    ScopedPrompter(const ScopedPrompter&) = delete;
    ScopedPrompter& operator=(const ScopedPrompter&) = delete;

private:
    Prompter* m_saved;
};

}  // namespace platform
