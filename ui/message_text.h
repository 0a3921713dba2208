#pragma once

// The window's messages come from the language files with placeholders in the files'
// indexed form: "%0:s", "%1:s" ... stand for the values in turn, so a translation may put
// them in the order its language needs; "%%" is a percent sign.

#include <QString>
#include <QStringList>

// The message with its values put in. A value's own text is never read as a placeholder,
// and a placeholder without a value, or anything else after "%", stays as written.
QString fillMessage(const QString& text, const QStringList& values);
