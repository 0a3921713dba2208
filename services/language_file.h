#pragma once

// Language files (".lng" on disk and the built-in ones): UTF-8 text, an optional
// byte-order mark, lines ending in CR LF, LF or CR.
//   [TfmMain]
//   10003 = Browse
// A line containing "[" anywhere opens a section named by the text between the first "["
// and the next "]" (or the line's end), blanks included. Other lines belong to the section
// opened last; lines before any header form the section "---default---". Empty lines are
// dropped and a section without lines is not kept. An entry line splits at its first "=";
// both sides are trimmed, the key is read as a number (0 when it is none) and a line
// without "=" gives key 0 and an empty text.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <QtGlobal>

inline const QString kDefaultLanguageSection = QStringLiteral("---default---");

struct TLanguageSection {
    QString Name;
    QStringList Lines;
};

// The file's lines as they stand, empty ones included, without the byte-order mark.
QStringList SplitLanguageFileLines(const QByteArray& bytes);
// Groups lines into sections in file order; a repeated name gives a second entry.
QList<TLanguageSection> ParseLanguageSections(const QStringList& lines);
// The first section of that name (case ignored), else none.
const TLanguageSection* FindLanguageSection(const QList<TLanguageSection>& sections, const QString& name);
// Key and text of one entry line.
void ParseLanguageLine(const QString& line, quint16& key, QString& text);
