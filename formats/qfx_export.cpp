#include "formats/qfx_export.h"

#include "formats/qfx_output.h"

#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "model/security.h"
#include "platform/code_page.h"
#include "platform/path_parts.h"
#include "platform/regional_settings.h"
#include "platform/whole_file.h"


#include <exception>

namespace {

// Numbers in the file are written with "." whatever the user's regional settings say;
// the user's separator comes back however the writing ends.
class DecimalPointForWriting {
public:
    explicit DecimalPointForWriting(QChar restoreTo) : m_restoreTo(restoreTo) {}
    ~DecimalPointForWriting() { platform::regionalSettings().decimalSeparator = m_restoreTo; }
    DecimalPointForWriting(const DecimalPointForWriting&) = delete;
    DecimalPointForWriting& operator=(const DecimalPointForWriting&) = delete;
    void engage() { platform::regionalSettings().decimalSeparator = QLatin1Char('.'); }

private:
    QChar m_restoreTo;
};

void applyEncodingAndBalance(const TQfxOutputOptions& options)
{
    TOFXParser::SetEncoding(options.encoding);
    TOFXParser::SetBalance(options.balance);
}

void applyRemainingSettings(const TQfxOutputOptions& options)
{
    TOFXParser::SetPayeeMemoDuplicate(options.payeeMemoDuplicate);
    TOFXParser::SetDefaultCurrency(options.currency);
    TOFXParser::SetDefaultBankID(options.bankID);
    TOFXParser::SetDefaultAccountID(options.accountNumber);
    TOFXParser::SetDefaultAccountType(options.accountType);
    TOFXParser::SetNonNumericChecks(true);
    TOFXParser::SetQFXVersion(options.target);
    TOFXParser::SetBranchID(options.branchID);
    TOFXParser::SetDeterministicReference(options.deterministicReference);
    TOFXParser::SetDefaultBankingINTUBID(options.intuBid);
    TOFXParser::SetDefaultCreditCardINTUBID(options.intuBid);
    TOFXParser::MakeSplitTransactionsSeparate(true);
}

}  // namespace

const QList<TAccountTypeCode>& TQfxExport::bankTypes()
{
    // None: a default account type that the list does not know. Such accounts are written
    // as bank accounts; leaving them out of every message set would silently drop their
    // transactions from the file.
    static const QList<TAccountTypeCode> types{kAccountTypeBank, kAccountTypeSavings,    kAccountTypeCreditLine,
                                               kAccountTypeCash, kAccountTypeOtherAsset, kAccountTypeOtherLiability,
                                               kAccountTypeNone};
    return types;
}

const QList<TAccountTypeCode>& TQfxExport::creditCardTypes()
{
    static const QList<TAccountTypeCode> types{kAccountTypeCreditCard};
    return types;
}

const QList<TAccountTypeCode>& TQfxExport::investmentTypes()
{
    static const QList<TAccountTypeCode> types{kAccountTypeInvestment};
    return types;
}

TQfxWriteResult TQfxExport::writeFile(const QList<TParsedTransaction*>& rows, const TQfxOutputOptions& options,
                                      const QString& path, QChar userDecimalSeparator)
{
    DecimalPointForWriting decimalPoint(userDecimalSeparator);
    TQfxWriteResult result;
    try {
        applyEncodingAndBalance(options);
        decimalPoint.engage();
        applyRemainingSettings(options);
        const QByteArray bytes = documentBytes(rows, options.intuBid, options.encoding);
        if (!platform::writeFileAtomically(path, bytes, &result.problem))
            result.outcome = result.problem.kind == platform::FileProblem::Kind::LinkOfAnotherAccount
                                 ? TQfxWriteResult::Outcome::LinkRefused
                                 : TQfxWriteResult::Outcome::NotSaved;
    } catch (const std::exception& error) {
        // The writer gave up (out of memory for the document, say); the file is as it was.
        result.outcome = TQfxWriteResult::Outcome::WriterFailed;
        result.writerError = QString::fromLocal8Bit(error.what());
    }
    return result;
}

