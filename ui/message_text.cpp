#include "ui/message_text.h"

#include "platform/ascii_text.h"

namespace {

// What starts at a "%" of a message.
struct Placeholder {
    qsizetype length = 0;  // 0: no placeholder, the "%" is text
    qsizetype index = -1;  // the value it takes; -1 for "%%"
};

bool isType(QChar c)
{
    return c == QLatin1Char('s') || c == QLatin1Char('S') || c == QLatin1Char('d') || c == QLatin1Char('D');
}

// The placeholder whose "%" is text[at]: "%%", a type letter alone (the value next), or an
// index of one to three digits, ":" and a type letter.
Placeholder placeholderAt(QStringView text, qsizetype at, qsizetype next)
{
    constexpr qsizetype kLongestIndex = 3;
    const QStringView rest = text.sliced(at + 1);
    if (rest.isEmpty())
        return {};
    if (rest.front() == QLatin1Char('%'))
        return {2, -1};
    if (isType(rest.front()))
        return {2, next};
    qsizetype digits = 0;
    while (digits < rest.size() && digits < kLongestIndex && platform::isAsciiDigit(rest[digits]))
        ++digits;
    if (digits == 0 || digits + 1 >= rest.size() || rest[digits] != QLatin1Char(':') || !isType(rest[digits + 1]))
        return {};
    return {digits + 3, rest.first(digits).toInt()};
}

}  // namespace

QString fillMessage(const QString& text, const QStringList& values)
{
    QString filled;
    filled.reserve(text.size() + 64);
    qsizetype next = 0;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(QLatin1Char('%')); at >= 0; at = text.indexOf(QLatin1Char('%'), at)) {
        const Placeholder placeholder = placeholderAt(text, at, next);
        if (placeholder.length == 0 || placeholder.index >= values.size()) {
            ++at;  // stays as written
            continue;
        }
        filled += QStringView(text).sliced(copied, at - copied);
        if (placeholder.index < 0) {
            filled += QLatin1Char('%');
        } else {
            filled += values.at(placeholder.index);
            next = placeholder.index + 1;
        }
        at += placeholder.length;
        copied = at;
    }
    filled += QStringView(text).sliced(copied);
    return filled;
}
