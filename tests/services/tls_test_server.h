#pragma once

// An HTTPS server on 127.0.0.1 for the web-request and update tests. Its certificate is
// issued at test time by a throw-away authority (made with the openssl command), which the
// client under test is told to trust; verification stays on.
//
// Register routes with onGet/onPost before start(); they record each request before the
// handler runs. Handlers that stall must go through
// waitWhileRunning(), which ends when the server stops, so no test waits on a handler.

// The Debian library is built with TLS, zlib and brotli; its pkg-config flags say so.
#include <httplib.h>

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsrv {

struct RecordedRequest {
    std::string method;
    std::string target;  // path and query as sent
    std::string body;
    std::string contentType;
    std::string acceptCharset;
};

// The test authority's certificate, to trust in the client.
QList<QSslCertificate> testAuthority();

class TlsTestServer {
public:
    TlsTestServer();
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    void onGet(const std::string& pattern, Handler handler);
    void onPost(const std::string& pattern, Handler handler);
    void start();
    // "https://127.0.0.1:<port>/" followed by path.
    QString url(const QString& path = QString()) const;
    std::vector<RecordedRequest> requests() const;

    // Sleeps in short steps for at most maxMs, or until the server stops.
    void waitWhileRunning(int maxMs) const;
    bool stopping() const { return m_stopping; }

private:
    Handler recording(Handler handler);

    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = -1;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::vector<RecordedRequest> m_requests;
};

}  // namespace testsrv
