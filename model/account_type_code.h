#pragma once

// The account type byte of an account (TParsedAccount::AccountType).

#include <QtGlobal>

using TAccountTypeCode = quint8;

constexpr TAccountTypeCode kAccountTypeNone = 0;  // none or not known
constexpr TAccountTypeCode kAccountTypeBank = 1;  // checking or bank
constexpr TAccountTypeCode kAccountTypeCreditCard = 2;
constexpr TAccountTypeCode kAccountTypeCash = 3;
constexpr TAccountTypeCode kAccountTypeInvestment = 4;
constexpr TAccountTypeCode kAccountTypeOtherAsset = 5;
constexpr TAccountTypeCode kAccountTypeOtherLiability = 6;
constexpr TAccountTypeCode kAccountTypeCreditLine = 7;
constexpr TAccountTypeCode kAccountTypeSavings = 8;
