// Setters and getters of the writer settings, and the target and encoding lists.

#include "formats/ofx_writer.h"
#include "formats/ofx_writer_rules.h"
#include "formats/ofx_writer_settings.h"

#include <array>

namespace {

// Each setter writes straight into the one process-wide OFXWriterSettings reached through s(), and
// each getter reads it back, so a value set before one conversion stays for the next.
// SetDefaultAccountID and SetDefaultBankID trim their input and fall back to these two constants,
// which equal the settings' start values, when nothing is left. The two target fill functions
// clear the caller's list, append the target names in array order and record each name's position
// in the process-wide index table. ofxTargetIs and qfxTargetIs compare the chosen version against
// that table.
const QString kDefaultAccountID = QStringLiteral("10000001");
const QString kDefaultBankID = QStringLiteral("122000661");

OFXWriterSettings& s()
{
    return ofxWriterSettings();
}

// A list entry and the index variable that remembers where it went.
template <typename Indexes>
struct TargetEntry {
    const char* name;
    // Points at the field of the index table that receives this entry's position in the filled
    // list.
    int Indexes::*index;
};

// The array order fixes the indexes: "Quicken 2018" gets 0 and "As regular QFX" gets 5. The start
// qfxVersion of -3 matches no entry, whether or not the list was filled.
const std::array<TargetEntry<QFXTargetIndexes>, 6> kQFXTargets{{
    {"Quicken 2018", &QFXTargetIndexes::quicken2018},
    {"Quicken 2017", &QFXTargetIndexes::quicken2017},
    {"Quicken 2016", &QFXTargetIndexes::quicken2016},
    {"Quicken 2015", &QFXTargetIndexes::quicken2015},
    {"YNAB", &QFXTargetIndexes::ynab},
    {"As regular QFX", &QFXTargetIndexes::regularQfx},
}};

// "Regular OFX" comes first so its filled index, 0, equals the start value of regularOfx; it is
// the only target that applies before this list is filled.
const std::array<TargetEntry<OFXTargetIndexes>, 11> kOFXTargets{{
    {"Regular OFX", &OFXTargetIndexes::regularOfx},
    {"QB Online", &OFXTargetIndexes::qbOnline},
    {"YNAB", &OFXTargetIndexes::ynab},
    {"iBank", &OFXTargetIndexes::iBank},
    {"Ariett", &OFXTargetIndexes::ariett},
    {"MS Money 99", &OFXTargetIndexes::msMoney99},
    {"GoDaddy Outright", &OFXTargetIndexes::goDaddyOutright},
    {"PeachTree", &OFXTargetIndexes::peachTree},
    {"Dom\u00ednio Cont\u00e1bil", &OFXTargetIndexes::dominioContabil},
    {"Xero", &OFXTargetIndexes::xero},
    {"Simply Accounting", &OFXTargetIndexes::simplyAccounting},
}};

template <typename Indexes, std::size_t N>
void fillTargets(QStringList& list, const std::array<TargetEntry<Indexes>, N>& entries, Indexes& indexes)
{
    list.clear();
    for (const auto& entry : entries) {
        // The index is taken before the append, so it is the position the name lands at; the third
        // entry, for example, gets 2.
        indexes.*entry.index = static_cast<int>(list.size());
        list.append(QString::fromUtf8(entry.name));
    }
}

}  // namespace

void TOFXWriter::SetOFXVersion(int OFXVersion) { s().ofxVersion = OFXVersion; }
void TOFXWriter::SetQFXVersion(int QFXVersion) { s().qfxVersion = QFXVersion; }
void TOFXWriter::SetEncoding(const QString& encoding) { s().encoding = encoding; }

void TOFXWriter::SetDefaultAccountID(const QString& value)
{
    const QString trimmed = ofxwriter::trimText(value);
    // Input of only blanks or control characters counts as empty, so "  " restores "10000001".
    s().defaultAccountID = trimmed.isEmpty() ? kDefaultAccountID : trimmed;
}

