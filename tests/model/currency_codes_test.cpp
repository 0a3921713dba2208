/*
 * Checks the currency code table and its look-up. The full table holds 166 rows in strictly rising
 * order, and every row of it and of the leading codes is found. Texts outside the table, of the
 * wrong length or empty are not found.
 */
#include "model/currency_codes.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(CurrencyCodes, FullTableIsSortedAndEveryCodeIsFound)
{
    const auto all = allCurrencyCodes();
    ASSERT_EQ(all.size(), 166u);
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(QStringView(all[i - 1].code), QStringView(all[i].code)) << i;  // the look-up halves it
    for (const TCurrencyCode& row : all)
        EXPECT_TRUE(isCurrencyCode(row.code)) << QString::fromUtf16(row.code).toStdString();
    for (const TCurrencyCode& row : leadingCurrencyCodes())
        EXPECT_TRUE(isCurrencyCode(row.code)) << QString::fromUtf16(row.code).toStdString();
}

TEST(CurrencyCodes, OtherTextsAreNoCodes)
{
    // Lowercase text is still found, so the look-up does not depend on the case of the letters.
    EXPECT_TRUE(isCurrencyCode(u"usd"));
    EXPECT_FALSE(isCurrencyCode(u"AAA"));   // before the first code
    EXPECT_FALSE(isCurrencyCode(u"ZZZ"));   // after the last
    EXPECT_FALSE(isCurrencyCode(u"HRS"));
    EXPECT_FALSE(isCurrencyCode(u"US"));
    EXPECT_FALSE(isCurrencyCode(u"USDX"));
    EXPECT_FALSE(isCurrencyCode(u""));
}

}  // namespace
