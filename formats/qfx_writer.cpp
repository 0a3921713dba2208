// The document frame of a QFX file: OFX 1.02 SGML header and sign-on block, one statement
// response per account inside its message set, the securities list and the end. Elements
// carry no closing tags (SGML leaves them optional and Quicken writes none); an element
// whose value is blank is left out.

#include "formats/ofx_writer.h"
#include "formats/ofx_writer_rules.h"
#include "formats/qfx_output.h"
#include "model/parse_text.h"
#include "model/parsed_account.h"
#include "model/security.h"
#include "platform/ascii_text.h"
#include "platform/clock.h"

#include <array>

using namespace ofxwriter;

namespace {

// Element names of one statement kind.
struct StatementNames {
    QString messageSet;
    QString wrapper;
    QString response;
    QString accountAggregate;
    QString transactionList;
};

const StatementNames& namesFor(int typeCode)
{
    static const StatementNames creditCard{
        QStringLiteral("CREDITCARDMSGSRSV1"), QStringLiteral("CCSTMTTRNRS"), QStringLiteral("CCSTMTRS"),
        QStringLiteral("CCACCTFROM"), QStringLiteral("BANKTRANLIST")};
    static const StatementNames investment{
        QStringLiteral("INVSTMTMSGSRSV1"), QStringLiteral("INVSTMTTRNRS"), QStringLiteral("INVSTMTRS"),
        QStringLiteral("INVACCTFROM"), QStringLiteral("INVTRANLIST")};
    static const StatementNames bank{
        QStringLiteral("BANKMSGSRSV1"), QStringLiteral("STMTTRNRS"), QStringLiteral("STMTRS"),
        QStringLiteral("BANKACCTFROM"), QStringLiteral("BANKTRANLIST")};
    if (typeCode == kCreditCardType)
        return creditCard;
    if (typeCode == kInvestmentType)
        return investment;
    return bank;
}

void openTag(QfxOutput& out, const QString& name)
{
    out.line({u"<", name, u">"});
}

void closeTag(QfxOutput& out, const QString& name)
{
    out.line({u"</", name, u">"});
}

struct EncodingHeader {
    const char* encoding;
    const char16_t* header;
    const char16_t* charset;
};

// Compared exactly, letter case included; anything else is written as Windows-1252.
const std::array<EncodingHeader, 4> kEncodingHeaders{{
    {"Japanese", u"ENCODING:USASCII", u"CHARSET:932"},
    {"Hebrew", u"ENCODING:USASCII", u"CHARSET:1255"},
    {"Unicode", u"ENCODING:UTF-8", u"CHARSET:CSUNICODE"},
    {"UTF8", u"ENCODING:UTF-8", u"CHARSET:CSUNICODE"},
}};

void addEncodingLines(QfxOutput& out)
{
    const QString& encoding = ofxWriterSettings().encoding;
    for (const EncodingHeader& entry : kEncodingHeaders) {
        if (encoding == QLatin1String(entry.encoding)) {
            out.line({entry.header});
            out.line({entry.charset});
            return;
        }
    }
    out.line({u"ENCODING:USASCII"});
    out.line({u"CHARSET:1252"});
}

void addStatus(QfxOutput& out)
{
    out.line({u"<STATUS>"});
    TOFXWriter::AddOFXTag(out, u"<CODE>", u"0", false);
    TOFXWriter::AddOFXTag(out, u"<SEVERITY>", u"INFO", false);
    if (!ofxTargetIs(&OFXTargetIndexes::dominioContabil))
        TOFXWriter::AddOFXTag(out, u"<MESSAGE>", u"OK", false);
    out.line({u"</STATUS>"});
}

QString currencyOf(const TParsedAccount* A)
{
    const OFXWriterSettings& settings = ofxWriterSettings();
    if (!A->Currency().isEmpty() && !settings.forceCurrency)
        return TOFXWriter::NormalizeASCII(A->Currency().toUpper());
    return TOFXWriter::NormalizeASCII(settings.defaultCurrency.toUpper());
}

QString bankIdOf(const TParsedAccount* A)
{
    const OFXWriterSettings& settings = ofxWriterSettings();
    const bool own = settings.keepAsInSource && !A->BankID().isEmpty();
    return TOFXWriter::NormalizeASCII(trimText(own ? A->BankID() : settings.defaultBankID));
}

// The one of the five OFX bank account types that the text names, in any letter case and
// with any blanks around it; empty for any other text.
QLatin1StringView bankAccountTypeIn(QStringView text)
{
    static const std::array<QLatin1StringView, 5> kBankAccountTypes{
        QLatin1StringView("CHECKING"), QLatin1StringView("SAVINGS"), QLatin1StringView("MONEYMRKT"),
        QLatin1StringView("CREDITLINE"), QLatin1StringView("CD")};
    const QStringView trimmed = parsetext::trimControlsView(text);
    for (const QLatin1StringView type : kBankAccountTypes) {
        if (platform::equalsIgnoringAsciiCase(trimmed, type))
            return type;
    }
    return {};
}

// An account without a type of its own takes the chosen default type. That is an editable
// text: one of the five OFX bank account types is written as such in upper case, whatever
// case it was typed in (money-market and CD accounts have no code in the type list). Any
// other text is no OFX account type, and Quicken refuses a statement with one; such
// accounts are written as checking, the message set they are in.
QString unknownAccountTypeText()
{
    const QLatin1StringView chosen = bankAccountTypeIn(ofxWriterSettings().defaultAccountType);
    return chosen.isEmpty() ? QStringLiteral("CHECKING") : QString(chosen);
}

// The type the account's statement named, upper-cased, when it is one of the OFX bank
// account types; empty otherwise.
QLatin1StringView ownBankAccountType(const TParsedAccount* A)
{
    return A ? bankAccountTypeIn(A->AccountRawType()) : QLatin1StringView();
}

// ACCTTYPE of a bank-like account; empty for credit cards and investments. A type the
// statement itself named among the OFX bank types is written as it was read: money-market
// and CD accounts have no code of their own and would otherwise take the default type.
QString accountTypeText(const TParsedAccount* A, int typeCode)
{
    if (typeCode != kCreditCardType && typeCode != kInvestmentType) {
        const QLatin1StringView own = ownBankAccountType(A);
        if (!own.isEmpty())
            return QString(own);
    }
    switch (typeCode) {
    case 1: case 3: case 5: case 6:
        return QStringLiteral("CHECKING");
    case 7:
        return QStringLiteral("CREDITLINE");
    case 8:
        return QStringLiteral("SAVINGS");
    case 0:
        return unknownAccountTypeText();
    default:
        return {};
    }
}

// The document's number for the account, else its own.
QString accountIdOf(const QfxOutput& out, const TParsedAccount* A)
{
    const QString id = out.accountID(A);
    return id.isEmpty() ? TOFXWriter::StatementAccountID(A) : id;
}

void addAccountAggregate(QfxOutput& out, const TParsedAccount* A, int typeCode)
{
    const QString& aggregate = namesFor(typeCode).accountAggregate;
    const bool bankLike = typeCode != kCreditCardType && typeCode != kInvestmentType;
    openTag(out, aggregate);
    if (typeCode == kInvestmentType)
        TOFXWriter::AddOFXTag(out, u"<BROKERID>", u"1", false);
    if (bankLike) {
        TOFXWriter::AddOFXTag(out, u"<BANKID>", bankIdOf(A), false);
        TOFXWriter::AddOFXTag(out, u"<BRANCHID>", TOFXWriter::NormalizeASCII(ofxWriterSettings().branchID), false);
    }
    TOFXWriter::AddOFXTag(out, u"<ACCTID>", accountIdOf(out, A), false);
    if (bankLike)
        TOFXWriter::AddOFXTag(out, u"<ACCTTYPE>", accountTypeText(A, typeCode), false);
    closeTag(out, aggregate);
}

}  // namespace

