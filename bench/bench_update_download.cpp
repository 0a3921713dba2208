// Peak memory of the update's download: the real updater (descriptor, offer accepted,
// package, unpacking) against an HTTPS server on 127.0.0.1 that sends a package of 16, 64
// and 256 MiB (the bound) of noise, made as it is sent. The package goes to its file as
// it arrives through a bounded buffer, so peak_MB stays flat across the sizes and under
// 32 MB (about 19 MB, a Release build). Without the bound the body piled up in Qt's buffer
// whenever the loop was busy elsewhere: 56 to 385 MB were seen with the real dialog
// repainting during a 256 MiB download.
//
// Each download runs in a child process of its own, forked before any Qt object exists, so
// the figure (wait4's peak resident size) is that download's alone, server included. The
// noise is no zip archive: the update fails at the unpacking, after the whole package has
// been written, which the child checks.

#include "child_run.h"
#include "platform/scoped_override.h"
#include "services/http_client.h"
#include "services/my_app.h"
#include "services/self_updater.h"
#include "services/self_updater_system.h"
#include "services/tls_test_server.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

constexpr qint64 kMebibyte = 1024 * 1024;
constexpr size_t kPiece = 64 * 1024;

// The same bytes for every offset of a download, made piece by piece.
void fillNoise(char* out, size_t length, size_t offset)
{
    quint32 seed = static_cast<quint32>(offset / kPiece) * 2654435761u + 12345u;
    for (size_t i = 0; i < length; ++i) {
        seed = seed * 1664525u + 1013904223u;
        out[i] = static_cast<char>(seed >> 24);
    }
}

// The child: serves and downloads; 0 when the whole package reached its file and the
// update then failed at the unpacking only.
int download(qint64 bytes)
{
    int argc = 1;
    char name[] = "bench_update_download";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    qputenv("TMPDIR", QFile::encodeName(temp.path()));

    testsrv::TlsTestServer server;
    server.onGet("/brenmoor.inf", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("version=9.9\r\n", "text/plain");
    });
    server.onGet("/brenmoor.zip", [bytes](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(static_cast<size_t>(bytes), "application/zip",
                                 [](size_t offset, size_t length, httplib::DataSink& sink) {
                                     char piece[kPiece];
                                     const size_t n = std::min(length, kPiece - offset % kPiece);
                                     fillNoise(piece, n, offset);
                                     return sink.write(piece, n);
                                 });
    });
    server.start();
    QtHttpClient client;
    client.addCaCertificates(testsrv::testAuthority());
    const platform::ScopedHttpClient installed(client);
    TMyApp& identity = MyApp();
    identity.Version = QStringLiteral("1.0");
    identity.VersionURL = server.url(QStringLiteral("brenmoor.inf"));
    identity.DownloadURL = server.url(QStringLiteral("brenmoor.zip"));
    identity.SetupFileName = QStringLiteral("Brenmoor.zip");

    qint64 lastPercent = -1;
    TUpdateDialogs dialogs;
    dialogs.showUpdate = [&lastPercent](const QString&, const QString&, const TUpdateProceedProc& proceed,
                                        const QString&, const QString&, bool) {
        // As the offer dialog does: each report pumps the events, so that the dialog repaints
        // and its "Later" works while the package arrives.
        const bool started = proceed(
            [&lastPercent](int percent) {
                lastPercent = percent;
                QCoreApplication::processEvents();
            },
            [] {
                QCoreApplication::processEvents();
                return false;
            },
            [] {});
        return started ? 1 : 3;
    };
    const platform::ScopedOverride<TUpdateDialogs> offer(updateDialogs(), dialogs);
    const platform::ScopedOverride<updater::Launcher> launcher(updater::launcher(),
                                                               [](const QString&, const QString&, const QStringList&) {
                                                                   return updater::LaunchResult{};
                                                               });

    TSelfUpdater updater;
    const quint16 result = updater.DoUpdate(identity.Version, identity.VersionURL, identity.DownloadURL, QString(),
                                            identity.SetupFileName, QString());
    const bool whole = result == kUpdateFailed && updater.LastFailure().kind == TUpdateFailureKind::NotAnArchive &&
                       lastPercent == 100;
    return whole ? EXIT_SUCCESS : EXIT_FAILURE;
}

void BM_UpdateDownload(benchmark::State& state)
{
    const qint64 bytes = state.range(0) * kMebibyte;
    childrun::ChildRun last;
    for (auto _ : state) {
        last = childrun::runInChild([&] { return download(bytes); });
        state.SetIterationTime(last.seconds);
    }
    if (last.exitStatus != EXIT_SUCCESS) {
        state.SkipWithError("the package did not reach its file whole");
        return;
    }
    state.counters["package_MB"] = static_cast<double>(state.range(0));
    state.counters["peak_MB"] = static_cast<double>(last.peakKilobytes) / 1024;
    state.SetBytesProcessed(bytes);
}

BENCHMARK(BM_UpdateDownload)->Arg(16)->Arg(64)->Arg(256)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
