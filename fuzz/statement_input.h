#pragma once

// What the statement-reader fuzz targets make of their input bytes: the lines of a file,
// and a load callback that the first byte may make stop reading early.

#include "model/import_callbacks.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace fuzzinput {

// The bytes as UTF-8, cut at every CR and every LF (a CR LF pair leaves an empty line
// between them, a line end at the end an empty last line), so readers also see those.
inline QStringList statementLines(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r')) {
            lines.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    lines.append(text.mid(start));
    return lines;
}

// When the first byte is odd, reading progress is answered "stop" after that many calls;
// the counter lives with the caller, so the callback stays valid for one read.
inline TLoadCallback stoppingLoadCallback(const uint8_t* data, size_t size, int& progressCalls)
{
    const int stopAfter = size > 0 && (data[0] & 1) ? data[0] : -1;
    return [stopAfter, &progressCalls](int mode, int) {
        return mode != 1 || stopAfter < 0 || progressCalls++ < stopAfter;
    };
}

}  // namespace fuzzinput
