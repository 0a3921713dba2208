#include "tls_test_server.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

namespace testsrv {
namespace {

// The temporary folder holds the generated files and deletes them when the static is destroyed at
// exit. ok is true only when all three openssl steps succeed. The paths are filled in whenever the
// extension file could be written, even if openssl later failed.
struct Certificates {
    QTemporaryDir dir;
    QString caCert, serverCert, serverKey;
    bool ok = false;
};

// The process runs in folder, so the relative file names in the arguments land there. Output
// channels are merged so a failure message carries openssl's own text. ADD_FAILURE marks the
// current test as failed but lets it go on.
bool runOpenssl(const QStringList& arguments, const QString& folder)
{
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // waitForFinished also returns false when the process could not be started at all, so a
    // missing openssl binary is reported here, as is a run longer than 30 seconds.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        ADD_FAILURE() << "openssl " << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                      << openssl.readAll().toStdString();
        return false;
    }
    return true;
}

// A day's validity is plenty: the files live as long as the test program.
void makeCertificates(Certificates& c)
{
    const QString folder = c.dir.path();
    // The extension makes the server certificate a leaf (CA:FALSE) for server authentication whose
    // alternative name is the loopback IP, which is the host in every url().
    QFile ext(folder + QStringLiteral("/server.ext"));
    if (!ext.open(QIODevice::WriteOnly))
        return;
    ext.write("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\n"
              "extendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1\n");
    ext.close();
    const QStringList ecKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // The steps are chained with && and run in order: a self-signed authority, then a server key
    // with its signing request, then the authority signs that request using server.ext. A failing
    // step skips the rest and leaves ok false.
    c.ok = runOpenssl(QStringList{"req", "-x509"} + ecKey +
                          QStringList{"-keyout", "ca.key", "-out", "ca.crt", "-days", "1", "-subj",
                                      "/CN=Brenmoor Test Authority", "-addext",
                                      "basicConstraints=critical,CA:TRUE", "-addext",
                                      "keyUsage=critical,keyCertSign,cRLSign"},
                      folder) &&
           runOpenssl(QStringList{"req"} + ecKey +
                          QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"},
                      folder) &&
           runOpenssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key",
                       "-CAcreateserial", "-out", "server.crt", "-days", "1", "-extfile", "server.ext"},
                      folder);
    c.caCert = folder + QStringLiteral("/ca.crt");
    c.serverCert = folder + QStringLiteral("/server.crt");
    c.serverKey = folder + QStringLiteral("/server.key");
}

// The comma expression runs makeCertificates exactly once, on the first call, even when it fails.
// A failure is therefore not retried, and every later start() stops at its ASSERT on ok.
const Certificates& certificates()
{
    static Certificates c;
    static const bool made = (makeCertificates(c), true);
    Q_UNUSED(made);
    return c;
}

}  // namespace

QList<QSslCertificate> testAuthority()
{
    return QSslCertificate::fromPath(certificates().caCert);
}

TlsTestServer::TlsTestServer()
{
    // A client that hangs up mid-body must not end the test program.
    std::signal(SIGPIPE, SIG_IGN);
    const Certificates& c = certificates();
    m_server = std::make_unique<httplib::SSLServer>(c.serverCert.toLocal8Bit().constData(),
                                                    c.serverKey.toLocal8Bit().constData());
    // Each request takes one of the four workers for as long as its handler runs, so a handler
    // parked in waitWhileRunning holds a worker until the server stops.
    m_server->new_task_queue = [] { return new httplib::ThreadPool(4); };
    m_server->set_read_timeout(2, 0);
    m_server->set_write_timeout(2, 0);
    m_server->set_keep_alive_timeout(1);
}

TlsTestServer::Handler TlsTestServer::recording(Handler handler)
{
    // The lock covers only the append, not the handler. A handler that stalls therefore never
    // blocks requests() on the test thread.
    return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back({request.method, request.target, request.body,
                                  request.get_header_value("Content-Type"),
                                  request.get_header_value("Accept-Charset")});
        }
        handler(request, response);
    };
}

void TlsTestServer::onGet(const std::string& pattern, Handler handler)
{
    m_server->Get(pattern, recording(std::move(handler)));
}

void TlsTestServer::onPost(const std::string& pattern, Handler handler)
{
    m_server->Post(pattern, recording(std::move(handler)));
}

// The ASSERT macros return only from start(), not from the calling test, which keeps running after
// a failed start.
void TlsTestServer::start()
{
    ASSERT_TRUE(certificates().ok);
    ASSERT_TRUE(m_server->is_valid());
    // A port of -1 means the bind failed.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    ASSERT_GT(m_port, 0);
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() before the accept loop runs would be lost and the join would never end.
    for (int i = 0; i < 500 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(m_server->is_running());
}

TlsTestServer::~TlsTestServer()
{
    m_stopping = true;
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

QString TlsTestServer::url(const QString& path) const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(m_port) + path;
}

std::vector<RecordedRequest> TlsTestServer::requests() const
{
    std::lock_guard lock(m_mutex);
    // The vector is returned as a copy under the lock, so the test reads a snapshot while handlers
    // may still append.
    return m_requests;
}

void TlsTestServer::waitWhileRunning(int maxMs) const
{
    using namespace std::chrono;
    // For example, with 20000 the loop checks the flag every 10 ms. It returns within about 10 ms
    // of the destructor setting m_stopping, or after 20 seconds.
    const auto end = steady_clock::now() + milliseconds(maxMs);
    while (!m_stopping && steady_clock::now() < end)
        std::this_thread::sleep_for(milliseconds(10));
}

}  // namespace testsrv
