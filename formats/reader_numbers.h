#pragma once

// Numbers and dates as statement files write them, read straight from their digits.
//
// Nearly every amount in a bank file is a plain "-1234.56" and nearly every OFX date a
// plain "20240115120000.000[-5:EST]"; those are read here digit by digit, without building
// texts, to exactly the double the general routines give (AmountOf, the date parts read as
// integers). Anything else (thousands separators, currency marks, signs behind the number,
// blanks inside a date) goes to the general routines unchanged.

#include "model/amount_parser.h"

#include <QStringView>

namespace readernumbers {

// StrToAmount (model/amount_parser.h) of the text in its tolerant form (KeepNonNumeric
// false): whether it is an amount, and its value (0 when it is none); markers, when given,
// receives the debit and credit markers it carried.
bool tryAmount(QStringView text, double& out, TCreditMarker cr = TCreditMarker::Negative,
               TAmountMarkers* markers = nullptr);
// AmountOf (model/amount_parser.h) of the text.
double amountOf(QStringView text);

// An OFX date-time "YYYYMMDDHHMMSS.XXX[gmt offset:tz name]" as a day number; the time zone
// is not applied. 0 when the text is no valid date.
double ofxDate(QStringView text);

}  // namespace readernumbers
