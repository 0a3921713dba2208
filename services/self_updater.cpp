#include "services/self_updater.h"

#include "platform/code_page.h"
#include "platform/process_state.h"
#include "platform/prompter.h"
#include "platform/special_folders.h"
#include "platform/whole_file.h"
#include "services/app_helpers.h"
#include "services/http_client.h"
#include "services/my_app.h"
#include "services/self_updater_system.h"
#include "services/web_requests.h"
#include "services/zip_archive.h"
#include "services/zip_error.h"
#include "services/zip_file_stream.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <filesystem>

QString UpToDateMessage = QStringLiteral("The application is up to date");
QString UpdatesUnavailableMessage = QStringLiteral("Updates are not available at this moment");
QString StartFailedMessage = QStringLiteral("The new version could not be started. The program stays as it is.");
QString UpdateInstalledMessage = QStringLiteral("The update is installed. Please start the program again.");
bool DownloadGoesOn = false;

namespace {

const platform::ProcessStateReset kStateReset([] { DownloadGoesOn = false; });

}  // namespace

namespace {

// Hashed with the product name into the key of the upgrade page; the same everywhere.
const QString kUpgradeKeyPhrase = QStringLiteral("upgrade to the new major");

constexpr int kCopyAttempts = 4;
constexpr int kCopyWaitMs = 1000;
constexpr int kStartWaitMs = 500;

QString previousCopyPath(const QString& dest)
{
    const QFileInfo info(dest);
    const QString folder = info.path() + QLatin1Char('/');
    return folder + info.completeBaseName() + QStringLiteral("_previous.exe");
}

// Copies beside the target and renames over it: the target is never half written, and a
// running program's file can be replaced (its open image keeps the old inode).
bool copyOver(const QString& source, const QString& dest)
{
    namespace fs = std::filesystem;
    const fs::path target(dest.toStdString());
    fs::path staging = target;
    staging += ".new";
    std::error_code error;
    // Whatever stands at the copy's name goes first and the copy is made anew there, so a
    // link left at that name is never written through (run elevated, into any file).
    fs::remove(staging, error);
    fs::copy_file(fs::path(source.toStdString()), staging, fs::copy_options::none, error);
    if (!error)
        fs::rename(staging, target, error);
    if (error) {
        fs::remove(staging, error);
        return false;
    }
    return true;
}

}  // namespace

TUpdateDescriptor ParseUpdateDescriptor(const QString& text)
{
    TUpdateDescriptor out;
    bool versionSeen = false;
    bool descriptionSeen = false;
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\n|\r"));
    for (const QString& line : text.split(kLineBreak)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        // The name must stand right before "=": "version = 3.1" names "version ". The
        // first line of a name wins, also when its value is empty.
        const QString name = line.left(equals);
        if (!versionSeen && name.compare(QLatin1String("version"), Qt::CaseInsensitive) == 0) {
            out.version = line.mid(equals + 1);
            versionSeen = true;
        } else if (!descriptionSeen && name.compare(QLatin1String("description"), Qt::CaseInsensitive) == 0) {
            out.description = line.mid(equals + 1);
            descriptionSeen = true;
        }
    }
    return out;
}

bool IsNewerVersion(const QString& remote, const QString& running)
{
    return QString::compare(remote, running, Qt::CaseSensitive) > 0;
}

TUpdateDialogs& updateDialogs()
{
    static TUpdateDialogs dialogs;
    return dialogs;
}

QString SetupParameters(const QString& executablePath)
{
    return QStringLiteral("\"setup\" \"") + executablePath + QLatin1Char('"');
}

