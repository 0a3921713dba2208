#pragma once

// An INI file held as its lines, for reading and changing single values while keeping every
// other line as it was: comments, blank lines, unknown sections, the byte-order mark and the
// line-end style survive a rewrite byte for byte.
//
// Layout: "[section]" header lines and "key=value" lines. Section and key names compare
// without regard to case and the first occurrence wins, as the private-profile functions
// do. Blanks around names and values are not part of them; a value that needs its own
// outer blanks (or outer quotes) is written in double quotes, which reading removes again.
// Lines starting with ";" are comments. Each line keeps its bytes: values are read as
// UTF-8, or as Latin-1 when the line is not valid UTF-8 (an old ANSI file), and written as
// UTF-8. Line breaks inside a value would split the file's structure and become blanks.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class IniDocument {
public:
    static IniDocument parse(const QByteArray& bytes);
    QByteArray toBytes() const;

    std::optional<QString> value(const QString& section, const QString& key) const;
    // Every key of a section (lower case) with its value; the first of a name wins.
    QHash<QString, QString> sectionValues(const QString& section) const;
    // True when the section exists and holds at least one key.
    bool sectionHasKeys(const QString& section) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // Each answers whether the document changed.
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);
    // A list's section: the keys "0", "1", ... hold the items in order. A section that
    // holds keys is erased first, so no item of a longer earlier list survives; the bytes
    // are those of erasing it and setting each item in turn, made in one pass over the
    // document. Answers whether the document changed.
    bool replaceListSection(const QString& section, const QStringList& items);

private:
    struct Range {
        qsizetype header = -1;  // index of the header line
        qsizetype end = -1;     // one past the section's last line
    };
    Range findSection(const QString& section) const;
    qsizetype findKey(const Range& range, const QString& key) const;
    static QByteArray headerLine(const QString& section);

    QList<QByteArray> m_lines;
    QByteArray m_bom;
    QByteArray m_lineEnd = "\n";
};
