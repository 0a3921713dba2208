#pragma once

// What the benchmarks that drive the real window share: a window with its settings and
// folders in a temporary folder, offscreen, and a message box that answers by itself.

#include "platform/prompter.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <utility>

namespace windowenv {

// HOME and the XDG folders under root, made when missing (the runtime folder private, as
// Qt wants it), and the offscreen platform.
inline void pointFoldersAt(const QString& root)
{
    const std::pair<const char*, const char*> folders[] = {{"HOME", "home"},
                                                           {"XDG_CONFIG_HOME", "config"},
                                                           {"XDG_DATA_HOME", "data"},
                                                           {"XDG_CACHE_HOME", "cache"},
                                                           {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& [name, sub] : folders) {
        const QString folder = root + QLatin1Char('/') + QLatin1String(sub);
        QDir().mkpath(folder);
        ::setenv(name, qPrintable(folder), 1);
    }
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// Every message box answered with OK, unseen.
class SilentPrompter final : public platform::Prompter {
public:
    int messageBox(const QString&, const QString&, unsigned) override { return platform::kIdOk; }
};

}  // namespace windowenv
