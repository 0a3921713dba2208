#pragma once

// The statement side of the OFX reader: it takes the tokens of OfxReaderTokenizer one at a
// time and turns them into accounts, transactions and securities of the model. It does not
// build a document tree; a handful of flags (in a statement, in a transaction, in the
// ledger balance, in a transfer target, in the securities list) follow where the text is.
//
// What it tolerates:
// - SGML and XML alike: closing element tags are tokens that match nothing.
// - Several statements in one file (bank, credit card, investment): one account each.
// - A statement opener inside an unclosed statement closes the first statement; a
//   transaction opener inside an unclosed transaction completes the first one.
// - A bank transaction list outside any statement opens a bank statement of its own.
// - The other side of a transfer (BANKACCTTO, CCACCTTO inside a transaction) names another
//   account; nothing in it changes the statement's account.
// What it ignores: the sign-on block (its ORG, FID and INTU.BID), positions, balances other
// than the ledger balance, and every entity but "&amp;" in names and memos.

#include "model/import_callbacks.h"

#include <QList>
#include <QString>

class TParsedAccount;

class OfxStatementReader {
public:
    explicit OfxStatementReader(const QString& fileName);
    ~OfxStatementReader() = default;
    OfxStatementReader(const OfxStatementReader&) = delete;
    OfxStatementReader& operator=(const OfxStatementReader&) = delete;

    // Handles one token; true when the same token must be handled once more in the next
    // pass (it ended something, and now has to open the next one).
    bool handle(const QString& tag, const QString& value);

    // After reading: balances, securities, memo clean-up, then every transaction through
    // the item callback, each followed by a progress report.
    void report(const TLoadCallback& loadCallback, const TImportItemCallback& itemCallback);
    // Frees the current account when it ended without transactions.
    void dropEmptyCurrentAccount();
    // When reading failed: the current account keeps its transactions with balances
    // applied, or is freed when it has none.
    void settleAfterFailure();

    // Transactions made so far.
    int count() const { return m_count; }

    // Text values collected for the open transaction.
    struct Pending {
        QString transType, posted, settle, user, trade, amount, reference, name, memo, checkNum;
        QString securityId, securityType, quantity, price, markup, commission;
        QString optionSellType, optionBuyType, fees, action;
    };

    // Handlers of the account tags; public so that the tag table can name them.
    void setAccountId(const QString& value);
    void setBankId(const QString& value);
    void setBranchId(const QString& value);
    void setIntuBid(const QString& value);
    void setOrganization(const QString& value);
    void setOrganizationId(const QString& value);
    void setAccountType(const QString& value);
    void setCurrency(const QString& value);
    void setBalance(const QString& value);
    void ignoreValue(const QString&) {}
    void transferTargetOn(const QString&) { m_transferTarget = true; }
    void transferTargetOff(const QString&) { m_transferTarget = false; }
    void ledgerBalanceOn(const QString&) { m_ledgerBalance = true; }
    void ledgerBalanceOff(const QString&) { m_ledgerBalance = false; }

private:
    void handleSecurities(const QString& tag, const QString& value);
    void endSecurity();
    void handleStatementBoundary(const QString& tag);
    void openStatement(const QString& tag);
    bool handleAccountTag(const QString& tag, const QString& value);
    void handleTransactionBoundary(const QString& tag);
    void storeTransactionField(const QString& tag, const QString& value);
    void completeTransaction();
    void fillTransaction(class TParsedTransaction& t) const;
    void leaveTransferTargets();

    TParsedAccount* currentAccount();
    TParsedAccount* newAccount();
    void applyBalance(TParsedAccount* account);
    void reportAccount(TParsedAccount* account, const TLoadCallback& loadCallback,
                       const TImportItemCallback& itemCallback);

    QString m_fileName;
    QList<TParsedAccount*> m_accounts;  // made by this call, in creation order; not owned
    TParsedAccount* m_current = nullptr;

    bool m_inStatement = false;
    bool m_openTransaction = false;
    bool m_ledgerBalance = false;
    bool m_transferTarget = false;  // inside BANKACCTTO or CCACCTTO: the other side of a transfer
    bool m_inSecuritiesList = false;
    bool m_again = false;

    QString m_secId, m_secIdType, m_secName, m_secTicker;
    Pending m_pending;
    int m_count = 0;
};
