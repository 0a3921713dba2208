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

QString UpToDateMessage = QStringLiteral("The application is up to date");
QString UpdatesUnavailableMessage = QStringLiteral("Updates are not available at this moment");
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

// A request to the update host that gives up as the bounds say: when nothing arrives for
// readMs, when the whole exchange takes longer than totalMs, or past maxBytes of body.
platform::HttpRequest updateRequest(const QString& url, int readMs, int totalMs, qint64 maxBytes)
{
    platform::HttpRequest request;
    request.url = url;
    request.readTimeoutMs = readMs;
    request.totalTimeoutMs = totalMs;
    request.maxBodyBytes = maxBytes;
    return request;
}

// Why a transfer of the update failed, from the client's answer; None when the user stopped
// it. tooLarge: the kind for a body past its bound.
TUpdateFailure transferFailure(const platform::HttpReply& reply, TUpdateFailureKind tooLarge, qint64 bound)
{
    using platform::HttpFailure;
    switch (reply.failure) {
    case HttpFailure::None:
    case HttpFailure::Stopped:
        return {};
    case HttpFailure::Unsent:
    case HttpFailure::Network:
        return {TUpdateFailureKind::NoConnection, reply.error};
    case HttpFailure::Status:
        return {TUpdateFailureKind::ServerStatus, QString::number(reply.status)};
    case HttpFailure::TooLarge:
        return {tooLarge, QString::number(bound)};
    case HttpFailure::Stalled:
        return {TUpdateFailureKind::Stalled, {}};
    case HttpFailure::TooSlow:
        return {TUpdateFailureKind::TooSlow, {}};
    case HttpFailure::UnsafeRedirect:
        return {TUpdateFailureKind::UnsafeRedirect, reply.location};
    case HttpFailure::WriteFailed:
        return {TUpdateFailureKind::NotSaved, reply.error};
    }
    return {};
}

// Why the "setup" run did not put the new version in place.
TUpdateFailure handOffFailure(const updater::LaunchResult& launch)
{
    if (!launch.missingProgram.isEmpty())
        return {TUpdateFailureKind::HandOffUnavailable, launch.missingProgram};
    if (launch.timedOut)
        return {TUpdateFailureKind::HandOffTimedOut, {}};
    if (launch.exitCode == updater::kPkexecDismissed || launch.exitCode == updater::kPkexecNotAuthorized)
        return {TUpdateFailureKind::HandOffRefused, {}};
    // The reason is the run's last line; warnings of the platform come before it.
    if (!launch.output.isEmpty())
        return {TUpdateFailureKind::HandOffFailed, launch.output.section(QLatin1Char('\n'), -1).trimmed()};
    if (!launch.error.isEmpty())
        return {TUpdateFailureKind::HandOffFailed, launch.error};
    if (launch.exitCode < 0)
        return {TUpdateFailureKind::HandOffCrashed, {}};
    return {TUpdateFailureKind::HandOffEnded, QString::number(launch.exitCode)};
}

// The package file, into which the download goes: made anew (never an existing file, never
// through a link), open to this user only, and written straight through. A write the disk
// takes only in part goes on with the rest, so that the call that fails says why ("No space
// left on device"): a short count alone carries no reason (Qt's is "Unknown error").
class PackageFile final : public QIODevice {
public:
    explicit PackageFile(const QString& path) : m_file(path) {}
    ~PackageFile() override { PackageFile::close(); }
    PackageFile(const PackageFile&) = delete;
    PackageFile& operator=(const PackageFile&) = delete;

