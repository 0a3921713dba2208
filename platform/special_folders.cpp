#include "platform/special_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

#include <unistd.h>

namespace platform {
namespace {

QString withoutTrailingSeparator(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// An XDG variable counts only when it holds an absolute path, as the base directory
// rules say; otherwise the home-relative default applies.
QString xdgFolder(const char* variable, const QString& fallbackUnderHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return withoutTrailingSeparator(QDir::cleanPath(value));
    const QString home = profileFolder();
    return home.isEmpty() ? QString() : home + QLatin1Char('/') + fallbackUnderHome;
}

QString standardFolder(QStandardPaths::StandardLocation location)
{
    return withoutTrailingSeparator(QStandardPaths::writableLocation(location));
}

}  // namespace

QString& executablePathOverride()
{
    static QString path;
    return path;
}

QString applicationDataFolder()
{
    return xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString commonApplicationDataFolder()
{
    return xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString profileFolder()
{
    return withoutTrailingSeparator(QDir::homePath());
}

QString documentsFolder()
{
    return standardFolder(QStandardPaths::DocumentsLocation);
}

QString downloadsFolder()
{
    return standardFolder(QStandardPaths::DownloadLocation);
}

QString tempFolder()
{
    // Qt names no folder at all when TMPDIR names one that does not exist, and the update's
    // folder then went to the root of the file system; the system's own default serves
    // instead. A TMPDIR that names a file stays, so that what is made there fails with a
    // reason that names it.
    const QString folder = standardFolder(QStandardPaths::TempLocation);
    return folder.isEmpty() ? QString::fromLocal8Bit(P_tmpdir) : folder;
}

QString executablePath()
{
    if (!executablePathOverride().isEmpty())
        return executablePathOverride();
    return QCoreApplication::applicationFilePath();
}

QString executableFolder()
{
    const QString path = executablePath();
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

bool isElevated()
{
    return ::geteuid() == 0;
}

}  // namespace platform
