#pragma once

// Blocking HTTP requests. The program sends a handful of small requests (the install
// notice, the update descriptor and package, a translation upload) and waits for each;
// the real client lives with the services, tests install a fake or a client that trusts
// their own certificate authority.

#include "platform/service_slot.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace platform {

struct HttpRequest {
    QString url;
    QList<QPair<QByteArray, QByteArray>> headers;  // sent as given, in order
    int readTimeoutMs = 0;   // give up when no data arrives for this long; 0: wait forever
    int totalTimeoutMs = 0;  // give up when the whole exchange takes longer; 0: no limit
    // Give up as soon as the body announces or reaches more bytes than this (what arrived
    // up to the bound may already be in the sink); 0: no limit.
    qint64 maxBodyBytes = 0;
};

// Why a request failed, for callers that word it themselves.
enum class HttpFailure {
    None,
    Unsent,          // never sent: an invalid address, a file part that cannot be read
    Network,         // no connection: no network, an unknown host, a refused connection, TLS
    Status,          // the server answered with a status outside 2xx
    TooLarge,        // the body announced or reached more than maxBodyBytes
    Stalled,         // nothing arrived for readTimeoutMs
    TooSlow,         // the exchange took longer than totalTimeoutMs
    UnsafeRedirect,  // the server sent the request on from HTTPS to plain HTTP (not followed)
    Stopped,         // the work event asked to stop
    WriteFailed,     // the sink did not take the data
};

struct HttpReply {
    bool ok = false;     // completed with a 2xx status
    int status = 0;      // HTTP status, 0 when none arrived
    QByteArray body;     // empty when the body went into a device
    QString error;       // why it failed, in English
    HttpFailure failure = HttpFailure::None;
    QString location;    // where an unsafe redirect led
};

// A text field of a multipart form.
struct HttpFormField {
    QString name;
    QString value;
};

// The file part of a multipart form: the file is read from disk when the request is sent.
struct HttpFilePart {
    QString name;
    QString filePath;
};

// Called while a body arrives: bytes so far and the announced length (0 when unknown). A
// body that goes into a device is read a bounded piece at a time as it arrives, so a large
// download takes no more memory than a small one.
// Answering false stops the transfer, which then fails.
using HttpWorkEvent = std::function<bool(qint64 count, qint64 contentLength)>;

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpReply post(const HttpRequest& request, const QByteArray& body, const QByteArray& contentType) = 0;
    virtual HttpReply get(const HttpRequest& request) = 0;
    // The body goes into sink as it arrives; work is called after each piece.
    virtual HttpReply getToDevice(const HttpRequest& request, QIODevice& sink, const HttpWorkEvent& work) = 0;
    // multipart/form-data with the text fields first, then the file part; the file's
    // content type comes from its extension.
    virtual HttpReply postMultipart(const HttpRequest& request, const QList<HttpFormField>& fields,
                                    const HttpFilePart& file) = 0;
};

// Installs a client for the lifetime of the guard (without one, the real client).
using ScopedHttpClient = ScopedService<HttpClient>;

}  // namespace platform
