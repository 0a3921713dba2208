#pragma once

// Handing a URL, document or folder to the desktop ("open", "explore") or starting a
// program ("runas"). The real shell lives with the windows; tests install a recording one.

#include "platform/service_slot.h"

#include <QString>
#include <QStringList>

namespace platform {

class Shell {
public:
    virtual ~Shell() = default;
    // Answers whether the desktop accepted the request; callers may ignore it.
    virtual bool open(const QString& target, const QString& verb, const QStringList& parameters = {}) = 0;
};

// Installs a shell for the lifetime of the guard (the program installs the desktop's).
using ScopedShell = ScopedService<Shell>;

}  // namespace platform
