// The whole update check against a local HTTPS server: descriptor, offer, download,
// unpacking and the start of the new version, with a person's answers scripted.

#include "services/self_updater.h"

#include "fakes/fake_prompter.h"
#include "platform/scoped_override.h"
#include "platform/special_folders.h"
#include "services/http_client.h"
#include "services/my_app.h"
#include "services/self_updater_system.h"
#include "services/tls_test_server.h"
#include "services/update_package.h"
#include "support/file_size_limit.h"
#include "support/whole_files.h"
#include "ui/desktop_services.h"
#include "ui/program_entry.h"
#include "support/unprivileged_user.h"
#include "modal_script.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using updatetest::ModalScript;

// The path the running program is made to report through ScopedExecutablePath; the hand-off is
// expected to receive it as the target after setup.
const QString kInstalled = QStringLiteral("/opt/brenmoor/Brenmoor.exe");

// A start of a program, with what stood at its path at that moment: the updater removes
// its folder once the start is over.
struct Launch {
    // The path the launcher was asked to start.
    QString program;
    QString verb;
    QStringList parameters;
    // Read at the moment of the launch, since the folder holding it is gone once the update is
    // over.
    QByteArray content;
    unsigned fileMode = 0;  // permission bits
    unsigned folderMode = 0;  // of the folder holding it
};

// Uses lstat, so a link reports its own mode rather than its target's, and keeps the permission,
// setuid, setgid and sticky bits (07777). A path that cannot be examined gives 0, and a file
// created 0700 gives 0700u.
unsigned modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777u : 0u;
}

// Runs the whole check through CheckUpdates against the local TLS server. A fake prompter takes
// the messages, and overrides replace launching, terminating, the bounds and the dialogs. TMPDIR
// points into a private folder, so whatever the update leaves there can be listed.
class UpdateFlow : public testing::Test {
protected:
    void SetUp() override
    {
        // TMPDIR is process-wide, so its old value is kept for TearDown.
        m_savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
        // The client trusts the test authority, so the local HTTPS server passes certificate
        // checks.
        m_client.addCaCertificates(testsrv::testAuthority());
        // MyApp is global and serveWith overwrites its version and addresses, so the copy is put
        // back in TearDown.
        m_savedApp = MyApp();
    }

    void TearDown() override
    {
        MyApp() = m_savedApp;
        qputenv("TMPDIR", m_savedTmp);
    }

    // Serves the descriptor text, and the package when given; then starts the server.
    void serve(const std::string& descriptor, testsrv::TlsTestServer::Handler package = nullptr)
    {
        serveWith(text(descriptor), std::move(package));
    }

    static testsrv::TlsTestServer::Handler text(const std::string& body)
    {
        // The body is copied into the handler, so it outlives the caller's string.
        return [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/plain"); };
    }

    void serveWith(testsrv::TlsTestServer::Handler descriptor, testsrv::TlsTestServer::Handler package)
    {
        // The descriptor and package paths match the URLs set below. The query carrying the
        // running version reaches the server, as the descriptor tests check.
        m_server.onGet("/brenmoor.inf", std::move(descriptor));
        // A package route is added only when a handler is given; tests that answer Later never
        // request the package.
        if (package)
            m_server.onGet("/brenmoor.zip", std::move(package));
        m_server.start();
        TMyApp& app = MyApp();
        app.Version = QStringLiteral("3.0.9.0");
        app.VersionURL = m_server.url(QStringLiteral("brenmoor.inf?version=3.0.9.0"));
        app.DownloadURL = m_server.url(QStringLiteral("brenmoor.zip?version=3.0.9.0"));
        // The name the package takes in the temporary folder, the name under which one test plants
        // a link.
        app.SetupFileName = QStringLiteral("Brenmoor.zip");
        app.DownloadWebURL = QStringLiteral("https://www.valdoria.example/brenmoor/download");
    }

    // A package sent in pieces with a content length, so progress has steps to show.
    static testsrv::TlsTestServer::Handler pieces(const QByteArray& data, size_t piece = 16 * 1024)
    {
        // Announces the full length but writes at most piece bytes per call and sleeps 30 ms after
        // each, so the progress bar moves in steps. A 64 KiB package goes out in four calls,
        // taking about 120 ms.
        return [data, piece](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(static_cast<size_t>(data.size()), "application/zip",
                                     [data, piece](size_t offset, size_t length, httplib::DataSink& sink) {
                                         sink.write(data.constData() + offset, std::min(length, piece));
                                         std::this_thread::sleep_for(std::chrono::milliseconds(30));
                                         return true;
                                     });
        };
    }

    // Sends the first part of the data, then nothing until the client hangs up.
    testsrv::TlsTestServer::Handler stallsAfter(const QByteArray& data, size_t sent)
    {
        // Sends up to sent bytes in one write, then waits up to 3000 ms while the server runs and
        // fails the response. The fixture's 400 ms idle limit gives up well before that. this is
        // captured to reach m_server.
        return [this, data, sent](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(static_cast<size_t>(data.size()), "application/zip",
                                     [this, data, sent](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Caps sent at the data size, so a larger sent simply
                                         // sends everything.
                                         const size_t first = std::min(sent, static_cast<size_t>(data.size()));
                                         if (offset < first)
                                             return sink.write(data.constData() + offset, first - offset);
                                         m_server.waitWhileRunning(3000);
                                         return false;
                                     });
        };
    }

 // Sends the first part of the data, then a kilobyte every 50 ms: slow enough that the
    // rest would take seconds, so a stop shows in time.
    testsrv::TlsTestServer::Handler tricklesAfter(const QByteArray& data, size_t sent)
    {
        // After the first sent bytes, each call waits 50 ms and writes at most 1 KiB, or ends once
        // the server is stopping. 100 KiB left over would take about five seconds.
        return [this, data, sent](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(static_cast<size_t>(data.size()), "application/zip",
                                     [this, data, sent](size_t offset, size_t length, httplib::DataSink& sink) {
                                         if (offset < sent)
                                             return sink.write(data.constData() + offset, sent - offset);
                                         m_server.waitWhileRunning(50);
                                         return !m_server.stopping() &&
                                                sink.write(data.constData() + offset, std::min<size_t>(length, 1024));
                                     });
        };
    }

    // Sends all but the last bytes at once, then those one at a time with a short pause
    // before each: never quiet for as long as the idle limit, slow all the same.
    testsrv::TlsTestServer::Handler drips(const QByteArray& data, size_t dripped)
    {
        // Everything but the last dripped bytes goes out in one write, then one byte per call
        // after a kDripPauseMs pause. With 100 bytes and 40 dripped, the first 60 go at once and
        // the other 40 take about a second. A dripped above the size makes first 0.
        return [this, data, dripped](const httplib::Request&, httplib::Response& res) {
            const size_t size = static_cast<size_t>(data.size());
            const size_t first = size - std::min(dripped, size);
            res.set_content_provider(size, "application/octet-stream",
                                     [this, data, first](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset < first)
                                             return sink.write(data.constData() + offset, first - offset);
                                         m_server.waitWhileRunning(kDripPauseMs);
                                         return !m_server.stopping() && sink.write(data.constData() + offset, 1);
                                     });
        };
    }

