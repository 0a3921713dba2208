#pragma once

// Why a file was not read or written (platform::FileProblem), in the words that follow
// "cannot be read: " or "cannot be written: " in the user's language: keys 10580 to 10589
// of the section "TfmMain", read anew each time (ui/language_texts.h), so that every window
// and the conversion without a window word a file alike. A refusal of the system keeps the
// system's own words ("Permission denied").

#include "platform/file_problem.h"

#include <QString>

// "no such file", "it is a folder", "not a regular file" (with what it is, where a save was
// told: "not a regular file but a FIFO"), "larger than 16 MB", "it is a link of another
// account in a folder that anyone may write to", or the system's reason.
QString FileProblemText(const platform::FileProblem& problem);
// The same for a statement file, whose size limit is the program's own: "larger than
// 512 MB, the most Brenmoor reads".
QString StatementProblemText(const platform::FileProblem& problem);
// The message for a statement file that was not read: unreadable (the load's "%0:s cannot
// be read: %1:s") filled with the file and why, its size limit the program's own.
QString UnreadableText(const QString& unreadable, const QString& fileName, const platform::FileProblem& problem);
// The message for an output file that was not written: cannotSave (the window's "Cannot
// save to this file", key 10063), the file and why: "Cannot save to this file (<file>:
// <reason>)". A full disk, a locked folder and a FIFO in the file's place each need
// something else of the user.
QString CannotSaveText(const QString& cannotSave, const QString& fileName, const platform::FileProblem& problem);
