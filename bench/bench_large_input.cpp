// Peak memory of the conversion without a window on one long line: a file of 30, 100 and
// 300 MB without a single line end (a corrupt or wrong download named .ofx). The program
// must refuse it with a message (exit status 1) and its peak resident size per input byte
// must stay flat as the file grows; a 300 MB file once took 4.4 GB and crashed.
//
// The built program runs as a child, as a script would start it; the figures are its own
// (wait4's resource usage), not this process's.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <vector>

extern char** environ;

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

bool writeOneLine(const QString& path, qint64 megabytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray chunk(kMegabyte, 'x');
    for (qint64 i = 0; i < megabytes; ++i) {
        if (file.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

// A settings folder of a program already installed, so no first-run notice goes out.
bool prepareSettings(const QString& home)
{
    if (!QDir().mkpath(home + QStringLiteral("/config/Valdoria")))
        return false;
    QFile settings(home + QStringLiteral("/config/Valdoria/Brenmoor.ini"));
    return settings.open(QIODevice::WriteOnly) && settings.write("[main]\ninstalled=45000\n") > 0;
}

struct ChildRun {
    int exitStatus = -1;
    long peakKilobytes = 0;
    double seconds = 0;
};

ChildRun runQuiet(const QString& home, const QString& input, const QString& output)
{
    const QByteArray program = BRENMOOR_EXECUTABLE;
    const QByteArray in = QFile::encodeName(input);
    const QByteArray out = QFile::encodeName(output);
    const QByteArray homeVariable = "HOME=" + QFile::encodeName(home);
    const QByteArray configVariable = "XDG_CONFIG_HOME=" + QFile::encodeName(home) + "/config";
    const QByteArray dataVariable = "XDG_DATA_HOME=" + QFile::encodeName(home) + "/data";
    std::vector<char*> arguments{const_cast<char*>(program.constData()), const_cast<char*>(in.constData()),
                                 const_cast<char*>(out.constData()), nullptr};
    std::vector<char*> environment{const_cast<char*>(homeVariable.constData()),
                                   const_cast<char*>(configVariable.constData()),
                                   const_cast<char*>(dataVariable.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.constData(), &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

void BM_QuietOneLineFile(benchmark::State& state)
{
    const qint64 megabytes = state.range(0);
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("one_line.ofx"));
    if (!prepareSettings(folder.path()) || !writeOneLine(input, megabytes)) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    ChildRun last;
    for (auto _ : state) {
        last = runQuiet(folder.path(), input, folder.filePath(QStringLiteral("out.qfx")));
        state.SetIterationTime(last.seconds);
    }
    if (last.exitStatus != 1) {
        state.SkipWithError("the program did not refuse the file with exit status 1");
        return;
    }
    const double peakBytes = static_cast<double>(last.peakKilobytes) * 1024;
    state.counters["input_MB"] = static_cast<double>(megabytes);
    state.counters["peak_MB"] = peakBytes / kMegabyte;
    state.counters["peak_per_input_byte"] = peakBytes / static_cast<double>(megabytes * kMegabyte);
}

BENCHMARK(BM_QuietOneLineFile)->Arg(30)->Arg(100)->Arg(300)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
