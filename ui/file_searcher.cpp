#include "ui/file_searcher.h"

#include "platform/clock.h"
#include "platform/path_parts.h"
#include "ui/file_search_progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr quint32 kPumpInterval = 100;
constexpr quint32 kProgressDelay = 500;

// Subfolders matching a mask, without "." and "..", in name order ignoring case.
QStringList subfolders(const QString& folder, const QString& mask)
{
    QDir dir(folder);
    if (!mask.isEmpty())
        dir.setNameFilters({mask});
    return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDir::Name | QDir::IgnoreCase);
}

// The path of the file in the folder when one of its files bears the name in any case.
QString fileInFolder(const QString& folder, const QString& fileName)
{
    const QString exact = folder + fileName;
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : files) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder + name;
    }
    return QString();
}

// The folder part of a start entry, each part found without regard to case when the
// path as written does not exist ("intuit" for "Intuit").
QString resolveFolder(const QString& folder)
{
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return folder;
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'), folder.size() - 2);
    if (slash < 0)
        return QString();
    const QString parent = resolveFolder(folder.left(slash + 1));
    if (parent.isEmpty())
        return QString();
    QString name = folder.mid(slash + 1);
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    for (const QString& candidate : subfolders(parent, QString())) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return parent + candidate + QLatin1Char('/');
    }
    return QString();
}

QString withSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A symbolic link to a folder the search is in already, or to one enclosing it, would send
// the search round in circles (until paths grow too long to open), so it is passed over.
// openFolders holds the real paths of the folders entered on the way down.
bool linksToOpenFolder(const QString& path, const QStringList& openFolders)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return false;
    const QString target = info.canonicalFilePath();
    if (target.isEmpty())
        return true;
    const QString targetFolder = withSeparator(target);
    for (const QString& open : openFolders) {
        if (open == target || open.startsWith(targetFolder))
            return true;
    }
    return false;
}


}  // namespace

TMyFileSearcher::TMyFileSearcher() = default;
TMyFileSearcher::~TMyFileSearcher() = default;

QString TMyFileSearcher::SearchForFile(const QStringList& DirectoriesToStart, const QString& aFileName)
{
    QString result;
    FStopped = false;
    FLookingFor = aFileName;
    FTickCount = FFirstTickCount = platform::clock().tickCount();
    for (const QString& entry : DirectoriesToStart) {
        if (FStopped || !result.isEmpty())
            break;
        const QString folder = resolveFolder(platform::folderOf(entry));
        const QString mask = platform::fileNameOf(entry);
        if (folder.isEmpty())
            continue;
        for (const QString& match : subfolders(folder, mask)) {
            result = SearchForFileInDirectory(folder + match, aFileName);
            if (!result.isEmpty() || FStopped)
                break;
        }
    }
    FProgressForm.reset();
    return result;
}

QString TMyFileSearcher::SearchForFileInDirectory(const QString& aDirectory, const QString& aFileName)
{
    EnteredDirectory(aDirectory);
    const QString d = withSeparator(aDirectory);
    QString result = fileInFolder(d, aFileName);
    if (!result.isEmpty())
        return result;
    FOpenFolders.append(QFileInfo(d).canonicalFilePath());
    for (const QString& sub : subfolders(d, QString())) {
        if (FStopped)
            break;
        if (linksToOpenFolder(d + sub, FOpenFolders))
            continue;
        result = SearchForFileInDirectory(d + sub, aFileName);
        if (!result.isEmpty())
            break;
    }
    FOpenFolders.removeLast();
    return result;
}

void TMyFileSearcher::EnteredDirectory(const QString& FileName)
{
    FLastEnteredDirectory = FileName;
    if (FProgressForm)
        FProgressForm->SetEnteredDirectory(FileName);
}

void TMyFileSearcher::ShowProgressForm()
{
    const quint32 now = platform::clock().tickCount();
    if (now - FTickCount > kPumpInterval) {
        QCoreApplication::processEvents();
        FTickCount = now;
        if (FProgressForm && FProgressForm->Stopped)
            FStopped = true;
    }
    if (!FProgressForm && now - FFirstTickCount > kProgressDelay) {
        FProgressForm = std::make_unique<TfmFileSearchProgress>();
        FProgressForm->SetLookingFor(FLookingFor);
        FProgressForm->SetEnteredDirectory(FLastEnteredDirectory);
        FProgressForm->show();
    }
}
