#pragma once

// Choosing files to open and a file to save. The program asks through one process-wide
// chooser so a test can pick the files instead of a person; the real one (the desktop's
// file dialog) lives with the windows.
//
// Filters use the classic form of description and pattern pairs joined by "|", e.g.
// "Statements|*.OFX;*.QFX|All Files (*.*)|*.*"; several patterns of one entry are
// separated by ";".

#include "platform/service_slot.h"

#include <QString>
#include <QStringList>

namespace platform {

struct OpenFilesRequest {
    QString title;
    QString filter;
    QString initialFolder;     // may be empty: the dialog's own choice
    QString fileName;          // proposed name, without folder or with one
    QString defaultExtension;  // without the dot
    bool multiSelect = true;
};

struct SaveFileRequest {
    QString title;
    QString filter;
    QString initialFolder;
    QString fileName;
    QString defaultExtension;  // without the dot; added to a name typed without one
    bool overwritePrompt = true;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen files with full paths, in the order the dialog gives them; empty when
    // the user cancelled.
    virtual QStringList openFiles(const OpenFilesRequest& request) = 0;
    // The chosen file with its full path; empty when the user cancelled.
    virtual QString saveFile(const SaveFileRequest& request) = 0;
};

// Installs a chooser for the lifetime of the guard (without one, the desktop's dialogs).
using ScopedFileDialogs = ScopedService<FileDialogs>;

}  // namespace platform
