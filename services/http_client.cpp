#include "services/http_client.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <tuple>
#include <utility>

namespace {

// The most of a body the client holds at a time: Qt stops reading from the connection while
// this much waits, and the body is taken from it in pieces of kPiece.
constexpr qint64 kReadBufferBytes = 256 * 1024;
constexpr qint64 kPiece = 64 * 1024;

// One request in flight: feeds the sink, reports work, enforces the time-outs and the
// bound on the body, and ends the local loop when the reply is finished.
class Transfer {
public:
    Transfer(QNetworkReply* reply, const platform::HttpRequest& request, QIODevice* sink,
             const platform::HttpWorkEvent& work)
        : m_reply(reply), m_request(request), m_sink(sink), m_work(work)
    {
        QObject::connect(reply, &QNetworkReply::finished, &m_loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, [this] { onHeaders(); });
        QObject::connect(reply, &QNetworkReply::readyRead, [this] { onData(); });
        QObject::connect(reply, &QNetworkReply::downloadProgress,
                         [this](qint64 received, qint64 total) { onProgress(received, total); });
        QObject::connect(reply, &QNetworkReply::uploadProgress, [this](qint64, qint64) { restartIdle(); });
        // Without a bound Qt reads the whole body into memory as fast as it arrives while
        // the loop is busy elsewhere (a progress report that pumps the window's events).
        reply->setReadBufferSize(kReadBufferBytes);
        m_idle.setSingleShot(true);
        m_total.setSingleShot(true);
        QObject::connect(&m_idle, &QTimer::timeout, [this] { stop(m_stalled); });
        QObject::connect(&m_total, &QTimer::timeout, [this] { stop(m_tooSlow); });
    }

    platform::HttpReply run()
    {
        restartIdle();
        if (m_request.totalTimeoutMs > 0)
            m_total.start(m_request.totalTimeoutMs);
        if (!m_reply->isFinished())
            m_loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_idle.stop();
        m_total.stop();
        onData();
        return result();
    }

private:
    void restartIdle()
    {
        if (m_request.readTimeoutMs > 0)
            m_idle.start(m_request.readTimeoutMs);
    }

    void stop(bool& reason)
    {
        reason = true;
        if (!m_reply->isFinished())
            m_reply->abort();
    }

    bool overBound(qint64 bytes) const { return m_request.maxBodyBytes > 0 && bytes > m_request.maxBodyBytes; }

    // A body announced larger than the bound is refused before any of it is read.
    void onHeaders()
    {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && overBound(length.toLongLong()))
            stop(m_tooLarge);
    }

    // The body is taken as it arrives, a piece at a time, so the reply never holds more than
    // its read buffer and a body past the bound is stopped at the piece that passes it;
    // that piece is dropped.
    void onData()
    {
        restartIdle();
        while (!m_writeFailed && !m_tooLarge && m_reply->isOpen() && m_reply->bytesAvailable() > 0) {
            const QByteArray piece = m_reply->read(kPiece);
            if (piece.isEmpty())
                return;
            if (overBound(m_received + piece.size())) {
                stop(m_tooLarge);
                return;
            }
            m_received += piece.size();
            if (m_sink == nullptr)
                m_body += piece;
            else if (m_sink->write(piece) != piece.size())
                stop(m_writeFailed);
        }
    }

    void onProgress(qint64 received, qint64 total)
    {
        restartIdle();
        if (overBound(total))
            stop(m_tooLarge);
        if (!m_work || m_stopped || m_tooLarge)
            return;
        m_pending = {received, total < 0 ? 0 : total};
        // The work event may pump the queue, which can report progress again; the inner
        // report is kept and delivered when the outer call returns.
        if (m_inWork)
            return;
        m_inWork = true;
        while (m_pending.first >= 0 && !m_stopped) {
            const auto [count, length] = std::exchange(m_pending, {-1, 0});
            if (!m_work(count, length))
                stop(m_stopped);
        }
        m_inWork = false;
    }

    platform::HttpReply result() const
    {
        platform::HttpReply out;
        out.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.body = m_body;
        std::tie(out.failure, out.error) = failure(out.status);
        if (out.failure == platform::HttpFailure::UnsafeRedirect)
            out.location = m_reply->header(QNetworkRequest::LocationHeader).toUrl().toString();
        out.ok = out.failure == platform::HttpFailure::None;
        return out;
    }

