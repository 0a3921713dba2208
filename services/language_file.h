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
//
// Files on disk may come from anyone (a translation mailed around, a file left in a shared
// folder), so what they cost is bounded: at most kLanguageFileReadLimit bytes of a file are
// read, and a text longer than kCaptionLengthLimit characters is cut to that length. A
// real file is a few dozen kilobytes and its longest text 229 characters (the Italian
// reminder of the update check). The window lays each caption out at its full width, so
// the bound on a caption bounds the window's size: 116 captions of 4,096 characters made
// it hundreds of thousands of pixels wide and 870 MB large; at 320 characters the fullest
// file the bounds allow keeps it near 250 MB (bench/bench_language_window.cpp).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <QStringView>
#include <QtGlobal>

#include <optional>

inline const QString kDefaultLanguageSection = QStringLiteral("---default---");

constexpr qint64 kLanguageFileReadLimit = qint64(2) * 1024 * 1024;
constexpr qsizetype kCaptionLengthLimit = 320;

struct TLanguageSection {
    QString Name;
    QStringList Lines;
};

// The file's lines as they stand, empty ones included, without the byte-order mark.
QStringList SplitLanguageFileLines(const QByteArray& bytes);
// The lines of a language file, of which at most kLanguageFileReadLimit bytes are read; a
// character cut off at that point is left out. Nothing when the file cannot be read or is
// no regular file once opened (a FIFO put in its place is not waited on).
std::optional<QStringList> ReadLanguageFileLines(const QString& path);
// The text cut to kCaptionLengthLimit characters, never inside a surrogate pair.
QString CutCaption(QStringView text);
// Groups lines into sections in file order; a repeated name gives a second entry.
QList<TLanguageSection> ParseLanguageSections(const QStringList& lines);
// The first section of that name (case ignored), else none.
const TLanguageSection* FindLanguageSection(const QList<TLanguageSection>& sections, const QString& name);
// Key and text of one entry line; the text cut by CutCaption.
void ParseLanguageLine(const QString& line, quint16& key, QString& text);
