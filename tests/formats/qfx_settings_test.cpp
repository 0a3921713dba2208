/*
 * Checks the writer's process-wide settings. These include the start values after a reset, the
 * trimming of account, bank and branch IDs with a blank value falling back to the default, and the
 * storing of other text settings exactly as given. It also checks that filling the QFX and OFX
 * target lists replaces the list's contents and records the index of each named target.
 */
#include "qfx_test_support.h"

namespace {

using qfxtest::WriterTest;

class WriterSettings : public WriterTest {};

TEST_F(WriterSettings, StartValues)
{
    EXPECT_EQ(TOFXWriter::GetDefaultAccountID(), "10000001");
    EXPECT_EQ(TOFXWriter::GetDefaultBankID(), "122000661");
    EXPECT_EQ(TOFXWriter::GetDefaultCurrency(), "USD");
    EXPECT_EQ(TOFXWriter::GetDefaultAccountType(), "CHECKING");
    EXPECT_EQ(TOFXWriter::GetDefaultBankingINTUBID(), "");
    EXPECT_EQ(TOFXWriter::GetDefaultCreditCardINTUBID(), "");
    EXPECT_EQ(TOFXWriter::GetDefaultInvestmentINTUBID(), "");
    const OFXWriterSettings& s = ofxWriterSettings();
    EXPECT_EQ(s.ofxVersion, 0);
    EXPECT_EQ(s.qfxVersion, -3);
    EXPECT_EQ(s.encoding, "Western");
    EXPECT_FALSE(s.balanceGiven);
    EXPECT_TRUE(s.nonNumericChecks);
    EXPECT_TRUE(s.payeeMemoDuplicate);
    EXPECT_FALSE(s.deterministicReference);
    EXPECT_TRUE(s.splitPartsSeparate);
    EXPECT_EQ(s.memoLimit, 63);
    EXPECT_EQ(s.referenceCounter, 0);
}

TEST_F(WriterSettings, AccountAndBankIDAreTrimmedAndBlankRestoresTheDefault)
{
    // Blanks and tabs at either end are removed.
    TOFXWriter::SetDefaultAccountID("  4711 ");
    TOFXWriter::SetDefaultBankID("\t021000021 ");
    EXPECT_EQ(TOFXWriter::GetDefaultAccountID(), "4711");
    EXPECT_EQ(TOFXWriter::GetDefaultBankID(), "021000021");
    // A value that is blank after trimming, or empty, restores the start value.
    TOFXWriter::SetDefaultAccountID("   ");
    TOFXWriter::SetDefaultBankID("");
    EXPECT_EQ(TOFXWriter::GetDefaultAccountID(), "10000001");
    EXPECT_EQ(TOFXWriter::GetDefaultBankID(), "122000661");
    // The branch ID is trimmed too; no fallback value for it is checked.
    TOFXWriter::SetBranchID("  77 ");
    EXPECT_EQ(ofxWriterSettings().branchID, "77");
}

TEST_F(WriterSettings, TextSettingsAreStoredAsGiven)
{
    // Unlike the IDs, the currency keeps its leading blank and lower case.
    TOFXWriter::SetDefaultCurrency(" cad");
    TOFXWriter::SetDefaultAccountType("Credit Card");
    TOFXWriter::SetDefaultBankingINTUBID("3000");
    TOFXWriter::SetDefaultCreditCardINTUBID("2");
    TOFXWriter::SetDefaultInvestmentINTUBID("9");
    EXPECT_EQ(TOFXWriter::GetDefaultCurrency(), " cad");
    EXPECT_EQ(TOFXWriter::GetDefaultAccountType(), "Credit Card");
    EXPECT_EQ(TOFXWriter::GetDefaultBankingINTUBID(), "3000");
    EXPECT_EQ(TOFXWriter::GetDefaultCreditCardINTUBID(), "2");
    EXPECT_EQ(TOFXWriter::GetDefaultInvestmentINTUBID(), "9");
    // Forcing a currency also replaces the default currency.
    TOFXWriter::SetForceCurrency(true, "EUR");
    EXPECT_TRUE(ofxWriterSettings().forceCurrency);
    EXPECT_EQ(TOFXWriter::GetDefaultCurrency(), "EUR");
}

TEST_F(WriterSettings, BalanceStaysGivenOnceSet)
{
    // Zero still counts as a given balance, since a separate flag records that a balance was set.
    TOFXWriter::SetBalance(0);
    EXPECT_TRUE(ofxWriterSettings().balanceGiven);
    TOFXWriter::SetBalance(12.5);
    EXPECT_DOUBLE_EQ(ofxWriterSettings().balance, 12.5);
    EXPECT_TRUE(ofxWriterSettings().balanceGiven);
}

TEST_F(WriterSettings, QFXTargetListKeepsEachIndex)
{
    // The left-over entry shows that filling replaces the list rather than appending to it.
    QStringList list{"left over"};
    // The YNAB index is -2 until a QFX target list has been filled.
    EXPECT_EQ(qfxTargetIndexes().ynab, -2);
    TOFXWriter::FillQFXVersions(list);
    EXPECT_EQ(list, (QStringList{"Quicken 2018", "Quicken 2017", "Quicken 2016", "Quicken 2015", "YNAB",
                                 "As regular QFX"}));
    EXPECT_EQ(qfxTargetIndexes().quicken2018, 0);
    EXPECT_EQ(qfxTargetIndexes().ynab, 4);
    EXPECT_EQ(qfxTargetIndexes().regularQfx, 5);
}

TEST_F(WriterSettings, OFXTargetListAndEncodings)
{
    EXPECT_EQ(ofxTargetIndexes().regularOfx, 0);
    // PeachTree has no index until the OFX list is filled; after filling, it is 7.
    EXPECT_EQ(ofxTargetIndexes().peachTree, -2);
    QStringList list;
    TOFXWriter::FillOFXVersions(list);
    EXPECT_EQ(list, (QStringList{"Regular OFX", "QB Online", "YNAB", "iBank", "Ariett", "MS Money 99",
                                 "GoDaddy Outright", "PeachTree", QString::fromUtf8("Dom\u00ednio Cont\u00e1bil"),
                                 "Xero", "Simply Accounting"}));
    EXPECT_EQ(ofxTargetIndexes().peachTree, 7);
    EXPECT_EQ(ofxTargetIndexes().simplyAccounting, 10);
    // The same list is reused; filling the encodings replaces the target names.
    TOFXWriter::FillOFXEncoding(list);
    EXPECT_EQ(list, (QStringList{"Western", "UTF8", "Polish", "Hebrew", "Japanese"}));
}

}  // namespace