    // No content length is sent, so the client learns the size only as chunks of up to 16 KiB
    // arrive. done() ends the body once offset reaches the size.
    static testsrv::TlsTestServer::Handler chunked(const QByteArray& data)
    {
        return [data](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/zip", [data](size_t offset, httplib::DataSink& sink) {
                const size_t size = static_cast<size_t>(data.size());
                if (offset >= size) {
                    sink.done();
                    return true;
                }
                return sink.write(data.constData() + offset, std::min<size_t>(16 * 1024, size - offset));
            });
        };
    }

    // Far below the idle limits the tests set (400 ms here, 10000 ms in DrippingServer), so only a
    // total limit can stop a drip.
    static constexpr int kDripPauseMs = 25;

    // Answers "Update Now" and records the progress bar's values.
    void acceptOffer()
    {
        // The progress handler is connected before the click, so the bar's first value is recorded
        // too. The step acts on the first dialog the check opens, the offer.
        m_script.then([this](QWidget* dialog) {
            QObject::connect(ModalScript::child<QProgressBar>(dialog, "ProgressBar1"), &QProgressBar::valueChanged,
                             [this](int value) { m_progress.append(value); });
            ModalScript::child<QPushButton>(dialog, "btUpdate")->click();
        });
    }

    QStringList messages() const
    {
        QStringList texts;
        // Message texts in the order the prompter was asked.
        for (const auto& question : m_prompter.questions())
            texts.append(question.text);
        return texts;
    }

    // Whatever the update left in the temporary folder.
    QStringList leftInTemp() const
    {
        // Hidden and system entries are listed too, so a dotfile or socket left behind also fails
        // the emptiness checks.
        return QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    // Declared first, so it is removed only after every other member has been destroyed.
    QTemporaryDir m_temp;
    QByteArray m_savedTmp;
    TMyApp m_savedApp;
    testsrv::TlsTestServer m_server;
    QtHttpClient m_client;
    platform::ScopedHttpClient m_installedClient{m_client};
    fakes::FakePrompter m_prompter;
    platform::ScopedPrompter m_installedPrompter{m_prompter};
    platform::ScopedExecutablePath m_executable{kInstalled};
    QList<Launch> m_launches;
    // How the start of the new version goes; a test that runs the real hand-off sets handOff.
    updater::LaunchResult m_launchResult{true, 0, false, {}, {}, {}};
    // Called only for the runas verb, and only when set. Any other launch, such as the open of the
    // new version, gets m_launchResult.
    std::function<updater::LaunchResult(const QString& program, const QStringList& parameters)> m_handOff;
    int m_terminations = 0;
    QList<int> m_progress;
    // Records each start together with the file's content and modes at that moment, then answers
    // through m_handOff or m_launchResult.
    platform::ScopedOverride<updater::Launcher> m_launcher{
        updater::launcher(), [this](const QString& program, const QString& verb, const QStringList& parameters) {
            m_launches.append({program, verb, parameters, testenv::readAll(program), modeOf(program),
                               modeOf(QFileInfo(program).path())});
            if (m_handOff && verb == QLatin1String("runas"))
                return m_handOff(program, parameters);
            return m_launchResult;
        }};
    // Counts how often the update ends the running program: a finished update ends it once, a
    // failed one never.
    platform::ScopedOverride<updater::Terminator> m_terminator{updater::terminator(), [this] { ++m_terminations; }};
    // Short idle limits, so a stalled transfer fails quickly; the tests of the bounds set theirs.
    platform::ScopedOverride<updater::Limits> m_limits{updater::limits(),
                                                       updater::Limits{.descriptorReadMs = 400, .packageReadMs = 400}};
    // The real desktop dialogs, so the offer appears and ModalScript can act on it.
    platform::ScopedOverride<TUpdateDialogs> m_dialogs{updateDialogs(), desktopUpdateDialogs()};
    ModalScript m_script;
    // 200 × 1024 = 204800 bytes of noise, packed as the executable in most packages below.
    const QByteArray m_program = updatetest::noise(200 * 1024);
};

struct DescriptorCase {
    const char* name;
    // The descriptor body, served as is.
    std::string descriptor;
    QString heading;  // the offer's heading, empty when no offer is made
    // The messages expected from the prompter, in order.
    QStringList messages;
};

void PrintTo(const DescriptorCase& c, std::ostream* os)
{
    *os << c.name;
}

class UpdateDescriptor : public UpdateFlow, public testing::WithParamInterface<DescriptorCase> {};