quint16 TSelfUpdater::DoUpdate(const QString& Version, const QString& VersionURL, const QString& SetupURL,
                               const QString& SpecialParams, const QString& SetupName, const QString& ProductURL)
{
    FSetupName = SetupName;
    FSetupURL = SetupURL;
    FParameters = SpecialParams;
    const updater::Limits& limits = updater::limits();
    platform::HttpRequest request;
    request.url = VersionURL;
    request.readTimeoutMs = limits.descriptorReadMs;
    request.totalTimeoutMs = limits.descriptorTotalMs;
    request.maxBodyBytes = limits.descriptorMaxBytes;
    const platform::HttpReply reply = httpClient().get(request);
    if (!reply.ok)
        return kUpdateNoAnswer;
    const TUpdateDescriptor descriptor =
        ParseUpdateDescriptor(platform::decodeText(reply.body, platform::systemAnsiCodePage()));
    if (!IsNewerVersion(descriptor.version, Version))
        return kUpdateUpToDate;
    const TUpdateDialogs& dialogs = updateDialogs();
    if (!dialogs.showUpdate)
        return kUpdateNoAnswer;
    const int result = dialogs.showUpdate(
        descriptor.version, descriptor.description,
        [this](TUpdateProgressProc progress, TUpdateCancelProc cancel, TUpdateFailureProc failure) {
            return Proceed(std::move(progress), std::move(cancel), std::move(failure));
        },
        ProductURL, ProductURL, false);
    if (result == 1)
        return kUpdateStarted;
    return result == 3 ? kUpdateFailed : kUpdateNoAnswer;
}

bool TSelfUpdater::Proceed(TUpdateProgressProc aProgressProc, TUpdateCancelProc aCancelProc,
                           TUpdateFailureProc aFailureProc)
{
    FProgressProc = std::move(aProgressProc);
    FCancelProc = std::move(aCancelProc);
    FFailureProc = std::move(aFailureProc);
    bool result = false;
    {
        // The package and the executable started with administrator rights never go under
        // fixed names in the shared temporary folder, where another account could have put
        // a link to write through or a file of its own to have started. They go into a
        // folder made anew under an unforeseeable name, open to this user only (mode 0700),
        // which goes with all it holds once the new executable has run.
        QTemporaryDir folder(GetTempFolder() + QFileInfo(FSetupName).completeBaseName() +
                             QStringLiteral("-update-XXXXXX"));
        if (!folder.isValid())
            throw EFCreateError(QStringLiteral("Cannot create a folder for the update in %1: %2")
                                    .arg(GetTempFolder(), folder.errorString()));
        const QString packagePath = folder.filePath(FSetupName);
        if (downloadPackage(packagePath)) {
            const QString executable = UnzipUpdate(packagePath);
            if (!executable.isEmpty() && startNewExecutable(executable)) {
                updater::terminator()();
                result = true;
            }
        }
    }
    // The dialog turns this into its failure result unless the update was started.
    if (FFailureProc)
        FFailureProc();
    return result;
}

