#include "formats/statement_file.h"

#include "platform/path_parts.h"
#include "platform/text_file.h"
#include "platform/whole_file.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The checks that need no opening of the file.
QString refusalBeforeOpening(const QFileInfo& info)
{
    if (!info.exists())
        return QStringLiteral("no such file");
    if (info.isDir())
        return QStringLiteral("it is a folder");
    if (!info.isFile())
        return QStringLiteral("not a regular file");
    if (TStatementFile::exceedsSizeLimit(info.size()))
        return TStatementFile::sizeLimitReason();
    return QString();
}

}  // namespace

QString TStatementFile::sizeLimitReason()
{
    return QStringLiteral("larger than %1 MB, the most Brenmoor reads").arg(kSizeLimit / (1024 * 1024));
}

QString TStatementFile::unreadableMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("%1 cannot be read: %2.").arg(path, reason);
}

QString TStatementFile::unsupportedMessage(const QString& path)
{
    return QStringLiteral("%1 is not an OFX, QFX, QBO or QIF file.").arg(path);
}

QString TStatementFile::noTransactionsMessage(const QString& path)
{
    return QStringLiteral("No transactions were found in %1.").arg(path);
}

QString TStatementFile::unreadableReason(const QString& path)
{
    const QString refusal = refusalBeforeOpening(QFileInfo(path));
    if (!refusal.isEmpty())
        return refusal;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}

std::optional<QByteArray> TStatementFile::readBytes(const QString& path, QString* reason)
{
    QString why = refusalBeforeOpening(QFileInfo(path));
    std::optional<QByteArray> bytes;
    if (why.isEmpty())
        bytes = platform::readFileBytes(path, &why);
    if (bytes)
        return bytes;
    if (reason)
        *reason = why;
    return std::nullopt;
}

std::optional<QString> TStatementFile::readText(const QString& path, QString* reason)
{
    std::optional<QByteArray> bytes = readBytes(path, reason);
    if (!bytes)
        return std::nullopt;
    return decodeText(*bytes);
}

QString TStatementFile::decodeText(const QByteArray& bytes)
{
    return platform::readStatementText(bytes, platform::AnsiFallback::ByteOrderMark);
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
