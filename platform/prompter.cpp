/*
 * Keeps the process-wide Prompter pointer, null until a guard installs one. Each guard restores
 * the pointer it replaced, so nested guards must end in reverse order.
 */
#include "platform/prompter.h"

#include <utility>

namespace platform {
namespace {

Prompter*& slot()
{
    static Prompter* prompter = nullptr;
    return prompter;
}

}  // namespace

Prompter* installedPrompter()
{
    return slot();
}

ScopedPrompter::ScopedPrompter(Prompter& replacement) : m_saved(std::exchange(slot(), &replacement)) {}

ScopedPrompter::~ScopedPrompter()
{
    slot() = m_saved;
}

}  // namespace platform