    // Why the exchange failed, first what this side stopped, then what the network or the
    // server said; None and no text when it did not.
    std::pair<platform::HttpFailure, QString> failure(int status) const
    {
        using platform::HttpFailure;
        if (m_stalled)
            return {HttpFailure::Stalled, QStringLiteral("The server did not answer in time")};
        if (m_tooSlow)
            return {HttpFailure::TooSlow, QStringLiteral("The transfer did not end in time")};
        if (m_stopped)
            return {HttpFailure::Stopped, QStringLiteral("The transfer was stopped")};
        if (m_tooLarge)
            return {HttpFailure::TooLarge,
                    QStringLiteral("The answer is larger than %1 bytes").arg(m_request.maxBodyBytes)};
        if (m_writeFailed)
            return {HttpFailure::WriteFailed,
                    QStringLiteral("The data could not be written: ") + m_sink->errorString()};
        const bool statusFailed = status != 0 && (status < 200 || status > 299);
        if (m_reply->error() == QNetworkReply::InsecureRedirectError)
            return {HttpFailure::UnsafeRedirect, m_reply->errorString()};
        if (m_reply->error() != QNetworkReply::NoError)
            return {statusFailed ? HttpFailure::Status : HttpFailure::Network, m_reply->errorString()};
        if (statusFailed)
            return {HttpFailure::Status, QStringLiteral("The server answered with status %1").arg(status)};
        return {HttpFailure::None, QString()};
    }

    QNetworkReply* m_reply;
    const platform::HttpRequest& m_request;
    QIODevice* m_sink;
    const platform::HttpWorkEvent& m_work;
    QEventLoop m_loop;
    QTimer m_idle;
    QTimer m_total;
    std::pair<qint64, qint64> m_pending{-1, 0};
    QByteArray m_body;  // the body when no sink takes it
    qint64 m_received = 0;
    bool m_inWork = false;
    bool m_stalled = false;
    bool m_tooSlow = false;
    bool m_stopped = false;
    bool m_tooLarge = false;
    bool m_writeFailed = false;
};

platform::HttpReply failedBeforeSending(platform::HttpFailure failure, const QString& error)
{
    platform::HttpReply out;
    out.failure = failure;
    out.error = error;
    return out;
}

}  // namespace

QtHttpClient::QtHttpClient() : m_ssl(QSslConfiguration::defaultConfiguration()) {}

void QtHttpClient::addCaCertificates(const QList<QSslCertificate>& certificates)
{
    m_ssl.addCaCertificates(certificates);
}

platform::HttpReply QtHttpClient::exchange(const platform::HttpRequest& request, const Sender& send,
                                           QIODevice* sink, const platform::HttpWorkEvent& work)
{
    const QUrl url(request.url);
    if (!url.isValid() || url.scheme().isEmpty())
        return failedBeforeSending(platform::HttpFailure::Unsent, QStringLiteral("Invalid address: ") + request.url);
    QNetworkRequest networkRequest(url);
    networkRequest.setSslConfiguration(m_ssl);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(send(manager, networkRequest));
    Transfer transfer(reply.get(), request, sink, work);
    return transfer.run();
}

platform::HttpReply QtHttpClient::post(const platform::HttpRequest& request, const QByteArray& body,
                                       const QByteArray& contentType)
{
    return exchange(
        request,
        [&](QNetworkAccessManager& manager, const QNetworkRequest& base) {
            QNetworkRequest r(base);
            r.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
            return manager.post(r, body);
        },
        nullptr, {});
}

platform::HttpReply QtHttpClient::get(const platform::HttpRequest& request)
{
    return exchange(
        request, [](QNetworkAccessManager& manager, const QNetworkRequest& r) { return manager.get(r); },
        nullptr, {});
}

platform::HttpReply QtHttpClient::getToDevice(const platform::HttpRequest& request, QIODevice& sink,
                                              const platform::HttpWorkEvent& work)
{
    return exchange(
        request, [](QNetworkAccessManager& manager, const QNetworkRequest& r) { return manager.get(r); },
        &sink, work);
}

platform::HttpReply QtHttpClient::postMultipart(const platform::HttpRequest& request,
                                                const QList<platform::HttpFormField>& fields,
                                                const platform::HttpFilePart& file)
{
    auto data = std::make_unique<QFile>(file.filePath);
    if (!data->open(QIODevice::ReadOnly))
        return failedBeforeSending(platform::HttpFailure::Unsent, QStringLiteral("Cannot open file ") + file.filePath);
    QHttpMultiPart form(QHttpMultiPart::FormDataType);
    for (const platform::HttpFormField& field : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(field.name));
        part.setBody(field.value.toUtf8());
        form.append(part);
    }
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                           .arg(file.name, QFileInfo(file.filePath).fileName()));
    filePart.setHeader(QNetworkRequest::ContentTypeHeader,
                       QMimeDatabase().mimeTypeForFile(file.filePath, QMimeDatabase::MatchExtension).name());
    filePart.setBodyDevice(data.get());
    form.append(filePart);
    return exchange(
        request,
        [&](QNetworkAccessManager& manager, const QNetworkRequest& r) { return manager.post(r, &form); },
        nullptr, {});
}

platform::HttpClient& httpClient()
{
    static QtHttpClient client;
    return platform::installedOr<platform::HttpClient>(client);
}
