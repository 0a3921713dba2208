#pragma once

// The window's messages come from the language files, whose texts hold placeholders in two
// forms, as the files' own format has them, and a text may use both: "%0:s", "%1:s" ... name
// a value by its index, so a translation may put the values in the order its language
// needs; "%s" and "%d" take the next value, the one after the last put in. "%%" is a
// percent sign. The type letter ("s", "d") may be written in either case.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>

// The message with its values put in. A value's own text is never read as a placeholder,
// and a placeholder without a value, or anything else after "%", stays as written.
QString fillMessage(const QString& text, const QStringList& values);

// Takes the translation value of key into the text fields[key - first] of texts, where
// fields lists texts' fields in the order of their keys from first on; false when key is
// not one of them.
template <typename Texts, std::size_t N>
bool takeTranslation(Texts& texts, QString Texts::*const (&fields)[N], quint16 first, quint16 key,
                     const QString& value)
{
    if (key < first || key - first >= static_cast<int>(N))
        return false;
    texts.*fields[key - first] = value;
    return true;
}
