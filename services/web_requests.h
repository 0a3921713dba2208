#pragma once

// Small form requests to the maker's services, and two text checks.
//
// The form body is written exactly as the maker's scripts read it: each pair as name, "=",
// value and "&" (the trailing "&" stays), nothing percent-encoded, sent as UTF-8. A value
// holding "&", "=", "+", "%" or a blank therefore reaches the server as it stands. A pair
// whose value is empty is dropped from the form, as the list drops such a line.

#include <QString>
#include <QStringList>

// The form body of name=value lines, unencoded, each pair followed by "&".
QByteArray FormBody(const QStringList& Fields);

// Posts the form; true and the reply body (UTF-8) when the request completed with a
// success status; false on any error, with Reply left untouched.
bool PostForm(const QString& URL, const QStringList& Fields, QString& Reply);
bool PostFormNoReply(const QString& URL, const QStringList& Fields);

// Sends "app", "version", "installed" = "1" and "os" = "windows" (the maker's records know
// no other value) once on the first run. It gives up after the install-notice time-out,
// because it runs while the first window is being built, and it never reports anything.
void SendInstallNotice(const QString& URL, const QString& AppName, const QString& Version);

// How long the install notice may take, in milliseconds (tests shorten it).
int& installNoticeTimeoutMs();
constexpr int kInstallNoticeTimeoutMs = 10000;

// The MD5 digest of the text's UTF-8 bytes as 32 upper-case hexadecimal digits.
QString MD5Hex(const QString& AStr);
// True when every character is "-", ".", a digit, an ASCII letter or "_" (empty: true).
bool HasOnlyEmailChars(const QString& Text);
// A syntactic check of an e-mail address: local part, "@", a domain of at least four
// characters with a "." that has at least two characters after it; no "..".
bool IsValidEmail(const QString& Text);