// When no offer is made the step never runs and heading stays empty, which the cases without an
// offer expect.
TEST_P(UpdateDescriptor, DecidesBetweenOfferAndUpToDate)
{
    QString heading;
    m_script.then([&](QWidget* dialog) {
        heading = ModalScript::child<QLabel>(dialog, "laVersion")->text();
        ModalScript::child<QPushButton>(dialog, "btLater")->click();
    });
    serve(GetParam().descriptor);
    // Not quiet, so an up-to-date answer is shown as a message.
    CheckUpdates(false);
    EXPECT_EQ(heading, GetParam().heading);
    EXPECT_EQ(messages(), GetParam().messages);
    const auto requests = m_server.requests();
    // One request only: answering Later means no package is fetched.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/brenmoor.inf?version=3.0.9.0");
    EXPECT_TRUE(m_launches.isEmpty());
}

const QStringList kUpToDate{QStringLiteral("The application is up to date")};

INSTANTIATE_TEST_SUITE_P(
    Descriptors, UpdateDescriptor,
    testing::Values(
        DescriptorCase{"Newer", "version=3.1\r\ndescription=Faster\r\n", "New version 3.1 is available!", {}},
        DescriptorCase{"CapitalName", "Version=3.1\n", "New version 3.1 is available!", {}},
        DescriptorCase{"BlanksAroundEquals", "version = 3.1\n", "", kUpToDate},
        DescriptorCase{"Missing", "description=x\n", "", kUpToDate},
        DescriptorCase{"Equal", "version=3.0.9.0\n", "", kUpToDate},
        DescriptorCase{"NumericallyNewerButTextuallyOlder", "version=3.0.10.0\n", "", kUpToDate}),
    [](const testing::TestParamInfo<DescriptorCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateFlow, QuietCheckShowsNothing)
{
    // A quiet check that finds the same version shows no message at all.
    serve("version=3.0.9.0\n");
    CheckUpdates(true);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(UpdateFlow, FullUpdateDownloadsUnpacksAndStartsTheNewVersion)
{
    acceptOffer();
    serve("version=3.1\n", pieces(updatetest::makeZip({{"Brenmoor.exe", m_program}})));
    CheckUpdates(false);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(m_launches.size(), 1);
    const Launch& launch = m_launches[0];
    // The hand-off runs with the runas verb and the parameters setup and the installed path.
    EXPECT_EQ(launch.verb, QStringLiteral("runas"));
    EXPECT_EQ(launch.parameters, (QStringList{QStringLiteral("setup"), kInstalled}));
    // Unpacked into a folder of its own, open to this user only, that goes afterwards.
    const QFileInfo program(launch.program);
    EXPECT_EQ(program.fileName(), QStringLiteral("Brenmoor.exe"));
    // The program's folder sits directly in the temporary folder.
    EXPECT_EQ(QFileInfo(program.path()).path(), m_temp.path());
    EXPECT_EQ(launch.content, m_program);
    EXPECT_EQ(launch.fileMode, 0700u);
    EXPECT_EQ(launch.folderMode, 0700u);
    // The folder is removed after the start, so the temporary folder is empty again.
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(m_terminations, 1);
    ASSERT_FALSE(m_progress.isEmpty());
    // pieces sends the package in 16 KiB writes, so the bar must have moved more than once before
    // reaching 100.
    EXPECT_GT(m_progress.size(), 1) << "the package came in several pieces";
    EXPECT_EQ(m_progress.last(), 100);
    EXPECT_EQ(m_server.requests().back().target, "/brenmoor.zip?version=3.0.9.0");
}

// Through the real unpacking and the real hand-off: the unpacked program is private (0700,
// this user's), and the elevated copy kept that mode, so the installed program, 0755
// before, could be run by root alone afterwards. It keeps the mode and owner it had.
TEST_F(UpdateFlow, InstalledProgramKeepsItsModeAndOwnerThroughTheUpdate)
{
    // The installation sits beside the temporary folder, not inside it, so leftInTemp never lists
    // it.
    QTemporaryDir installation(QFileInfo(m_temp.path()).path() + QStringLiteral("/installation-XXXXXX"));
    const QString installed = installation.filePath(QStringLiteral("brenmoor"));
    ASSERT_TRUE(testenv::writeAll(installed, "old program"));
    ASSERT_EQ(::chmod(QFile::encodeName(installed).constData(), 0755), 0);
    // As root the installed program belongs to another account, so a copy made as root
    // shows whether the owner is kept.
    if (testenv::unprivilegedUid() >= 0) {
        ASSERT_EQ(::chown(QFile::encodeName(installed).constData(), testenv::unprivilegedUid(),
                          testenv::unprivilegedUid()),
                  0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(installed).constData(), &before), 0);
    const platform::ScopedExecutablePath running(installed);
    // The hand-off is told it already runs elevated, its waits are skipped and no invoking user is
    // known, so it runs in-process without asking for rights.
    const platform::ScopedOverride<updater::ElevationQuery> elevated(updater::elevationQuery(), [] { return true; });
    const platform::ScopedOverride<updater::Sleeper> noWait(updater::sleeper(), [](int) {});
    const platform::ScopedOverride<updater::InvokingUser> user(updater::invokingUser(),
                                                               [] { return std::optional<QString>(); });
    // The runas launch runs the real hand-off; its outcome becomes the run's success and an exit
    // status of 0 or 1.
    m_handOff = [](const QString& program, const QStringList& parameters) {
        const bool handedOff = RunSelfInstallHandOff(parameters, program);
        return updater::LaunchResult{handedOff, handedOff ? 0 : 1, false, {}, {}, {}};
    };
    acceptOffer();
    serve("version=3.1\n", pieces(updatetest::makeZip({{"Brenmoor.exe", m_program}})));
    CheckUpdates(false);

    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    // First comes the setup run with runas, then the open of the installed program, now the new
    // version.
    ASSERT_EQ(m_launches.size(), 2);
    EXPECT_EQ(m_launches[0].fileMode, 0700u) << "unpacked for this user only";
    EXPECT_EQ(m_launches[1].verb, QStringLiteral("open"));
    EXPECT_EQ(m_launches[1].program, installed);
    EXPECT_EQ(testenv::readAll(installed), m_program);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(installed).constData(), &after), 0);
    // Though the unpacked copy was 0700, the installed program keeps 0755 as well as its owner and
    // group.
    EXPECT_EQ(after.st_mode & 07777, mode_t(0755));
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // The old program is kept beside the new one as its previous copy.
    EXPECT_EQ(testenv::readAll(installation.filePath(QStringLiteral("brenmoor_previous.exe"))), "old program");
    EXPECT_EQ(m_terminations, 1);
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(QLatin1Char(' ')).toStdString();
}

