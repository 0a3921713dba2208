// Peak memory of the real main window, offscreen, started with a language file in the
// user's language folder (a damaged download, or a file someone else left there).
//
// BM_WindowWithLongCaption: the caption of the file-name box is 0, 1 and 50 MB long. A 1 MB
// caption once made the window take 9 to 16 GB and 50 MB crashed it while painting. Only
// the first 2 MB of a language file are read and a caption is cut to kCaptionLengthLimit
// characters, so peak_MB must stay flat across the sizes.
//
// BM_WindowWithLargestCaptions: the language file as full as its bounds allow: every key
// of the main window's range (10000 to 10499) with a caption of kCaptionLengthLimit
// characters of one wide letter, within the file's read limit. 116 captions of 4,096
// characters made the window lay itself out hundreds of thousands of pixels wide and take
// 870 MB; with captions of at most 320 characters peak_MB stays below 300 MB (about 160 MB
// with "W", 250 MB with the widest glyph, a Release build).
//
// Each window starts in a child process of its own, forked before any Qt object exists, so
// the figure (wait4's peak resident size) is that window's alone. Settings go to a
// temporary folder, the dialogs answer from the benchmark, and nothing reaches the network.

#include "platform/file_dialogs.h"
#include "platform/prompter.h"
#include "child_run.h"
#include "platform/scoped_override.h"
#include "services/language_file.h"
#include "ui/main_window.h"
#include "ui/window_services.h"
#include "window_environment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <utility>

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;
// The main window's keys.
constexpr int kFirstWindowKey = 10000;
constexpr int kLastWindowKey = 10499;

class NoFiles final : public platform::FileDialogs {
public:
    QStringList openFiles(const platform::OpenFilesRequest&) override { return {}; }
    QString saveFile(const platform::SaveFileRequest&) override { return {}; }
};

QString languageFile(const QString& root)
{
    return root + QStringLiteral("/config/Valdoria/Brenmoor/en.lng");
}

// An installed program whose language is English, and an English language file in the
// user's language folder; write fills it.
bool prepareFolder(const QString& root, const std::function<bool(QFile& language)>& write)
{
    for (const char* sub : {"home", "config/Valdoria/Brenmoor", "data", "cache", "runtime"}) {
        if (!QDir(root).mkpath(QString::fromLatin1(sub)))
            return false;
    }
    QFile settings(root + QStringLiteral("/config/Valdoria/Brenmoor.ini"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("[main]\ninstalled=45000\nlanguage=en\n") < 0)
        return false;
    QFile language(languageFile(root));
    return language.open(QIODevice::WriteOnly) && write(language) &&
           QFile::setPermissions(root + QStringLiteral("/runtime"),
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The file-name box's caption of that many megabytes.
bool writeLongCaption(QFile& language, qint64 megabytes)
{
    if (language.write("[TfmMain]\r\n10211 = ") < 0)
        return false;
    const QByteArray chunk(kMegabyte, 'x');
    for (qint64 i = 0; i < megabytes; ++i) {
        if (language.write(chunk) != chunk.size())
            return false;
    }
    return language.write("\r\n") == 2;
}

// Every key of the window's range with the longest caption kept, made of one character;
// false when the file would pass its read limit (then the bounds no longer allow it all).
bool writeLargestCaptions(QFile& language, QChar character)
{
    QByteArray text = "[TfmMain]\r\n";
    const QByteArray caption = QString(kCaptionLengthLimit, character).toUtf8();
    for (int key = kFirstWindowKey; key <= kLastWindowKey; ++key)
        text += QByteArray::number(key) + " = " + caption + "\r\n";
    return text.size() <= kLanguageFileReadLimit && language.write(text) == text.size();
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

// Runs the window once per iteration on the folder prepared and reports its peak memory.
void runWindow(benchmark::State& state, const QString& root, qsizetype captionLength)
{
    childrun::ChildRun last;
    for (auto _ : state) {
        last = childrun::runInChild([&] { return showWindow(root, captionLength); });
        state.SetIterationTime(last.seconds);
    }
    if (last.exitStatus != EXIT_SUCCESS) {
        state.SkipWithError("the window did not start and paint with the caption cut to its limit");
        return;
    }
    state.counters["peak_MB"] = static_cast<double>(last.peakKilobytes) / 1024;
}

void BM_WindowWithLongCaption(benchmark::State& state)
{
    const qint64 megabytes = state.range(0);
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/brenmoor-bench-XXXXXX"));
    if (!folder.isValid() ||
        !prepareFolder(folder.path(), [megabytes](QFile& file) { return writeLongCaption(file, megabytes); })) {
        state.SkipWithError("cannot write the language file");
        return;
    }
    state.counters["caption_MB"] = static_cast<double>(megabytes);
    runWindow(state, folder.path(), megabytes > 0 ? kCaptionLengthLimit : 0);
}

BENCHMARK(BM_WindowWithLongCaption)
    ->Arg(0)
    ->Arg(1)
    ->Arg(50)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The caption's character: "W", the widest Latin letter, and U+2031 PER TEN THOUSAND SIGN,
// the widest glyph of the DejaVu fonts (1.75 times a "W").
void BM_WindowWithLargestCaptions(benchmark::State& state)
{
    const QChar character(static_cast<char16_t>(state.range(0)));
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/brenmoor-bench-XXXXXX"));
    if (!folder.isValid() ||
        !prepareFolder(folder.path(), [character](QFile& file) { return writeLargestCaptions(file, character); })) {
        state.SkipWithError("cannot write the language file within its read limit");
        return;
    }
    state.counters["captions"] = kLastWindowKey - kFirstWindowKey + 1;
    state.counters["caption_chars"] = static_cast<double>(kCaptionLengthLimit);
    state.counters["file_KB"] = static_cast<double>(QFileInfo(languageFile(folder.path())).size()) / 1024;
    runWindow(state, folder.path(), kCaptionLengthLimit);
}

BENCHMARK(BM_WindowWithLargestCaptions)
    ->Arg('W')
    ->Arg(0x2031)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
