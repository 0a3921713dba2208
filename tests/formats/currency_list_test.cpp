/*
 * Checks TCurrencyList's shared table: its 166 entries, the seven leading codes followed by an
 * alphabetical run, and that GetList hands back the same object each time. Description lookup is
 * tested as case-insensitive and exact-match through a parameterised suite. AddCurrency is tested
 * for replacing, removing and appending entries. Each test resets process state first, and the
 * counts checked in later tests assume that reset undoes earlier AddCurrency calls.
 */
#include "formats/currency_list.h"

#include <gtest/gtest.h>

#include "platform/process_state.h"
#include "support/qstring_printer.h"
#include "support/case_printer.h"

namespace {

class CurrencyListTest : public testing::Test {
protected:
    // The reset lets AddCurrencyBeforeFirstUseBuildsTheTableFirst meet a table that has not yet
    // been built.
    void SetUp() override { platform::resetProcessState(); }
};

TEST_F(CurrencyListTest, HoldsEveryCodeOnceWithTheMostUsedFirst)
{
    const auto& list = TCurrencyList::GetList();
    ASSERT_EQ(list.size(), 166);
    const QStringList leading = {"USD", "GBP", "EUR", "AUD", "CAD", "NZD", "BRL"};
    for (qsizetype i = 0; i < leading.size(); ++i)
        EXPECT_EQ(list[i].code, leading[i]) << i;
    // Index 7 is the first entry after the leading seven.
    EXPECT_EQ(list[7].code, "AED");
    EXPECT_EQ(list[7].description, "United Arab Emirates Dirham");
    EXPECT_EQ(list.last().code, "ZWD");
    // After the leading seven, the rest runs in alphabetical order without repeats.
    for (qsizetype i = 8; i < list.size(); ++i)
        EXPECT_LT(list[i - 1].code, list[i].code) << list[i].code.toStdString();
    // No entry may have an empty description.
    for (const auto& entry : list)
        EXPECT_FALSE(entry.description.isEmpty()) << entry.code.toStdString();
}

TEST_F(CurrencyListTest, SecondGetListIsTheSameListUnchanged)
{
    // Comparing addresses shows both calls return one and the same table.
    const auto* first = &TCurrencyList::GetList();
    const auto* second = &TCurrencyList::GetList();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->size(), 166);
    // Calling InitCurrencyList again must not add duplicate entries, so the size stays 166.
    TCurrencyList::InitCurrencyList();
    EXPECT_EQ(TCurrencyList::GetList().size(), 166);
}

// want is char16_t so descriptions such as "São" are stored exactly.
struct DescriptionCase {
    const char* code;
    const char16_t* want;
};

// Lets gtest show a failing case by its code and expected description.
void PrintTo(const DescriptionCase& c, std::ostream* os)
{
    caseprint::fields(os, c.code, c.want);
}

class CurrencyDescription : public CurrencyListTest,
                            public testing::WithParamInterface<DescriptionCase> {};

TEST_P(CurrencyDescription, LooksUpTheCodeIgnoringCase)
{
    EXPECT_EQ(TCurrencyList::GetDescription(QString::fromLatin1(GetParam().code)),
              QString::fromUtf16(GetParam().want));
}

INSTANTIATE_TEST_SUITE_P(Codes, CurrencyDescription, testing::Values(
    DescriptionCase{"USD", u"United States Dollar"},
    DescriptionCase{"usd", u"United States Dollar"},   // lower case finds the code
    DescriptionCase{"Cad", u"Canada Dollar"},
    DescriptionCase{"STD", u"São Principe and Tome Dobra"},
    DescriptionCase{"TOP", u"Tonga Pa'anga"},
    DescriptionCase{"XPF", u"Comptoirs Français du Pacifique (CFP) Franc"},
    DescriptionCase{"XXX", u""},                       // unknown code
    DescriptionCase{"", u""},                          // empty code
    DescriptionCase{"US", u""},                        // a prefix is not a code
    DescriptionCase{"USD ", u""}));                    // nor is a code with a blank

TEST_F(CurrencyListTest, AddCurrencyReplacesRemovesOrAppends)
{
    // Lower-case "eur" matches the EUR entry at index 2: the description is replaced while the
    // code stays upper case.
    TCurrencyList::AddCurrency("eur", "Euro");
    EXPECT_EQ(TCurrencyList::GetList()[2].code, "EUR");   // keeps its place and its name
    EXPECT_EQ(TCurrencyList::GetDescription("EUR"), "Euro");

    // An empty description removes the entry, so the size drops from 166 to 165.
    TCurrencyList::AddCurrency("GBP", "");
    EXPECT_EQ(TCurrencyList::GetDescription("GBP"), "");
    EXPECT_EQ(TCurrencyList::GetList().size(), 165);

    // An unknown code is appended at the end, taking the size from 165 back to 166.
    TCurrencyList::AddCurrency("XBT", "Bitcoin");
    EXPECT_EQ(TCurrencyList::GetList().last().code, "XBT");
    EXPECT_EQ(TCurrencyList::GetList().size(), 166);
}

TEST_F(CurrencyListTest, AddCurrencyBeforeFirstUseBuildsTheTableFirst)
{
    // Adding before any GetList call first builds the 166 entries, then appends XBT, giving 167
    // with USD still first.
    TCurrencyList::AddCurrency("XBT", "Bitcoin");
    const auto& list = TCurrencyList::GetList();
    EXPECT_EQ(list.size(), 167);
    EXPECT_EQ(list.first().code, "USD");
    EXPECT_EQ(list.last().code, "XBT");
}

}  // namespace