void TQfxExport::PrepareOFXAccountType(QfxOutput& out, const QList<TParsedTransaction*>& rows,
                                       const QList<TAccountTypeCode>& ATypes)
{
    bool headerWritten = false;
    const TParsedAccount* openAccount = nullptr;
    bool blockOpen = false;
    // Rows come in runs of one account: its type is worked out once a run.
    const TParsedAccount* typedAccount = nullptr;
    bool typeWanted = false;
    for (TParsedTransaction* transaction : rows) {
        if (!transaction)
            continue;
        const TParsedAccount* account = transaction->Account();
        if (account != typedAccount || !typedAccount) {
            typedAccount = account;
            typeWanted = ATypes.contains(TOFXParser::StatementAccountType(account));
        }
        if (!typeWanted)
            continue;
        if (!headerWritten) {
            TOFXParser::AddAccountTypeHeader(out, account);
            headerWritten = true;
        }
        // Rows of two accounts interleaved by a sort give one block per run of rows.
        if (!blockOpen || account != openAccount) {
            if (blockOpen)
                TOFXParser::AddAccountFooter(out, openAccount);
            TOFXParser::AddAccountHeader(out, account);
            openAccount = account;
            blockOpen = true;
        }
        TOFXParser::AddTransaction(out, transaction);
    }
    if (blockOpen)
        TOFXParser::AddAccountFooter(out, openAccount);
    if (headerWritten) {
        TOFXParser::AddAccountTypeFooter(out, openAccount);
        if (ATypes.contains(kAccountTypeInvestment))
            TOFXParser::OFXSecurities(out, {});
    }
}

void TQfxExport::PrepareOFXAccountType(QStringList& OFXLines, const QList<TParsedTransaction*>& rows,
                                       const QList<TAccountTypeCode>& ATypes)
{
    toLines(OFXLines, [&](QfxOutput& out) { PrepareOFXAccountType(out, rows, ATypes); });
}

void TQfxExport::writeDocument(QfxOutput& out, const QList<TParsedTransaction*>& rows, const QString& intuBid)
{
    // One entry for each run of rows of one account; DocumentAccountIDs passes over the
    // repeats of an account whose rows come in several runs.
    QList<const TParsedAccount*> accounts;
    for (const TParsedTransaction* transaction : rows) {
        const TParsedAccount* account = transaction ? transaction->Account() : nullptr;
        if (account && (accounts.isEmpty() || accounts.last() != account))
            accounts.append(account);
    }
    out.setAccountIDs(TOFXParser::DocumentAccountIDs(accounts));
    TOFXParser::AddOFXHeader(out, intuBid);
    PrepareOFXAccountType(out, rows, bankTypes());
    PrepareOFXAccountType(out, rows, creditCardTypes());
    PrepareOFXAccountType(out, rows, investmentTypes());
    TOFXParser::AddOFXFooter(out);
}

QByteArray TQfxExport::documentBytes(const QList<TParsedTransaction*>& rows, const QString& intuBid,
                                     const QString& encoding)
{
    // About 180 bytes per transaction, so the buffer seldom has to grow.
    constexpr qsizetype kBytesPerTransaction = 192;
    QfxByteOutput out(encoding, 4096 + rows.size() * kBytesPerTransaction);
    writeDocument(out, rows, intuBid);
    return out.takeBytes();
}

QString TQfxExport::proposedFileName(const QString& fileNameBoxText, bool showsPlaceholder)
{
    const QString stem = platform::withoutExtension(platform::fileNameOf(fileNameBoxText));
    if (showsPlaceholder || stem.isEmpty())
        return QStringLiteral("file1.qfx");
    return withQfxExtension(stem);
}

QString TQfxExport::withQfxExtension(const QString& name)
{
    return platform::withoutExtension(name) + QLatin1String(".qfx");
}

QString TQfxExport::savedFileName(const QString& chosen)
{
    if (platform::lowerExtension(chosen) == QLatin1String(".qfx"))
        return chosen;
    return withQfxExtension(chosen);
}
