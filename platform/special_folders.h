#pragma once

// Where the user's folders are on this desktop. Paths come back without a trailing
// separator; an empty text means the folder cannot be named.
//   application data        $XDG_CONFIG_HOME, else ~/.config
//   common application data $XDG_DATA_HOME, else ~/.local/share
//   profile                 the home folder
//   documents, downloads    the desktop's standard locations
//   temporary files         $TMPDIR, else (also when it names nothing) /tmp
// The executable's folder can be replaced by tests, which run from the build tree.

#include "platform/scoped_override.h"

#include <QString>

namespace platform {

QString applicationDataFolder();
QString commonApplicationDataFolder();
QString profileFolder();
QString documentsFolder();
QString downloadsFolder();
QString tempFolder();
QString executableFolder();
QString executablePath();

// The executable's path that tests put in place of the real one; empty: the real one.
QString& executablePathOverride();

// Replaces the executable's path (and so its folder) for the lifetime of the guard.
class ScopedExecutablePath : public ScopedOverride<QString> {
public:
    explicit ScopedExecutablePath(const QString& path) : ScopedOverride(executablePathOverride(), path) {}
};

// True when the process runs with the rights to replace installed programs (root here).
bool isElevated();

}  // namespace platform
