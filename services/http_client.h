#pragma once

// The real HTTP client on Qt Network. Every call blocks: it runs a local event loop that
// delivers network and timer events but no keyboard or mouse input, so the window cannot
// start a second action while a request is on its way. A work event may still pump the
// whole queue itself (the download dialog does, so that its "Later" button works).
//
// Certificates are verified against the system's authorities; a test adds its own
// authority through addCaCertificates instead of switching verification off.

#include "platform/http_client.h"

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

class QtHttpClient final : public platform::HttpClient {
public:
    QtHttpClient();

    void addCaCertificates(const QList<QSslCertificate>& certificates);

    platform::HttpReply post(const platform::HttpRequest& request, const QByteArray& body,
                             const QByteArray& contentType) override;
    platform::HttpReply get(const platform::HttpRequest& request) override;
    platform::HttpReply getToDevice(const platform::HttpRequest& request, QIODevice& sink,
                                    const platform::HttpWorkEvent& work) override;
    platform::HttpReply postMultipart(const platform::HttpRequest& request,
                                      const QList<platform::HttpFormField>& fields,
                                      const platform::HttpFilePart& file) override;

private:
    using Sender = std::function<QNetworkReply*(QNetworkAccessManager&, const QNetworkRequest&)>;
    platform::HttpReply exchange(const platform::HttpRequest& request, const Sender& send, QIODevice* sink,
                                 const platform::HttpWorkEvent& work);

    QSslConfiguration m_ssl;
};

// The client a test installed, else the one real client of the process.
platform::HttpClient& httpClient();
