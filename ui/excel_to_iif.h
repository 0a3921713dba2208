#pragma once

// The File menu command that turns a spreadsheet laid out as an IIF file (one IIF record per
// row, one field per cell) into the IIF text QuickBooks imports: the chosen file's name with
// the extension ".IIF", TAB-separated, in the system's ANSI code page.
//
// A ".csv" file has every comma replaced by a TAB (quotes are not treated specially: IIF
// layouts never quote, and a quoted comma becomes a TAB like any other). Any other file is
// read as a workbook (services/workbook_reader.h); one that is no workbook, or cannot be
// read, gets the cannot-open message. Questions and reports go through MsgBox.

#include <QString>

// Where the command's open dialog starts: a folder (empty: leave the dialog's own) and the
// proposed file name. While the box shows its placeholder the dialog keeps the name it has.
struct TExcelDialogStart {
    QString folder;
    QString fileName;
    bool keepsFileName = false;
};

// fileBoxText: the file-name box's text; placeholder: its placeholder text; dialogFolder:
// the open dialog's current initial folder. The folder of a typed path is taken when it
// exists, else the Downloads folder; a dialog that already has a folder keeps it.
TExcelDialogStart ExcelCommandDialogStart(const QString& fileBoxText, const QString& placeholder,
                                          const QString& dialogFolder);

// The chosen name with its extension replaced by ".IIF".
QString IIFFileNameFor(const QString& fileName);

// Converts the chosen file. cannotOpenText is the (translated) message shown for a file
// that cannot be read; cannotSaveText (the window's "Cannot save to this file") begins the
// one for an output that cannot be written. True when the file was written.
bool ConvertExcelWithIIFLayout(const QString& fileName, const QString& cannotOpenText, const QString& cannotSaveText);

// The built-in English cannot-open message.
QString DefaultExcelCannotOpenText();
