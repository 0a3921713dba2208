/*
 * Reads a statement file as bytes capped at kSizeLimit and decodes them to text. readText runs
 * readBytes and then decodeText; decodeText takes the code page an OFX header declares, with a
 * byte order mark as the fallback. isSupported and hasStatementExtension check a path by its
 * existence, file kind and lower-cased extension.
 */
#include "formats/statement_file.h"

#include "formats/ofx_header.h"
#include "platform/path_parts.h"
#include "platform/text_file.h"
#include "platform/whole_file.h"

#include <QFileInfo>

platform::FileProblem TStatementFile::unreadableProblem(const QString& path)
{
    // Uses the same kSizeLimit as readBytes.
    return platform::readProblem(path, kSizeLimit);
}

std::optional<QByteArray> TStatementFile::readBytes(const QString& path, platform::FileProblem* problem)
{
    // Judged by what was opened, without waiting: a FIFO put in the file's place after the
    // load gate looked at its name is refused, not waited on.
    return platform::readRegularFileBytes(path, kSizeLimit, problem);
}

std::optional<QString> TStatementFile::readText(const QString& path, platform::FileProblem* problem, int* strayBytes)
{
    std::optional<QByteArray> bytes = readBytes(path, problem);
    // With no bytes, nothing is decoded and no stray-byte count is written here.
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
    // The extension is compared lower-cased, so "Statement.QIF" is accepted as well.
    return info.exists() && info.isFile() && hasStatementExtension(path);
}

bool TStatementFile::hasStatementExtension(const QString& path)
{
    const QString extension = platform::lowerExtension(path);
    return extension == QLatin1String(".qbo") || extension == QLatin1String(".qif") ||
           extension == QLatin1String(".ofx") || extension == QLatin1String(".qfx");
}
