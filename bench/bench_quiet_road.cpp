// The whole quiet road, as a script runs it: "brenmoor statement out.qfx" reads the file,
// builds the review list, writes the QFX bytes and ends. Each run is a child process, so
// the time includes start-up and the peak memory is that run's own (the child's maximum
// resident set). Sizes of 25,000, 100,000 and 400,000 transactions show whether time and
// memory grow in step with the file. CSV goes through a profile, as quiet mode reads it.
//
// BRENMOOR_ROAD_INPUTS=<folder> keeps the generated statements there (road_<count>.ofx,
// .qif, .csv) so that other programs can be timed on the same bytes.

#include "quiet_run.h"
#include "road_inputs.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace {

class RoadFolder {
public:
    RoadFolder()
    {
        const QByteArray kept = qgetenv("BRENMOOR_ROAD_INPUTS");
        m_inputs = kept.isEmpty() ? m_home.path() : QString::fromLocal8Bit(kept);
        QDir().mkpath(m_inputs);
        m_ready = quietrun::prepareSettings(m_home.path())
            && QDir().mkpath(m_home.filePath(QStringLiteral("config/Valdoria/CSV Mappings")));
        QFile profile(m_home.filePath(QStringLiteral("config/Valdoria/CSV Mappings/road.csvmap")));
        m_ready = m_ready && profile.open(QIODevice::WriteOnly) && profile.write(roadinputs::kCsvProfile) > 0;
    }

    bool ready() const { return m_ready; }

    QString input(const QString& extension, int count, QByteArray (*generate)(int)) const
    {
        const QString path = m_inputs + QStringLiteral("/road_%1.%2").arg(count).arg(extension);
        if (!QFileInfo::exists(path)) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(generate(count)) < 0)
                return {};
        }
        return path;
    }

    QString output() const { return m_home.filePath(QStringLiteral("out.qfx")); }
    QString home() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QString m_inputs;
    bool m_ready = false;
};

const RoadFolder& roadFolder()
{
    static const RoadFolder folder;
    return folder;
}

void runRoad(benchmark::State& state, const QString& extension, QByteArray (*generate)(int),
             const QStringList& leading = {})
{
    const RoadFolder& folder = roadFolder();
    const int count = static_cast<int>(state.range(0));
    const QString input = folder.input(extension, count, generate);
    if (!folder.ready() || input.isEmpty()) {
        state.SkipWithError("cannot write the input files");
        return;
    }
    long peakKilobytes = 0;
    for (auto _ : state) {
        QFile::remove(folder.output());
        const quietrun::ChildRun run = quietrun::runQuiet(folder.home(), leading + QStringList{input, folder.output()});
        if (run.exitStatus != 0 || !QFileInfo::exists(folder.output())) {
            state.SkipWithError("the program did not write the file");
            return;
        }
        state.SetIterationTime(run.seconds);
        peakKilobytes = std::max(peakKilobytes, run.peakKilobytes);
    }
    constexpr double kMegabyte = 1024.0 * 1024.0;
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes) * 1024.0 / kMegabyte;
    state.counters["input_MB"] = static_cast<double>(QFileInfo(input).size()) / kMegabyte;
    state.counters["output_MB"] = static_cast<double>(QFileInfo(folder.output()).size()) / kMegabyte;
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_QuietRoadOfx(benchmark::State& state)
{
    runRoad(state, QStringLiteral("ofx"), &roadinputs::ofxStatement);
}

void BM_QuietRoadQif(benchmark::State& state)
{
    runRoad(state, QStringLiteral("qif"), &roadinputs::qifStatement);
}

void BM_QuietRoadCsv(benchmark::State& state)
{
    runRoad(state, QStringLiteral("csv"), &roadinputs::csvStatement, {QStringLiteral("road")});
}

}  // namespace

void roadSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(25'000)->Arg(100'000)->Arg(400'000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_QuietRoadOfx)->Apply(roadSizes);
BENCHMARK(BM_QuietRoadQif)->Apply(roadSizes);
BENCHMARK(BM_QuietRoadCsv)->Apply(roadSizes);
