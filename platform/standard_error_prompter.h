#pragma once

// A prompter for runs without a person at the screen (conversions from a script): every
// message goes to the standard error stream as "caption: text" and each question gets its
// safe answer (OK when there is nothing to choose, otherwise No or Cancel).

#include "platform/prompter.h"

#include <cstdio>

namespace platform {

class StandardErrorPrompter final : public Prompter {
public:
    explicit StandardErrorPrompter(std::FILE* stream = stderr) : m_stream(stream) {}
    int messageBox(const QString& text, const QString& caption, unsigned flags) override;

private:
    std::FILE* m_stream;
};

}  // namespace platform
