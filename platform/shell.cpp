/*
 * Keeps the installed shell in one process-wide pointer, null until a ScopedShell installs one and
 * restores the previous one.
 */
#include "platform/shell.h"

#include <utility>

namespace platform {
namespace {

Shell*& slot()
{
    static Shell* shell = nullptr;
    return shell;
}

}  // namespace

Shell* installedShell()
{
    return slot();
}

ScopedShell::ScopedShell(Shell& replacement) : m_saved(std::exchange(slot(), &replacement)) {}

ScopedShell::~ScopedShell()
{
    slot() = m_saved;
}

}  // namespace platform
