#pragma once

// One statement line as the readers fill it and the review list and the writer read it.
//
// Every setter marks the transaction touched (except setRawInvestmentAction and
// setRawTag): readers create one transaction per record before they know whether the
// record holds anything and keep it only when it ends touched.
//
// Ownership: a transaction attached to an account is freed with that account unless
// someone frees it first; freeing a transaction detaches it from its account. Split parts
// attached to an account belong to that account; a split part on no account (CSV split
// columns) belongs to its parent transaction and is freed with it.
//
// Storage: a long statement holds hundreds of thousands of these, and most of their
// fields stay empty (bank lines have no security, class or option type). The fields every
// reader fills sit in the object; the others live in a block made on their first write,
// so an object without investment or QIF-only data stays small.

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "model/account_type_code.h"

class TParsedAccount;
struct TAccountKey;

// Where a record stood in its file, kept by the readers for a transaction without a date or
// an amount, or cut off by the end of its file, so that it can be named when the conversion
// leaves it out: the file's name, the line the
// record begins on (QIF, CSV; counted from 1 in the file as it is) or, for OFX, whose
// records need not stand on lines of their own, the record's number among the file's
// transaction records, and the date text as read (empty when there was none).
struct TRecordOrigin {
    QString file;
    int line = 0;
    int record = 0;
    QString dateText;
};

class TParsedTransaction {
public:
    TParsedTransaction() = default;
    // Attaches to anAccount (when given) without marking the transaction touched.
    explicit TParsedTransaction(TParsedAccount* anAccount);
    // Attaches through AssignAccount, so the new transaction starts touched.
    TParsedTransaction(const QString& anAccountLabel, const QString& AFileName);
    virtual ~TParsedTransaction();

    TParsedTransaction(const TParsedTransaction&) = delete;
    TParsedTransaction& operator=(const TParsedTransaction&) = delete;

    // --- operations ---
    double GetSplitAmounts(int part) const;     // 0 outside the split list
    QString GetSplitCategory(int part) const;   // empty outside the split list
    int AddSplitTransaction(TParsedTransaction* T);
    // Whether a split part has an amount other than 0.
    bool HasSplitAmounts() const;
    // What the split parts leave of the amount: Amount less the sum of the parts' amounts,
    // in whole cents; 0 when they add up to it (to less than half a cent).
    double SplitRemainder() const;
    // The last step of a record's split parts, which are written in the record's place.
    // Parts without any amount split nothing: they are freed and the transaction is no
    // longer a split parent (or nothing of it would be written). Parts that do not add up
    // to an amount of the transaction's own (ownAmount) get the rest as one more part,
    // which newPart makes as the reader makes its parts: the lines written then add up to
    // the record and to what its balance counts (tests/data/qif/split_totals.qif).
    void SettleSplitParts(bool ownAmount, const std::function<TParsedTransaction*()>& newPart);
    // Attaches to the first registered account with that key (TAccountKey), or to a new
    // one made for AFileName, and marks the transaction touched.
    TParsedAccount* AssignAccount(const TAccountKey& key, const QString& AFileName);
    // The same for the account with that label and neither currency nor bank ID.
    TParsedAccount* AssignAccount(const QString& anAccountLabel, const QString& AFileName);
    TParsedAccount* SwitchAccount(TParsedAccount* A);
    int NeedReverse() const;
    // Forgets the account without detaching, then frees the transaction. The caller must
    // have taken it off the account's list already (or be discarding that list).
    void DestroyButKeepAccount();
    // Where the transaction came from, when a reader kept it (see TRecordOrigin); none
    // otherwise. Setting it marks nothing touched.
    const TRecordOrigin* Origin() const { return m_extra ? m_extra->origin.get() : nullptr; }
    void setOrigin(TRecordOrigin origin);
    // An amount the record wrote that is no number ("n/a", "abc"; the text as read), or none
    // at all where one was due (a dated CSV row with empty amount cells; an empty text): the
    // transaction has no amount, and a 0.00 would look real. Setting it marks nothing
    // touched; the amount fields stay as they are.
    bool AmountMissing() const { return m_extra && m_extra->missingAmount.has_value(); }
    QString MissingAmountText() const { return AmountMissing() ? *m_extra->missingAmount : QString(); }
    void setAmountMissing(const QString& text) { extra().missingAmount = text; }
    // The file ends inside this record (a download cut off in the middle): what it holds
    // may be only part of it, so it is not written but named. Setting it marks nothing
    // touched.
    bool CutOff() const { return m_extra && m_extra->cutOff; }
    void setCutOff() { extra().cutOff = true; }
    void SetNotTouched() { m_touched = false; }
    void SetTouched() { m_touched = true; }
    void PopulateSecurityById();
    void PopulateSecurityByName();
    void RegisterSecurityByName();
    bool HasCategory() const { return m_hasCategory; }
    bool HasMemo() const { return m_hasMemo; }
    bool HasCategoryOrMemo() const { return m_hasCategory || m_hasMemo; }
    bool HasAmount() const { return m_hasAmount; }
    void EnhanceMemo();
    // A memorized transaction (a QIF "!Type:Memorized" list, which a money program's full
    // export holds): it stays on its account but is no statement line, so it is neither
    // written nor counted in a balance. Setting it marks nothing touched; a change takes its
    // date out of its account's date range, or puts it in.
    void setMemorized(bool v);
    // Whether the transaction counts in its account's running balance: a statement line,
    // neither a split part (its parent's amount holds it) nor memorized.
    bool CountsInBalance() const { return !m_splitPart && !m_memorized; }
    // Whether its date counts in its account's date range (the written statement's start
    // and end): a statement line or a part of one, which carries its date; not memorized,
    // nor a part of a memorized transaction.
    bool CountsInDateRange() const { return !m_memorized && !(m_splitOwner && m_splitOwner->m_memorized); }
    // What the transaction's statement lines add up to: for a split transaction without an
    // amount of its own (a QIF record of split lines only) the sum of its parts, which are
    // written in its place; else Amount.
    double StatementAmount() const;

