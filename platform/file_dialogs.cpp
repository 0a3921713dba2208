/*
 * A function-local static pointer holds the chooser and is null until a guard installs one; each
 * guard swaps its own chooser in and puts the previous one back when destroyed.
 */
#include "platform/file_dialogs.h"

#include <utility>

namespace platform {
namespace {

FileDialogs*& slot()
{
    static FileDialogs* dialogs = nullptr;
    return dialogs;
}

}  // namespace

FileDialogs* installedFileDialogs()
{
    return slot();
}

ScopedFileDialogs::ScopedFileDialogs(FileDialogs& replacement) : m_saved(std::exchange(slot(), &replacement)) {}

ScopedFileDialogs::~ScopedFileDialogs()
{
    slot() = m_saved;
}

}  // namespace platform
