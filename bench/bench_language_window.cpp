// Peak memory of the real main window, offscreen, started with a language file in the
// user's language folder whose caption of the file-name box is 0, 1 and 50 MB long (a
// damaged download, or a file someone else left there). A 1 MB caption once made the
// window take 9 to 16 GB and 50 MB crashed it while painting. Only the first 2 MB of a
// language file are read and a caption is cut to 4,096 characters, so peak_MB must stay
// flat across the sizes.
//
// Each window starts in a child process of its own, forked before any Qt object exists, so
// the figure (wait4's peak resident size) is that window's alone. Settings go to a
// temporary folder, the dialogs answer from the benchmark, and nothing reaches the network.

#include "platform/file_dialogs.h"
#include "platform/prompter.h"
#include "platform/scoped_override.h"
#include "ui/main_window.h"
#include "ui/window_services.h"
#include "window_environment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <utility>

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;
// The caption is cut to this length.
constexpr qsizetype kCaptionLimit = 4096;

class NoFiles final : public platform::FileDialogs {
public:
    QStringList openFiles(const platform::OpenFilesRequest&) override { return {}; }
    QString saveFile(const platform::SaveFileRequest&) override { return {}; }
};

// An installed program whose language is English, and an English language file in the
// user's language folder with the file-name box's caption of that many megabytes.
bool prepareFolder(const QString& root, qint64 megabytes)
{
    for (const char* sub : {"home", "config/Valdoria/Brenmoor", "data", "cache", "runtime"}) {
        if (!QDir(root).mkpath(QString::fromLatin1(sub)))
            return false;
    }
    QFile settings(root + QStringLiteral("/config/Valdoria/Brenmoor.ini"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("[main]\ninstalled=45000\nlanguage=en\n") < 0)
        return false;
    QFile language(root + QStringLiteral("/config/Valdoria/Brenmoor/en.lng"));
    if (!language.open(QIODevice::WriteOnly) || language.write("[TfmMain]\r\n10211 = ") < 0)
        return false;
    const QByteArray chunk(kMegabyte, 'x');
    for (qint64 i = 0; i < megabytes; ++i) {
        if (language.write(chunk) != chunk.size())
            return false;
    }
    return language.write("\r\n") == 2 && QFile::setPermissions(root + QStringLiteral("/runtime"),
                                                                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The child: the window made, shown and painted once. Its exit status is 0 when the box
// shows the caption of the file, cut to the limit.
int showWindow(const QString& root, qsizetype captionLength)
{
    windowenv::pointFoldersAt(root);
    int argc = 1;
    char name[] = "bench_language_window";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    NoFiles dialogs;
    const platform::ScopedFileDialogs dialogGuard(dialogs);
    windowenv::SilentPrompter prompter;
    const platform::ScopedPrompter prompterGuard(prompter);
    const platform::ScopedOverride<decltype(TWindowServices::sendInstallNotice)> notice(
        windowServices().sendInstallNotice, [](const QString&, const QString&, const QString&) {});
    const platform::ScopedOverride<decltype(TWindowServices::showFirstNotice)> firstNotice(
        windowServices().showFirstNotice, [](QWidget*) {});
    const platform::ScopedOverride<decltype(TWindowServices::checkUpdates)> updates(windowServices().checkUpdates,
                                                                                    [](bool) {});
    TfmMain window;
    const auto* box = window.findChild<QLineEdit*>(QStringLiteral("edFileName"));
    const bool bounded = box != nullptr && box->text().size() == captionLength;
    window.show();
    QCoreApplication::processEvents();
    const bool painted = !window.grab().isNull();
    return bounded && painted ? EXIT_SUCCESS : EXIT_FAILURE;
}

struct ChildRun {
    int exitStatus = -1;
    long peakKilobytes = 0;
    double seconds = 0;
};

ChildRun runInChild(const QString& root, qsizetype captionLength)
{
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(showWindow(root, captionLength));
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

void BM_WindowWithLongCaption(benchmark::State& state)
{
    const qint64 megabytes = state.range(0);
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/brenmoor-bench-XXXXXX"));
    if (!folder.isValid() || !prepareFolder(folder.path(), megabytes)) {
        state.SkipWithError("cannot write the language file");
        return;
    }
    ChildRun last;
    for (auto _ : state) {
        last = runInChild(folder.path(), megabytes > 0 ? kCaptionLimit : 0);
        state.SetIterationTime(last.seconds);
    }
    if (last.exitStatus != EXIT_SUCCESS) {
        state.SkipWithError("the window did not start and paint with the caption cut to its limit");
        return;
    }
    state.counters["caption_MB"] = static_cast<double>(megabytes);
    state.counters["peak_MB"] = static_cast<double>(last.peakKilobytes) / 1024;
}

BENCHMARK(BM_WindowWithLongCaption)
    ->Arg(0)
    ->Arg(1)
    ->Arg(50)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
