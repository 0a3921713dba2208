// The real main window, offscreen, with a generated checking statement of 25,000, 100,000
// and 400,000 transactions: Browse loads the file into the review list (reading, the raw
// view, the reader, the rebuild and the first paint), a header click sorts the list (by a
// number column, a text column and a column of formatted amounts compared as text), the
// list is rebuilt with 50 payee rules, and leaving the rule editor fills it again. The
// window must not freeze for seconds: a load of 100,000 should stay under a second, a sort
// under half a second. rss_MB is the resident size after the load. A CSV statement of the
// same sizes is loaded through a profile the way the window's CSV path reads it: the rows go
// into the table view and the transactions into the review list.
//
// Settings go to a temporary folder, the dialogs answer from the benchmark, and nothing
// reaches the network.

#include "bench_statements.h"
#include "formats/csv_lines.h"
#include "formats/transaction_view.h"
#include "model/parsed_account.h"
#include "platform/file_dialogs.h"
#include "platform/prompter.h"
#include "platform/regional_settings.h"
#include "platform/scoped_override.h"
#include "road_inputs.h"
#include "ui/csv_path.h"
#include "ui/main_window.h"
#include "ui/review_sort_proxy.h"
#include "ui/window_services.h"
#include "window_environment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

namespace {

class ChosenFiles final : public platform::FileDialogs {
public:
    QStringList next;
    QStringList openFiles(const platform::OpenFilesRequest&) override { return std::exchange(next, {}); }
    QString saveFile(const platform::SaveFileRequest&) override { return {}; }
};

// Everything one run of this benchmark shares: the fakes and one window, made in main()
// once the application exists and kept for every benchmark.
class Bench {
public:
    explicit Bench(const QString& folder) : m_folder(folder)
    {
        m_window = std::make_unique<TfmMain>();
        m_window->resize(1200, 800);
        m_window->show();
        QCoreApplication::processEvents();
    }

    ~Bench()
    {
        m_window.reset();
        resetModelForTests();
    }

    static Bench& get() { return *s_current; }
    static inline Bench* s_current = nullptr;

    TfmMain& window() { return *m_window; }

    // The generated statement of that many transactions, written once.
    QString statement(int count)
    {
        QString& path = m_statements[count];
        if (path.isEmpty()) {
            path = m_folder + QStringLiteral("/checking-%1.qfx").arg(count);
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(benchstatements::checkingOfx(count));
        }
        return path;
    }

    void browse(const QString& path)
    {
        m_dialogs.next = {path};
        m_window->findChild<QPushButton*>(QStringLiteral("btReadFile"))->click();
        QCoreApplication::processEvents();  // the list paints its first screen
    }

    void clear() { m_window->ClearListView(); }

