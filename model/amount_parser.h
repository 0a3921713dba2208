#pragma once

// Amounts as bank files write them: currency codes and symbols, thousands separators of
// either kind, a decimal comma, the sign in brackets or behind the number, debit and credit
// markers ("DR", "CR", "D", "DB", "OD") and characters mangled by a wrong code page. Nothing
// here raises; a text that is no amount is rejected with the value 0.

#include <QString>
#include <QtGlobal>

// The largest amount accepted; only the signed value is bounded, so debits of any size pass.
inline constexpr double kAmountBound = 999999999999.99;

// What the credit marker "CR" means in the file an amount comes from. On its own it makes
// the amount negative, as "DR" does: a card export that lists its charges as positive
// numbers marks them so. In a file whose amounts also carry a debit marker ("12.50 DR"
// beside "3.00 CR"), "CR" is the credit it says, and the amount keeps its sign; the reader
// decides which from the whole of the file (AmountMarkers).
enum class TCreditMarker {
    Negative,  // "3.00 CR" is -3.00
    Credit,    // "3.00 CR" is 3.00
};

// The debit markers ("DR", "DB", "D", "OD") and credit marker ("CR") an amount text carries.
struct TAmountMarkers {
    bool debit = false;
    bool credit = false;
};

// Converts text into an amount. Tolerant (KeepNonNumeric false) strips stray characters
// around the number; strict (true) rejects a text that keeps letters. On rejection Value
// is 0 and the result false. Markers, when given, receives the markers of an accepted text
// (none for a rejected one).
bool StrToAmount(const QString& text, double& Value, bool KeepNonNumeric, TCreditMarker Cr = TCreditMarker::Negative,
                 TAmountMarkers* Markers = nullptr);

// The amount of text read tolerantly, or 0 when it is no amount.
double AmountOf(const QString& text);

// True when text is a number in exponent form larger than the amount bound: the way a
// spreadsheet writes a long account or card number.
bool IsExponentNumber(const QString& text);

// A number format mask with the given count of decimals (at most 13): 2 gives "0.00;-0.00".
QString DecimalsMask(quint8 Decimals);

// When "," or ".", decides which character is the decimal separator of every amount
// instead of the guess from the text; empty (the default) lets the text decide.
QString AmountSeparatorOverride();
void SetAmountSeparatorOverride(const QString& separator);