TEST_F(UpdateFlow, LaterDuringTheDownloadStopsItAndDeletesThePartialPackage)
{
    const QByteArray package = updatetest::makeZip({{"Brenmoor.exe", m_program}});
    // Update first; Later only once the bar shows a value above 0, so the stop lands mid-download.
    m_script
        .then([](QWidget* dialog) { ModalScript::child<QPushButton>(dialog, "btUpdate")->click(); })
        .then([](QWidget* dialog) { ModalScript::child<QPushButton>(dialog, "btLater")->click(); },
              [](QWidget* dialog) { return ModalScript::child<QProgressBar>(dialog, "ProgressBar1")->value() > 0; });
    // A generous read time-out: the stop must come from "Later", not from the clock.
    updater::limits().packageReadMs = 20000;
    // Half the package comes at once and the rest trickles, so the download is still running when
    // Later is clicked.
    serve("version=3.1\n", tricklesAfter(package, static_cast<size_t>(package.size() / 2)));
    CheckUpdates(false);
    // Both steps ran, so Later really was clicked during the download.
    EXPECT_TRUE(m_script.finished());
    // A stopped download ends as failed with no reason, which is told with the general unavailable
    // text.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Updates are not available at this moment")});
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(m_launches.isEmpty());
    EXPECT_EQ(m_terminations, 0);
}

// Every way the package can fail ends with a message that says why, and the program keeps
// running; nothing of the update stays behind.
struct PackageFailure {
    const char* name;
    // Builds the package handler. It receives the fixture so that cases can call the helpers of
    // BrokenPackage.
    std::function<testsrv::TlsTestServer::Handler(UpdateFlow&, const QByteArray& program)> handler;
    // The only message expected; {TMPDIR} in it is replaced by the temporary folder.
    const char* message;
};

void PrintTo(const PackageFailure& c, std::ostream* os)
{
    *os << c.name;
}

class BrokenPackage : public UpdateFlow, public testing::WithParamInterface<PackageFailure> {
public:
    // 1000 bytes, then silence until the client gives up.
    testsrv::TlsTestServer::Handler stalling(const QByteArray& data) { return stallsAfter(data, 1000); }
    // Makes the protected pieces reachable from the case lambdas.
    static testsrv::TlsTestServer::Handler inPieces(const QByteArray& data) { return pieces(data); }
    // From now on a file takes no more than bytes, as a temporary folder that fills up.
    void fillTheDiskAfter(rlim_t bytes) { m_diskRoom.emplace(bytes); }
    // TMPDIR names a file: no folder can be made in it.
    void makeTheTemporaryFolderAFile()
    {
        const QString file = m_aside.filePath(QStringLiteral("file"));
        ASSERT_TRUE(testenv::writeAll(file, "x"));
        // The file lies in m_aside, not in m_temp, so leftInTemp still lists the fixture's own
        // folder.
        qputenv("TMPDIR", QFile::encodeName(file));
    }

protected:
    QTemporaryDir m_aside;
    std::optional<testenv::ScopedFileSizeLimit> m_diskRoom;
};

TEST_P(BrokenPackage, IsReportedAndTheProgramKeepsRunning)
{
    acceptOffer();
    // The handler is built here, inside the test, so bounds a case sets take effect after the
    // fixture's own.
    serve("version=3.1\n", GetParam().handler(*this, m_program));
    CheckUpdates(false);
    // The file size limit is lifted as soon as the update is over, before anything else writes.
    m_diskRoom.reset();
    // "{TMPDIR}" stands for the temporary folder the update used.
    const QString message =
        QString::fromUtf8(GetParam().message).replace(QStringLiteral("{TMPDIR}"), qEnvironmentVariable("TMPDIR"));
    EXPECT_EQ(messages(), QStringList{message});
    EXPECT_TRUE(m_launches.isEmpty());
    EXPECT_EQ(m_terminations, 0);
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(QLatin1Char(' ')).toStdString();
}

// Sends the whole body at once with the given status, always labelled as zip.
testsrv::TlsTestServer::Handler body(int status, const QByteArray& data)
{
    return [status, data](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(data.toStdString(), "application/zip");
    };
}

