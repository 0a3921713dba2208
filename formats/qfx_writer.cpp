// The document frame of a QFX file: OFX 1.02 SGML header and sign-on block, one statement
// response per account inside its message set, the securities list and the end. Elements
// carry no closing tags (SGML leaves them optional and Quicken writes none); an element
// whose value is blank is left out.

#include "formats/ofx_writer.h"
#include "formats/ofx_writer_rules.h"
#include "model/parsed_account.h"
#include "model/security.h"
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

QString openTag(const QString& name)
{
    return QLatin1Char('<') + name + QLatin1Char('>');
}

QString closeTag(const QString& name)
{
    return QStringLiteral("</") + name + QLatin1Char('>');
}

struct EncodingHeader {
    const char* encoding;
    const char* header;
    const char* charset;
};

// Compared exactly, letter case included; anything else is written as Windows-1252.
const std::array<EncodingHeader, 4> kEncodingHeaders{{
    {"Japanese", "ENCODING:USASCII", "CHARSET:932"},
    {"Hebrew", "ENCODING:USASCII", "CHARSET:1255"},
    {"Unicode", "ENCODING:UTF-8", "CHARSET:CSUNICODE"},
    {"UTF8", "ENCODING:UTF-8", "CHARSET:CSUNICODE"},
}};

void addEncodingLines(QStringList& lines)
{
    const QString& encoding = ofxWriterSettings().encoding;
    for (const EncodingHeader& entry : kEncodingHeaders) {
        if (encoding == QLatin1String(entry.encoding)) {
            lines << QLatin1String(entry.header) << QLatin1String(entry.charset);
            return;
        }
    }
    lines << QStringLiteral("ENCODING:USASCII") << QStringLiteral("CHARSET:1252");
}

void addStatus(QStringList& lines)
{
    lines << QStringLiteral("<STATUS>");
    TOFXWriter::AddOFXTag(lines, QStringLiteral("<CODE>"), QStringLiteral("0"), false);
    TOFXWriter::AddOFXTag(lines, QStringLiteral("<SEVERITY>"), QStringLiteral("INFO"), false);
    if (!ofxTargetIs(&OFXTargetIndexes::dominioContabil))
        TOFXWriter::AddOFXTag(lines, QStringLiteral("<MESSAGE>"), QStringLiteral("OK"), false);
    lines << QStringLiteral("</STATUS>");
}

QString currencyOf(const TParsedAccount* A)
{
    const OFXWriterSettings& settings = ofxWriterSettings();
    if (!A->Currency().isEmpty() && !settings.forceCurrency)
        return TOFXWriter::NormalizeASCII(A->Currency().toUpper());
    return TOFXWriter::NormalizeASCII(settings.defaultCurrency.toUpper());
}

QString accountNumberOf(const TParsedAccount* A)
{
    QString number = trimText(A->TargetAccountID());
    if (number.isEmpty())
        number = trimText(A->AccountID().isEmpty() ? ofxWriterSettings().defaultAccountID : A->AccountID());
    number = TOFXWriter::CleanAccountID(number);
    if (number.isEmpty())
        number = QStringLiteral("1");
    return number.rightJustified(6, QLatin1Char('0'));
}

QString bankIdOf(const TParsedAccount* A)
{
    const OFXWriterSettings& settings = ofxWriterSettings();
    const bool own = settings.keepAsInSource && !A->BankID().isEmpty();
    return TOFXWriter::NormalizeASCII(trimText(own ? A->BankID() : settings.defaultBankID));
}

// An account without a type of its own takes the chosen default type. That is an editable
// text: one of the five OFX bank account types is written as such in upper case, whatever
// case it was typed in (money-market and CD accounts have no code in the type list). Any
// other text is no OFX account type, and Quicken refuses a statement with one; such
// accounts are written as checking, the message set they are in.
QString unknownAccountTypeText()
{
    static const std::array<QLatin1StringView, 5> kBankAccountTypes{
        QLatin1StringView("CHECKING"), QLatin1StringView("SAVINGS"), QLatin1StringView("MONEYMRKT"),
        QLatin1StringView("CREDITLINE"), QLatin1StringView("CD")};
    const QString chosen = asciiUpper(trimText(ofxWriterSettings().defaultAccountType));
    for (const QLatin1StringView type : kBankAccountTypes) {
        if (chosen == type)
            return chosen;
    }
    return QStringLiteral("CHECKING");
}

// ACCTTYPE of a bank-like account; empty for credit cards and investments.
QString accountTypeText(int typeCode)
{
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

void addAccountAggregate(QStringList& lines, const TParsedAccount* A, int typeCode)
{
    const QString& aggregate = namesFor(typeCode).accountAggregate;
    const bool bankLike = typeCode != kCreditCardType && typeCode != kInvestmentType;
    lines << openTag(aggregate);
    if (typeCode == kInvestmentType)
        TOFXWriter::AddOFXTag(lines, QStringLiteral("<BROKERID>"), QStringLiteral("1"), false);
    if (bankLike) {
        TOFXWriter::AddOFXTag(lines, QStringLiteral("<BANKID>"), bankIdOf(A), false);
        TOFXWriter::AddOFXTag(lines, QStringLiteral("<BRANCHID>"), TOFXWriter::NormalizeASCII(ofxWriterSettings().branchID),
                              false);
    }
    TOFXWriter::AddOFXTag(lines, QStringLiteral("<ACCTID>"), accountNumberOf(A), false);
    if (bankLike)
        TOFXWriter::AddOFXTag(lines, QStringLiteral("<ACCTTYPE>"), accountTypeText(typeCode), false);
    lines << closeTag(aggregate);
}

}  // namespace

