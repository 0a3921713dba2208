#pragma once

// The process-wide output settings of the QFX writer and the index variables of its target
// lists. The window hands its output options over before each conversion; the values then
// stay in force for the next conversion (and for the quiet command-line mode, which hands
// nothing over). Tests start from a clean state with resetOFXWriterSettingsForTests().

#include <QString>

struct OFXWriterSettings {
    int ofxVersion = 0;   // index into the OFX target list ("Regular OFX" is 0)
    int qfxVersion = -3;  // index into the QFX target list; -3 means none chosen
    QString encoding = QStringLiteral("Western");
    QString defaultAccountID = QStringLiteral("10000001");
    QString defaultBankID = QStringLiteral("122000661");
    QString defaultCurrency = QStringLiteral("USD");
    QString defaultAccountType = QStringLiteral("CHECKING");
    QString branchID;
    double balance = 0;
    bool balanceGiven = false;
    bool nonNumericChecks = true;
    bool payeeMemoDuplicate = true;
    bool deterministicReference = false;
    bool splitPartsSeparate = true;
    QString bankingIntuBid;
    QString creditCardIntuBid;
    QString investmentIntuBid;
    bool switchPayeeDescription = false;
    bool addDescriptionToPayee = false;
    bool closeAllTags = false;
    bool keepAsInSource = false;
    bool forceCurrency = false;
    bool generateUniqueReference = false;
    int memoLimit = 63;
    bool limitMemo = true;
    // Raised by every time-based FITID; never reset while the process runs, so two
    // references made in the same millisecond still differ.
    int referenceCounter = 0;
};

// Index variables of the two target lists. An entry's variable holds its position once
// the list has been filled and -2 before; a target rule applies when the chosen index
// equals the entry's variable.
struct QFXTargetIndexes {
    int quicken2018 = -2;
    int quicken2017 = -2;
    int quicken2016 = -2;
    int quicken2015 = -2;
    int ynab = -2;
    int regularQfx = -2;
};

struct OFXTargetIndexes {
    int regularOfx = 0;
    int qbOnline = -2;
    int ynab = -2;
    int iBank = -2;
    int ariett = -2;
    int msMoney99 = -2;
    int goDaddyOutright = -2;
    int peachTree = -2;
    int dominioContabil = -2;
    int xero = -2;
    int simplyAccounting = -2;
};

OFXWriterSettings& ofxWriterSettings();
QFXTargetIndexes& qfxTargetIndexes();
OFXTargetIndexes& ofxTargetIndexes();

// Restores every setting, both index tables and the reference counter to their start values.
void resetOFXWriterSettingsForTests();
