#pragma once

// Lines and cells of a CSV statement: the file's bytes into lines, the clean-up both the
// layout detection and the row reader apply before they count lines, the cell splitter,
// the look of a row, and the list of column titles.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

struct TCSVConfig;

// Text into lines at CR LF, LF or CR; a line break at the very end adds no empty line.
QStringList CSVTextToLines(const QString& Text);
// A file's bytes into lines as statement files are read: a byte-order mark selects UTF-8 or
// UTF-16; without one the bytes are UTF-8 when they are valid UTF-8, else the system's ANSI
// code page (Windows-1252 on western systems). Mapping profiles are decoded alike.
QStringList DecodeCSVFile(const QByteArray& Bytes);

// Removes the lines at the start that are empty once blanks and control characters go;
// answers how many went.
qsizetype DropLeadingBlankLines(QStringList& Lines);
// Puts back together a record whose quoted cell holds line breaks: a line that leaves a
// quoted cell open (one that starts with a double quote, blanks aside) is joined (with "\n")
// to the following lines up to the one that closes it. A quote inside an unquoted cell
// (55") opens nothing; a quoted cell that no line within reach closes joins nothing.
void JoinQuotedLineBreaks(QStringList& Lines);
// Both of the above, in that order. Detection and reading prepare lines the same way, so
// the start line means the same line to both. Answers how many blank lines went from the
// start, which a reader adds back to name a row by its line in the file.
qsizetype PrepareCSVLines(QStringList& Lines);

// The cells of Line at Sep, each trimmed. A cell that starts with a double quote is quoted
// up to its closing quote and protects separators, a doubled quote inside it is one quote,
// any other quote is an ordinary character, and a line quoted as a whole is unwrapped. Blanks and control
// characters around the line are dropped, but never the separator itself, so empty first
// and last cells of a TAB-separated line stay. A line break inside a cell (of a record that
// JoinQuotedLineBreaks put together) and a no-break space read as a blank. An empty line
// gives no cells.
void SplitCSVLine(const QString& Line, QStringList& Cells, QChar Sep);
QStringList SplitCSVLine(const QString& Line, QChar Sep);
// The same cells as the line writes them: the blanks around each cell are kept (quotes go as
// SplitCSVLine drops them). For showing the titles of a header line to the user.
QStringList SplitCSVLineAsWritten(const QString& Line, QChar Sep);

// One letter per cell: "D" date, "F" number with decimals, "N" whole number, "S" other
// text, EmptyMark for an empty cell.
QString RowSignature(const QStringList& Cells, const QString& EmptyMark);

// The column titles of the start line ("Field" and the position for untitled columns, and
// for every column of a file without a header line), widened to the cells of the first
// data line. False when the text is shorter than the start line.
bool GetHeaderFields(const QStringList& Lines, QStringList& Header, const TCSVConfig& Config);
