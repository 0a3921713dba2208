#pragma once

// The statement side of the OFX reader: it takes the tokens of OfxReaderTokenizer one at a
// time and turns them into accounts, transactions and securities of the model. It does not
// build a document tree; a handful of flags (in a statement, in a transaction, in the
// ledger balance, in a transfer target, in the securities list) follow where the text is.
//
// What it tolerates:
// - SGML and XML alike: closing element tags are tokens that match nothing.
// - Tags in any letter case ("<stmttrn>"); only the letters a to z are compared without
//   their case.
// - Several statements in one file (bank, credit card, investment): one account each.
// - A statement opener inside an unclosed statement closes the first statement; a
//   transaction opener inside an unclosed transaction completes the first one.
// - A bank transaction list outside any statement opens a bank statement of its own.
// - The other side of a transfer (BANKACCTTO, CCACCTTO inside a transaction) names another
//   account; nothing in it changes the statement's account.
// - A transaction record without any value ("<STMTTRN></STMTTRN>") makes no transaction.
//   One without a date (no date element, a masked "********", a text that is no date)
//   keeps date 0 and where it stood (TRecordOrigin: its record number and the date text),
//   so that the conversion can leave it out and name it (tests/data/ofx/undated.ofx); so
//   does one whose amount is no number ("<TRNAMT>n/a") or missing (a bank or card line
//   without TRNAMT), which keeps no amount (tests/data/ofx/no_amount.ofx,
//   tests/data/ofx/card_without_amounts.qfx), and the one a file cut off ends inside
//   (tests/data/ofx/cut_off.ofx).
// - A reinvestment (REINVEST) moves no cash: its TOTAL is not written as a cash amount.
// What it ignores: the sign-on block (its ORG, FID and INTU.BID), positions, balances other
// than the ledger balance, and entities anywhere but in names and memos, where they are
// decoded (formats/ofx_entities.h).
//
// Values stay views into the file's text until the transaction they belong to is
// complete; dates and amounts are then read from their digits.

#include "model/import_callbacks.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

class TParsedAccount;
class TParsedTransaction;

// The element names the reader acts on; every other name is Unknown.
enum class OfxName : std::uint8_t {
    Unknown,
    // securities list
    SecList, SecInfo, UniqueId, UniqueIdType, SecName, Ticker,
    // statements and accounts
    StmtRs, CcStmtRs, InvStmtRs, BankTranList, AcctId, CcAcctTo, BankAcctTo, BankId, BranchId, IntuBid, Org, Fid,
    AcctType, DtStart, DtEnd, CurDef, LedgerBal, AvailBal, BalAmt,
    // transactions and their fields
    StmtTrn, TrnType, DtPosted, DtSettle, DtUser, DtTrade, TrnAmt, Total, FitId, Name, Memo, CheckNum, Units,
    UnitPrice, Markup, Commission, OptSellType, OptBuyType, Fees,
    // investment transaction aggregates
    BuyDebt, BuyMf, BuyOpt, BuyOther, BuyStock, ClosureOpt, Income, InvExpense, JrnlFund, JrnlSec, MarginInterest,
    Reinvest, RetOfCap, SellDebt, SellMf, SellOpt, SellOther, SellStock, Split, Transfer,
};

// A tag as the reader sees it: "<NAME>" or "</NAME>" with a known name.
struct OfxTag {
    OfxName name = OfxName::Unknown;
    bool closer = false;

    bool is(OfxName n) const { return name == n && !closer; }
    bool closes(OfxName n) const { return name == n && closer; }
};

// The tag text with its angle brackets ("<stmttrn>", "</BUYMF>"), its letters a to z
// compared without their case. A tag without its closing ">" names nothing.
OfxTag classifyOfxTag(QStringView tag);

// A value of the file, kept as a view while the file's text is at hand. A value that ran
// over a line end lives in a joined copy, which is kept with it.
struct OfxText {
    QStringView view;
    QString copy;

    bool isEmpty() const { return view.isEmpty(); }
    QString toString() const { return view.toString(); }
    void clear()
    {
        view = {};
        copy = QString();
    }
};

class OfxStatementReader {
public:
    explicit OfxStatementReader(const QString& fileName);
    ~OfxStatementReader() = default;
    OfxStatementReader(const OfxStatementReader&) = delete;
    OfxStatementReader& operator=(const OfxStatementReader&) = delete;

    // Handles one token; true when the same token must be handled once more in the next
    // pass (it ended something, and now has to open the next one). valueCopy is the text
    // the value is a view into when the value ran over a line end, else a null text.
    bool handle(OfxTag tag, QStringView value, const QString& valueCopy);
    // The text has ended (not stopped by the load callback): a transaction still open is
    // kept as cut off, so that the conversion names it rather than losing it in silence.
    void endOfData();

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

    // Values collected for the open transaction.
    struct Pending {
        OfxText transType, posted, settle, user, trade, amount, reference, name, memo, checkNum;
        OfxText securityId, securityType, quantity, price, markup, commission;
        OfxText optionSellType, optionBuyType, fees;
        QString action;

        // Every value above but the action, which the aggregate's name gives.
        std::array<OfxText*, 19> texts();
        // Whether the record gave any value at all.
        bool anyText();
    };

private:
    void handleSecurities(OfxTag tag, QStringView value);
    void endSecurity();
    void handleStatementBoundary(OfxTag tag);
    void openStatement(OfxName opener);
    bool handleAccountTag(OfxTag tag, QStringView value);
    void setBalance(QStringView value);
    void handleTransactionBoundary(OfxTag tag);
    void storeTransactionField(OfxTag tag, QStringView value, const QString& valueCopy);
    void completeTransaction(bool cutOff = false);
    void clearPending();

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
    int m_records = 0;  // transaction records opened so far, empty ones included
};
