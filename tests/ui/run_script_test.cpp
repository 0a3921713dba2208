// ./run.sh as a user meets it: what it says on standard error while it builds, and that it
// says nothing once everything is built. CMake and Ninja are stand-ins here that record a
// build in a stamp file, so the test takes a second instead of a release build.

#include "support/run_program.h"
#include "support/test_environment.h"
#include "support/whole_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeScript(const QString& path, const QByteArray& text)
{
    ASSERT_TRUE(testenv::writeAll(path, text));
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

class RunScript : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir root(m_dir.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("checkout/scripts")) && root.mkpath(QStringLiteral("bin")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRENMOOR_SOURCE_DIR "/run.sh"), checkout(QStringLiteral("run.sh"))));
        // Every package is there already.
        writeScript(checkout(QStringLiteral("scripts/setup.sh")), "brenmoor_setup() { :; }\n");
        // Configuring writes build.ninja; building writes the program and a stamp, or fails
        // with a compiler's message when BROKEN is set.
        writeScript(bin(QStringLiteral("cmake")), R"(#!/bin/sh
if [ "$1" = "--build" ]; then
  echo "[1/2] Building CXX object ui/main_window.cpp.o"
  if [ -n "${BROKEN:-}" ]; then echo "ui/main_window.cpp:12: error: expected ';'"; exit 1; fi
  mkdir -p "$2/ui"
  printf '#!/bin/sh\necho "started $*"\n' > "$2/ui/brenmoor"
  chmod +x "$2/ui/brenmoor"
  touch "$2/built"
  exit 0
fi
while [ $# -gt 0 ]; do [ "$1" = "-B" ] && dir=$2; shift; done
mkdir -p "$dir" && touch "$dir/build.ninja"
echo "-- Configuring done"
)");
        // Ninja: a dry run (-n) lists work until the stamp is there; anything else (bringing
        // build.ninja up to date) has nothing to do.
        writeScript(bin(QStringLiteral("ninja")), R"(#!/bin/sh
dry=
while [ $# -gt 0 ]; do [ "$1" = "-C" ] && dir=$2; [ "$1" = "-n" ] && dry=1; shift; done
echo "ninja: Entering directory \`$dir'"
if [ -z "$dry" ] || [ -f "$dir/built" ]; then echo "ninja: no work to do."; else echo "[1/2] Building CXX object ui/main.cpp.o"; fi
)");
    }

    QString checkout(const QString& name) const { return m_dir.filePath(QStringLiteral("checkout/") + name); }
    QString bin(const QString& name) const { return m_dir.filePath(QStringLiteral("bin/") + name); }

    testenv::ProcessResult run(const QStringList& environment = {}) const
    {
        QStringList arguments{QStringLiteral("PATH=") + m_dir.filePath(QStringLiteral("bin")) + QLatin1Char(':') +
                              qEnvironmentVariable("PATH")};
        arguments << environment << QStringLiteral("bash") << checkout(QStringLiteral("run.sh"))
                  << QStringLiteral("--version");
        return testenv::runProgram(QStringLiteral("/usr/bin/env"), arguments);
    }

    QTemporaryDir m_dir;
};

TEST_F(RunScript, SaysWhenItBuildsAndIsSilentOnceBuilt)
{
    // A first build ran for minutes without a word.
    testenv::ProcessResult first = run();
    EXPECT_EQ(first.exitCode, 0) << qPrintable(first.err);
    EXPECT_EQ(first.err, QStringLiteral("Building Brenmoor, the first build takes a few minutes…\n"));
    EXPECT_EQ(first.out, QStringLiteral("started --version\n"));

    testenv::ProcessResult again = run();
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.err, QString());
    EXPECT_EQ(again.out, QStringLiteral("started --version\n"));

    // A changed source: a shorter build, said as such.
    ASSERT_TRUE(QFile::remove(checkout(QStringLiteral("build/release/built"))));
    testenv::ProcessResult rebuilt = run();
    EXPECT_EQ(rebuilt.exitCode, 0);
    EXPECT_EQ(rebuilt.err, QStringLiteral("Building Brenmoor…\n"));
}

TEST_F(RunScript, FailedBuildShowsTheCompilersMessage)
{
    testenv::ProcessResult broken = run({QStringLiteral("BROKEN=1")});
    EXPECT_NE(broken.exitCode, 0);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("ui/main_window.cpp:12: error: expected ';'"))) << qPrintable(broken.err);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("Building Brenmoor failed"))) << qPrintable(broken.err);
    EXPECT_TRUE(broken.out.isEmpty());
}

}  // namespace
