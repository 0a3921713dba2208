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
#include "ui/desktop_services.h"
#include "modal_script.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using updatetest::ModalScript;

const QString kInstalled = QStringLiteral("/opt/brenmoor/Brenmoor.exe");

struct Launch {
    QString program;
    QString verb;
    QStringList parameters;
};

class UpdateFlow : public testing::Test {
protected:
    void SetUp() override
    {
        m_savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
        m_client.addCaCertificates(testsrv::testAuthority());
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
        m_server.onGet("/brenmoor.inf", [descriptor](const httplib::Request&, httplib::Response& res) {
            res.set_content(descriptor, "text/plain");
        });
        if (package)
            m_server.onGet("/brenmoor.zip", std::move(package));
        m_server.start();
        TMyApp& app = MyApp();
        app.Version = QStringLiteral("3.0.9.0");
        app.VersionURL = m_server.url(QStringLiteral("brenmoor.inf?version=3.0.9.0"));
        app.DownloadURL = m_server.url(QStringLiteral("brenmoor.zip?version=3.0.9.0"));
        app.SetupFileName = QStringLiteral("Brenmoor.zip");
        app.DownloadWebURL = QStringLiteral("https://www.valdoria.example/brenmoor/download");
    }

    // A package sent in pieces with a content length, so progress has steps to show.
    static testsrv::TlsTestServer::Handler pieces(const QByteArray& data, size_t piece = 16 * 1024)
    {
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
        return [this, data, sent](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(static_cast<size_t>(data.size()), "application/zip",
                                     [this, data, sent](size_t offset, size_t, httplib::DataSink& sink) {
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

    // Answers "Update Now" and records the progress bar's values.
    void acceptOffer()
    {
        m_script.then([this](QWidget* dialog) {
            QObject::connect(ModalScript::child<QProgressBar>(dialog, "ProgressBar1"), &QProgressBar::valueChanged,
                             [this](int value) { m_progress.append(value); });
            ModalScript::child<QPushButton>(dialog, "btUpdate")->click();
        });
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const auto& question : m_prompter.questions())
            texts.append(question.text);
        return texts;
    }

    QString packagePath() const { return m_temp.filePath(QStringLiteral("Brenmoor.zip")); }
    QString executablePath() const { return m_temp.filePath(QStringLiteral("Brenmoor.exe")); }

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
    bool m_launchAccepted = true;
    int m_terminations = 0;
    QList<int> m_progress;
    platform::ScopedOverride<updater::Launcher> m_launcher{
        updater::launcher(), [this](const QString& program, const QString& verb, const QStringList& parameters) {
            m_launches.append({program, verb, parameters});
            return m_launchAccepted;
        }};
    platform::ScopedOverride<updater::Terminator> m_terminator{updater::terminator(), [this] { ++m_terminations; }};
    platform::ScopedOverride<updater::Timeouts> m_timeouts{updater::timeouts(), updater::Timeouts{400, 400}};
    platform::ScopedOverride<TUpdateDialogs> m_dialogs{updateDialogs(), desktopUpdateDialogs()};
    ModalScript m_script;
    const QByteArray m_program = updatetest::noise(200 * 1024);
};

struct DescriptorCase {
    const char* name;
    std::string descriptor;
    QString heading;  // the offer's heading, empty when no offer is made
    QStringList messages;
};

void PrintTo(const DescriptorCase& c, std::ostream* os)
{
    *os << c.name;
}

class UpdateDescriptor : public UpdateFlow, public testing::WithParamInterface<DescriptorCase> {};

TEST_P(UpdateDescriptor, DecidesBetweenOfferAndUpToDate)
{
    QString heading;
    m_script.then([&](QWidget* dialog) {
        heading = ModalScript::child<QLabel>(dialog, "laVersion")->text();
        ModalScript::child<QPushButton>(dialog, "btLater")->click();
    });
    serve(GetParam().descriptor);
    CheckUpdates(false);
    EXPECT_EQ(heading, GetParam().heading);
    EXPECT_EQ(messages(), GetParam().messages);
    const auto requests = m_server.requests();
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
    serve("version=3.0.9.0\n");
    CheckUpdates(true);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(UpdateFlow, DescriptorThatDoesNotArriveShowsNothing)
{
    m_server.onGet("/stalled.inf", [this](const httplib::Request&, httplib::Response& res) {
        m_server.waitWhileRunning(3000);
        res.set_content("version=9", "text/plain");
    });
    m_server.onGet("/broken.inf", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("version=9", "text/plain");
    });
    serve("");
    for (const char* path : {"stalled.inf", "broken.inf", "absent.inf"}) {
        MyApp().VersionURL = m_server.url(QString::fromLatin1(path));
        CheckUpdates(false);
    }
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(updater::Timeouts{}.descriptorReadMs, 15000);
}

TEST_F(UpdateFlow, FullUpdateDownloadsUnpacksAndStartsTheNewVersion)
{
    acceptOffer();
    serve("version=3.1\n", pieces(updatetest::makeZip({{"Brenmoor.exe", m_program}})));
    CheckUpdates(false);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(m_launches.size(), 1);
    EXPECT_EQ(m_launches[0].program, executablePath());
    EXPECT_EQ(m_launches[0].verb, QStringLiteral("runas"));
    EXPECT_EQ(m_launches[0].parameters, (QStringList{QStringLiteral("setup"), kInstalled}));
    EXPECT_EQ(updatetest::readFile(executablePath()), m_program);
    EXPECT_EQ(m_terminations, 1);
    ASSERT_FALSE(m_progress.isEmpty());
    EXPECT_GT(m_progress.size(), 1) << "the package came in several pieces";
    EXPECT_EQ(m_progress.last(), 100);
    EXPECT_EQ(m_server.requests().back().target, "/brenmoor.zip?version=3.0.9.0");
}

TEST_F(UpdateFlow, LaterDuringTheDownloadStopsItAndDeletesThePartialPackage)
{
    const QByteArray package = updatetest::makeZip({{"Brenmoor.exe", m_program}});
    m_script
        .then([](QWidget* dialog) { ModalScript::child<QPushButton>(dialog, "btUpdate")->click(); })
        .then([](QWidget* dialog) { ModalScript::child<QPushButton>(dialog, "btLater")->click(); },
              [](QWidget* dialog) { return ModalScript::child<QProgressBar>(dialog, "ProgressBar1")->value() > 0; });
    // A generous read time-out: the stop must come from "Later", not from the clock.
    const platform::ScopedOverride<updater::Timeouts> patient(updater::timeouts(), updater::Timeouts{400, 20000});
    serve("version=3.1\n", tricklesAfter(package, static_cast<size_t>(package.size() / 2)));
    CheckUpdates(false);
    EXPECT_TRUE(m_script.finished());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Updates are not available at this moment")});
    EXPECT_FALSE(QFile::exists(packagePath()));
    EXPECT_TRUE(m_launches.isEmpty());
    EXPECT_EQ(m_terminations, 0);
}

// Every way the package can fail ends with the message, and the program keeps running.
struct PackageFailure {
    const char* name;
    std::function<testsrv::TlsTestServer::Handler(UpdateFlow&, const QByteArray& program)> handler;
};

void PrintTo(const PackageFailure& c, std::ostream* os)
{
    *os << c.name;
}

class BrokenPackage : public UpdateFlow, public testing::WithParamInterface<PackageFailure> {
public:
    testsrv::TlsTestServer::Handler stalling(const QByteArray& data) { return stallsAfter(data, 1000); }
};

TEST_P(BrokenPackage, IsReportedAndTheProgramKeepsRunning)
{
    acceptOffer();
    serve("version=3.1\n", GetParam().handler(*this, m_program));
    CheckUpdates(false);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Updates are not available at this moment")});
    EXPECT_TRUE(m_launches.isEmpty());
    EXPECT_EQ(m_terminations, 0);
    EXPECT_FALSE(QFile::exists(executablePath()));
}

testsrv::TlsTestServer::Handler body(int status, const QByteArray& data)
{
    return [status, data](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(data.toStdString(), "application/zip");
    };
}

INSTANTIATE_TEST_SUITE_P(
    Packages, BrokenPackage,
    testing::Values(
        // Without a read time-out a stalled download would hang the program for good.
        PackageFailure{"PackageDownloadThatStallsFailsAfterTheReadTimeout",
                       [](UpdateFlow& flow, const QByteArray& program) {
                           return static_cast<BrokenPackage&>(flow).stalling(
                               updatetest::makeZip({{"Brenmoor.exe", program}}));
                       }},
        PackageFailure{"ServerError",
                       [](UpdateFlow&, const QByteArray& program) {
                           return body(500, updatetest::makeZip({{"Brenmoor.exe", program}}));
                       }},
        PackageFailure{"ExecutableWithWrongCrcIsNeverStarted",
                       [](UpdateFlow&, const QByteArray& program) {
                           return body(200, updatetest::withWrongCrc(updatetest::makeZip({{"Brenmoor.exe", program}})));
                       }},
        PackageFailure{"ZipWithoutTheExecutable",
                       [](UpdateFlow&, const QByteArray& program) {
                           return body(200, updatetest::makeZip({{"Setup.exe", program}}));
                       }}),
    [](const testing::TestParamInfo<PackageFailure>& info) { return std::string(info.param.name); });

TEST_F(UpdateFlow, RefusedStartOfTheNewVersionIsReportedAndTheProgramKeepsRunning)
{
    m_launchAccepted = false;
    acceptOffer();
    serve("version=3.1\n", pieces(updatetest::makeZip({{"Brenmoor.exe", m_program}})));
    CheckUpdates(false);
    EXPECT_EQ(m_launches.size(), 1);
    EXPECT_EQ(m_terminations, 0);
    EXPECT_EQ(messages(), (QStringList{StartFailedMessage, QStringLiteral("Updates are not available at this moment")}));
}

TEST(UpdateAddresses, DescriptorAndPackageComeOverHttps)
{
    const TMyApp saved = MyApp();
    InitApplicationIdentity();
    EXPECT_TRUE(MyApp().VersionURL.startsWith(QStringLiteral("https://download.valdoria.example/brenmoor.inf?version=")));
    EXPECT_TRUE(MyApp().DownloadURL.startsWith(QStringLiteral("https://download.valdoria.example/brenmoor.zip?version=")));
    EXPECT_EQ(updater::Timeouts{}.packageReadMs, 30000);
    MyApp() = saved;
}

}  // namespace
