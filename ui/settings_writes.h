#pragma once

// Writing settings from the windows, and the words for a settings file that refuses them or
// cannot be read, in the user's language (keys 10590 and 10591 of the section "TfmMain",
// with the file's reason from ui/file_problem_text.h). The store only says what went wrong
// (services/storage.h); these say it to the user.

#include "platform/file_problem.h"

#include <QString>

#include <functional>

class TStorage;

// Runs writes on the store as one batch. When the file refuses them, says once, in a
// message box (standard error in quiet mode), which file could not be written and why,
// followed by consequence, and answers false; the program goes on either way.
bool WriteSettings(TStorage& store, const std::function<void(TStorage&)>& writes, const QString& consequence);
// WriteSettings for one text.
bool WriteSetting(TStorage& store, const QString& key, const QString& value, const QString& consequence);

// Why a settings file cannot be read or written, begun with a capital as the system's
// reasons beside it are ("Permission denied", "Not a regular file").
QString SettingsProblemText(const platform::FileProblem& problem);