bool TSelfUpdater::downloadPackage(const QString& packagePath)
{
    QFile package(packagePath);
    // NewOnly: never an existing file, never through a link.
    if (!package.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EFCreateError(QStringLiteral("Cannot create file %1: %2").arg(packagePath, package.errorString()));
    const updater::Limits& limits = updater::limits();
    platform::HttpRequest request;
    request.url = FSetupURL;
    request.readTimeoutMs = limits.packageReadMs;
    request.totalTimeoutMs = limits.packageTotalMs;
    request.maxBodyBytes = limits.packageMaxBytes;
    DownloadGoesOn = true;
    const platform::HttpReply reply = httpClient().getToDevice(
        request, package, [this](qint64 count, qint64 length) { return DownloadWork(count, length); });
    const bool complete = reply.ok && DownloadGoesOn;
    if (!reply.ok && FFailureProc)
        FFailureProc();
    package.close();
    if (!complete)
        QFile::remove(packagePath);
    return complete;
}

bool TSelfUpdater::startNewExecutable(const QString& executable)
{
    if (updater::launcher()(executable, QStringLiteral("runas"), QProcess::splitCommand(FParameters)))
        return true;
    MsgBox(StartFailedMessage, platform::kMbIconError);
    return false;
}

int DownloadPercent(qint64 count, qint64 contentLength)
{
    if (contentLength == 0 || contentLength < count)
        return 100;
    // nearbyint rounds in the default mode: to nearest, halves to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(count) * 100.0 / static_cast<double>(contentLength)));
}

bool TSelfUpdater::DownloadWork(qint64 count, qint64 contentLength)
{
    if (FProgressProc)
        FProgressProc(DownloadPercent(count, contentLength));
    if (FCancelProc && FCancelProc()) {
        DownloadGoesOn = false;
        return false;
    }
    return true;
}

QString UnzipUpdate(const QString& packagePath)
{
    const QFileInfo package(packagePath);
    const QString target = package.path() + QLatin1Char('/') + package.completeBaseName() + QStringLiteral(".exe");
    const QString entryName = QFileInfo(target).fileName();
    std::unique_ptr<TWFileStream> output = TWFileStream::CreateNew(target);
    bool unpacked = false;
    try {
        TZipArchive archive;
        archive.OpenArchive(packagePath);
        std::unique_ptr<TStream> data = archive.OpenFile(entryName);
        // The entry's data never runs past the size its central record gives, so a size
        // within the bound keeps the unpacked file within it.
        const qint64 size = archive.ZipEntries()->GetUncompressedSize(entryName);
        if (data && size <= updater::limits().entryMaxBytes) {
            // Reading the entry to its end checks its CRC-32; a mismatch raises here.
            output->CopyFrom(*data, size);
            unpacked = true;
        }
    } catch (const EZipError&) {
        unpacked = false;
    }
    output.reset();
    if (!unpacked) {
        // A damaged or partial executable must never be started later by mistake.
        QFile::remove(target);
        return QString();
    }
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
    return QFile::exists(target) ? target : QString();
}

QString SelfInstallTargetProblem(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return platform::systemErrorText(errno);
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("it is a link, not the program itself");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("it is not a regular file");
    if ((status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0)
        return QStringLiteral("it is not an executable file");
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    if (name.compare(kProgramName, Qt::CaseInsensitive) != 0)
        return QStringLiteral("its name is not the program's (%1)").arg(kProgramName);
    return QString();
}

bool TSelfUpdater::CopyMe(const QString& source, const QString& dest)
{
    if (!updater::elevationQuery()())
        return false;
    if (const QString problem = SelfInstallTargetProblem(dest); !problem.isEmpty()) {
        MsgBox(QStringLiteral("The update does not replace %1: %2.").arg(dest, problem), platform::kMbIconError);
        return false;
    }
    bool copied = false;
    for (int attempt = 0; attempt < kCopyAttempts && !copied; ++attempt) {
        updater::sleeper()(kCopyWaitMs);
        copyOver(dest, previousCopyPath(dest));
        copied = copyOver(source, dest);
    }
    return copied;
}

bool TSelfUpdater::StartMe(const QString& location)
{
    updater::sleeper()(kStartWaitMs);
    if (!QFileInfo(location).isFile())
        return false;
    const std::optional<QString> user = updater::invokingUser()();
    if (!user) {
        updater::launcher()(location, QStringLiteral("open"), {});
    } else if (!user->isEmpty()) {
        // runuser keeps the display variables the elevated start was given and sets the
        // user's home, so the program finds that user's settings again.
        updater::launcher()(QStringLiteral("runuser"), QStringLiteral("open"),
                            {QStringLiteral("-u"), *user, QStringLiteral("--"), location});
    } else {
        MsgBox(UpdateInstalledMessage, platform::kMbIconInformation);
    }
    return true;
}

void CheckUpdates(bool Quiet)
{
    TSelfUpdater updater;
    const TMyApp& app = MyApp();
    const quint16 result = updater.DoUpdate(app.Version, app.VersionURL, app.DownloadURL,
                                            SetupParameters(platform::executablePath()), app.SetupFileName,
                                            app.DownloadWebURL);
    if (Quiet)
        return;
    if (result == kUpdateUpToDate)
        MsgBox(UpToDateMessage, platform::kMbIconInformation);
    else if (result == kUpdateFailed)
        MsgBox(UpdatesUnavailableMessage, platform::kMbIconInformation);
}

bool TSelfUpdater::LearnMore(const TUpdateProgressProc&, const TUpdateCancelProc&, const TUpdateFailureProc&)
{
    ShellOpen(FUpgradeURL + FUpgradeParameters);
    return true;
}

QString TSelfUpdater::MajorUpgradeParameters(const QString& AppName)
{
    return QStringLiteral("?key=") + MD5Hex(AppName) + kUpgradeKeyPhrase;
}

QString TSelfUpdater::MajorVersion(const QString& version)
{
    const qsizetype dot = version.indexOf(QLatin1Char('.'));
    return dot < 0 ? QStringLiteral("0") : version.left(dot);
}
