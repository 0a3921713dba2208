/*
 * Splits paths at the last "/", and at the last "." after it. extensionStart decides for both
 * extension functions whether the file name has an extension at all.
 */
#include "platform/path_parts.h"

#include "platform/ascii_text.h"

namespace platform {
namespace {

// Where the file name's extension starts; -1 when the name has no dot.
qsizetype extensionStart(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot at or before the last slash belongs to a folder: "/data.v2/statement" has its dot at 5
    // and its slash at 8, so -1. With no slash, any dot counts.
    return dot > path.lastIndexOf(QLatin1Char('/')) ? dot : -1;
}

}  // namespace

QString folderOf(const QString& path)
{
    // With no slash, lastIndexOf gives -1, so left(0) is empty and fileNameOf's mid(0) is the
    // whole path.
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString fileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString lowerExtension(const QString& path)
{
    const qsizetype dot = extensionStart(path);
    if (dot < 0)
        return QString();
    return asciiLower(path.mid(dot));
}

QString withoutExtension(const QString& path)
{
    const qsizetype dot = extensionStart(path);
    return dot < 0 ? path : path.left(dot);
}

}  // namespace platform
