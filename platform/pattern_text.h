#pragma once

// Shared by the date and number pattern readers: quoted literals and sections.

#include <QString>
#include <QStringList>

namespace platform::pattern {

inline bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Index just past the literal that starts with the quote at `start`. A quote without a
// partner starts a literal that runs to the end of the pattern.
inline qsizetype endOfLiteral(const QString& text, qsizetype start)
{
    const qsizetype close = text.indexOf(text.at(start), start + 1);
    return close < 0 ? text.size() : close + 1;
}

// The text inside the literal [start, end).
inline QString literalText(const QString& text, qsizetype start, qsizetype end)
{
    const bool closed = end > start + 1 && end <= text.size() && text.at(end - 1) == text.at(start);
    return text.mid(start + 1, end - start - 1 - (closed ? 1 : 0));
}

}  // namespace platform::pattern
