#pragma once

// What the program says about how to start it, for a terminal: the text of --help, the
// conversion usage shown when the window cannot open, and the version line. None of it needs
// a display, and none of it creates a folder.

#include <QString>

// The whole help text, its parts apart by blank lines: both ways to start, the options and
// the exit statuses, where the settings and the CSV profiles live and the size limit of
// statement files.
QString UsageText();

// How to convert without a window, for a terminal without a display.
QString ConversionUsageText();

// The one line said when the window cannot open because no display can be reached.
QString NoDisplayText();

// The one line said about an option the program does not know.
QString UnknownOptionText(const QString& option);

// "Brenmoor" and the version of the running program.
QString VersionLine();

// Where the settings file and the CSV profiles are looked for, as the window finds them.
QString SettingsFilePath();
QString ProfilesFolderPath();
