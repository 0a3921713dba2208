#pragma once

// Depth-first search for a file below folders named by wildcard masks, such as every
// "Quicken*" folder of Intuit's shared application data. Folder names, masks and the file
// name are compared without regard to case, as on the system those folders come from, and
// folders are visited in name order, the order that system lists them in.

#include <QString>
#include <QStringList>

#include <memory>

class TfmFileSearchProgress;

class TMyFileSearcher {
public:
    TMyFileSearcher();
    ~TMyFileSearcher();
    TMyFileSearcher(const TMyFileSearcher&) = delete;
    TMyFileSearcher& operator=(const TMyFileSearcher&) = delete;

    // Each entry is a folder path whose last part is a mask ("/data/Intuit/Quicken*").
    // The full path of the first file found, or empty.
    QString SearchForFile(const QStringList& DirectoriesToStart, const QString& aFileName);
    // The same below one folder: its own file first, then each subfolder in turn.
    QString SearchForFileInDirectory(const QString& aDirectory, const QString& aFileName);
    void EnteredDirectory(const QString& FileName);

    // Keeps a search responsive and stoppable: lets pending events run every 100 ms and,
    // once the search has taken half a second, shows a progress window with "Stop".
    void ShowProgressForm();

    QString LastEnteredDirectory() const { return FLastEnteredDirectory; }
    bool Stopped() const { return FStopped; }
    TfmFileSearchProgress* ProgressForm() const { return FProgressForm.get(); }

private:
    bool FStopped = false;
    QString FLastEnteredDirectory;
    std::unique_ptr<TfmFileSearchProgress> FProgressForm;
    quint32 FFirstTickCount = 0;
    quint32 FTickCount = 0;
    QString FLookingFor;
    // Real paths of the folders the search is inside now, outermost first.
    QStringList FOpenFolders;
};