    // --- stored properties ---
    int Row() const { return m_row; }
    void setRow(int v) { m_row = v; touch(); }
    int Id() const { return m_extra ? m_extra->id : 0; }
    void setId(int v) { extra().id = v; touch(); }
    QString RawDate() const { return m_rawDate; }
    void setRawDate(const QString& v) { m_rawDate = v; touch(); }
    double Date() const { return m_date; }
    void setDate(double v);
    double SettleDate() const { return m_settleDate; }
    void setSettleDate(double v) { m_settleDate = v; touch(); }
    double TradeDate() const { return m_tradeDate; }
    void setTradeDate(double v) { m_tradeDate = v; touch(); }
    double InitiatedDate() const { return m_initiatedDate; }
    void setInitiatedDate(double v) { m_initiatedDate = v; touch(); }
    int TransactionType() const { return m_transactionType; }  // 0 not known, 1 debit, 2 credit
    void setTransactionType(int v) { m_transactionType = v; touch(); }
    double AmountIn() const { return m_amountIn; }
    void setAmountIn(double v) { m_amountIn = v; m_hasAmount = true; touch(); }
    double AmountOut() const { return m_amountOut; }
    void setAmountOut(double v) { m_amountOut = v; m_hasAmount = true; touch(); }
    double Amount() const { return m_amountIn - m_amountOut; }
    void setAmount(double v);
    int Category() const { return m_category; }
    void setCategory(int v) { m_category = v; touch(); }
    QString RawCategory() const { return m_rawCategory; }
    void setRawCategory(const QString& v);
    QString RawClass() const { return extraText(&Extra::rawClass); }
    void setRawClass(const QString& v) { extra().rawClass = v; touch(); }
    QString ParentClass() const { return extraText(&Extra::parentClass); }
    void setParentClass(const QString& v) { extra().parentClass = v; touch(); }
    QString IIFType() const { return extraText(&Extra::iifType); }
    void setIIFType(const QString& v) { extra().iifType = v; touch(); }
    // Only setRawCategory writes the category text, so the last text given to it is the
    // category itself.
    QString RawJustCategory() const { return m_rawCategory; }
    QString RawTag() const { return extraText(&Extra::rawTag); }
    void setRawTag(const QString& v) { extra().rawTag = v; }  // plain field: does not touch
    QString InvItem() const { return extraText(&Extra::invItem); }
    void setInvItem(const QString& v) { extra().invItem = v; touch(); }
    QString Payee() const { return m_payee; }
    void setPayee(const QString& v) { m_payee = v; m_mappedPayee = v; touch(); }
    QString MappedPayee() const { return m_mappedPayee; }
    void setMappedPayee(const QString& v) { m_mappedPayee = v; touch(); }
    QString NameType() const { return extraText(&Extra::nameType); }
    void setNameType(const QString& v) { extra().nameType = v; touch(); }
    QString Memo() const { return m_memo; }
    void setMemo(const QString& v) { m_memo = v; m_hasMemo = true; touch(); }
    QString Reference() const { return m_reference; }
    void setReference(const QString& v) { m_reference = v; touch(); }
    QString Reference2() const { return extraText(&Extra::reference2); }
    void setReference2(const QString& v) { extra().reference2 = v; touch(); }
    int AlreadyAdded() const { return m_extra ? m_extra->alreadyAdded : 0; }
    void setAlreadyAdded(int v) { extra().alreadyAdded = v; touch(); }
    QString CheckNum() const { return m_checkNum; }
    void setCheckNum(const QString& v) { m_checkNum = v; touch(); }
    QString TransType() const { return m_transType; }
    void setTransType(const QString& v) { m_transType = v; touch(); }
    QString OptionSellType() const { return extraText(&Extra::optionSellType); }
    void setOptionSellType(const QString& v) { extra().optionSellType = v; touch(); }
    QString OptionBuyType() const { return extraText(&Extra::optionBuyType); }
    void setOptionBuyType(const QString& v) { extra().optionBuyType = v; touch(); }
    double Balance() const { return m_balance; }
    void setBalance(double v) { m_balance = v; touch(); }
    TParsedAccount* Account() const { return m_account; }
    QString Entry() const { return extraText(&Extra::entry); }
    void setEntry(const QString& v) { extra().entry = v; touch(); }
    bool IsAdjustment() const { return m_extra && m_extra->isAdjustment; }
    void setIsAdjustment(bool v) { extra().isAdjustment = v; touch(); }
    bool Billable() const { return m_extra && m_extra->billable; }
    void setBillable(bool v) { extra().billable = v; touch(); }
    QString Address() const { return extraText(&Extra::address); }
    void setAddress(const QString& v) { extra().address = v; touch(); }
    QString Cleared() const { return m_cleared; }
    void setCleared(const QString& v) { m_cleared = v; touch(); }
    QString Reimbursed() const { return extraText(&Extra::reimbursed); }
    void setReimbursed(const QString& v) { extra().reimbursed = v; touch(); }
    QString InvestmentAction() const { return extraText(&Extra::investmentAction); }
    void setInvestmentAction(const QString& v) { extra().investmentAction = v; touch(); }
    QString RawInvestmentAction() const { return extraText(&Extra::rawInvestmentAction); }
    void setRawInvestmentAction(const QString& v) { extra().rawInvestmentAction = v; }  // does not touch
    QString SecurityName() const { return extraText(&Extra::securityName); }
    void setSecurityName(const QString& v) { extra().securityName = v; touch(); }
    QString SecurityID() const { return extraText(&Extra::securityID); }
    void setSecurityID(const QString& v) { extra().securityID = v; touch(); }
    QString Ticker() const { return extraText(&Extra::ticker); }
    void setTicker(const QString& v) { extra().ticker = v; touch(); }
    QString SecurityType() const { return extraText(&Extra::securityType); }
    void setSecurityType(const QString& v) { extra().securityType = v; touch(); }
    double Price() const;
    void setPrice(double v) { extra().price = v; touch(); }
    double Quantity() const { return m_extra ? m_extra->quantity : 0; }
    void setQuantity(double v) { extra().quantity = v; touch(); }
    double Commission() const { return m_extra ? m_extra->commission : 0; }
    void setCommission(double v) { extra().commission = v; touch(); }
    double AmountTransferred() const { return m_extra ? m_extra->amountTransferred : 0; }
    void setAmountTransferred(double v) { extra().amountTransferred = v; touch(); }
    const QList<TParsedTransaction*>& Split() const { return m_extra ? m_extra->split : noParts(); }  // does not own the parts
    bool isTouched() const { return m_touched; }
    bool SplitPart() const { return m_splitPart; }
    void setSplitPart(bool v) { m_splitPart = v; touch(); }
    bool SplitParent() const { return m_splitParent; }
    void setSplitParent(bool v) { m_splitParent = v; touch(); }
    double SplitAmount() const;
    void setSplitAmount(double v) { m_splitAmount = v; touch(); }
    double Fees() const { return m_extra ? m_extra->fees : 0; }
    void setFees(double v) { extra().fees = v; touch(); }
    double Markup() const { return m_extra ? m_extra->markup : 0; }
    void setMarkup(double v) { extra().markup = v; touch(); }

