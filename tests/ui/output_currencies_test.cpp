// The window's output currencies against the currency table: the box must offer exactly
// the codes the table names, so no currency can be chosen that the table does not know.

#include "window_test_support.h"

#include "formats/currency_list.h"

#include <QComboBox>

namespace {

class OutputCurrencies : public uitest::WindowTest {};

TEST_F(OutputCurrencies, AreTheCodesOfTheCurrencyTable)
{
    const auto* box = control<QComboBox>("edOFXCurrency");
    ASSERT_NE(box, nullptr);
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered.append(box->itemText(i));
    QStringList table;
    for (const TCurrencyEntry& entry : TCurrencyList::GetList())
        table.append(entry.code);

    // The box shows the table's most used codes first and then every code in alphabetical
    // order, so those seven stand twice.
    constexpr qsizetype kLeading = 7;
    ASSERT_EQ(offered.size(), table.size() + kLeading);
    EXPECT_EQ(offered.first(kLeading), table.first(kLeading));
    QStringList everyCode = table;
    everyCode.sort();
    EXPECT_EQ(offered.sliced(kLeading), everyCode);
    for (const QString& code : offered)
        EXPECT_FALSE(TCurrencyList::GetDescription(code).isEmpty()) << code.toStdString();
}

}  // namespace