    // False with the reason in errorString().
    bool create()
    {
        constexpr QIODevice::OpenMode kNew = QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered;
        if (!m_file.open(kNew, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            setErrorString(m_file.errorString());
            return false;
        }
        return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    void close() override
    {
        m_file.close();
        QIODevice::close();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        for (qint64 done = 0; done < size;) {
            const qint64 put = m_file.write(data + done, size - done);
            if (put <= 0) {
                setErrorString(m_file.errorString());
                return -1;
            }
            done += put;
        }
        return size;
    }

private:
    QFile m_file;
};

// Copies the entry's data into the executable a piece at a time, telling a damaged program
// (a read of the entry fails, its CRC-32 or size does not match) from a full disk.
TUpdateFailure copyEntry(TStream& data, TStream& output, qint64 size)
{
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray piece(static_cast<qsizetype>(qMin(qMax<qint64>(size, 1), kPiece)), '\0');
    for (qint64 left = size; left > 0;) {
        const qint64 n = qMin<qint64>(left, piece.size());
        try {
            data.ReadBuffer(piece.data(), n);
        } catch (const EZipError& error) {
            return {TUpdateFailureKind::DamagedProgram, error.text()};
        }
        try {
            output.WriteBuffer(piece.constData(), n);
        } catch (const EZipError& error) {
            return {TUpdateFailureKind::NotSaved, error.text()};
        }
        left -= n;
    }
    // The read that reached the end of the entry checked its CRC-32 and size.
    return {};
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
    FFailure = {};
    const updater::Limits& limits = updater::limits();
    const platform::HttpReply reply = httpClient().get(
        updateRequest(VersionURL, limits.descriptorReadMs, limits.descriptorTotalMs, limits.descriptorMaxBytes));
    if (!reply.ok) {
        FFailure = transferFailure(reply, TUpdateFailureKind::DescriptorTooLarge, limits.descriptorMaxBytes);
        return kUpdateNoAnswer;
    }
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
        const QString packagePath = folder.filePath(FSetupName);
        if (!folder.isValid()) {
            FFailure = {TUpdateFailureKind::NoUpdateFolder, platform::tempFolder(), folder.errorString()};
        } else if (downloadPackage(packagePath)) {
            const QString executable = UnzipUpdate(packagePath, &FFailure);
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
    PackageFile package(packagePath);
    if (!package.create()) {
        FFailure = {TUpdateFailureKind::NotSaved, package.errorString()};
        return false;
    }
    const updater::Limits& limits = updater::limits();
    DownloadGoesOn = true;
    const platform::HttpReply reply = httpClient().getToDevice(
        updateRequest(FSetupURL, limits.packageReadMs, limits.packageTotalMs, limits.packageMaxBytes), package,
        [this](qint64 count, qint64 length) { return DownloadWork(count, length); });
    const bool complete = reply.ok && DownloadGoesOn;
    if (!reply.ok) {
        FFailure = transferFailure(reply, TUpdateFailureKind::PackageTooLarge, limits.packageMaxBytes);
        // The file's own words, without the client's preamble.
        if (reply.failure == platform::HttpFailure::WriteFailed)
            FFailure.detail = package.errorString();
        if (FFailureProc)
            FFailureProc();
    }
    package.close();
    if (!complete)
        QFile::remove(packagePath);
    return complete;
}

bool TSelfUpdater::startNewExecutable(const QString& executable)
{
    const updater::LaunchResult launch = updater::launcher()(executable, QStringLiteral("runas"),
                                                             QProcess::splitCommand(FParameters));
    if (launch.ok)
        return true;
    FFailure = handOffFailure(launch);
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

QString UnzipUpdate(const QString& packagePath, TUpdateFailure* failure)
{
    const QFileInfo package(packagePath);
    const QString target = package.path() + QLatin1Char('/') + package.completeBaseName() + QStringLiteral(".exe");
    const QString entryName = QFileInfo(target).fileName();
    std::unique_ptr<TWFileStream> output = TWFileStream::CreateNew(target);
    TUpdateFailure why;
    bool opened = false;
    try {
        TZipArchive archive;
        archive.OpenArchive(packagePath);
        opened = true;
        std::unique_ptr<TStream> data = archive.OpenFile(entryName);
        // The entry's data never runs past the size its central record gives, so a size
        // within the bound keeps the unpacked file within it.
        const qint64 size = data ? archive.ZipEntries()->GetUncompressedSize(entryName) : 0;
        if (!data)
            why = {TUpdateFailureKind::NoProgram, entryName};
        else if (size > updater::limits().entryMaxBytes)
            why = {TUpdateFailureKind::ProgramTooLarge, QString::number(updater::limits().entryMaxBytes)};
        else
            why = copyEntry(*data, *output, size);  // reading the entry to its end checks its CRC-32
    } catch (const EZipError& error) {
        why = opened ? TUpdateFailure{TUpdateFailureKind::DamagedProgram, error.text()}
                     : TUpdateFailure{TUpdateFailureKind::NotAnArchive, {}};
    }
    output.reset();
    if (why.kind != TUpdateFailureKind::None) {
        // A damaged or partial executable must never be started later by mistake.
        QFile::remove(target);
        if (failure)
            *failure = why;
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
    // Each copy is made beside its target and takes its place whole: a running program's
    // file is replaced (its open image keeps the old inode), a link left at the copy's name
    // is never written through, and the installed program keeps the owner and mode it had
    // (0755 root, so every user can still run it), not those of the private unpacked copy.
    bool copied = false;
    platform::FileProblem problem;
    for (int attempt = 0; attempt < kCopyAttempts && !copied; ++attempt) {
        updater::sleeper()(kCopyWaitMs);
        platform::copyFileOver(dest, previousCopyPath(dest));
        copied = platform::copyFileOver(source, dest, &problem);
    }
    // A copy fails only for a reason of the system's, in its own words.
    if (!copied)
        MsgBox(QStringLiteral("The update could not replace %1: %2.").arg(dest, problem.systemText),
               platform::kMbIconError);
    return copied;
}

bool TSelfUpdater::StartMe(const QString& location)
{
    updater::sleeper()(kStartWaitMs);
    if (!QFileInfo(location).isFile()) {
        MsgBox(QStringLiteral("The updated program %1 is not there to be started.").arg(location),
               platform::kMbIconError);
        return false;
    }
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
    if (!Quiet)
        TellUpdateResult(result, updater.LastFailure());
}

void TellUpdateResult(quint16 result, const TUpdateFailure& failure)
{
    const bool told = result == kUpdateUpToDate || result == kUpdateFailed ||
                      (result == kUpdateNoAnswer && failure.kind != TUpdateFailureKind::None);
    if (!told)
        return;
    if (const TUpdateDialogs& dialogs = updateDialogs(); dialogs.showAnswer)
        dialogs.showAnswer(result, failure);
    else if (result == kUpdateUpToDate)
        MsgBox(UpToDateMessage, platform::kMbIconInformation);
    else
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
