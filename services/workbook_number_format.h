#pragma once

// A workbook cell's number as its number format shows it: the format codes spreadsheet
// files store ("#,##0.00", "0%", "m/d/yyyy h:mm", "[Red](#,##0.00)"...) and the built-in
// formats that files name only by number.
//
// Handled: up to four sections (positive; negative; zero; text), quoted and escaped
// literals, colour and locale brackets (skipped), digit placeholders 0 # ?, thousands
// grouping, scaling commas, percent, and the date and time codes y, m, d, h, s, AM/PM and
// A/P. Scientific notation and fractions fall back to the general format, which prints up
// to 15 significant digits. Separators and month names follow the regional settings, as
// the spreadsheet program would show them on this system.

#include <QString>

// The format code of a built-in format number; "General" for a number with none.
QString BuiltInFormatCode(int id);
// Whether the code shows its number as a date or a time.
bool IsDateFormatCode(const QString& code);
// The number as the code shows it. date1904: the workbook counts days from 1 Jan 1904.
QString FormatWorkbookNumber(double value, const QString& code, bool date1904 = false);
// A day number (day 0 = 30 Dec 1899, the fraction the time of day) in a date/time code.
QString FormatWorkbookDate(double dayNumber, const QString& code);
