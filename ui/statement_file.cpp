/*
 * Reads a statement file's bytes and hands the decoding to platform::readStatementLines, and
 * checks a path before loading.
 */
#include "ui/statement_file.h"

#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>

std::optional<QStringList> TStatementFile::readLines(const QString& path)
{
    QFile file(path);
    // A failed open or a read error both give nullopt, so callers see one "cannot be read" case.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return platform::readStatementLines(bytes, platform::AnsiFallback::ByteOrderMark);
}

bool TStatementFile::isSupported(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    const QString name = info.fileName();
    // The extension is taken from the last dot, so "a.ofx.bak" is refused and "a.qbo" passes after
    // upper-casing.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString extension = name.mid(dot).toUpper();
    return extension == QLatin1String(".QBO") || extension == QLatin1String(".QIF")
        || extension == QLatin1String(".OFX") || extension == QLatin1String(".QFX");
}
