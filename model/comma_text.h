#pragma once

// Comma text: the list notation of the built-in keyword and word lists.
// Items are separated by commas; an item may be wrapped in double quotes, inside which
// a doubled double quote stands for one quote and commas are plain characters; a comma
// at the very end adds an empty item. The empty text is the empty list. Blanks are kept
// as they stand; callers that ignore them remove them first.

#include <QString>
#include <QStringList>

QStringList splitCommaText(const QString& text);
