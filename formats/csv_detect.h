#pragma once

// Layout detection of a CSV statement from nothing but its lines: the field separator, the
// start line, whether it holds column titles, and which column carries each transaction
// field, first by the titles (keyword tables in many languages, three passes from exact to
// substring) and then by the look of the cells.
//
// The only state kept is the list of separator candidates, whose order follows the last
// preferred separator. Detection also teaches the date helper (the dot switch and the
// confirmed date order), which the row reader acts on after reading.

#include "formats/csv_config.h"

#include <QChar>
#include <QStringList>

// Fills Config from Lines: the layout, then the columns. DateFormat becomes CDateFormat.
// Leading blank lines and line breaks inside quoted cells are dealt with first, as the row
// reader does, so the start line found is the one the reader will use.
void AutoDetectCSVConfig(const QStringList& Lines, const QString& DateFormat, TCSVConfig& Config);

// The separator that splits the first 20 lines into the most cells; Default on a tie.
QChar DetectFieldSeparator(const QStringList& Lines, QChar Default);
// Index of the start line: the French two-currency layout, a first date row after a
// preamble, or the line with the most column-title keywords (more than two); 0 otherwise.
int DetectHeaderLine(const QStringList& Lines, QChar Sep);
// Whether line StartLine (1-based) holds titles rather than numbers.
bool DetectHasHeader(const QStringList& Lines, QChar Sep, int StartLine);
// Maps the columns by their titles; every mapping field is reset first, the layout stays.
void MapColumnsFromHeader(const QStringList& Lines, TCSVConfig& Config);
// Maps still unmapped columns by their cells; true when every column ended up mapped.
bool GuessColumnsFromData(const QStringList& Lines, TCSVConfig& Config);

// The shared candidate list: ",", TAB, ";" and "|" until a preference reorders it.
QStringList& SeparatorCandidates();
// Moves Sep to the front of the candidates (adding it when it is none of them).
QStringList& SeparatorCandidatesPreferring(QChar Sep);
void resetSeparatorCandidatesForTests();
