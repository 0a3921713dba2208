#pragma once

// Shared pieces of the QFX writer's source files: which target is in force, the NAME
// length it allows, and number and time-zone texts.

#include "formats/ofx_writer_settings.h"
#include "model/account_type_code.h"

#include <QString>
#include <QStringView>

class QfxOutput;

namespace ofxwriter {

constexpr int kCreditCardType = kAccountTypeCreditCard;
constexpr int kInvestmentType = kAccountTypeInvestment;

// "&", "<" and ">" as the SGML entities "&amp;", "&lt;" and "&gt;".
QString escapeSgml(const QString& text);

// True when the chosen OFX target is the entry whose index variable is given. Only a
// filled OFX target list gives the entries other than "Regular OFX" an index.
bool ofxTargetIs(int OFXTargetIndexes::*entry);
// True when the chosen QFX target is the given entry of the QFX target list.
bool qfxTargetIs(int QFXTargetIndexes::*entry);

// Longest NAME value the chosen target accepts: 255 for YNAB, 60 for the Quicken
// releases, 32 (the OFX 1.02 limit) for anything else.
int nameLength();

// "0.00;-0.00" through the process-wide number format.
QString amountText(double value);

// "[-5]": the whole hours of the current UTC offset, at most 12.
QString timeZoneText();

// OFXDateToStr in the default format, with the time zone text of the output.
QString dateText(QfxOutput& out, double day);

// "YYYYMMDDHHNNSSZZZ" (17 digits, milliseconds last) of a date and time.
QString timeStampText(double day);

bool isWesternEncoding();

// Trims blanks and control characters (everything up to U+0020) at both ends; a no-break
// space is content.
QString trimText(const QString& text);

// The element line of a value the writer makes itself (a date, an amount, a transaction
// type): AddOFXTag without its look for control characters, which such a value never holds.
void ownElement(QfxOutput& out, QStringView tag, QStringView value);

// The text with each control character and line break inside it as a blank (runs of
// blanks stay): an SGML value ends at its line, so a line break would split it for the
// next reader, and a tab or another control character is no text of a name. Unchanged, and
// not copied, when it holds none.
QString oneLine(QString text);

}  // namespace ofxwriter