void TOFXWriter::SetDefaultBankID(const QString& value)
{
    const QString trimmed = ofxwriter::trimText(value);
    s().defaultBankID = trimmed.isEmpty() ? kDefaultBankID : trimmed;
}

void TOFXWriter::SetDefaultCurrency(const QString& value) { s().defaultCurrency = value; }
void TOFXWriter::SetDefaultAccountType(const QString& value) { s().defaultAccountType = value; }
void TOFXWriter::SetBranchID(const QString& value) { s().branchID = ofxwriter::trimText(value); }

void TOFXWriter::SetBalance(double value)
{
    s().balance = value;
    // The flag is raised on every call, so a balance of 0 is also marked as given.
    s().balanceGiven = true;
}

void TOFXWriter::SetNonNumericChecks(bool value) { s().nonNumericChecks = value; }
void TOFXWriter::SetPayeeMemoDuplicate(bool Value) { s().payeeMemoDuplicate = Value; }
void TOFXWriter::SetDeterministicReference(bool value) { s().deterministicReference = value; }
void TOFXWriter::MakeSplitTransactionsSeparate(bool value) { s().splitPartsSeparate = value; }
void TOFXWriter::SetDefaultBankingINTUBID(const QString& value) { s().bankingIntuBid = value; }
void TOFXWriter::SetDefaultCreditCardINTUBID(const QString& value) { s().creditCardIntuBid = value; }
void TOFXWriter::SetDefaultInvestmentINTUBID(const QString& value) { s().investmentIntuBid = value; }
void TOFXWriter::SetSwitchPayeeDescription(bool value) { s().switchPayeeDescription = value; }
void TOFXWriter::SetAddDescriptionToPayee(bool value) { s().addDescriptionToPayee = value; }
void TOFXWriter::SetCloseAllTags(bool value) { s().closeAllTags = value; }
void TOFXWriter::SetKeepAsInSource(bool value) { s().keepAsInSource = value; }

void TOFXWriter::SetForceCurrency(bool Force, const QString& Currency)
{
    s().forceCurrency = Force;
    // The default currency is overwritten even when Force is false.
    s().defaultCurrency = Currency;
}

void TOFXWriter::SetGenerateUniqueReference(bool value) { s().generateUniqueReference = value; }

void TOFXWriter::SetLimitMemo(int value, bool limit)
{
    s().memoLimit = value;
    // The limit value is stored even when limiting is switched off.
    s().limitMemo = limit;
}

QString TOFXWriter::GetDefaultAccountID() { return s().defaultAccountID; }
QString TOFXWriter::GetDefaultBankID() { return s().defaultBankID; }
QString TOFXWriter::GetDefaultCurrency() { return s().defaultCurrency; }
QString TOFXWriter::GetDefaultAccountType() { return s().defaultAccountType; }
QString TOFXWriter::GetDefaultBankingINTUBID() { return s().bankingIntuBid; }
QString TOFXWriter::GetDefaultCreditCardINTUBID() { return s().creditCardIntuBid; }
QString TOFXWriter::GetDefaultInvestmentINTUBID() { return s().investmentIntuBid; }

void TOFXWriter::FillQFXVersions(QStringList& list)
{
    fillTargets(list, kQFXTargets, qfxTargetIndexes());
}

void TOFXWriter::FillOFXVersions(QStringList& list)
{
    fillTargets(list, kOFXTargets, ofxTargetIndexes());
}

void TOFXWriter::FillOFXEncoding(QStringList& list)
{
    // No index table is kept for encodings; isWesternEncoding compares the setting's text with
    // "Western", so that entry's spelling must stay as it is.
    list = {QStringLiteral("Western"), QStringLiteral("UTF8"), QStringLiteral("Polish"),
            QStringLiteral("Hebrew"), QStringLiteral("Japanese")};
}
