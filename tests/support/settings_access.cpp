/*
 * Lays out on disk each way a settings file can be out of reach, and names each way for test
 * output. Locking home needs no settings folder; every other case makes the folder first, then
 * puts a folder or FIFO at the file's name, locks the empty folder, or writes the file and then
 * takes write or read permission from it or its folder.
 */
#include "support/settings_access.h"

#include "support/whole_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace testenv {
namespace {

// The owner may read and enter but not write, so nothing can be made or removed inside.
const QFile::Permissions kLocked = QFile::ReadOwner | QFile::ExeOwner;

}  // namespace

const char* settingsAccessName(SettingsAccess access)
{
    switch (access) {
    case SettingsAccess::UnreadableFile:
        return "UnreadableFile";
    case SettingsAccess::DirectoryInPlace:
        return "DirectoryInPlace";
    case SettingsAccess::PipeInPlace:
        return "PipeInPlace";
    case SettingsAccess::ReadOnlyFile:
        return "ReadOnlyFile";
    case SettingsAccess::ReadOnlyFolderWithoutFile:
        return "ReadOnlyFolderWithoutFile";
    case SettingsAccess::ReadOnlyFolderWithFile:
        return "ReadOnlyFolderWithFile";
    case SettingsAccess::ReadOnlyHome:
        return "ReadOnlyHome";
    }
    // Reached only by a value outside the enum.
    return "?";
}

void prepareSettingsAccess(SettingsAccess access, const QString& folder, const QString& file, const QByteArray& bytes)
{
    if (access == SettingsAccess::ReadOnlyHome) {
        // Returns before mkpath, so the settings folder does not exist and its locked parent keeps
        // it from being made.
        EXPECT_TRUE(QFile::setPermissions(QFileInfo(folder).absolutePath(), kLocked));
        return;
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    switch (access) {
    case SettingsAccess::DirectoryInPlace:
        EXPECT_TRUE(QDir().mkdir(file));
        return;
    case SettingsAccess::PipeInPlace:
        EXPECT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0644), 0);
        return;
    case SettingsAccess::ReadOnlyFolderWithoutFile:
        EXPECT_TRUE(QFile::setPermissions(folder, kLocked));
        return;
    default:
        break;
    }
    // The file is written before any lock, since a locked folder or a mode 000 file could not take
    // it.
    ASSERT_TRUE(writeAll(file, bytes));
    if (access == SettingsAccess::UnreadableFile) {
        EXPECT_TRUE(QFile::setPermissions(file, {}));
    } else if (access == SettingsAccess::ReadOnlyFile) {
        EXPECT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
    } else if (access == SettingsAccess::ReadOnlyFolderWithFile) {
        EXPECT_TRUE(QFile::setPermissions(folder, kLocked));
    }
}

}  // namespace testenv
