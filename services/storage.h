#pragma once

// The settings store: every value of the program lives in the section "main" of one INI
// file and goes to the disk as soon as it is written, so nothing is lost when the program
// ends abruptly and a second running copy sees the change at its next read.
//
// Encodings: integers as decimal text (reading also takes "0x" hexadecimal), booleans as
// "1" and "0", numbers and dates in the user's regional format. A string list stored under
// K keeps its count under K in "main" and its items under "0", "1", ... in the section
// "main_" + K. Until a file is assigned, every read gives its default and every write is
// dropped without a word.
//
// A file that exists but cannot be read when it is assigned (no permission, a folder in its
// place, an I/O error) is not taken for an empty one: ReadFailure says why, every read gives
// its default and every write is dropped, so the user's file is never replaced by the few
// values of one run. A write the file refuses raises EIniFileException (services/ini_file.h)
// for the caller to report; WriteSettings (ui/settings_writes.h) does that for the window.

#include "platform/file_problem.h"

#include <QString>
#include <QStringList>

#include <memory>

class IniFile;

class TStorage {
public:
    TStorage();
    ~TStorage();
    TStorage(const TStorage&) = delete;
    TStorage& operator=(const TStorage&) = delete;

    void AssignFile(const QString& aFileName);
    QString FileName() const { return FIniFileName; }
    QString StorageFolder() const;
    // Why the assigned file could not be read; None when it was read or does not exist.
    const platform::FileProblem& ReadFailure() const { return FReadFailure; }
    void Flush();
    void Reload();

    QString ReadString(const QString& key, const QString& value) const;
    void WriteString(const QString& key, const QString& value);
    int ReadInteger(const QString& key, int value) const;
    void WriteInteger(const QString& key, int value);
    bool ReadBoolean(const QString& key, bool value) const;
    void WriteBoolean(const QString& key, bool value);
    double ReadFloat(const QString& key, double value) const;
    void WriteFloat(const QString& key, double value);
    // Dates are day numbers (day 0 is 30 December 1899); only the date part is kept.
    double ReadDate(const QString& key, double value) const;
    void WriteDate(const QString& key, double value);
    void ReadStringList(const QString& key, QStringList& value) const;
    void WriteStringList(const QString& key, const QStringList& value);
    void DeleteValue(const QString& key);
    bool ValueStored(const QString& key) const;

private:
    friend class TStorageBatch;
    void Close();
    // The file to read and write; none while no file is assigned or it could not be read.
    IniFile* usableFile() const;

    QString FIniFileName;
    platform::FileProblem FReadFailure;
    std::unique_ptr<IniFile> FIni;
};

// Holds the writes made to a store during its lifetime and writes them as one rewrite of
// the file at Commit, which raises EIniFileException when the file refuses them. Without
// Commit (an error left the scope early) the held writes are dropped. Batches nest; only
// the outermost one writes. The store must keep its file while a batch is open.
class TStorageBatch {
public:
    explicit TStorageBatch(TStorage& store);
    ~TStorageBatch();
    TStorageBatch(const TStorageBatch&) = delete;
    TStorageBatch& operator=(const TStorageBatch&) = delete;

    void Commit();

private:
    IniFile* m_file;
};

// The application's own settings ("Brenmoor.ini") and the maker-wide ones ("valdoria.ini"),
// created on first use without a file.
TStorage& AppStorage();
TStorage& CompanyStorage();

// What start-up does with a folder its files are to go in that is not there yet.
enum class TMissingFolders {
    Create,       // the window's start: it writes its settings there later
    LeaveMissing  // a run that writes no setting: a missing folder holds no file to read
};

// Binds the two stores to their files under the user's application-data folder: a file
// already lying directly there keeps being used, otherwise it goes to (or stays in) the
// subfolder "Valdoria", which is created when missing unless missing says otherwise.
void InitSettingsFiles(const QString& ProjectName, TMissingFolders missing = TMissingFolders::Create);

// Frees both stores so the next use creates them afresh (tests only).
void resetSettingsStoresForTests();