namespace ofxwriter {

int statementTypeOf(const TParsedAccount* A)
{
    const int code = A ? A->AccountType() : 0;
    if (code != 0)
        return code;
    return TParsedAccount::GetAccountType(ofxWriterSettings().defaultAccountType);
}

}  // namespace ofxwriter

void TOFXWriter::AddOFXHeader(QStringList& OFXLines, const QString& INTUBID)
{
    OFXLines << QStringLiteral("OFXHEADER:100") << QStringLiteral("DATA:OFXSGML") << QStringLiteral("VERSION:102")
             << QStringLiteral("SECURITY:NONE");
    addEncodingLines(OFXLines);
    OFXLines << QStringLiteral("COMPRESSION:NONE") << QStringLiteral("OLDFILEUID:NONE")
             << QStringLiteral("NEWFILEUID:NONE") << QString() << QStringLiteral("<OFX>")
             << QStringLiteral("<SIGNONMSGSRSV1>") << QStringLiteral("<SONRS>");
    addStatus(OFXLines);
    AddOFXTag(OFXLines, QStringLiteral("<DTSERVER>"), OFXDateToStr(platform::clock().now()), false);
    const bool portuguese = ofxTargetIs(&OFXTargetIndexes::dominioContabil);
    AddOFXTag(OFXLines, QStringLiteral("<LANGUAGE>"), portuguese ? QStringLiteral("POR") : QStringLiteral("ENG"), false);
    AddOFXTag(OFXLines, QStringLiteral("<INTU.BID>"), NormalizeASCII(INTUBID), false);
    OFXLines << QStringLiteral("</SONRS>") << QStringLiteral("</SIGNONMSGSRSV1>");
}

void TOFXWriter::AddAccountTypeHeader(QStringList& OFXLines, const TParsedAccount* A)
{
    OFXLines << openTag(namesFor(statementTypeOf(A)).messageSet);
}

void TOFXWriter::AddAccountTypeFooter(QStringList& OFXLines, const TParsedAccount* A)
{
    OFXLines << closeTag(namesFor(statementTypeOf(A)).messageSet);
}

void TOFXWriter::AddAccountHeader(QStringList& OFXLines, const TParsedAccount* A)
{
    if (!A)
        return;
    const int typeCode = statementTypeOf(A);
    const StatementNames& names = namesFor(typeCode);
    OFXLines << openTag(names.wrapper);
    AddOFXTag(OFXLines, QStringLiteral("<TRNUID>"), QStringLiteral("0"), false);
    addStatus(OFXLines);
    OFXLines << openTag(names.response);
    if (typeCode == kInvestmentType)
        AddOFXTag(OFXLines, QStringLiteral("<DTASOF>"), OFXDateToStr(A->MaxDate()), false);
    AddOFXTag(OFXLines, QStringLiteral("<CURDEF>"), currencyOf(A), false);
    addAccountAggregate(OFXLines, A, typeCode);
    OFXLines << openTag(names.transactionList);
    AddOFXTag(OFXLines, QStringLiteral("<DTSTART>"), OFXDateToStr(A->MinDate()), false);
    AddOFXTag(OFXLines, QStringLiteral("<DTEND>"), OFXDateToStr(A->MaxDate()), false);
}

void TOFXWriter::AddAccountFooter(QStringList& OFXLines, const TParsedAccount* A)
{
    if (!A)
        return;
    const int typeCode = statementTypeOf(A);
    const StatementNames& names = namesFor(typeCode);
    OFXLines << closeTag(names.transactionList);
    if (typeCode != kInvestmentType) {
        const OFXWriterSettings& settings = ofxWriterSettings();
        // The end balance typed in the window, once given, stands for every account.
        const bool useGiven = settings.balanceGiven && settings.balance != 0;
        OFXLines << QStringLiteral("<LEDGERBAL>");
        AddOFXTag(OFXLines, QStringLiteral("<BALAMT>"), amountText(useGiven ? settings.balance : A->Balance()), false);
        AddOFXTag(OFXLines, QStringLiteral("<DTASOF>"), OFXDateToStr(A->MaxDate()), false);
        OFXLines << QStringLiteral("</LEDGERBAL>");
    }
    OFXLines << closeTag(names.response) << closeTag(names.wrapper);
}

void TOFXWriter::OFXSecurities(QStringList& OFXLines, const QList<TSecurity*>& LSecurities)
{
    OFXLines << QStringLiteral("<SECLISTMSGSRSV1>") << QStringLiteral("<SECLIST>");
    for (const TSecurity* security : LSecurities) {
        if (!security)
            continue;
        OFXLines << QStringLiteral("<MFINFO>") << QStringLiteral("<SECINFO>") << QStringLiteral("<SECID>")
                 << QStringLiteral("<UNIQUEID>") + NormalizeASCII(security->ID)
                 << QStringLiteral("<UNIQUEIDTYPE>") + NormalizeASCII(security->TypeID) << QStringLiteral("</SECID>");
        AddOFXTag(OFXLines, QStringLiteral("<SECNAME>"), escapeSgml(NormalizeASCII(security->Name.left(255))), false);
        AddOFXTag(OFXLines, QStringLiteral("<TICKER>"), NormalizeASCII(security->Ticker), false);
        OFXLines << QStringLiteral("</SECINFO>") << QStringLiteral("<MFTYPE>OTHER") << QStringLiteral("</MFINFO>");
    }
    OFXLines << QStringLiteral("</SECLIST>") << QStringLiteral("</SECLISTMSGSRSV1>");
}

void TOFXWriter::AddOFXFooter(QStringList& OFXLines)
{
    OFXLines << QStringLiteral("</OFX>");
}
