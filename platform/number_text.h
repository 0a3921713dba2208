#pragma once

// Text to number the way the system's own conversion routines read it: optional blanks
// around, an optional sign, digits with at most one decimal separator (the given one),
// an optional exponent ("E" or "e", optional sign, digits). No thousands separators, no
// "nan", "inf" or hexadecimal forms, whatever the C library would accept.

#include <QChar>
#include <QString>

namespace platform {

bool tryStrToFloat(const QString& text, double& out, QChar decimalSeparator);
// With the process-wide decimal separator.
bool tryStrToFloat(const QString& text, double& out);

// Whole numbers: optional blanks, optional sign, decimal digits, or "$"/"0x" followed by
// hexadecimal digits; the value must fit in 32 bits.
bool tryStrToInt(const QString& text, int& out);
int strToIntDef(const QString& text, int fallback);

}  // namespace platform