    // --- computed properties ---
    QString ClassTag() const { return RawClass().isEmpty() ? RawTag() : RawClass(); }
    QString Notes() const;
    QString Description() const { return m_payee.isEmpty() ? m_memo : m_payee; }
    QString DescriptionOriginal() const { return Description(); }
    QString NotesWithoutCategory() const;
    // Texts of the attached account; empty (0 for numbers) without one.
    QString FileName() const;
    QString AccountName() const;
    QString AccountID() const;
    QString BankID() const;
    QString BranchID() const;
    QString AccountRawType() const;
    TAccountTypeCode AccountType() const;
    QString Currency() const;
    QString IntuBID() const;
    QString FinancialOrganization() const;
    QString FinancialOrganizationID() const;
    double AccountBalance() const;
    QString ParentAccountType() const;
    QString ParentAccountName() const;
    QString ParentAccountID() const;

private:
    friend class TParsedAccount;

    // The fields that bank lines leave empty: investment data, QIF-only texts, the slots
    // nothing writes and the split list. Made on the first write of any of them.
    struct Extra {
        int id = 0;
        int alreadyAdded = 0;
        double price = 0;
        double quantity = 0;
        double commission = 0;
        double amountTransferred = 0;
        double fees = 0;
        double markup = 0;
        bool isAdjustment = false;
        bool billable = false;
        bool cutOff = false;
        QString rawClass;
        QString parentClass;
        QString iifType;
        QString rawTag;
        QString invItem;
        QString nameType;
        QString reference2;
        QString address;
        QString reimbursed;
        QString investmentAction;
        QString rawInvestmentAction;
        QString securityName;
        QString securityID;
        QString ticker;
        QString securityType;
        QString optionSellType;
        QString optionBuyType;
        QString entry;
        QList<TParsedTransaction*> split;
        std::unique_ptr<TRecordOrigin> origin;  // kept for the transactions left out only
        std::optional<QString> missingAmount;
    };