    // The lines of a generated CSV statement of that many rows, and the profile that maps
    // its columns, written once into the window's profile folder.
    const QStringList& csvLines(int count)
    {
        QStringList& lines = m_csvLines[count];
        if (lines.isEmpty())
            lines = DecodeCSVFile(roadinputs::csvStatement(count));
        QDir().mkpath(m_window->profilesFolder());
        QFile profile(m_window->profilesFolder() + QStringLiteral("bench.csvmap"));
        if (!profile.exists() && profile.open(QIODevice::WriteOnly))
            profile.write(roadinputs::kCsvProfile);
        return lines;
    }

private:
    QString m_folder;
    platform::ScopedRegionalSettings m_regional{platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"))};
    ChosenFiles m_dialogs;
    platform::ScopedFileDialogs m_dialogGuard{m_dialogs};
    windowenv::SilentPrompter m_prompter;
    platform::ScopedPrompter m_prompterGuard{m_prompter};
    platform::ScopedOverride<decltype(TWindowServices::sendInstallNotice)> m_notice{
        windowServices().sendInstallNotice, [](const QString&, const QString&, const QString&) {}};
    platform::ScopedOverride<decltype(TWindowServices::showFirstNotice)> m_firstNotice{
        windowServices().showFirstNotice, [](QWidget*) {}};
    platform::ScopedOverride<decltype(TWindowServices::checkUpdates)> m_updates{windowServices().checkUpdates,
                                                                                [](bool) {}};
    std::map<int, QString> m_statements;
    std::map<int, QStringList> m_csvLines;
    std::unique_ptr<TfmMain> m_window;
};

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Browse with one file: the list is cleared, the file read and the list rebuilt.
void WindowLoad(benchmark::State& state)
{
    Bench& bench = Bench::get();
    const int count = static_cast<int>(state.range(0));
    const QString path = bench.statement(count);
    bench.window().setPayeeRules({});
    for (auto _ : state) {
        bench.browse(path);
        state.PauseTiming();
        state.counters["rss_MB"] = residentMegabytes();
        if (bench.window().reviewOrder()->rowCount() != count)
            state.SkipWithError("the list does not hold every transaction");
        bench.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// A CSV statement read through a profile into the table view and the review list, the
// columns of the table fitted and the first screen painted.
void WindowCsvLoad(benchmark::State& state)
{
    Bench& bench = Bench::get();
    const int count = static_cast<int>(state.range(0));
    const QStringList& lines = bench.csvLines(count);
    bench.window().setPayeeRules({});
    for (auto _ : state) {
        const int read = bench.window().csvPath()->LoadTransactions(QString(), &lines, QStringLiteral("bench"), false);
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["rss_MB"] = residentMegabytes();
        if (read != count || bench.window().reviewOrder()->rowCount() != count)
            state.SkipWithError("the list does not hold every row");
        bench.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// A header click on the loaded list: ascending, then descending on the next run.
void WindowSort(benchmark::State& state, const QString& caption)
{
    Bench& bench = Bench::get();
    const int count = static_cast<int>(state.range(0));
    bench.window().setPayeeRules({});
    bench.browse(bench.statement(count));
    const int column = static_cast<int>(TParsedTransactionView::Header().indexOf(caption));
    for (auto _ : state) {
        bench.window().lvImportColumnClick(column);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * count);
    bench.clear();
}

// With 50 payee rules (three of which match): the rebuild alone, as after the last file of
// a Browse (every row anew, checked, in load order, the columns fitted, the first screen
// shown), and leaving the payee-rule editor, which fills every row again.
void WindowWithRules(benchmark::State& state, void (TfmMain::*action)())
{
    Bench& bench = Bench::get();
    const int count = static_cast<int>(state.range(0));
    bench.window().setPayeeRules(benchstatements::payeeRules(50));
    bench.browse(bench.statement(count));
    for (auto _ : state) {
        (bench.window().*action)();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * count);
    bench.clear();
    bench.window().setPayeeRules({});
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(25'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(WindowLoad)->Apply(sizes);
BENCHMARK(WindowCsvLoad)->Apply(sizes);
BENCHMARK_CAPTURE(WindowSort, Date, QStringLiteral("Date"))->Apply(sizes);
BENCHMARK_CAPTURE(WindowSort, Name, QStringLiteral("Name"))->Apply(sizes);
// Compared as text too, but each text is a formatted amount.
BENCHMARK_CAPTURE(WindowSort, Balance, QStringLiteral("Balance"))->Apply(sizes);
BENCHMARK_CAPTURE(WindowWithRules, Rebuild, &TfmMain::UpdateTransactionsView)->Apply(sizes);
BENCHMARK_CAPTURE(WindowWithRules, RuleEditorLeft, &TfmMain::PayeeMappingExit)->Apply(sizes);

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/brenmoor-bench-XXXXXX"));
    // Settings and the generated files live in a temporary folder that goes with the run.
    windowenv::pointFoldersAt(folder.path());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        Bench bench(folder.path());
        Bench::s_current = &bench;
        benchmark::RunSpecifiedBenchmarks();
        Bench::s_current = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
