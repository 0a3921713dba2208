/*
 * Keeps the built-in English column captions in three constant tables of UTF-16 literals and
 * copies them into one process-wide TTransactionColumnCaptions the first time it is asked for.
 * Translations write into that copy, never into the tables, so a reset can always restore English.
 * The reset also clears the header positions, which live in a second function-local object whose
 * constructor sets every kind to kNoColumn.
 */
#include "formats/column_captions.h"

#include "platform/process_state.h"

namespace {

// One caption per transaction field, in TransactionField order.
const std::array<const char16_t*, 57> kFieldCaptions = {
    u"Row #",  // 0
    u"Account Type",  // 1
    u"Account Name",  // 2
    u"Account #",  // 3
    u"Parent Acc. Name",  // 4
    u"Parent Acc. #",  // 5
    u"Date",  // 6
    u"Settle Date",  // 7
    u"Trade Date",  // 8
    u"Sell Type",  // 9
    u"Buy Type",  // 10
    u"Initiated",  // 11
    u"Name",  // 12
    u"Name Type",  // 13
    u"Memo",  // 14
    u"Description",  // 15
    u"Original Description",  // 16
    u"Entry No.",  // 17
    u"Is adjustment?",  // 18
    u"Billable?",  // 19
    u"In",  // 20
    u"Out",  // 21
    u"Debit",  // 22
    u"Credit",  // 23
    u"Amount",  // 24
    u"Withdrawal",  // 25
    u"Deposit",  // 26
    u"Notes",  // 27
    u"Balance",  // 28
    u"Currency",  // 29
    u"Doc #",  // 30
    u"Unique Trans. ID",  // 31
    u"Reference",  // 32
    u"DEBIT/CREDIT",  // 33
    u"Bank ID",  // 34
    u"Branch ID",  // 35
    u"FileName",  // 36
    u"Cleared",  // 37
    u"Address",  // 38
    u"Category",  // 39
    u"Tags",  // 40
    u"Class",  // 41
    u"Parent Class",  // 42
    u"TransType",  // 43
    u"Reimburse",  // 44
    u"Investment Action",  // 45
    u"Security Name",  // 46
    u"Price",  // 47
    u"Quantity of Shares",  // 48
    u"Commission",  // 49
    u"Transferred",  // 50
    u"FI_ORG",  // 51
    u"FI_ID",  // 52
    u"Intu_BID",  // 53
    u"Inv.Item",  // 54
    u"Ticker",  // 55
    u"Security ID",  // 56
};

// Split amount columns 1 to 6, then split category columns 1 to 6.
const std::array<const char16_t*, 12> kSplitCaptions = {
    u"Split 1",  // 0
    u"Split 2",  // 1
    u"Split 3",  // 2
    u"Split 4",  // 3
    u"Split 5",  // 4
    u"Split 6",  // 5
    u"Split Category 1",  // 6
    u"Split Category 2",  // 7
    u"Split Category 3",  // 8
    u"Split Category 4",  // 9
    u"Split Category 5",  // 10
    u"Split Category 6",  // 11
};

// Captions of category lists and QIF record fields, kept translatable with the rest.
const std::array<const char16_t*, 32> kFurtherCaptions = {
    u"Split",  // 0
    u"Split In",  // 1
    u"Split Out",  // 2
    u"Row",  // 3
    u"Name",  // 4
    u"Description",  // 5
    u"Type",  // 6
    u"Budget",  // 7
    u"Tax",  // 8
    u"Tax Schedule",  // 9
    u"Row",  // 10
    u"Date",  // 11
    u"Settle Date",  // 12
    u"Trade Date",  // 13
    u"Type",  // 14
    u"Amount",  // 15
    u"Split",  // 16
    u"Split In",  // 17
    u"Split Out",  // 18
    u"Cleared status",  // 19
    u"Payee",  // 20
    u"Memo",  // 21
    u"Address",  // 22
    u"Category or Transfer/Class",  // 23
    u"Dollar amount of split",  // 24
    u"Amortization: First payment date",  // 25
    u"Amortization: Total years for loan",  // 26
    u"Amortization: Number of payments already made",  // 27
    u"Amortization: Number of periods per year",  // 28
    u"Amortization: Interest rate",  // 29
    u"Amortization: Current loan balance",  // 30
    u"Amortization: Original loan amount",  // 31
};

// N is deduced from both arrays, so a table whose length differs from the count declared in the
// header does not compile. Element i goes to slot i, which is why the tables must keep
// TransactionField order.
template <std::size_t N>
void assign(std::array<QString, N>& target, const std::array<const char16_t*, N>& source)
{
    for (std::size_t i = 0; i < N; ++i)
        target[i] = QString::fromUtf16(source[i]);
}

// Builds a fresh set on each call; it gives both the first value and every reset.
TTransactionColumnCaptions builtInCaptions()
{
    TTransactionColumnCaptions captions;
    assign(captions.fields, kFieldCaptions);
    assign(captions.splits, kSplitCaptions);
    assign(captions.further, kFurtherCaptions);
    return captions;
}

}  // namespace

TTransactionColumnCaptions& TransactionColumnCaptions()
{
    // Initialised once, on the first call, from builtInCaptions. Callers get a reference and write
    // translated captions straight into it.
    static TTransactionColumnCaptions captions = builtInCaptions();
    return captions;
}

void resetTransactionColumnCaptionsForTests()
{
    // Assigning a whole new set drops every translated caption at once. The header positions are
    // cleared as well, so no kind keeps a position from a header built before the reset.
    TransactionColumnCaptions() = builtInCaptions();
    HeaderColumnIndexes().clear();
}

namespace {

// Hands the reset function to platform::ProcessStateReset during this file's static
// initialisation.
const platform::ProcessStateReset kStateReset(resetTransactionColumnCaptionsForTests);

}  // namespace

THeaderColumnIndexes& HeaderColumnIndexes()
{
    // Its constructor fills every position with kNoColumn, so isAt answers false for every kind
    // until the header is built.
    static THeaderColumnIndexes indexes;
    return indexes;
}
