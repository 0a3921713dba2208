#pragma once

// The ways a settings file can be out of reach, laid out on disk for the tests of the store,
// the window and the quiet conversion. Run inside a testenv::ScopedUnprivilegedUser (or
// against a program started as that user), since root passes every permission check.

#include <QByteArray>
#include <QString>

#include <ostream>

namespace testenv {

enum class SettingsAccess {
    UnreadableFile,             // mode 000
    DirectoryInPlace,           // a folder where the file should be
    PipeInPlace,                // a named pipe there: opening it to read would wait forever
    ReadOnlyFile,               // mode 400 in a writable folder
    ReadOnlyFolderWithoutFile,  // the settings folder is locked and holds no file yet
    ReadOnlyFolderWithFile,     // the folder is locked, the file in it is writable
    ReadOnlyHome,               // the folder above is locked, so the settings folder cannot be made
};

const char* settingsAccessName(SettingsAccess access);

inline void PrintTo(SettingsAccess access, std::ostream* os)
{
    *os << settingsAccessName(access);
}

// Makes folder and file as access has it; a file, where there is one, holds bytes. Reports
// a test failure when the layout cannot be made.
void prepareSettingsAccess(SettingsAccess access, const QString& folder, const QString& file, const QByteArray& bytes);

}  // namespace testenv