// OverItsBound sets the package bound to 64 × 1024 = 65536 bytes, worded as 64 kB. ZipBomb's
// megabyte of zeros meets an entry bound of the same 65536 bytes. Both redirect cases point at
// plain HTTP and are refused with the address in the message.
INSTANTIATE_TEST_SUITE_P(
    Packages, BrokenPackage,
    testing::Values(
        // Without a read time-out a stalled download would hang the program for good.
        PackageFailure{"PackageDownloadThatStallsFailsAfterTheReadTimeout",
                       [](UpdateFlow& flow, const QByteArray& program) {
                           // The cast holds because the fixture of these tests is a BrokenPackage.
                           return static_cast<BrokenPackage&>(flow).stalling(
                               updatetest::makeZip({{"Brenmoor.exe", program}}));
                       },
                       "The update server stopped sending data, so the transfer was given up."},
        PackageFailure{"ServerError",
                       [](UpdateFlow&, const QByteArray& program) {
                           return body(500, updatetest::makeZip({{"Brenmoor.exe", program}}));
                       },
                       "The update server answered with an error (HTTP status 500)."},
        PackageFailure{"ExecutableWithWrongCrcIsNeverStarted",
                       [](UpdateFlow&, const QByteArray& program) {
                           return body(200, updatetest::withWrongCrc(updatetest::makeZip({{"Brenmoor.exe", program}})));
                       },
                       "The program in the update package is damaged (CRC-32 mismatch in zip entry Brenmoor.exe)."},
        PackageFailure{"ZipWithoutTheExecutable",
                       [](UpdateFlow&, const QByteArray& program) {
                           return body(200, updatetest::makeZip({{"Setup.exe", program}}));
                       },
                       "The update package does not hold the program Brenmoor.exe."},
        PackageFailure{"NotFound", [](UpdateFlow&, const QByteArray&) { return body(404, "<html>Not found</html>"); },
                       "The update server answered with an error (HTTP status 404)."},
        PackageFailure{"NoZip", [](UpdateFlow&, const QByteArray&) { return body(200, "<html>Welcome</html>"); },
                       "The update package is damaged: it is not a zip archive."},
        PackageFailure{"OverItsBound",
                       [](UpdateFlow&, const QByteArray& program) {
                           updater::limits().packageMaxBytes = 64 * 1024;
                           return BrokenPackage::inPieces(updatetest::makeZip({{"Brenmoor.exe", program}}));
                       },
                       "The update package is larger than 64 kB, so it was not downloaded."},
        // A megabyte of zeros packs into a few kilobytes; the bound of the unpacked program
        // stops it before a byte is unpacked.
        PackageFailure{"ZipBomb",
                       [](UpdateFlow&, const QByteArray&) {
                           updater::limits().entryMaxBytes = 64 * 1024;
                           return body(200, updatetest::makeZip({{"Brenmoor.exe", QByteArray(1024 * 1024, '\0')}}));
                       },
                       "The program in the update package is larger than 64 kB, so it was not unpacked."},
        PackageFailure{"RedirectedToPlainHttp",
                       [](UpdateFlow&, const QByteArray&) {
                           return [](const httplib::Request&, httplib::Response& res) {
                               res.set_redirect("http://127.0.0.1:9/brenmoor.zip");
                           };
                       },
                       "The update server sent the request on to an address without encryption "
                       "(http://127.0.0.1:9/brenmoor.zip), which the update does not follow."},
        // The disk took part of a piece and refused the rest; the reason was "Unknown error".
        PackageFailure{"DownloadIntoAFullTemporaryFolder",
                       [](UpdateFlow& flow, const QByteArray& program) {
                           static_cast<BrokenPackage&>(flow).fillTheDiskAfter(100 * 1024);
                           return BrokenPackage::inPieces(updatetest::makeZip({{"Brenmoor.exe", program}}));
                       },
                       "The update could not be saved in the temporary folder: File too large"},
        // Two messages came, the second the plain "Updates are not available at this moment".
        PackageFailure{"TemporaryFolderThatIsAFile",
                       [](UpdateFlow& flow, const QByteArray& program) {
                           static_cast<BrokenPackage&>(flow).makeTheTemporaryFolderAFile();
                           return BrokenPackage::inPieces(updatetest::makeZip({{"Brenmoor.exe", program}}));
                       },
                       "The update could not make a folder of its own in the temporary folder {TMPDIR}: Not a "
                       "directory"}),
    [](const testing::TestParamInfo<PackageFailure>& info) { return std::string(info.param.name); });

// A check that gets no descriptor says why; "Check for updates" always answers.
struct DescriptorFailure {
    const char* name;
    // The descriptor's path on the server, its handler, and the bound of its size.
    const char* path;
    // Null means no route. The server then answers 404, as the NotFound case expects, and
    // closed-port is replaced further down.
    std::function<testsrv::TlsTestServer::Handler(UpdateFlow&)> handler;
    const char* message;
};

void PrintTo(const DescriptorFailure& c, std::ostream* os)
{
    *os << c.name;
}

class DescriptorThatFails : public UpdateFlow, public testing::WithParamInterface<DescriptorFailure> {
public:
    // Lets the Stalls handler wait on the running server.
    testsrv::TlsTestServer& server() { return m_server; }
};

TEST_P(DescriptorThatFails, IsReportedWithItsReason)
{
    const DescriptorFailure& c = GetParam();
    if (c.handler) {
        // Registered before serve starts the server, beside the descriptor route that serve adds.
        m_server.onGet(std::string("/") + c.path, c.handler(*this));
    }
    serve("version=3.1\n");
    // Points the check at the case's path instead of the served descriptor.
    MyApp().VersionURL = m_server.url(QString::fromLatin1(c.path));
    // Port 9 on the loopback address, where the connection is refused.
    if (QLatin1String(c.path) == QLatin1String("closed-port"))
        MyApp().VersionURL = QStringLiteral("https://127.0.0.1:9/brenmoor.inf");
    CheckUpdates(false);
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
    ASSERT_EQ(m_prompter.questions().size(), 1);
    // Each descriptor failure is shown with the warning icon.
    EXPECT_EQ(m_prompter.questions()[0].flags & platform::kMbIconMask, platform::kMbIconWarning);
    EXPECT_TRUE(m_launches.isEmpty());
}

