#pragma once

// Running the built program in quiet mode as a child, the way a script starts it, for the
// benchmarks that time the whole process. The figures are the child's own (wait4's resource
// usage), not those of the benchmark process.

#include "child_run.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <spawn.h>

#include <chrono>
#include <vector>

namespace quietrun {

// A settings folder of a program already installed, so no first-run notice goes out.
inline bool prepareSettings(const QString& home)
{
    if (!QDir().mkpath(home + QStringLiteral("/config/Valdoria")))
        return false;
    QFile settings(home + QStringLiteral("/config/Valdoria/Brenmoor.ini"));
    return settings.open(QIODevice::WriteOnly) && settings.write("[main]\ninstalled=45000\n") > 0;
}

using ChildRun = childrun::ChildRun;

// Runs "brenmoor arguments..." with its settings under home; standard error is dropped.
inline ChildRun runQuiet(const QString& home, const QStringList& arguments)
{
    const QByteArray program = BRENMOOR_EXECUTABLE;
    std::vector<QByteArray> texts;
    for (const QString& argument : arguments)
        texts.push_back(QFile::encodeName(argument));
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& text : texts)
        argv.push_back(const_cast<char*>(text.constData()));
    argv.push_back(nullptr);
    const QByteArray homeVariable = "HOME=" + QFile::encodeName(home);
    const QByteArray configVariable = "XDG_CONFIG_HOME=" + QFile::encodeName(home) + "/config";
    const QByteArray dataVariable = "XDG_DATA_HOME=" + QFile::encodeName(home) + "/data";
    // A month-first locale, so the generated CSV dates (month first) are read in one pass
    // whatever locale the benchmark itself runs under.
    static const char localeVariable[] = "LC_ALL=en_US.UTF-8";
    std::vector<char*> environment{const_cast<char*>(homeVariable.constData()),
                                   const_cast<char*>(configVariable.constData()),
                                   const_cast<char*>(dataVariable.constData()),
                                   const_cast<char*>(localeVariable), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.constData(), &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return ChildRun();
    return childrun::waitForChild(child, start);
}

}  // namespace quietrun
