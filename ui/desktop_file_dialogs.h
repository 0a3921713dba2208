#pragma once

// The desktop's file dialogs behind platform::FileDialogs, and the chooser in force (a
// test's, else the desktop's).

#include "platform/file_dialogs.h"

platform::FileDialogs& desktopFileDialogs();
platform::FileDialogs& activeFileDialogs();

// A classic "description|pattern;pattern|..." filter in the form Qt's dialogs take:
// "description (pattern pattern);;...". Patterns are offered in upper and lower case,
// since file names on this desktop are case-sensitive, and "*.*" means every file.
QString qtNameFilters(const QString& classicFilter);
