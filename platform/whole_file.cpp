#include "platform/whole_file.h"

#include <QFile>
#include <QSaveFile>

namespace platform {

std::optional<QByteArray> readFileBytes(const QString& path, QString* reason, qint64 limit)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = limit < 0 ? file.readAll() : file.read(limit);
    // readAll and read stop at the first failing read and keep what came before it; only
    // the device's error tells a short read from the end of the file.
    if (file.isOpen() && file.error() == QFileDevice::NoError)
        return bytes;
    if (reason)
        *reason = file.errorString();
    return std::nullopt;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason)
{
    QSaveFile file(path);
    // commit() flushes what is still buffered but puts the file in place even when the
    // disk took only part of it; a short file would then replace a complete one. So the
    // buffer is flushed, and checked, first.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    if (reason)
        *reason = file.errorString();
    file.cancelWriting();
    return false;
}

}  // namespace platform
