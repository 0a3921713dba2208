/*
 * Tests the web-request helpers: form bodies, e-mail syntax, MD5 digests, and requests sent
 * through the installed HTTP client to a local HTTPS server. The WebRequests fixture builds a
 * TlsTestServer, makes its client trust the test authority, and installs that client as
 * httpClient() for the test's span. Each networked test registers routes, starts the server and
 * then calls a helper, and afterwards checks the reply and the requests the server recorded.
 * Members are destroyed in reverse order, so the installed client goes before the server stops and
 * joins its handlers.
 */
#include "services/web_requests.h"

#include "platform/scoped_override.h"
#include "services/http_client.h"
#include "tls_test_server.h"
#include "support/case_printer.h"
#include "support/whole_files.h"

#include <QBuffer>
#include <QSemaphore>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// The form body: pairs in order, unencoded, each followed by "&".
struct BodyCase {
    const char* name;
    QStringList fields;
    QByteArray want;
};

void PrintTo(const BodyCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormBodyText : public testing::TestWithParam<BodyCase> {};

// FormBody writes each field as given and puts "&" after every pair. Nothing is percent-encoded,
// and non-ASCII text goes out as its UTF-8 bytes.
TEST_P(FormBodyText, IsWrittenUnencoded)
{
    EXPECT_EQ(FormBody(GetParam().fields), GetParam().want);
}

// An empty field list gives an empty body rather than a lone "&".
INSTANTIATE_TEST_SUITE_P(
    Forms, FormBodyText,
    testing::Values(BodyCase{"TwoPairs", {"a=1", "b=2"}, "a=1&b=2&"},
                    BodyCase{"BlankAndAmpersand", {"q=a b&c", "r=x=y+%"}, "q=a b&c&r=x=y+%&"},
                    BodyCase{"NonAsciiAsUtf8", {QString::fromUtf8("n=Zoë")}, "n=Zo\xc3\xab&"},
                    BodyCase{"Empty", {}, ""}),
    [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

struct EmailCase {
    const char* text;
    bool valid;
};

void PrintTo(const EmailCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text, c.valid);
}

class EmailCheck : public testing::TestWithParam<EmailCase> {};

TEST_P(EmailCheck, Syntax)
{
    // The address is streamed so a failing case names it.
    EXPECT_EQ(IsValidEmail(QString::fromUtf8(GetParam().text)), GetParam().valid) << GetParam().text;
}

// The cases pin the check's own syntax rules. The domain needs a dot with at least two characters
// after it, and a leading dot passes. Double dots, a second "@", an empty local part and non-ASCII
// letters are refused.
INSTANTIATE_TEST_SUITE_P(Addresses, EmailCheck,
                         testing::Values(EmailCase{"john.smith@example.com", true},
                                         EmailCase{"x@.com", true},        // dot first, two characters after it
                                         EmailCase{"x@a.c", false},        // one character after the dot
                                         EmailCase{"x@a.b", false},        // domain of three characters
                                         EmailCase{"@example.com", false}, // no local part
                                         EmailCase{"a..b@example.com", false},
                                         EmailCase{"x@examplecom", false}, // no dot in the domain
                                         EmailCase{"x@ex@ample.com", false},
                                         EmailCase{"zoë@example.com", false},
                                         EmailCase{"john.smith", false}));

TEST(EmailChars, AsciiWordCharactersOnly)
{
    // An empty string passes, since there is no character to refuse.
    EXPECT_TRUE(HasOnlyEmailChars(QString()));
    EXPECT_TRUE(HasOnlyEmailChars(QStringLiteral("A-z_0.9")));
    EXPECT_FALSE(HasOnlyEmailChars(QString::fromUtf8("é")));
    // Letters from beyond ASCII fail, including code point 0x100, as do spaces. Only ASCII
    // letters, digits, "-", "_" and "." pass.
    EXPECT_FALSE(HasOnlyEmailChars(QString(QChar(0x0100))));
    EXPECT_FALSE(HasOnlyEmailChars(QStringLiteral("a b")));
}

TEST(Md5Hex, UpperCaseDigestOfUtf8)
{
    // These are the standard MD5 digests of the empty string and "abc", written in upper-case hex.
    EXPECT_EQ(MD5Hex(QString()), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    EXPECT_EQ(MD5Hex(QStringLiteral("abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
}

// Requests against a real HTTPS server on 127.0.0.1 that the client trusts.
class WebRequests : public testing::Test {
protected:
    // The test authority is added to this client alone. A second client in a later test lacks it.
    void SetUp() override { m_client.addCaCertificates(testsrv::testAuthority()); }

    testsrv::TlsTestServer m_server;
    QtHttpClient m_client;
    // While this object lives, httpClient() and helpers such as SendInstallNotice use m_client.
    platform::ScopedHttpClient m_installed{m_client};
};

TEST_F(WebRequests, InstallNoticeBodyIsSentByteForByte)
{
    m_server.onPost("/lib/install.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok", "text/plain");
    });
    m_server.start();
    SendInstallNotice(m_server.url(QStringLiteral("lib/install.php")), QStringLiteral("Brenmoor"),
                      QStringLiteral("3.0.9.0-a b&c"));
    const auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/lib/install.php");
    // The pairs go out in the order app, version, installed, os. The blank and "&" in the version
    // are sent raw, so the server cannot split the fields apart.
    EXPECT_EQ(requests[0].body, "app=Brenmoor&version=3.0.9.0-a b&c&installed=1&os=windows&");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded; charset=UTF-8");
    EXPECT_EQ(requests[0].acceptCharset, "UTF-8");
}

TEST_F(WebRequests, InstallNoticeLeavesOutAnEmptyVersion)
{
    m_server.onPost("/n", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    m_server.start();
    SendInstallNotice(m_server.url(QStringLiteral("n")), QStringLiteral("Brenmoor"), QString());
    const auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // An empty version drops the whole pair rather than sending "version=".
    EXPECT_EQ(requests[0].body, "app=Brenmoor&installed=1&os=windows&");
}

// It runs while the first window is built: a server that never answers must not hang it.
// The server answers only when the test is over, or after a guard shorter than a form's
// idle limit; a notice that returns before that answer has given up by itself.
TEST_F(WebRequests, InstallNoticeGivesUpOnAStalledServerInsteadOfHanging)
{
    // The notice's timeout is lowered to 300 ms while this object lives.
    const platform::ScopedOverride<int> timeout(installNoticeTimeoutMs(), 300);
    // The handler keeps its own share of the flag because it runs on a server thread until the
    // fixture's server stops. That happens after the test body's locals are gone.
    const auto answered = std::make_shared<std::atomic<bool>>(false);
    m_server.onPost("/n", [this, answered](const httplib::Request&, httplib::Response& res) {
        // The handler parks until the destructor raises the stopping flag, with 20 seconds as a
        // guard.
        m_server.waitWhileRunning(20000);
        *answered = true;
        res.status = 200;
    });
    m_server.start();
    SendInstallNotice(m_server.url(QStringLiteral("n")), QStringLiteral("Brenmoor"), QStringLiteral("1"));
    // If the call returned while the flag was still false, the notice stopped waiting on its own
    // timeout.
    EXPECT_FALSE(*answered) << "the notice waited for the server's answer";
    EXPECT_EQ(installNoticeTimeoutMs(), 300);
    // The override changes only the value in use, not the default constant.
    EXPECT_EQ(kInstallNoticeTimeoutMs, 10000);
}

TEST_F(WebRequests, PostFormHandsBackTheReplyOrFailsOnAnErrorStatus)
{
    m_server.onPost("/ok", [](const httplib::Request& req, httplib::Response& res) {
        // The reply carries a non-ASCII character and a charset of utf-8, so the reply string
        // shows whether it was decoded as UTF-8.
        res.set_content("got " + req.body + " ü", "text/plain; charset=utf-8");
    });
    m_server.onPost("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("oops", "text/plain");
    });
    m_server.start();
    QString reply = QStringLiteral("untouched");
    EXPECT_TRUE(PostForm(m_server.url(QStringLiteral("ok")), {QStringLiteral("a=1")}, reply));
    // The echoed body ends with the "&" that FormBody adds after every pair.
    EXPECT_EQ(reply, QString::fromUtf8("got a=1& ü"));
    reply = QStringLiteral("untouched");
    EXPECT_FALSE(PostForm(m_server.url(QStringLiteral("broken")), {QStringLiteral("a=1")}, reply));
    // On failure the reply string is left untouched rather than filled with the error body.
    EXPECT_EQ(reply, QStringLiteral("untouched"));
    EXPECT_FALSE(PostFormNoReply(m_server.url(QStringLiteral("broken")), {}));
}

// Only a 2xx answer is a success; a 3xx answer that names no new place is an error too.
struct StatusCase {
    int status;
    bool ok;
};

void PrintTo(const StatusCase& c, std::ostream* os)
{
    caseprint::fields(os, c.status);
}

class AnswerStatus : public WebRequests, public testing::WithParamInterface<StatusCase> {};

// The server gives the same body with each status, and the reply string is set only when the call
// succeeds.
TEST_P(AnswerStatus, OnlyTwoHundredsSucceed)
{
    const int status = GetParam().status;
    m_server.onPost("/form", [status](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content("reply", "text/plain");
    });
    m_server.start();
    QString reply = QStringLiteral("untouched");
    EXPECT_EQ(PostForm(m_server.url(QStringLiteral("form")), {QStringLiteral("a=1")}, reply), GetParam().ok);
    EXPECT_EQ(reply, GetParam().ok ? QStringLiteral("reply") : QStringLiteral("untouched"));
}

// The cases are the edges around 2xx: 199 and 300 fail, 200 and 299 succeed, and 399 fails like
// every 3xx here.
INSTANTIATE_TEST_SUITE_P(Statuses, AnswerStatus,
                         testing::Values(StatusCase{199, false}, StatusCase{200, true}, StatusCase{299, true},
                                         StatusCase{300, false}, StatusCase{399, false}));

TEST_F(WebRequests, ServerNotTrustedByTheClientIsRefused)
{
    m_server.onPost("/ok", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    m_server.start();
    // This client lacks the test authority, so certificate verification fails before any request
    // gets through.
    QtHttpClient systemTrustOnly;
    const platform::ScopedHttpClient installed(systemTrustOnly);
    EXPECT_FALSE(PostFormNoReply(m_server.url(QStringLiteral("ok")), {QStringLiteral("a=1")}));
    // Recording happens only inside a route's handler, so an empty list shows that no request
    // reached it.
    EXPECT_TRUE(m_server.requests().empty());
}

// Bodies past the caller's bound are refused as soon as they pass it: an announced length
// before any of the body is read, a body of unknown length at the piece that passes it.
constexpr qint64 kBodyBound = 4000;

struct BoundCase {
    const char* name;
    // -1 also gives an empty body string, since the size is clamped to zero.
    qint64 bytes;  // -1: chunks without end
    bool announced;  // sent with its length, else in chunks
    bool intoSink;
    bool ok;
};

void PrintTo(const BoundCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnswerBound : public WebRequests, public testing::WithParamInterface<BoundCase> {};

TEST_P(AnswerBound, StopsAsSoonAsTheBodyPassesIt)
{
    const BoundCase& c = GetParam();
    const std::string body(static_cast<size_t>(std::max<qint64>(c.bytes, 0)), 'x');
    // An endless body goes on until the client hangs up or the test ends.
    const auto chunks = [this, &c, body](size_t offset, httplib::DataSink& sink) {
        // offset counts the bytes sent so far. For 4001 bytes the pieces are 1000, 1000, 1000,
        // 1000 and 1, and then done() is called.
        if (c.bytes >= 0 && offset >= body.size()) {
            sink.done();
            return true;
        }
        const std::string piece(c.bytes < 0 ? 1000 : std::min<size_t>(1000, body.size() - offset), 'x');
        // A failed write means the client hung up. A stopping server ends the endless case when
        // the test is over.
        return !m_server.stopping() && sink.write(piece.data(), piece.size());
    };
    m_server.onGet("/body", [&c, body, chunks](const httplib::Request&, httplib::Response& res) {
        if (c.announced)
            res.set_content(body, "application/octet-stream");
        else
            res.set_chunked_content_provider("application/octet-stream", chunks);
    });
    m_server.start();
    platform::HttpRequest request;
    request.url = m_server.url(QStringLiteral("body"));
    // The bound is 4000 bytes, matching kBodyBound and the error text checked below.
    request.maxBodyBytes = kBodyBound;
    request.totalTimeoutMs = 30000;  // a guard only: a body past the bound must end sooner
    QBuffer sink;
    ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
    // intoSink picks the streaming call, which writes into the buffer, over get(), which collects
    // the body in the reply.
    const platform::HttpReply reply = c.intoSink ? httpClient().getToDevice(request, sink, {})
                                                 : httpClient().get(request);
    const QByteArray received = c.intoSink ? sink.data() : reply.body;
    EXPECT_EQ(reply.ok, c.ok) << reply.error.toStdString();
    if (c.ok) {
        EXPECT_EQ(received, QByteArray::fromStdString(body));
    } else {
        EXPECT_EQ(reply.error, QStringLiteral("The answer is larger than 4000 bytes"));
        // At most the bound reached the caller, whichever path was taken.
        EXPECT_LE(received.size(), kBodyBound);
    }
}

// IntoASinkWithoutEnd can only pass by stopping at the bound, since the body never ends and the
// 30-second guard would otherwise fail the timing.
INSTANTIATE_TEST_SUITE_P(Bodies, AnswerBound,
                         testing::Values(BoundCase{"AnnouncedAtTheBound", kBodyBound, true, false, true},
                                         BoundCase{"AnnouncedOneByteOver", kBodyBound + 1, true, false, false},
                                         BoundCase{"ChunkedAtTheBound", kBodyBound, false, false, true},
                                         BoundCase{"ChunkedOneByteOver", kBodyBound + 1, false, false, false},
                                         BoundCase{"IntoASinkAtTheBound", kBodyBound, false, true, true},
                                         BoundCase{"IntoASinkAnnouncedOneByteOver", kBodyBound + 1, true, true, false},
                                         BoundCase{"IntoASinkWithoutEnd", -1, false, true, false}),
                         [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

// A body of unknown length whose pieces arrive apart, each sent only once the client has taken
// the one before: the bound holds for the bytes received in all, not for each piece.
class PacedSink final : public QBuffer {
public:
    explicit PacedSink(QSemaphore& taken) : m_taken(taken) {}

protected:
    // The permit is released only after the bytes are stored, so it tells the server that the
    // piece was taken. There is at least one permit per write call.
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 written = QBuffer::writeData(data, length);
        m_taken.release();
        return written;
    }

private:
    QSemaphore& m_taken;
};

struct PacedCase {
    const char* name;
    int pieces;  // of 1000 bytes
    bool ok;
};

void PrintTo(const PacedCase& c, std::ostream* os)
{
    *os << c.name;
}

class PiecesArrivingApart : public WebRequests, public testing::WithParamInterface<PacedCase> {};

TEST_P(PiecesArrivingApart, CountTowardsTheBoundTogether)
{
    const PacedCase& c = GetParam();
    QSemaphore taken;
    m_server.onGet("/paced", [this, &c, &taken](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [this, &c, &taken](size_t offset,
                                                                                        httplib::DataSink& sink) {
            // The first piece, at offset 0, goes out without waiting.
            if (offset > 0) {
                // The client takes each piece before the next is sent; one it refuses ends it.
                while (!taken.tryAcquire(1, 50)) {
                    if (m_server.stopping())
                        return false;
                }
            }
            // For five pieces, four are taken and make 4000 bytes. The fifth would pass the bound,
            // so the client refuses it and no permit follows.
            if (offset >= static_cast<size_t>(c.pieces) * 1000) {
                sink.done();
                return true;
            }
            const std::string piece(1000, 'x');
            return sink.write(piece.data(), piece.size());
        });
    });
    m_server.start();
    platform::HttpRequest request;
    request.url = m_server.url(QStringLiteral("paced"));
    request.maxBodyBytes = kBodyBound;
    request.totalTimeoutMs = 30000;  // a guard only
    PacedSink sink(taken);
    ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
    const platform::HttpReply reply = httpClient().getToDevice(request, sink, {});
    EXPECT_EQ(reply.ok, c.ok) << reply.error.toStdString();
    // On failure exactly 4000 bytes reached the sink: the four pieces taken, with none of the
    // fifth.
    EXPECT_EQ(sink.data().size(), c.ok ? c.pieces * 1000 : kBodyBound);
}

INSTANTIATE_TEST_SUITE_P(Pieces, PiecesArrivingApart,
                         testing::Values(PacedCase{"FourPiecesReachTheBound", 4, true},
                                         PacedCase{"FivePiecesPassIt", 5, false}),
                         [](const testing::TestParamInfo<PacedCase>& info) { return std::string(info.param.name); });

// A sink that takes fewer bytes than it is handed, once: the download is then incomplete.
class ShortSink final : public QBuffer {
public:
    explicit ShortSink(qint64 shortBy) : m_shortBy(shortBy) {}

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        // std::exchange hands back the shortfall and zeroes it, so only the first write is short.
        // For example, 3000 bytes with shortBy 1 stores 2999, and the returned count is one less
        // than the length handed in.
        const qint64 taken = std::max<qint64>(length - std::exchange(m_shortBy, 0), 0);
        return QBuffer::writeData(data, taken);
    }

private:
    qint64 m_shortBy;
};

struct SinkCase {
    qint64 shortBy;  // bytes the sink leaves out of its first write
    bool ok;
};

void PrintTo(const SinkCase& c, std::ostream* os)
{
    caseprint::fields(os, c.shortBy);
}

class DownloadSink : public WebRequests, public testing::WithParamInterface<SinkCase> {};

TEST_P(DownloadSink, ShortWriteFailsTheRequest)
{
    m_server.onGet("/package", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(3000, 'p'), "application/zip");
    });
    m_server.start();
    platform::HttpRequest request;
    request.url = m_server.url(QStringLiteral("package"));
    ShortSink sink(GetParam().shortBy);
    ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
    const platform::HttpReply reply = httpClient().getToDevice(request, sink, {});
    EXPECT_EQ(reply.ok, GetParam().ok) << reply.error.toStdString();
    if (GetParam().ok)
        EXPECT_EQ(sink.data(), QByteArray(3000, 'p'));
    else
        EXPECT_TRUE(reply.error.startsWith(QStringLiteral("The data could not be written"))) << reply.error.toStdString();
}

// A shortfall of 0 is a normal sink. A shortfall of 1 makes the first write short by one byte.
INSTANTIATE_TEST_SUITE_P(Writes, DownloadSink, testing::Values(SinkCase{0, true}, SinkCase{1, false}));

TEST_F(WebRequests, MultipartUploadCarriesFieldsAndFile)
{
    std::string fields, fileName, fileContent;
    // The handler writes into the test's locals on a server thread while postMultipart waits for
    // the answer, so they are filled by the time the call returns.
    m_server.onPost("/lib/translate.php", [&](const httplib::Request& req, httplib::Response& res) {
        fields = req.get_file_value("type").content + "|" + req.get_file_value("version").content + "|" +
                 req.get_file_value("language").content;
        // The part's file name is the local file's base name, and its content arrives byte for
        // byte.
        fileName = req.get_file_value("file").filename;
        fileContent = req.get_file_value("file").content;
        res.set_content("Thank you", "text/plain");
    });
    m_server.start();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("de.lng"));
    ASSERT_TRUE(testenv::writeAll(file, "[TfmMain]\n10001 = Datei\n"));
    platform::HttpRequest request;
    request.url = m_server.url(QStringLiteral("lib/translate.php"));
    const platform::HttpReply reply = httpClient().postMultipart(request,
                                                                 {{QStringLiteral("type"), QStringLiteral("Brenmoor")},
                                                                  {QStringLiteral("version"), QStringLiteral("3.1")},
                                                                  {QStringLiteral("language"), QStringLiteral("de")}},
                                                                 {QStringLiteral("file"), file});
    EXPECT_TRUE(reply.ok) << reply.error.toStdString();
    EXPECT_EQ(reply.body, "Thank you");
    EXPECT_EQ(fields, "Brenmoor|3.1|de");
    EXPECT_EQ(fileName, "de.lng");
    EXPECT_EQ(fileContent, "[TfmMain]\n10001 = Datei\n");
}

TEST_F(WebRequests, MissingUploadFileFailsWithoutSending)
{
    m_server.start();
    platform::HttpRequest request;
    request.url = m_server.url(QStringLiteral("x"));
    // The upload names a file that does not exist, so the call reports failure.
    const platform::HttpReply reply = httpClient().postMultipart(request, {}, {QStringLiteral("file"), QStringLiteral("/nonexistent/x.lng")});
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(m_server.requests().empty());
}

}  // namespace
