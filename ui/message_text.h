#pragma once

// The window's messages come from the language files, whose texts hold placeholders in two
// forms, as the files' own format has them, and a text may use both: "%0:s", "%1:s" ... name
// a value by its index, so a translation may put the values in the order its language
// needs; "%s" and "%d" take the next value, the one after the last put in. "%%" is a
// percent sign. The type letter ("s", "d") may be written in either case.

#include <QString>
#include <QStringList>

// The message with its values put in. A value's own text is never read as a placeholder,
// and a placeholder without a value, or anything else after "%", stays as written.
QString fillMessage(const QString& text, const QStringList& values);
