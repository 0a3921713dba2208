#pragma once

// An INI file on disk read and written one value at a time, with no copy kept in memory:
// every read opens the file, every change rewrites it at once (through a temporary file
// that replaces the old one, so a crash never leaves half a file). Two programs sharing a
// file therefore see each other's changes at their next read. The file and its folder
// are not created until the first value is written; the folder must already exist.

#include <QHash>
#include <QString>

#include <optional>
#include <stdexcept>

class IniDocument;

// Raised when a file cannot be written; the message names the file.
class EIniFileException : public std::runtime_error {
public:
    explicit EIniFileException(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

class IniFile {
public:
    explicit IniFile(const QString& fileName);

    const QString& fileName() const { return m_fileName; }

    std::optional<QString> readString(const QString& section, const QString& key) const;
    bool sectionHasKeys(const QString& section) const;
    // Keys in lower case.
    QHash<QString, QString> readSection(const QString& section) const;

    // Raise EIniFileException("Unable to write to <file>") when the file cannot be written.
    void writeString(const QString& section, const QString& key, const QString& value);
    void eraseSection(const QString& section);
    // Answers false when the file could not be written; nothing is raised.
    bool deleteKey(const QString& section, const QString& key);

private:
    IniDocument load() const;
    bool save(const IniDocument& document) const;
    void saveOrRaise(const IniDocument& document) const;

    QString m_fileName;
};