    void touch() { m_touched = true; }
    double splitPartsTotal() const;
    Extra& extra();
    QString extraText(QString Extra::*field) const { return m_extra ? (*m_extra).*field : QString(); }
    static const QList<TParsedTransaction*>& noParts();
    TParsedAccount* parentAccount() const;
    void takeOffSplitParent();
    void freeOwnedSplitParts();

    double m_date = 0;
    double m_initiatedDate = 0;
    double m_settleDate = 0;  // the OFX reader gives every transaction both dates
    double m_tradeDate = 0;
    double m_amountIn = 0;
    double m_amountOut = 0;
    double m_balance = 0;
    double m_splitAmount = 0;
    TParsedAccount* m_account = nullptr;
    // Where this transaction stands in its account's list, so that taking it off is
    // immediate; -1 when it is on no list.
    qsizetype m_accountSlot = -1;
    // The transaction whose Split list holds this one, so that either side can go first.
    TParsedTransaction* m_splitOwner = nullptr;
    std::unique_ptr<Extra> m_extra;
    int m_row = 0;
    int m_transactionType = 0;
    int m_category = 0;
    bool m_touched = false;
    bool m_splitPart = false;
    bool m_splitParent = false;
    bool m_hasCategory = false;
    bool m_hasMemo = false;
    bool m_hasAmount = false;
    bool m_memorized = false;
    QString m_rawDate;
    QString m_rawCategory;
    QString m_memo;
    QString m_payee;
    QString m_mappedPayee;
    QString m_reference;
    QString m_checkNum;
    QString m_transType;
    QString m_cleared;
};
