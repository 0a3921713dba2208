#pragma once

// Amounts as bank files write them: currency codes and symbols, thousands separators of
// either kind, a decimal comma, the sign in brackets or behind the number, debit and credit
// markers ("DR", "CR", "D", "DB", "OD") and characters mangled by a wrong code page. Nothing
// here raises; a text that is no amount is rejected with the value 0.

#include <QString>
#include <QtGlobal>

// The largest amount accepted; only the signed value is bounded, so debits of any size pass.
inline constexpr double kAmountBound = 999999999999.99;

// Converts text into an amount. Tolerant (KeepNonNumeric false) strips stray characters
// around the number; strict (true) rejects a text that keeps letters. On rejection Value
// is 0 and the result false.
bool StrToAmount(const QString& text, double& Value, bool KeepNonNumeric);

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
