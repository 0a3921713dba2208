#include "formats/statement_file.h"

#include "formats/ofx_header.h"
#include "platform/path_parts.h"
#include "platform/text_file.h"
#include "platform/whole_file.h"

#include <QFileInfo>

namespace {

// The reader's reason in the words of the load's messages: the size limit says whose it is.
QString wordedReason(platform::ReadRefusal refusal, const QString& reason)
{
    return refusal == platform::ReadRefusal::TooLarge ? TStatementFile::sizeLimitReason() : reason;
}

}  // namespace

QString TStatementFile::sizeLimitReason()
{
    return QStringLiteral("larger than %1 MB, the most Brenmoor reads").arg(kSizeLimit / (1024 * 1024));
}

QString TStatementFile::unreadableReason(const QString& path)
{
    QString reason;
    const platform::ReadRefusal refusal = platform::fileRefusal(path, kSizeLimit, &reason);
    return refusal == platform::ReadRefusal::None ? QString() : wordedReason(refusal, reason);
}

std::optional<QByteArray> TStatementFile::readBytes(const QString& path, QString* reason)
{
    // Judged by what was opened, without waiting: a FIFO put in the file's place after the
    // load gate looked at its name is refused, not waited on.
    platform::FileRead read = platform::readWholeFile(path, kSizeLimit);
    if (!read.bytes && reason)
        *reason = wordedReason(read.refusal, read.reason);
    return std::move(read.bytes);
}

std::optional<QString> TStatementFile::readText(const QString& path, QString* reason, int* strayBytes)
{
    std::optional<QByteArray> bytes = readBytes(path, reason);
    if (!bytes)
        return std::nullopt;
    return decodeText(*bytes, strayBytes);
}

QString TStatementFile::decodeText(const QByteArray& bytes, int* strayBytes)
{
    return platform::readStatementText(bytes, platform::AnsiFallback::ByteOrderMark,
                                       ofxheader::declaredCodePage(bytes), strayBytes);
}

bool TStatementFile::isSupported(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && hasStatementExtension(path);
}

bool TStatementFile::hasStatementExtension(const QString& path)
{
    const QString extension = platform::lowerExtension(path);
    return extension == QLatin1String(".qbo") || extension == QLatin1String(".qif") ||
           extension == QLatin1String(".ofx") || extension == QLatin1String(".qfx");
}
