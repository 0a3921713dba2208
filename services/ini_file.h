#pragma once

// An INI file on disk read and written one value at a time, with no copy kept in memory:
// every read opens the file, every change rewrites it at once (through a temporary file
// that replaces the old one, so a crash never leaves half a file). Two programs sharing a
// file therefore see each other's changes at their next read. The file and its folder
// are not created until the first value is written; the folder must already exist.
//
// A batch (beginBatch ... commitBatch) holds the changes in memory and rewrites the file
// once at its end; reads inside it see the changes. Batches nest: only the outermost
// commit writes.
//
// Failures: a missing file reads as empty, but one that exists and cannot be read (no
// permission, a folder or a pipe in its place, more than kIniFileSizeLimit bytes, an I/O
// error) is never taken for empty:
// reads give nothing, and a change raises instead of replacing the file with the one
// value. When the folder refuses the temporary file of the atomic replacement (a folder
// the user may not write to, holding a file the user may write), the file is rewritten
// in place.

#include "platform/file_problem.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class IniDocument;

// The largest settings file read: 16 MB. The program's own files hold a few kilobytes.
constexpr qint64 kIniFileSizeLimit = qint64(16) * 1024 * 1024;

// Raised when a file cannot be written: which file, and why (problem); unreadable() when
// the change was refused because the file exists but cannot be read, which problem then
// tells. The window words it for the user (ui/settings_writes.h); what() is the developer's
// "Unable to write to <file>".
class EIniFileException : public std::runtime_error {
public:
    EIniFileException(const QString& fileName, const platform::FileProblem& problem, bool unreadable);
    QString fileName() const { return m_fileName; }
    const platform::FileProblem& problem() const { return m_problem; }
    bool unreadable() const { return m_unreadable; }

private:
    QString m_fileName;
    platform::FileProblem m_problem;
    bool m_unreadable;
};

class IniFile {
public:
    explicit IniFile(const QString& fileName);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& fileName() const { return m_fileName; }

    // None when the file can be read or does not exist; otherwise why it cannot be read.
    platform::FileProblem readFailure() const;

    std::optional<QString> readString(const QString& section, const QString& key) const;
    bool sectionHasKeys(const QString& section) const;
    // Keys in lower case.
    QHash<QString, QString> readSection(const QString& section) const;

    // Raise EIniFileException when the file cannot be read, or cannot be written (outside a
    // batch; inside one, commitBatch raises).
    void writeString(const QString& section, const QString& key, const QString& value);
    void eraseSection(const QString& section);
    // Sets the count under key in countSection (deletes it for an empty list) and replaces
    // the list's own section by the items, as one change.
    void writeList(const QString& countSection, const QString& key, const QString& listSection,
                   const QStringList& items);
    // Answers false when the file could not be written; nothing is raised. Inside a batch
    // a refusal shows at its commit.
    bool deleteKey(const QString& section, const QString& key);

    void beginBatch();
    // Ends a batch level; the outermost one writes the changes, raising when the file
    // refuses them. The batch is over either way.
    void commitBatch();
    // Ends a batch level; the outermost one drops the changes not yet written.
    void abandonBatch();

private:
    struct Loaded;
    Loaded load() const;
    // The file's document for a change; raises when the file exists but cannot be read.
    IniDocument loadForChange() const;
    // Runs edit on the batch's document, or on the file's and writes it when edit answers
    // that it changed something. False when the write was refused and raiseOnFailure is
    // not set.
    bool apply(const std::function<bool(IniDocument&)>& edit, bool raiseOnFailure);
    // The batch's document, or the file's read into scratch.
    const IniDocument& readable(IniDocument& scratch) const;
    // None on success; otherwise why the file was not written.
    platform::FileProblem save(const IniDocument& document) const;
    [[noreturn]] void raise(const platform::FileProblem& problem, bool unreadable = false) const;

    QString m_fileName;
    int m_batchDepth = 0;
    bool m_batchDirty = false;
    std::unique_ptr<IniDocument> m_batchDocument;  // loaded at the batch's first change
};
