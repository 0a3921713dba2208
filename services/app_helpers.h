#pragma once

// Helper routines every window uses: the version text, message boxes captioned with the
// application's name, handing URLs and files to the desktop, and the user's folders.
// Folder paths use "/" and, where a routine says so, end with one.

#include <QString>
#include <QStringList>

// Folder numbers of GetSpecialFolder.
constexpr int CSIDL_PERSONAL = 5;        // the user's documents
constexpr int CSIDL_APPDATA = 26;        // per-user application data
constexpr int CSIDL_COMMON_APPDATA = 35; // application data shared by the user's programs
constexpr int CSIDL_PROFILE = 40;        // the user's home folder

// The caption of message boxes that name none; empty until SetAppTitle.
const QString& AppTitle();
void SetAppTitle(const QString& Title);

// The version text of a program file (empty FileName: the running executable), followed
// by "-" and the first line of "origin.txt" beside it when that gives any text.
QString GetAppVersion(const QString& FileName = QString());
// The second half of the rule above: the version text with the suffix from a folder's
// "origin.txt" (at most 50 characters of its first line, trimmed).
QString AppendOriginSuffix(const QString& versionText, const QString& folder);

// Shows a modal message box; answers the button pressed (1 OK, 6 Yes, 7 No...).
// An empty caption shows AppTitle.
int MsgBox(const QString& Text, unsigned Flags, const QString& Caption = QString());
// Yes/No question with the question icon; true for Yes.
bool AskYesNo(const QString& Text);

// Asks the desktop to open a URL, document or folder; the outcome is not checked.
void ShellOpen(const QString& Target);
void ShellOpenFile(const QString& Target);
// Starts a program with parameters through the shell verb ("runas" for the updater);
// answers whether it started.
bool ShellExecute(const QString& Target, const QString& Verb, const QStringList& Parameters);

QString IncludeTrailingPathDelimiter(const QString& Path);

// The folder for a CSIDL_ number without a trailing separator; empty when unknown.
QString GetSpecialFolder(int CSIDL);
QString GetCommonAppDataFolder();
QString GetMyDocumentsFolder();
QString GetDownloadsFolder();
QString GetTempFolder();
// BaseFolder/SubFolder/ (BaseFolder empty: My Documents), created with every missing
// parent; the path comes back even when it could not be created. Prompt is not used.
QString ForceDataFolder(const QString& SubFolder, const QString& Prompt = QString(),
                        const QString& BaseFolder = QString());
// The path ForceDataFolder gives, without creating anything.
QString DataFolder(const QString& SubFolder, const QString& BaseFolder = QString());
