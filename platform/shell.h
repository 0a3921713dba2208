#pragma once

// Handing a URL, document or folder to the desktop ("open", "explore") or starting a
// program ("runas"). The real shell lives with the windows; tests install a recording one.

#include <QString>
#include <QStringList>

namespace platform {

class Shell {
public:
    virtual ~Shell() = default;
    // Answers whether the desktop accepted the request; callers may ignore it.
    virtual bool open(const QString& target, const QString& verb, const QStringList& parameters = {}) = 0;
};

// The shell a test installed, or none (the caller then uses the desktop's).
Shell* installedShell();

// Installs a shell for the lifetime of the guard.
class ScopedShell {
public:
    explicit ScopedShell(Shell& replacement);
    ~ScopedShell();
    ScopedShell(const ScopedShell&) = delete;
    ScopedShell& operator=(const ScopedShell&) = delete;

private:
    Shell* m_saved;
};

}  // namespace platform
