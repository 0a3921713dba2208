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

#include <QList>
#include <QString>

#include "model/account_type_code.h"

class TParsedAccount;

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
    TParsedAccount* AssignAccount(const QString& anAccountLabel, const QString& AFileName);
    TParsedAccount* SwitchAccount(TParsedAccount* A);
    int NeedReverse() const;
    // Forgets the account without detaching, then frees the transaction. The caller must
    // have taken it off the account's list already (or be discarding that list).
    void DestroyButKeepAccount();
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

    // --- stored properties ---
    int Row() const { return m_row; }
    void setRow(int v) { m_row = v; touch(); }
    int Id() const { return m_id; }
    void setId(int v) { m_id = v; touch(); }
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
    QString RawClass() const { return m_rawClass; }
    void setRawClass(const QString& v) { m_rawClass = v; touch(); }
    QString ParentClass() const { return m_parentClass; }
    void setParentClass(const QString& v) { m_parentClass = v; touch(); }
    QString IIFType() const { return m_iifType; }
    void setIIFType(const QString& v) { m_iifType = v; touch(); }
    QString RawJustCategory() const { return m_rawJustCategory; }
    QString RawTag() const { return m_rawTag; }
    void setRawTag(const QString& v) { m_rawTag = v; }  // plain field: does not touch
    QString InvItem() const { return m_invItem; }
    void setInvItem(const QString& v) { m_invItem = v; touch(); }
    QString Payee() const { return m_payee; }
    void setPayee(const QString& v) { m_payee = v; m_mappedPayee = v; touch(); }
    QString MappedPayee() const { return m_mappedPayee; }
    void setMappedPayee(const QString& v) { m_mappedPayee = v; touch(); }
    QString NameType() const { return m_nameType; }
    void setNameType(const QString& v) { m_nameType = v; touch(); }
    QString Memo() const { return m_memo; }
    void setMemo(const QString& v) { m_memo = v; m_hasMemo = true; touch(); }
    QString Reference() const { return m_reference; }
    void setReference(const QString& v) { m_reference = v; touch(); }
    QString Reference2() const { return m_reference2; }
    void setReference2(const QString& v) { m_reference2 = v; touch(); }
    int AlreadyAdded() const { return m_alreadyAdded; }
    void setAlreadyAdded(int v) { m_alreadyAdded = v; touch(); }
    QString CheckNum() const { return m_checkNum; }
    void setCheckNum(const QString& v) { m_checkNum = v; touch(); }
    QString TransType() const { return m_transType; }
    void setTransType(const QString& v) { m_transType = v; touch(); }
    QString OptionSellType() const { return m_optionSellType; }
    void setOptionSellType(const QString& v) { m_optionSellType = v; touch(); }
    QString OptionBuyType() const { return m_optionBuyType; }
    void setOptionBuyType(const QString& v) { m_optionBuyType = v; touch(); }
    double Balance() const { return m_balance; }
    void setBalance(double v) { m_balance = v; touch(); }
    TParsedAccount* Account() const { return m_account; }
    QString Entry() const { return m_entry; }
    void setEntry(const QString& v) { m_entry = v; touch(); }
    bool IsAdjustment() const { return m_isAdjustment; }
    void setIsAdjustment(bool v) { m_isAdjustment = v; touch(); }
    bool Billable() const { return m_billable; }
    void setBillable(bool v) { m_billable = v; touch(); }
    QString Address() const { return m_address; }
    void setAddress(const QString& v) { m_address = v; touch(); }
    QString Cleared() const { return m_cleared; }
    void setCleared(const QString& v) { m_cleared = v; touch(); }
    QString Reimbursed() const { return m_reimbursed; }
    void setReimbursed(const QString& v) { m_reimbursed = v; touch(); }
    QString InvestmentAction() const { return m_investmentAction; }
    void setInvestmentAction(const QString& v) { m_investmentAction = v; touch(); }
    QString RawInvestmentAction() const { return m_rawInvestmentAction; }
    void setRawInvestmentAction(const QString& v) { m_rawInvestmentAction = v; }  // does not touch
    QString SecurityName() const { return m_securityName; }
    void setSecurityName(const QString& v) { m_securityName = v; touch(); }
    QString SecurityID() const { return m_securityID; }
    void setSecurityID(const QString& v) { m_securityID = v; touch(); }
    QString Ticker() const { return m_ticker; }
    void setTicker(const QString& v) { m_ticker = v; touch(); }
    QString SecurityType() const { return m_securityType; }
    void setSecurityType(const QString& v) { m_securityType = v; touch(); }
    double Price() const;
    void setPrice(double v) { m_price = v; touch(); }
    double Quantity() const { return m_quantity; }
    void setQuantity(double v) { m_quantity = v; touch(); }
    double Commission() const { return m_commission; }
    void setCommission(double v) { m_commission = v; touch(); }
    double AmountTransferred() const { return m_amountTransferred; }
    void setAmountTransferred(double v) { m_amountTransferred = v; touch(); }
    const QList<TParsedTransaction*>& Split() const { return m_split; }  // does not own the parts
    bool isTouched() const { return m_touched; }
    bool SplitPart() const { return m_splitPart; }
    void setSplitPart(bool v) { m_splitPart = v; touch(); }
    bool SplitParent() const { return m_splitParent; }
    void setSplitParent(bool v) { m_splitParent = v; touch(); }
    double SplitAmount() const;
    void setSplitAmount(double v) { m_splitAmount = v; touch(); }
    double Fees() const { return m_fees; }
    void setFees(double v) { m_fees = v; touch(); }
    double Markup() const { return m_markup; }
    void setMarkup(double v) { m_markup = v; touch(); }

    // --- computed properties ---
    QString ClassTag() const { return m_rawClass.isEmpty() ? m_rawTag : m_rawClass; }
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

    void touch() { m_touched = true; }
    TParsedAccount* parentAccount() const;
    void takeOffSplitParent();
    void freeOwnedSplitParts();

    int m_row = 0;
    int m_id = 0;
    QString m_rawDate;
    double m_date = 0;
    double m_settleDate = 0;
    double m_tradeDate = 0;
    double m_initiatedDate = 0;
    int m_transactionType = 0;
    double m_amountIn = 0;
    double m_amountOut = 0;
    int m_category = 0;
    QString m_rawCategory;
    QString m_rawClass;
    QString m_parentClass;
    QString m_iifType;
    QString m_rawJustCategory;
    QString m_rawTag;
    QString m_memo;
    QString m_payee;
    QString m_nameType;
    QString m_reference;
    QString m_reference2;
    QString m_checkNum;
    QString m_transType;
    int m_alreadyAdded = 0;
    TParsedAccount* m_account = nullptr;
    double m_balance = 0;
    QString m_address;
    QString m_cleared;
    QString m_reimbursed;
    QString m_investmentAction;
    QString m_rawInvestmentAction;
    QString m_securityName;
    QString m_securityID;
    QString m_ticker;
    QString m_securityType;
    double m_price = 0;
    double m_quantity = 0;
    double m_commission = 0;
    double m_amountTransferred = 0;
    bool m_touched = false;
    QList<TParsedTransaction*> m_split;
    bool m_splitPart = false;
    bool m_splitParent = false;
    double m_splitAmount = 0;
    double m_fees = 0;
    double m_markup = 0;
    QString m_optionSellType;
    QString m_optionBuyType;
    bool m_isAdjustment = false;
    QString m_entry;
    bool m_billable = false;
    bool m_hasCategory = false;
    bool m_hasMemo = false;
    bool m_hasAmount = false;
    QString m_mappedPayee;
    QString m_invItem;
    // The transaction whose Split list holds this one, so that either side can go first.
    TParsedTransaction* m_splitOwner = nullptr;
};
