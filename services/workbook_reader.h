#pragma once

// Reading one worksheet of a spreadsheet workbook as rows of cell texts, each cell shown the
// way its number format shows it. Two kinds of file are read, told apart by their first
// bytes rather than by their extension (bank downloads named ".xls" are often the newer
// kind): Office Open XML workbooks (".xlsx", a zip archive of XML parts) and the older
// binary workbooks (".xls", through FreeXL). Anything else raises EWorkbookError.
//
// Which sheet: the one the workbook opens on (the active tab) for ".xlsx"; the first one for
// ".xls", whose reader does not tell which sheet was active. Formulas are read as the
// results the file stores. Rows keep their place (an empty row stays an empty row); a row
// ends at its last non-empty cell.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

class EWorkbookError : public std::runtime_error {
public:
    explicit EWorkbookError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

using TWorkbookRows = QList<QStringList>;

// Files larger than this are refused unread.
constexpr qint64 kMaxWorkbookFileSize = 256LL * 1024 * 1024;
// A sheet whose rows, padded to their last cell, would hold more cells than this is refused.
constexpr qint64 kMaxWorkbookCells = 4LL * 1024 * 1024;

// Reads the sheet of the workbook file; raises EWorkbookError (or a zip error, which derives
// from std::runtime_error too) when the file is none of the two kinds or is damaged.
TWorkbookRows ReadWorkbookSheet(const QString& fileName);
// The ".xlsx" reader on bytes in memory.
TWorkbookRows ReadXlsxSheet(const QByteArray& bytes);
// The ".xls" reader on bytes in memory. FreeXL reads from a named file only: the bytes go
// through a copy of their own in the temporary folder, open to this user only.
TWorkbookRows ReadXlsSheet(const QByteArray& bytes);

// The rows as lines of TAB-separated cells. A cell holding a TAB, a line break or a double
// quote is put in double quotes (inner quotes doubled), as spreadsheet programs save text.
QStringList WorkbookRowsToTabLines(const TWorkbookRows& rows);

// Collects cells into rows, refusing sheets that would grow past kMaxWorkbookCells.
class TWorkbookRowBuilder {
public:
    // row and column count from 0; an empty text adds nothing.
    void setCell(qint64 row, qint64 column, const QString& text);
    TWorkbookRows take();

private:
    TWorkbookRows m_rows;
    qint64 m_cells = 0;
};
