#include "ui/message_text.h"

#include <QRegularExpression>

QString fillMessage(const QString& text, const QStringList& values)
{
    // "%%", or "%" with a value's index, ":" and the type "s".
    static const QRegularExpression placeholder(QStringLiteral("%(?:%|(\\d{1,3}):[sS])"));
    QString filled;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
        const QString index = match.captured(1);
        if (!index.isEmpty() && index.toInt() >= values.size())
            continue;  // stays as written
        filled += QStringView(text).mid(copied, match.capturedStart() - copied);
        filled += index.isEmpty() ? QStringLiteral("%") : values.at(index.toInt());
        copied = match.capturedEnd();
    }
    filled += QStringView(text).mid(copied);
    return filled;
}