// The Stalls handler waits up to 3000 ms before answering, past the 400 ms idle limit.
// OverItsBound serves 25 bytes of version and description keys plus 1100 x's: 1125 bytes against a
// 1024-byte bound, worded as 1 kB.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, DescriptorThatFails,
    testing::Values(
        // Port 9 (discard) is closed on the test machines: the connection is refused.
        DescriptorFailure{"NoNetwork", "closed-port", nullptr,
                          "No answer came from the update server (Connection refused). Please check the connection "
                          "to the internet."},
        DescriptorFailure{"NotFound", "absent.inf", nullptr,
                          "The update server answered with an error (HTTP status 404)."},
        DescriptorFailure{"ServerError", "broken.inf",
                          [](UpdateFlow&) {
                              return [](const httplib::Request&, httplib::Response& res) {
                                  res.status = 500;
                                  res.set_content("version=9", "text/plain");
                              };
                          },
                          "The update server answered with an error (HTTP status 500)."},
        DescriptorFailure{"Stalls", "stalled.inf",
                          [](UpdateFlow& flow) {
                              // flow is captured by reference; the handler runs only while the
                              // test, and so the fixture, lives.
                              return [&flow](const httplib::Request&, httplib::Response& res) {
                                  static_cast<DescriptorThatFails&>(flow).server().waitWhileRunning(3000);
                                  res.set_content("version=9", "text/plain");
                              };
                          },
                          "The update server stopped sending data, so the transfer was given up."},
        DescriptorFailure{"OverItsBound", "large.inf",
                          [](UpdateFlow&) {
                              updater::limits().descriptorMaxBytes = 1024;
                              return [](const httplib::Request&, httplib::Response& res) {
                                  res.set_content("version=3.1\r\ndescription=" + std::string(1100, 'x'), "text/plain");
                              };
                          },
                          "The update information from the server is larger than 1 kB, so it was not read."},
        DescriptorFailure{"RedirectedToPlainHttp", "moved.inf",
                          [](UpdateFlow&) {
                              return [](const httplib::Request&, httplib::Response& res) {
                                  res.set_redirect("http://127.0.0.1:9/brenmoor.inf");
                              };
                          },
                          "The update server sent the request on to an address without encryption "
                          "(http://127.0.0.1:9/brenmoor.inf), which the update does not follow."}),
    [](const testing::TestParamInfo<DescriptorFailure>& info) { return std::string(info.param.name); });

// The "setup" run that puts the new version in place runs with administrator rights and is
// waited for; when it does not, the update says why, in the words of the run itself.
struct HandOffFailure {
    const char* name;
    // What the fake launcher returns for the runas start.
    updater::LaunchResult launch;
    const char* message;
};

void PrintTo(const HandOffFailure& c, std::ostream* os)
{
    *os << c.name;
}

class HandOffThatFails : public UpdateFlow, public testing::WithParamInterface<HandOffFailure> {};

// The launch happens, but a failed setup run never ends the program and leaves nothing in the
// temporary folder.
TEST_P(HandOffThatFails, IsReportedWithItsReasonAndTheProgramKeepsRunning)
{
    m_launchResult = GetParam().launch;
    acceptOffer();
    serve("version=3.1\n", pieces(updatetest::makeZip({{"Brenmoor.exe", m_program}})));
    CheckUpdates(false);
    EXPECT_EQ(m_launches.size(), 1);
    EXPECT_EQ(m_terminations, 0);
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8(GetParam().message)});
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(QLatin1Char(' ')).toStdString();
}

// Both pkexec refusal codes give the same message. When a platform warning precedes the program's
// own line in the output, the expected message carries only that last line. Status -1 with nothing
// else reads as an abnormal end; with an error text it reads as that text; with a missing program
// it reads by that program's name. The out-of-time flag wins over the output.
INSTANTIATE_TEST_SUITE_P(
    Runs, HandOffThatFails,
    testing::Values(
        HandOffFailure{"PasswordDialogDismissed",
                       {false, updater::kPkexecDismissed, false, {}, {}, {}},
                       "The new version was not installed, because the administrator's rights were not given."},
        HandOffFailure{"RightsRefused",
                       {false, updater::kPkexecNotAuthorized, false, {}, {}, {}},
                       "The new version was not installed, because the administrator's rights were not given."},
        HandOffFailure{"TargetRefused",
                       {false,
                        1,
                        false,
                        QStringLiteral("Brenmoor: The update does not replace /opt/brenmoor/Brenmoor.exe: it is "
                                       "a link, not the program itself."),
                        {},
                        {}},
                       "The new version could not be installed: Brenmoor: The update does not replace "
                       "/opt/brenmoor/Brenmoor.exe: it is a link, not the program itself."},
        // The platform's warnings at the start of the run are not the reason.
        HandOffFailure{"TargetRefusedAfterAWarning",
                       {false, 1, false,
                        QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'\n"
                                       "Brenmoor: The update does not replace /opt/brenmoor/Brenmoor.exe: it is not "
                                       "an executable file."),
                        {},
                        {}},
                       "The new version could not be installed: Brenmoor: The update does not replace "
                       "/opt/brenmoor/Brenmoor.exe: it is not an executable file."},
        HandOffFailure{"EndedWithoutAWord",
                       {false, 3, false, {}, {}, {}},
                       "The new version could not be installed: it ended with status 3"},
        // Ended by a signal, without a word.
        HandOffFailure{"EndedAbnormally",
                       {false, -1, false, {}, {}, {}},
                       "The new version could not be installed: it ended abnormally"},
        HandOffFailure{"DidNotStart",
                       {false, -1, false, {}, QStringLiteral("No such file or directory"), {}},
                       "The new version could not be installed: No such file or directory"},
        // It said "execvp: No such file or directory".
        HandOffFailure{"PkexecNotInstalled",
                       {false, -1, false, {}, {}, QStringLiteral("pkexec")},
                       "The new version could not be installed: the program that asks for administrator's rights, "
                       "pkexec, is not installed."},
        HandOffFailure{"NeverEnded",
                       {false, -1, true, QStringLiteral("waiting"), {}, {}},
                       "The installation of the new version did not finish in time and was stopped."}),
    [](const testing::TestParamInfo<HandOffFailure>& info) { return std::string(info.param.name); });