TAccountTypeCode TOFXWriter::StatementAccountType(const TParsedAccount* A)
{
    const TAccountTypeCode code = A ? A->AccountType() : kAccountTypeNone;
    if (code != kAccountTypeNone)
        return code;
    if (!ownBankAccountType(A).isEmpty())
        return kAccountTypeBank;
    return TParsedAccount::GetAccountType(ofxWriterSettings().defaultAccountType);
}

void TOFXWriter::AddOFXHeader(QfxOutput& out, const QString& INTUBID)
{
    for (const char16_t* line : {u"OFXHEADER:100", u"DATA:OFXSGML", u"VERSION:102", u"SECURITY:NONE"})
        out.line({line});
    addEncodingLines(out);
    for (const char16_t* line : {u"COMPRESSION:NONE", u"OLDFILEUID:NONE", u"NEWFILEUID:NONE", u"", u"<OFX>",
                                 u"<SIGNONMSGSRSV1>", u"<SONRS>"})
        out.line({line});
    addStatus(out);
    AddOFXTag(out, u"<DTSERVER>", dateText(out, platform::clock().now()), false);
    const bool portuguese = ofxTargetIs(&OFXTargetIndexes::dominioContabil);
    AddOFXTag(out, u"<LANGUAGE>", portuguese ? u"POR" : u"ENG", false);
    AddOFXTag(out, u"<INTU.BID>", NormalizeASCII(INTUBID), false);
    out.line({u"</SONRS>"});
    out.line({u"</SIGNONMSGSRSV1>"});
}

void TOFXWriter::AddAccountTypeHeader(QfxOutput& out, const TParsedAccount* A)
{
    openTag(out, namesFor(StatementAccountType(A)).messageSet);
}

