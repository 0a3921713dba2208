#pragma once

// ISO 4217 currency codes with their English descriptions: the one copy of the table that
// the currency list, the window's output currencies and the amount parser all read.

#include <QStringView>

#include <span>

struct TCurrencyCode {
    const char16_t* code;
    const char16_t* description;
};

// The seven most used codes, which lists show first; the full table repeats them.
std::span<const TCurrencyCode> leadingCurrencyCodes();
// Every code (166) in alphabetical order of the code.
std::span<const TCurrencyCode> allCurrencyCodes();

// True when text is a code of the table, letter case ignored.
bool isCurrencyCode(QStringView text);