// Another account may have left anything under the names the package and the executable
// had in the shared temporary folder: a link to one of this user's files, a file that
// anyone may write. The update writes through neither and starts neither.
TEST_F(UpdateFlow, NamesPlantedInTheTemporaryFolderAreLeftAlone)
{
    // Outside m_temp, so the link below points out of the temporary folder.
    QTemporaryDir elsewhere(QFileInfo(m_temp.path()).path() + QStringLiteral("/notes-XXXXXX"));
    const QString notes = elsewhere.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(testenv::writeAll(notes, "my notes"));
    const QString link = m_temp.filePath(QStringLiteral("Brenmoor.zip"));
    // A link under the package's name, pointing to a file of this user.
    ASSERT_TRUE(QFile::link(notes, link));
    const QString planted = m_temp.filePath(QStringLiteral("Brenmoor.exe"));
    const QByteArray plantedProgram("#!/bin/sh\necho planted\n");
    ASSERT_TRUE(testenv::writeAll(planted, plantedProgram));
    // World-writable, under the executable's name.
    ASSERT_EQ(::chmod(QFile::encodeName(planted).constData(), 0777), 0);

    acceptOffer();
    serve("version=3.1\n", pieces(updatetest::makeZip({{"Brenmoor.exe", m_program}})));
    CheckUpdates(false);

    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(m_launches.size(), 1);
    // The program started is the copy unpacked in the update's own folder, not the planted file.
    EXPECT_NE(m_launches[0].program, planted);
    EXPECT_EQ(m_launches[0].content, m_program);
    EXPECT_EQ(m_launches[0].folderMode, 0700u);
    // Neither the linked file, the link nor the planted file changed.
    EXPECT_EQ(testenv::readAll(notes), "my notes");
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), notes);
    EXPECT_EQ(testenv::readAll(planted), plantedProgram);
    EXPECT_EQ(modeOf(planted), 0777u);
    // Only the two planted names remain; the update's own folder is gone.
    EXPECT_EQ(leftInTemp(), (QStringList{QStringLiteral("Brenmoor.exe"), QStringLiteral("Brenmoor.zip")}));
}

// The folder of the update cannot be made: the update stops and says why, in one message
// (a second, "Updates are not available at this moment", followed it); nothing is
// downloaded.
TEST_F(UpdateFlow, TemporaryFolderThatTakesNoFolderStopsTheUpdateWithOneMessage)
{
    // A plain file as TMPDIR, so no folder can be made inside it.
    const QString notAFolder = m_temp.filePath(QStringLiteral("file"));
    ASSERT_TRUE(testenv::writeAll(notAFolder, "x"));
    qputenv("TMPDIR", notAFolder.toLocal8Bit());
    acceptOffer();
    serve("version=3.1\n", pieces(updatetest::makeZip({{"Brenmoor.exe", m_program}})));
    CheckUpdates(false);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("The update could not make a folder of its own in the temporary "
                                                     "folder %1: Not a directory")
                                          .arg(notAFolder)});
    // The update stops before the download.
    EXPECT_EQ(m_server.requests().size(), 1u) << "the descriptor only";
    EXPECT_TRUE(m_launches.isEmpty());
}

// A TMPDIR that names nothing made the update's folder at the root of the file system;
// the system's temporary folder takes it instead.
TEST_F(UpdateFlow, TemporaryFolderThatDoesNotExistGivesWayToTheSystemsOwn)
{
    // A path inside m_temp that does not exist.
    qputenv("TMPDIR", QFile::encodeName(m_temp.filePath(QStringLiteral("gone"))));
    acceptOffer();
    serve("version=3.1\n", pieces(updatetest::makeZip({{"Brenmoor.exe", m_program}})));
    CheckUpdates(false);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(m_launches.size(), 1);
    const QString folder = QFileInfo(m_launches[0].program).path();
    // The update's folder falls back to /tmp and is still made 0700.
    EXPECT_EQ(QFileInfo(folder).path(), QStringLiteral("/tmp"));
    EXPECT_EQ(m_launches[0].folderMode, 0700u);
    EXPECT_FALSE(QFileInfo::exists(folder)) << "removed afterwards";
}

// A descriptor past its bound is not read, and the check says so.
struct DescriptorSizeCase {
    const char* name;
    int over;  // bytes beyond the bound
    bool offered;
};

