#pragma once

// Keyword tables of the CSV layout detection and the row reader: the column titles, row
// labels and debit/credit codes that banks in many countries write. Keyword tables are comma
// texts of double-quoted words for TMatchHelper; the plain word lists are searched as text.
// Some words look misspelt on purpose: they are what a UTF-8 title turns into when a bank
// file is read in the wrong code page ("CRŽDITO", "CR_DITO", "CRDITO"). Repeated words are
// harmless and kept as the banks were collected.

#include <QString>

extern const QString HeaderLineKeywords;
extern const QString IgnoredHeaderKeywords;
extern const QString DateKeywordsExact;
extern const QString DateKeywordsStart;
extern const QString DateKeywordsAnywhere;
extern const QString DepositKeywords;
extern const QString WithdrawalKeywords;
extern const QString AmountKeywords;
extern const QString CheckKeywords;
extern const QString CheckExcludedKeywords;
extern const QString PayeeKeywords;
extern const QString MemoKeywords;
extern const QString BalanceKeywords;
extern const QString CurrencyKeywords;
extern const QString AccountTypeKeywords;
extern const QString AddressKeywords;
extern const QString BankIDKeywords;
extern const QString GrossKeywords;
extern const QString FeeKeywords;
extern const QString ColumnTypeKeywords;
extern const QString ClearedKeywords;
extern const QString ReferenceKeywords;
extern const QString ReimbursedKeywords;
extern const QString InvestmentActionKeywords;
extern const QString PriceKeywords;
extern const QString SecurityNameKeywords;
extern const QString QuantityKeywords;
extern const QString CommissionKeywords;
extern const QString TransferredKeywords;
extern const QString ItemKeywords;
extern const QString TickerKeywords;
extern const QString NotPayeeKeywords;
extern const QString SummaryRowKeywords;

// Plain word lists: a value is found by plain text search.
extern const QString DebitCreditWords;
extern const QString GuessCurrencyCodes;
extern const QString DebitTypeCodes;
extern const QString CreditTypeCodes;