void TOFXWriter::AddAccountTypeFooter(QfxOutput& out, const TParsedAccount* A)
{
    closeTag(out, namesFor(StatementAccountType(A)).messageSet);
}

void TOFXWriter::AddAccountHeader(QfxOutput& out, const TParsedAccount* A)
{
    if (!A)
        return;
    const int typeCode = StatementAccountType(A);
    const StatementNames& names = namesFor(typeCode);
    openTag(out, names.wrapper);
    AddOFXTag(out, u"<TRNUID>", u"0", false);
    addStatus(out);
    openTag(out, names.response);
    if (typeCode == kInvestmentType)
        AddOFXTag(out, u"<DTASOF>", dateText(out, A->MaxDate()), false);
    AddOFXTag(out, u"<CURDEF>", currencyOf(A), false);
    addAccountAggregate(out, A, typeCode);
    openTag(out, names.transactionList);
    AddOFXTag(out, u"<DTSTART>", dateText(out, A->MinDate()), false);
    AddOFXTag(out, u"<DTEND>", dateText(out, A->MaxDate()), false);
}

void TOFXWriter::AddAccountFooter(QfxOutput& out, const TParsedAccount* A)
{
    if (!A)
        return;
    const int typeCode = StatementAccountType(A);
    const StatementNames& names = namesFor(typeCode);
    closeTag(out, names.transactionList);
    if (typeCode != kInvestmentType) {
        const OFXWriterSettings& settings = ofxWriterSettings();
        // The end balance typed in the window, once given, stands for every account.
        const bool useGiven = settings.balanceGiven && settings.balance != 0;
        out.line({u"<LEDGERBAL>"});
        AddOFXTag(out, u"<BALAMT>", amountText(useGiven ? settings.balance : A->Balance()), false);
        AddOFXTag(out, u"<DTASOF>", dateText(out, A->MaxDate()), false);
        out.line({u"</LEDGERBAL>"});
    }
    closeTag(out, names.response);
    closeTag(out, names.wrapper);
}

void TOFXWriter::OFXSecurities(QfxOutput& out, const QList<TSecurity*>& LSecurities)
{
    out.line({u"<SECLISTMSGSRSV1>"});
    out.line({u"<SECLIST>"});
    for (const TSecurity* security : LSecurities) {
        if (!security)
            continue;
        for (const char16_t* line : {u"<MFINFO>", u"<SECINFO>", u"<SECID>"})
            out.line({line});
        out.line({u"<UNIQUEID>", oneLine(NormalizeASCII(security->ID))});
        out.line({u"<UNIQUEIDTYPE>", oneLine(NormalizeASCII(security->TypeID))});
        out.line({u"</SECID>"});
        AddOFXTag(out, u"<SECNAME>", escapeSgml(NormalizeASCII(security->Name.left(255))), false);
        AddOFXTag(out, u"<TICKER>", NormalizeASCII(security->Ticker), false);
        for (const char16_t* line : {u"</SECINFO>", u"<MFTYPE>OTHER", u"</MFINFO>"})
            out.line({line});
    }
    out.line({u"</SECLIST>"});
    out.line({u"</SECLISTMSGSRSV1>"});
}

void TOFXWriter::AddOFXFooter(QfxOutput& out)
{
    out.line({u"</OFX>"});
}

// The classic interface: each block appended to the caller's list of lines.

void TOFXWriter::AddOFXHeader(QStringList& OFXLines, const QString& INTUBID)
{
    toLines(OFXLines, [&](QfxOutput& out) { AddOFXHeader(out, INTUBID); });
}

void TOFXWriter::AddAccountTypeHeader(QStringList& OFXLines, const TParsedAccount* A)
{
    toLines(OFXLines, [&](QfxOutput& out) { AddAccountTypeHeader(out, A); });
}

void TOFXWriter::AddAccountTypeFooter(QStringList& OFXLines, const TParsedAccount* A)
{
    toLines(OFXLines, [&](QfxOutput& out) { AddAccountTypeFooter(out, A); });
}

void TOFXWriter::AddAccountHeader(QStringList& OFXLines, const TParsedAccount* A)
{
    toLines(OFXLines, [&](QfxOutput& out) { AddAccountHeader(out, A); });
}

void TOFXWriter::AddAccountFooter(QStringList& OFXLines, const TParsedAccount* A)
{
    toLines(OFXLines, [&](QfxOutput& out) { AddAccountFooter(out, A); });
}

void TOFXWriter::OFXSecurities(QStringList& OFXLines, const QList<TSecurity*>& LSecurities)
{
    toLines(OFXLines, [&](QfxOutput& out) { OFXSecurities(out, LSecurities); });
}

void TOFXWriter::AddOFXFooter(QStringList& OFXLines)
{
    toLines(OFXLines, [](QfxOutput& out) { AddOFXFooter(out); });
}
