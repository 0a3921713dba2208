#pragma once

// The QFX writer: the lines of an OFX 1.02 SGML document with Intuit's INTU.BID sign-on
// element, as Quicken and similar programs take it as a Web Connect download. The lines go
// to a list the caller owns, or to an output that writes them straight into the bytes of
// the file in the chosen encoding (formats/qfx_output.h); the writer never touches a file.
// Its behaviour follows the process-wide OFXWriterSettings, set through the class setters
// below before writing.
//
// A document is written in this order: AddOFXHeader; for each message set group with
// something to write (bank-like accounts, credit cards, investments) AddAccountTypeHeader,
// then for each account AddAccountHeader, AddTransaction per transaction and
// AddAccountFooter; AddAccountTypeFooter; OFXSecurities after the investment group;
// AddOFXFooter last.

#include "model/account_type_code.h"

#include <QHash>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class QfxOutput;
class TParsedAccount;
class TParsedTransaction;
class TSecurity;

class TOFXWriter {
public:
    TOFXWriter() = delete;

    // Settings (see formats/ofx_writer_settings.h for their start values).
    static void SetOFXVersion(int OFXVersion);
    static void SetQFXVersion(int QFXVersion);
    static void SetEncoding(const QString& encoding);
    static void SetDefaultAccountID(const QString& s);  // trimmed; empty restores "10000001"
    static void SetDefaultBankID(const QString& s);     // trimmed; empty restores "122000661"
    static void SetDefaultCurrency(const QString& s);
    static void SetDefaultAccountType(const QString& s);
    static void SetBranchID(const QString& value);  // trimmed
    static void SetBalance(double value);           // also marks the end balance as given
    static void SetNonNumericChecks(bool value);
    static void SetPayeeMemoDuplicate(bool Value);
    static void SetDeterministicReference(bool value);
    static void MakeSplitTransactionsSeparate(bool value);
    static void SetDefaultBankingINTUBID(const QString& s);
    static void SetDefaultCreditCardINTUBID(const QString& s);
    static void SetDefaultInvestmentINTUBID(const QString& s);
    static void SetSwitchPayeeDescription(bool value);
    static void SetAddDescriptionToPayee(bool value);
    static void SetCloseAllTags(bool value);
    static void SetKeepAsInSource(bool value);
    static void SetForceCurrency(bool Force, const QString& Currency);  // also the default currency
    static void SetGenerateUniqueReference(bool value);
    static void SetLimitMemo(int value, bool limit);

    static QString GetDefaultAccountID();
    static QString GetDefaultBankID();
    static QString GetDefaultCurrency();
    static QString GetDefaultAccountType();
    static QString GetDefaultBankingINTUBID();
    static QString GetDefaultCreditCardINTUBID();
    static QString GetDefaultInvestmentINTUBID();

    // Target and encoding lists: each clears the list and fills it; the two target lists
    // also record each entry's index, which is what the target rules compare against.
    static void FillQFXVersions(QStringList& list);
    static void FillOFXVersions(QStringList& list);
    static void FillOFXEncoding(QStringList& list);

    // Document blocks; each appends to OFXLines.
    static void AddOFXHeader(QStringList& OFXLines, const QString& INTUBID);
    static void AddAccountTypeHeader(QStringList& OFXLines, const TParsedAccount* A);
    static void AddAccountHeader(QStringList& OFXLines, const TParsedAccount* A);
    // Changes the model: the cleaned check number is stored back, and split parts take
    // their parent's date, a payee made from their category and, without a memo, one
    // made from the parent's.
    static void AddTransaction(QStringList& OFXLines, TParsedTransaction* T);
    static void AddAccountFooter(QStringList& OFXLines, const TParsedAccount* A);
    static void AddAccountTypeFooter(QStringList& OFXLines, const TParsedAccount* A);
    static void OFXSecurities(QStringList& OFXLines, const QList<TSecurity*>& LSecurities);
    static void AddOFXFooter(QStringList& OFXLines);

    // One element line: the tag and the trimmed value; nothing when the value is blank.
    static void AddOFXTag(QStringList& OFXLines, const QString& OFXTag, const QString& value, bool CloseThisTag);
    // The same with every "<" and ">" taken out of the value, never closed.
    static void TransactionItemToOFX(QStringList& OFXLines, const QString& OFXType, const QString& OFXValue);

    // The same blocks and element lines written to an output; all dates of one output
    // carry the time zone text asked of the clock once.
    static void AddOFXHeader(QfxOutput& out, const QString& INTUBID);
    static void AddAccountTypeHeader(QfxOutput& out, const TParsedAccount* A);
    static void AddAccountHeader(QfxOutput& out, const TParsedAccount* A);
    static void AddTransaction(QfxOutput& out, TParsedTransaction* T);
    static void AddAccountFooter(QfxOutput& out, const TParsedAccount* A);
    static void AddAccountTypeFooter(QfxOutput& out, const TParsedAccount* A);
    static void OFXSecurities(QfxOutput& out, const QList<TSecurity*>& LSecurities);
    static void AddOFXFooter(QfxOutput& out);
    static void AddOFXTag(QfxOutput& out, QStringView OFXTag, QStringView value, bool CloseThisTag);
    static void TransactionItemToOFX(QfxOutput& out, QStringView OFXType, QStringView OFXValue);

    // A day number as OFX date-time text with the current whole-hour UTC offset, e.g.
    // "20240115130000.000[-5]". An empty format means 'yyyyMMDDHHNNSS".000"'.
    static QString OFXDateToStr(double d, const QString& ADateFormat = QString());
    static QString OFXDateToStrShort(double d);

    // The type an account's statement is written as: the one rule for the message set it
    // goes in, its element names and its ACCTTYPE. The account's own type code; when it has
    // none, bank for an account whose statement named one of the OFX bank account types
    // (CHECKING, SAVINGS, MONEYMRKT, CREDITLINE or CD, in any letter case; it is written
    // with that type), else the code of the default account type setting. None when that
    // setting names no type the list knows: the bank message set then, with the setting as
    // ACCTTYPE when it is an OFX bank account type, else CHECKING.
    static TAccountTypeCode StatementAccountType(const TParsedAccount* A);

    // The ACCTID an account is written with when it is alone: its own number (the target
    // number when set), else the default account ID, with every character but the digits
    // removed, "1" when none is left, padded with zeros to six digits.
    static QString StatementAccountID(const TParsedAccount* A);
    // The ACCTID of each account of one document. A finance program knows an account by
    // its number and books two statements with one number into one account, so no two
    // accounts share one: an account keeps StatementAccountID when no other account of the
    // document has it; accounts that would share one each get a number made from their own
    // name, number, currency and bank ID (the last twelve digits of a 64-bit FNV-1a hash of
    // them), the same in every run and every file whatever the order of the accounts.
    // Accounts read from two files with all four alike are one account and share theirs.
    static QHash<const TParsedAccount*, QString> DocumentAccountIDs(const QList<const TParsedAccount*>& accounts);

    static QString CleanAccountID(const QString& s);
    static QString NormalizeASCII(const QString& s);
    static QString GetInvestmentAction(const QString& RawAction);
    static bool InjectIntuitID(QStringList& list, const QString& INTU_BID, bool ForceCurrency,
                               const QString& Currency);
};
