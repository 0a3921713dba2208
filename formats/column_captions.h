#pragma once

// The captions of transaction columns: one per transaction field, the split amount and
// split category columns, and the captions of category lists and QIF record fields. The
// window's translation replaces them process-wide; everything that shows a column caption
// reads it from here. HeaderColumnIndexes records where each kind of column sits in the
// review list's header, so that cell texts and sorting find a column by kind rather than
// by caption (captions are translated, positions are not).

#include <QString>
#include <QtGlobal>

#include <array>

// Index of each transaction field caption.
enum class TransactionField : int {
    RowNumber, AccountType, AccountName, AccountNumber, ParentAccountName,
    ParentAccountNumber, Date, SettleDate, TradeDate, SellType,
    BuyType, Initiated, Name, NameType, Memo,
    Description, OriginalDescription, EntryNumber, IsAdjustment, Billable,
    In, Out, Debit, Credit, Amount,
    Withdrawal, Deposit, Notes, Balance, Currency,
    DocNumber, UniqueTransactionId, Reference, DebitCredit, BankId,
    BranchId, FileName, Cleared, Address, Category,
    Tags, Class, ParentClass, TransType, Reimburse,
    InvestmentAction, SecurityName, Price, Quantity, Commission,
    Transferred, FiOrg, FiId, IntuBid, InvItem,
    Ticker, SecurityId,
    Count
};

constexpr int kFieldCaptionCount = 57;
constexpr int kSplitColumnCount = 6;                    // split parts shown per row
constexpr int kSplitCaptionCount = 2 * kSplitColumnCount;  // amounts, then categories
constexpr int kFurtherCaptionCount = 32;
static_assert(static_cast<int>(TransactionField::Count) == kFieldCaptionCount);

struct TTransactionColumnCaptions {
    std::array<QString, kFieldCaptionCount> fields;
    // "Split 1" to "Split 6", then "Split Category 1" to "Split Category 6".
    std::array<QString, kSplitCaptionCount> splits;
    // Category list and QIF record captions; kept for translation, not shown by the list.
    std::array<QString, kFurtherCaptionCount> further;

    QString& field(TransactionField f) { return fields[static_cast<int>(f)]; }
    const QString& field(TransactionField f) const { return fields[static_cast<int>(f)]; }
    // part is 0-based (0 = "Split 1").
    QString& splitAmount(int part) { return splits[part]; }
    QString& splitCategory(int part) { return splits[kSplitColumnCount + part]; }
    const QString& splitAmount(int part) const { return splits[part]; }
    const QString& splitCategory(int part) const { return splits[kSplitColumnCount + part]; }
};

// The process-wide captions, holding the built-in English texts until a translation
// replaces some of them.
TTransactionColumnCaptions& TransactionColumnCaptions();
// Puts every caption back to its built-in English text and forgets the header positions.
void resetTransactionColumnCaptionsForTests();

// Every kind of column whose cell text the view model knows how to produce. The first 27
// make up the review list's header; the others have no header column, so their position
// stays kNoColumn and they never give a cell text.
enum class HeaderColumn : int {
    RowNumber, Date, Amount, Deposit, Withdrawal,
    Name, Memo, DocNumber, Reference, Currency,
    BankId, DebitCredit, AccountType, AccountNumber, Balance,
    Split1, SplitCategory1, Split2, SplitCategory2, Split3, SplitCategory3,
    Split4, SplitCategory4, Split5, SplitCategory5, Split6, SplitCategory6,
    // Kinds without a header column.
    AccountName, ParentAccountName, ParentAccountNumber, SettleDate, TradeDate,
    Initiated, SellType, BuyType, NameType, Description,
    OriginalDescription, In, Out, Debit, Credit,
    Notes, UniqueTransactionId, BranchId, Category, Class,
    Tags, InvestmentAction, SecurityName, Price, Quantity,
    Commission, Transferred,
    Count
};

constexpr int kHeaderColumnKindCount = static_cast<int>(HeaderColumn::Count);
constexpr quint8 kNoColumn = 255;
static_assert(kHeaderColumnKindCount == 54);

// Split part (0-based) to its amount or category column kind.
constexpr HeaderColumn splitAmountColumn(int part)
{
    return static_cast<HeaderColumn>(static_cast<int>(HeaderColumn::Split1) + 2 * part);
}
constexpr HeaderColumn splitCategoryColumn(int part)
{
    return static_cast<HeaderColumn>(static_cast<int>(HeaderColumn::SplitCategory1) + 2 * part);
}

class THeaderColumnIndexes {
public:
    THeaderColumnIndexes() { clear(); }
    quint8 operator[](HeaderColumn kind) const { return m_positions[static_cast<int>(kind)]; }
    quint8& operator[](HeaderColumn kind) { return m_positions[static_cast<int>(kind)]; }
    // True when the kind has a column at that header position.
    bool isAt(HeaderColumn kind, int position) const
    {
        const quint8 stored = (*this)[kind];
        return stored != kNoColumn && stored == position;
    }
    void clear() { m_positions.fill(kNoColumn); }

private:
    std::array<quint8, kHeaderColumnKindCount> m_positions;
};

// The header position of each column kind; written only when the header is built.
THeaderColumnIndexes& HeaderColumnIndexes();
