/*
 * Sets up the process for a whole test run. HOME and the XDG folders all point under one temporary
 * directory, held in a function-local static so it lasts until the process exits. The Qt platform,
 * locale and time zone are fixed too, so results do not depend on the machine. A gtest listener
 * resets process-wide state at the end of each test. prepareProcessEnvironment has to run before
 * the Qt application object is built, because Qt reads QT_QPA_PLATFORM when that object starts.
 */
#include "support/test_environment.h"

#include "platform/process_state.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace testenv {
namespace {

// Static so the directory outlives every test and is removed only at process exit; it stays null
// until prepareProcessEnvironment runs.
std::unique_ptr<QTemporaryDir>& home()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void setEnv(const char* name, const QString& value)
{
    ::setenv(name, value.toLocal8Bit().constData(), 1);
}

class ProcessStateCleaner final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { platform::resetProcessState(); }
};

}  // namespace

void prepareProcessEnvironment()
{
    auto& dir = home();
    // Assigning a new pointer removes any earlier directory; QTemporaryDir replaces the XXXXXX
    // with a unique part.
    dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/brenmoor-test-XXXXXX"));
    const QString root = dir->path();
    for (const char* sub : {"home", "config", "data", "cache", "runtime"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    // The runtime folder is made owner-only (0700), the mode XDG asks of a runtime directory.
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setEnv("HOME", root + QStringLiteral("/home"));
    setEnv("XDG_CONFIG_HOME", root + QStringLiteral("/config"));
    setEnv("XDG_DATA_HOME", root + QStringLiteral("/data"));
    setEnv("XDG_CACHE_HOME", root + QStringLiteral("/cache"));
    setEnv("XDG_RUNTIME_DIR", root + QStringLiteral("/runtime"));
    setEnv("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
    setEnv("LC_ALL", QStringLiteral("C.UTF-8"));
    setEnv("LANG", QStringLiteral("C.UTF-8"));
    setEnv("TZ", QStringLiteral("UTC"));
}

void resetProcessStateAfterEachTest()
{
    // Once appended, the listener is owned by gtest, so it is never deleted here.
    testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateCleaner);
}

platform::RegionalSettings usRegionalSettings()
{
    return platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"));
}

QString homeFolder()
{
    // Gives an empty string if prepareProcessEnvironment has not run yet.
    return home() ? home()->path() + QStringLiteral("/home") : QString();
}

QString dataPath(const QString& relative)
{
    // BRENMOOR_TEST_DATA is fixed at build time; the relative part is joined with a single '/' and
    // is not checked.
    return QStringLiteral(BRENMOOR_TEST_DATA) + QLatin1Char('/') + relative;
}

}  // namespace testenv