void PrintTo(const DescriptorSizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class DescriptorSize : public UpdateFlow, public testing::WithParamInterface<DescriptorSizeCase> {};

TEST_P(DescriptorSize, PastTheBoundIsNotRead)
{
    // Padding with x brings the descriptor to exactly 3000 bytes. The bound is then 3000 for
    // AtTheBound, which is read and offered, and 2999 for OneByteOver, which is refused.
    std::string descriptor = "version=3.1\r\ndescription=";
    descriptor.resize(3000, 'x');
    updater::limits().descriptorMaxBytes = static_cast<qint64>(descriptor.size()) - GetParam().over;
    QString heading;
    m_script.then([&](QWidget* dialog) {
        heading = ModalScript::child<QLabel>(dialog, "laVersion")->text();
        ModalScript::child<QPushButton>(dialog, "btLater")->click();
    });
    serve(descriptor);
    CheckUpdates(false);
    // With no offer the step never runs, so heading stays empty.
    EXPECT_EQ(heading, GetParam().offered ? QStringLiteral("New version 3.1 is available!") : QString());
    if (GetParam().offered) {
        EXPECT_TRUE(messages().isEmpty());
    } else {
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("The update information from the server is larger than ")))
            << messages()[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DescriptorSize,
                         testing::Values(DescriptorSizeCase{"AtTheBound", 0, true},
                                         DescriptorSizeCase{"OneByteOver", 1, false}),
                         [](const testing::TestParamInfo<DescriptorSizeCase>& info) {
                             return std::string(info.param.name);
                         });

// A package or an executable past its bound is refused, and nothing of it stays behind.
struct PackageSizeCase {
    const char* name;
    bool chunked;  // the package comes without its length
    int packageOver;  // bytes beyond the package's bound
    int entryOver;  // bytes beyond the executable's bound
};

void PrintTo(const PackageSizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class PackageSize : public UpdateFlow, public testing::WithParamInterface<PackageSizeCase> {};

TEST_P(PackageSize, PastABoundIsRefusedAndLeavesNothing)
{
    const PackageSizeCase& c = GetParam();
    const QByteArray package = updatetest::makeZip({{"Brenmoor.exe", m_program}});
    // The bounds sit exactly at the real sizes, or one byte under them, so a case over by 1 is
    // refused.
    updater::limits().packageMaxBytes = package.size() - c.packageOver;
    updater::limits().entryMaxBytes = m_program.size() - c.entryOver;
    // The program starts only when neither bound is passed.
    const bool started = c.packageOver <= 0 && c.entryOver <= 0;
    acceptOffer();
    // The chunked handler sends no length, so the client cannot refuse an oversized package before
    // reading it.
    serve("version=3.1\n", c.chunked ? chunked(package) : pieces(package));
    CheckUpdates(false);
    EXPECT_EQ(m_launches.size(), started ? 1 : 0);
    // Each case passes at most one bound, so the refusal names that one.
    const QString refusal = c.packageOver > 0 ? QStringLiteral("The update package is larger than ")
                                              : QStringLiteral("The program in the update package is larger than ");
    ASSERT_EQ(messages().size(), started ? 0 : 1);
    if (!started) {
        EXPECT_TRUE(messages()[0].startsWith(refusal)) << messages()[0].toStdString();
    }
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, PackageSize,
                         testing::Values(PackageSizeCase{"BothAtTheirBounds", false, 0, 0},
                                         PackageSizeCase{"PackageOneByteOver", false, 1, 0},
                                         PackageSizeCase{"ChunkedPackageAtTheBound", true, 0, 0},
                                         PackageSizeCase{"ChunkedPackageOneByteOver", true, 1, 0},
                                         PackageSizeCase{"ExecutableOneByteOver", false, 0, 1}),
                         [](const testing::TestParamInfo<PackageSizeCase>& info) {
                             return std::string(info.param.name);
                         });

// A server that sends a byte now and then keeps every idle limit at bay; the total limit
// ends the transfer all the same.
struct DripCase {
    const char* name;
    bool descriptor;  // else the package drips
    int totalMs;  // the total limit of the dripping transfer
    bool arrives;
};

void PrintTo(const DripCase& c, std::ostream* os)
{
    *os << c.name;
}

class DrippingServer : public UpdateFlow, public testing::WithParamInterface<DripCase> {};

TEST_P(DrippingServer, IsStoppedByTheTotalLimit)
{
    const DripCase& c = GetParam();
    updater::Limits& limits = updater::limits();
    // Far above the pauses between the bytes: only the total limit can end the transfer.
    limits.descriptorReadMs = limits.packageReadMs = 10000;
    (c.descriptor ? limits.descriptorTotalMs : limits.packageTotalMs) = c.totalMs;
    // The last 40 bytes drip at 25 ms each, about a second: over a 150 ms total limit, well within
    // 60000 ms.
    constexpr size_t kDripped = 40;
    const QByteArray descriptor("version=3.1\r\ndescription=Faster loading of long statements\r\n");
    // The descriptor must be at least as long as the drip.
    ASSERT_GE(static_cast<size_t>(descriptor.size()), kDripped);
    const QByteArray package = updatetest::makeZip({{"Brenmoor.exe", m_program}});
    QString heading;
    m_script.then([&](QWidget* dialog) {
        heading = ModalScript::child<QLabel>(dialog, "laVersion")->text();
        // When the descriptor drips, Later keeps the package from being fetched; when the package
        // drips, Update starts it.
        ModalScript::child<QPushButton>(dialog, c.descriptor ? "btLater" : "btUpdate")->click();
    });
    serveWith(c.descriptor ? drips(descriptor, kDripped) : text(descriptor.toStdString()),
              c.descriptor ? pieces(package) : drips(package, kDripped));
    CheckUpdates(false);
    // A dripping package follows a whole descriptor, so its offer always appears.
    const bool offered = !c.descriptor || c.arrives;
    EXPECT_EQ(heading, offered ? QStringLiteral("New version 3.1 is available!") : QString());
    EXPECT_EQ(m_launches.size(), !c.descriptor && c.arrives ? 1 : 0);
    EXPECT_EQ(messages(),
              c.arrives
                  ? QStringList()
                  : QStringList{QStringLiteral("The transfer took longer than its time limit, so it was given up.")});
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(QLatin1Char(' ')).toStdString();
}

// Each transfer kind is tried once within and once past its total limit.
INSTANTIATE_TEST_SUITE_P(Transfers, DrippingServer,
                         testing::Values(DripCase{"DescriptorWithinItsTotalLimit", true, 60000, true},
                                         DripCase{"DescriptorPastItsTotalLimit", true, 150, false},
                                         DripCase{"PackageWithinItsTotalLimit", false, 60000, true},
                                         DripCase{"PackagePastItsTotalLimit", false, 150, false}),
                         [](const testing::TestParamInfo<DripCase>& info) { return std::string(info.param.name); });

TEST(UpdateBounds, AreTheStatedOnes)
{
    // Default-constructed, so the defaults are checked rather than the fixture's overrides.
    const updater::Limits limits;
    EXPECT_EQ(limits.descriptorReadMs, 15000);
    EXPECT_EQ(limits.descriptorMaxBytes, 1024 * 1024);
    // 256 × 1024 × 1024 = 268435456 bytes, the size worded as 256 MB among the answer texts.
    EXPECT_EQ(limits.packageMaxBytes, 256 * 1024 * 1024);
    EXPECT_EQ(limits.entryMaxBytes, 256 * 1024 * 1024);
    EXPECT_EQ(limits.handOffMs, 5 * 60 * 1000);  // the password and the copy
    // A transfer that trickles is ended by its total limit, one that stops by its idle one.
    EXPECT_GT(limits.descriptorTotalMs, limits.descriptorReadMs);
    EXPECT_GT(limits.packageTotalMs, limits.packageReadMs);
}

TEST(UpdateAddresses, DescriptorAndPackageComeOverHttps)
{
    const TMyApp saved = MyApp();
    // Sets the real addresses; only their https scheme and paths are checked, and then the saved
    // identity is restored.
    InitApplicationIdentity();
    EXPECT_TRUE(MyApp().VersionURL.startsWith(QStringLiteral("https://download.valdoria.example/brenmoor.inf?version=")));
    EXPECT_TRUE(
        MyApp().DownloadURL.startsWith(QStringLiteral("https://download.valdoria.example/brenmoor.zip?version=")));
    MyApp() = saved;
}

}  // namespace
