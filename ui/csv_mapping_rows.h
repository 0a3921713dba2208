#pragma once

// What the column-mapping dialog decides, without a window: which field each row maps,
// which column title a row starts on, writing the rows' choices back into a TCSVConfig,
// the output account types, and which profile names may be saved.

#include "formats/csv_config.h"

#include <QList>
#include <QString>
#include <QStringList>

// One mapping row: the field it writes and its caption (the column caption of that field in
// the current language). Rows are told apart by their position, never by caption: two
// translated captions may read the same.
struct TCSVMappingRow {
    QString caption;
    QString TCSVConfig::*field;
};

// The rows in the order the dialog shows them.
QList<TCSVMappingRow> CSVMappingRows();

// The first item of every mapping list.
QString CSVMappingUnusedText();
// The placeholder of the profile-name box.
QString CSVProfilePlaceholderText();

// The items of a mapping list: "Do not use", then the column titles.
QStringList CSVMappingItems(const QStringList& titles);
// The item a row starts on: the title equal to the field (without regard to case), else 0
// ("Do not use") for an empty field or a title the file does not have.
int CSVMappingIndexOf(const QString& field, const QStringList& titles);
// The output type item a config starts on: its type when listed (letter case and blanks
// around it aside), else 0 ("CHECKING").
int CSVOutputTypeIndexOf(const QString& type);

// Writes each row's chosen item into that row's field: choices[i] is the item index of row i
// (0 empties the field); titles are the column titles behind items 1 and up.
void ApplyCSVMappingChoices(const QList<int>& choices, const QStringList& titles, TCSVConfig& config);

// "Save" is possible with a name that is not blank and not the placeholder.
bool IsGivenProfileName(const QString& text);
// A name that stays inside the mappings folder: no "/", "\" or "..".
bool IsSafeProfileName(const QString& name);
// The message for a name IsSafeProfileName refuses.
QString UnsafeProfileNameText();
