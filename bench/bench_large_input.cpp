// Peak memory of the conversion without a window on one long line: a file of 30, 100 and
// 300 MB without a single line end (a corrupt or wrong download named .ofx). The program
// must refuse it with a message (exit status 1) and its peak resident size per input byte
// must stay flat as the file grows; a 300 MB file once took 4.4 GB and crashed.
//
// The built program runs as a child, as a script would start it; the figures are its own
// (wait4's resource usage), not this process's.

#include "quiet_run.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace {

using quietrun::ChildRun;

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

void BM_QuietOneLineFile(benchmark::State& state)
{
    const qint64 megabytes = state.range(0);
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("one_line.ofx"));
    if (!quietrun::prepareSettings(folder.path()) || !writeOneLine(input, megabytes)) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    ChildRun last;
    for (auto _ : state) {
        last = quietrun::runQuiet(folder.path(), {input, folder.filePath(QStringLiteral("out.qfx"))});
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
