/*
 * Tests the transaction column captions that TransactionColumnCaptions() returns, which persist
 * across calls: each field's built-in caption, that every field caption is non-empty and distinct,
 * the numbered split captions and the further list, and that an assigned caption lasts until the
 * process state is reset. It also checks that a header column index starts at kNoColumn and how
 * split numbers map to split header columns.
 */
#include "formats/column_captions.h"

#include <gtest/gtest.h>

#include "platform/process_state.h"
#include "support/qstring_printer.h"
#include "support/case_printer.h"

#include <QSet>

namespace {

class ColumnCaptionsTest : public testing::Test {
protected:
    // Resetting before each test keeps a caption changed by one test, as in
    // TranslationReplacesACaptionUntilReset, from leaking into the next.
    void SetUp() override { platform::resetProcessState(); }
};

struct FieldCase {
    TransactionField field;
    const char* caption;
};

// Lets gtest name a failing case by its field and caption instead of raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os)
{
    caseprint::fields(os, c.field, c.caption);
}

class FieldCaption : public ColumnCaptionsTest, public testing::WithParamInterface<FieldCase> {};

TEST_P(FieldCaption, NamesItsField)
{
    EXPECT_EQ(TransactionColumnCaptions().field(GetParam().field), GetParam().caption);
}

// The first, the last and the ones whose names are easy to get wrong.
INSTANTIATE_TEST_SUITE_P(BuiltIn, FieldCaption, testing::Values(
    FieldCase{TransactionField::RowNumber, "Row #"},
    FieldCase{TransactionField::ParentAccountNumber, "Parent Acc. #"},
    FieldCase{TransactionField::Date, "Date"},
    FieldCase{TransactionField::Name, "Name"},
    FieldCase{TransactionField::EntryNumber, "Entry No."},
    FieldCase{TransactionField::Billable, "Billable?"},
    FieldCase{TransactionField::Withdrawal, "Withdrawal"},
    FieldCase{TransactionField::Deposit, "Deposit"},
    FieldCase{TransactionField::DocNumber, "Doc #"},
    FieldCase{TransactionField::UniqueTransactionId, "Unique Trans. ID"},
    FieldCase{TransactionField::DebitCredit, "DEBIT/CREDIT"},
    FieldCase{TransactionField::Quantity, "Quantity of Shares"},
    FieldCase{TransactionField::FiOrg, "FI_ORG"},
    FieldCase{TransactionField::IntuBid, "Intu_BID"},
    FieldCase{TransactionField::InvItem, "Inv.Item"},
    FieldCase{TransactionField::SecurityId, "Security ID"}));

TEST_F(ColumnCaptionsTest, EveryCaptionHasItsBuiltInText)
{
    const auto& captions = TransactionColumnCaptions();
    QSet<QString> distinctFields;
    for (const QString& caption : captions.fields) {
        EXPECT_FALSE(caption.isEmpty());
        distinctFields.insert(caption);
    }
    // Matches kFieldCaptionCount only if no two captions in fields repeat, so it also shows each
    // field has a caption of its own.
    EXPECT_EQ(distinctFields.size(), kFieldCaptionCount);
    // Split captions take a zero-based index: 0 gives "Split 1", 5 gives "Split 6".
    EXPECT_EQ(captions.splitAmount(0), "Split 1");
    EXPECT_EQ(captions.splitAmount(5), "Split 6");
    EXPECT_EQ(captions.splitCategory(0), "Split Category 1");
    EXPECT_EQ(captions.splitCategory(5), "Split Category 6");
    EXPECT_EQ(captions.further.front(), "Split");
    EXPECT_EQ(captions.further[10], "Row");
    EXPECT_EQ(captions.further[23], "Category or Transfer/Class");
    EXPECT_EQ(captions.further.back(), "Amortization: Original loan amount");
}

TEST_F(ColumnCaptionsTest, TranslationReplacesACaptionUntilReset)
{
    // field() hands back a writable reference, so this assignment changes the caption every later
    // call sees.
    TransactionColumnCaptions().field(TransactionField::Date) = "Datum";
    EXPECT_EQ(TransactionColumnCaptions().field(TransactionField::Date), "Datum");
    platform::resetProcessState();
    EXPECT_EQ(TransactionColumnCaptions().field(TransactionField::Date), "Date");
}

TEST(HeaderColumnIndexesTest, ColumnWithoutPositionIsAtNoPosition)
{
    THeaderColumnIndexes indexes;
    EXPECT_EQ(indexes[HeaderColumn::Price], kNoColumn);
    // kNoColumn is never a position: isAt stays false even though the stored index equals
    // kNoColumn.
    EXPECT_FALSE(indexes.isAt(HeaderColumn::Price, kNoColumn));
    indexes[HeaderColumn::Price] = 3;
    EXPECT_TRUE(indexes.isAt(HeaderColumn::Price, 3));
    // The split column helpers are zero-based too: 5 maps to Split6, 2 to SplitCategory3.
    EXPECT_EQ(splitAmountColumn(5), HeaderColumn::Split6);
    EXPECT_EQ(splitCategoryColumn(2), HeaderColumn::SplitCategory3);
}

}  // namespace
