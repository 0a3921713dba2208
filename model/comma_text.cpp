#include "model/comma_text.h"

namespace {

// Reads a quoted stretch starting at the opening quote at `pos`; leaves `pos` after the
// closing quote (or at the end when the quote is never closed: the rest is kept).
QString readQuoted(const QString& text, qsizetype& pos)
{
    QString value;
    ++pos;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('"')) {
            if (pos + 1 < text.size() && text.at(pos + 1) == QLatin1Char('"')) {
                value += c;
                pos += 2;
                continue;
            }
            ++pos;
            return value;
        }
        value += c;
        ++pos;
    }
    return value;
}

}  // namespace

QStringList splitCommaText(const QString& text)
{
    QStringList items;
    if (text.isEmpty())
        return items;
    qsizetype pos = 0;
    for (;;) {
        QString item;
        // Text after a closing quote stays part of the same item rather than being lost.
        while (pos < text.size() && text.at(pos) != QLatin1Char(',')) {
            if (text.at(pos) == QLatin1Char('"'))
                item += readQuoted(text, pos);
            else
                item += text.at(pos++);
        }
        items.append(item);
        if (pos >= text.size())
            break;
        ++pos;  // the comma; one at the very end yields a last, empty item
        if (pos >= text.size()) {
            items.append(QString());
            break;
        }
    }
    return items;
}
