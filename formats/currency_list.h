#pragma once

// ISO 4217 currency codes with the English description that the output currency list
// shows beside each code. The table is built once, on first use, and lives for the whole
// process; the codes offered for output are the window's own, this table only names them.

#include <QList>
#include <QString>

struct TCurrencyEntry {
    QString code;
    QString description;
};

class TCurrencyList {
public:
    TCurrencyList() = delete;

    // The table, built on first use: the seven most used codes first, then every other
    // code in alphabetical order (166 entries). Owned by this module.
    static const QList<TCurrencyEntry>& GetList();
    // Fills the table; GetList calls it once. Calling it again changes nothing.
    static void InitCurrencyList();
    // Name=value semantics: a code already present (in any letter case) gets the new
    // description in place, a new code is appended, an empty description removes the code.
    static void AddCurrency(const QString& currency, const QString& description);
    // The description of a code, letter case ignored; empty for a code not in the table.
    static QString GetDescription(const QString& currency);
};

// Drops the table so that the next GetList builds it afresh.
void resetCurrencyListForTests();
