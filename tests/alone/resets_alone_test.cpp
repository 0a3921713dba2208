// This program links the QIF reader and the column captions without the QIF writer and the
// transaction view, as a program that only reads statements would. A process-wide reset
// here covers only what the linked files register themselves, so a reset registered in a
// neighbour's file instead of beside its state is missing, and these tests fail.

#include "formats/column_captions.h"
#include "formats/qif_parser.h"
#include "model/loaded_transactions.h"
#include "model/parser_commons.h"
#include "model/parsed_transaction.h"
#include "platform/process_state.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

// Declared weak: these references pull nothing into the program, and each address is null
// unless something else linked that file in.
[[gnu::weak]] void resetQIFSettingsForTests();
[[gnu::weak]] void resetTransactionViewForTests();

namespace {

TEST(LinkedAlone, HoldsNeitherTheQifWriterNorTheTransactionView)
{
    EXPECT_EQ(&resetQIFSettingsForTests, nullptr) << "the QIF writer is linked in";
    EXPECT_EQ(&resetTransactionViewForTests, nullptr) << "the transaction view is linked in";
}

TEST(LinkedAlone, QifRemapCodesStartAgainAfterAReset)
{
    TQIFParser::SetRemap(fsMemo, fsPayee, fsLeave, fsEmpty);
    platform::resetProcessState();
    QStringList lines{QStringLiteral("PThe payee"), QStringLiteral("MThe memo"), QStringLiteral("^")};
    TLoadedTransactions read;
    TQIFParser::ParseStrings(
        lines, QStringLiteral("statement.qif"), [](int, int) { return true; },
        [&read](TParsedTransaction* t) { read.adopt(t); }, {}, {}, {}, QString(), QString());
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.at(0)->Payee(), QStringLiteral("The payee"));
    EXPECT_EQ(read.at(0)->Memo(), QStringLiteral("The memo"));
}

TEST(LinkedAlone, HeaderPositionsAreForgottenByAReset)
{
    HeaderColumnIndexes()[HeaderColumn::Date] = 3;
    platform::resetProcessState();
    EXPECT_EQ(HeaderColumnIndexes()[HeaderColumn::Date], kNoColumn);
}

}  // namespace
