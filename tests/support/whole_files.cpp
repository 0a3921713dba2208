/*
 * Reads and writes whole files for tests; a failed write is reported to the running test through
 * ADD_FAILURE as well as returned.
 */
#include "support/whole_files.h"

#include <QFile>

#include <gtest/gtest.h>

namespace testenv {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Open, writing every byte, and flush must all succeed; the chain stops at the first step that
    // fails, so errorString describes that step.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
                         file.flush();
    if (!written)
        ADD_FAILURE() << "cannot write " << path.toStdString() << ": " << file.errorString().toStdString();
    return written;
}

}  // namespace testenv
