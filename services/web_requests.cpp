/*
 * Builds unencoded form bodies, posts them through the shared HTTP client, and checks e-mail text.
 * PostForm, PostFormNoReply and SendInstallNotice all go through postForm. postForm fixes the read
 * time-out and the UTF-8 headers, and takes the overall limit from its caller: PostForm passes 0,
 * and the install notice passes installNoticeTimeoutMs(). The install notice drops pairs with
 * empty values before posting. installNoticeTimeoutMs is process-wide state that is read again at
 * each notice.
 */
#include "services/web_requests.h"

#include "platform/ascii_text.h"
#include "services/http_client.h"

#include <QCryptographicHash>

namespace {

// A form request that hears nothing for this long has failed; no caller waits longer.
constexpr int kFormReadTimeoutMs = 30000;

// The list's rule: setting an empty value removes the pair.
QStringList withoutEmptyValues(const QStringList& fields)
{
    QStringList kept;
    for (const QString& field : fields) {
        // A field is kept only when its first "=" has at least one character after it, so
        // "version=" is dropped, as is a field with no "=" at all, while "installed=1" stays.
        const qsizetype equals = field.indexOf(QLatin1Char('='));
        if (equals >= 0 && equals + 1 < field.size())
            kept.append(field);
    }
    return kept;
}

// Reply is assigned only when the client reports success, so on failure the caller's string is
// left as it was.
bool postForm(const QString& url, const QStringList& fields, QString& reply, int totalTimeoutMs)
{
    platform::HttpRequest request;
    request.url = url;
    request.headers = {{"Accept-Charset", "UTF-8"}};
    request.readTimeoutMs = kFormReadTimeoutMs;
    request.totalTimeoutMs = totalTimeoutMs;
    const platform::HttpReply answer =
        httpClient().post(request, FormBody(fields), "application/x-www-form-urlencoded; charset=UTF-8");
    if (!answer.ok)
        return false;
    reply = QString::fromUtf8(answer.body);
    return true;
}

}  // namespace

QByteArray FormBody(const QStringList& Fields)
{
    QString text;
    for (const QString& field : Fields) {
        const qsizetype equals = field.indexOf(QLatin1Char('='));
        // A field without "=" gets one, so "flag" is sent as "flag=". With the "&" after every
        // pair, two fields give "a=1&b=2&", and an empty list gives an empty body.
        text += equals < 0 ? field + QLatin1Char('=') : field;
        text += QLatin1Char('&');
    }
    return text.toUtf8();
}

bool PostForm(const QString& URL, const QStringList& Fields, QString& Reply)
{
    return postForm(URL, Fields, Reply, 0);
}

bool PostFormNoReply(const QString& URL, const QStringList& Fields)
{
    QString ignored;
    return PostForm(URL, Fields, ignored);
}

int& installNoticeTimeoutMs()
{
    // A function-local static, so a test can assign through the returned reference and every later
    // notice reads the new value.
    static int timeout = kInstallNoticeTimeoutMs;
    return timeout;
}

void SendInstallNotice(const QString& URL, const QString& AppName, const QString& Version)
{
    // An empty AppName or Version removes its whole pair instead of sending "app=" or "version=".
    const QStringList fields = withoutEmptyValues({QStringLiteral("app=") + AppName,
                                                   QStringLiteral("version=") + Version,
                                                   QStringLiteral("installed=1"), QStringLiteral("os=windows")});
    try {
        QString ignored;
        postForm(URL, fields, ignored, installNoticeTimeoutMs());
    } catch (...) {
        // The notice is a courtesy to the maker; nothing about it may disturb the first start.
    }
}

QString MD5Hex(const QString& AStr)
{
    return QString::fromLatin1(QCryptographicHash::hash(AStr.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

bool HasOnlyEmailChars(const QString& Text)
{
    // Letters and digits are tested with the ASCII helpers, so accented or other non-ASCII letters
    // make the text fail.
    for (const QChar c : Text) {
        const bool ok = c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('_') ||
                        platform::isAsciiDigit(c) || platform::isAsciiLetter(c);
        if (!ok)
            return false;
    }
    return true;
}

bool IsValidEmail(const QString& Text)
{
    const qsizetype at = Text.indexOf(QLatin1Char('@'));
    if (at < 0 || Text.contains(QLatin1String("..")))
        return false;
    // Splits at the first "@". A second "@" lands in the domain and then fails the character
    // check.
    const QString local = Text.left(at);
    const QString domain = Text.mid(at + 1);
    if (local.isEmpty() || domain.size() < 4)
        return false;
    // Only the domain's first "." is checked, and it must leave at least two characters after it.
    // For example, "ab.cd" (size 5, dot at 2, 2 ≤ 5-3) passes, while "abc.d" (dot at 3) fails.
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    if (dot < 0 || dot > domain.size() - 3)
        return false;
    return HasOnlyEmailChars(local) && HasOnlyEmailChars(domain);
}
