#include "model/parser_commons.h"

#include "fakes/fake_clock.h"
#include "model/date_helper.h"
#include "model/parsed_transaction.h"
#include "platform/clock.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"
#include "support/case_printer.h"

#include <gtest/gtest.h>

namespace {

struct RuleCase {
    const char* payee;
    std::vector<const char*> rules;
    const char* want;
};

void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << '"' << c.payee << "\" with " << (c.rules.empty() ? "" : c.rules.front());
}

class PayeeRules : public testing::TestWithParam<RuleCase> {};

TEST_P(PayeeRules, FirstMatchingRuleDecides)
{
    QStringList rules;
    for (const char* line : GetParam().rules)
        rules << QString::fromUtf8(line);
    EXPECT_EQ(ApplyPayeeRules(QString::fromUtf8(GetParam().payee), rules), QString::fromUtf8(GetParam().want));
    // Read once and applied to payee after payee, the rules give the same every time.
    const TPayeeRules once(rules);
    EXPECT_EQ(once.lines(), rules);
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(once.apply(QString::fromUtf8(GetParam().payee)), QString::fromUtf8(GetParam().want));
        EXPECT_EQ(once.apply(QStringLiteral("ZZZ")), ApplyPayeeRules(QStringLiteral("ZZZ"), rules));
    }
}

INSTANTIATE_TEST_SUITE_P(
    StarForms, PayeeRules,
    testing::Values(RuleCase{"THE ACME SHOP", {"acme=Acme"}, "THE Acme SHOP"},
                    RuleCase{"THE ACME SHOP", {"ACME*=Acme"}, "THE Acme"},
                    RuleCase{"THE ACME SHOP", {"*ACME=Acme"}, "Acme SHOP"},
                    RuleCase{"THE ACME SHOP", {"*ACME*=Acme"}, "Acme"},
                    RuleCase{"THE ACME SHOP", {"***=X"}, "THE ACME SHOP"},  // the pattern is a lone star
                    RuleCase{"THE ACME SHOP", {"**=X"}, "X"},
                    RuleCase{"THE ACME SHOP", {"ACME"}, "THE  SHOP"},  // no "=": the pattern goes
                    RuleCase{"Cafe", {"ACME*=Acme", "*=Everything"}, "Everything"},
                    RuleCase{"", {"ACME*=Acme", "*=Everything"}, "Everything"},
                    RuleCase{"SQ *BLUE CAFE", {"SQ ="}, " *BLUE CAFE"}));

INSTANTIATE_TEST_SUITE_P(
    Matching, PayeeRules,
    testing::Values(RuleCase{"the Acme shop", {"ACME=Widgets Inc"}, "the Widgets Inc shop"},  // case kept
                    RuleCase{"the acme shop", {"*ACME=X "}, "X  shop"},  // new value untrimmed
                    RuleCase{"THE ACME SHOP", {"  acme shop * = Y"}, "THE ACME SHOP"},  // blank next to the star counts
                    RuleCase{"THE ACME SHOP", {"=X", "NOPE=Y", "ACME=Z", "SHOP=W"}, "THE Z SHOP"},
                    RuleCase{"A*B", {"*A*B*=Q"}, "Q"},
                    RuleCase{"THE ACME SHOP", {}, "THE ACME SHOP"}));

// Upper-casing "ß" to "SS" made the payee's upper-case form longer than the payee, so a
// rule that spans it cut the payee at the wrong place.
INSTANTIATE_TEST_SUITE_P(
    LetterWithLongerCapital, PayeeRules,
    testing::Values(RuleCase{"Stra\xC3\x9F" "e 5 Caf\xC3\xA9", {"*STRA\xC3\x9F" "E=Street"}, "Street 5 Caf\xC3\xA9"},
                    RuleCase{"Gro\xC3\x9F" "e Halle 5", {"gro\xC3\x9F" "e halle*=Hall"}, "Hall"},
                    RuleCase{"Gro\xC3\x9F" "e Halle 5", {"*e HALLE=Hall"}, "Hall 5"},
                    RuleCase{"Gro\xC3\x9F" "e Halle 5", {"HALLE*=Hall"}, "Gro\xC3\x9F" "e Hall"}));

// Description clean-up asks the date helper whether a word is a date.
class Descriptions : public testing::Test {
protected:
    Descriptions() : m_clock(platform::encodeDate(2017, 12, 20) + 0.5), m_clockGuard(m_clock)
    {
        platform::resetProcessState();
    }

    fakes::FakeClock m_clock;
    platform::ScopedClock m_clockGuard;
    platform::ScopedRegionalSettings m_settings{
        platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"))};
};

struct DescriptionCase {
    const char* text;
    const char* clean;
    const char* payee;
    const char* check;
};

void PrintTo(const DescriptionCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class DescriptionTable : public Descriptions, public testing::WithParamInterface<DescriptionCase> {};

TEST_P(DescriptionTable, CleansAndExtracts)
{
    const DescriptionCase c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(CleanDescription(text), QString::fromUtf8(c.clean));
    EXPECT_EQ(ExtractPayee(text), QString::fromUtf8(c.payee));
    EXPECT_EQ(ExtractCheckNumber(text), QString::fromUtf8(c.check));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DescriptionTable,
    testing::Values(
        // MAR inside MARKET is followed by a letter and stays
        DescriptionCase{"POS PURCHASE 12/15 ACME MARKET", "POS PURCHASE 12/15 ACME MARKET", "ACME MARKET", ""},
        DescriptionCase{"12/15/2017 CORNER STORE 1234", "CORNER STORE 1234", "CORNER STORE", ""},
        // A leading date goes when the first blank stands at the ninth character or later.
        DescriptionCase{"1/5/2017 CORNER STORE", "CORNER STORE", "CORNER STORE", ""},
        DescriptionCase{"1/15/17 CORNER STORE", "1/15/17 CORNER STORE", "1/15/17 CORNER STORE", ""},
        DescriptionCase{"CORNER STORE 1234 12/15/2017", "CORNER STORE 1234", "CORNER STORE", ""},
        DescriptionCase{"Direct Debit to ACME LTD", "ACME LTD", "ACME LTD", ""},
        DescriptionCase{"CHECK NO. 1050 TO SMITH", "CHECK NO. 1050 TO SMITH", "CHECK TO SMITH", "1050"},
        DescriptionCase{"DEPOSIT FOR CHECK 1234", "DEPOSIT FOR CHECK 1234", "FOR CHECK", ""},
        DescriptionCase{"ONLINE TRANSFER TO SAVINGS 98765", "ONLINE TRANSFER TO SAVINGS 98765", "SAVINGS", ""},
        DescriptionCase{"ACH DEBIT STREAMCO.COM", "ACH DEBIT STREAMCO.COM", "STREAMCO.COM", ""},
        DescriptionCase{"LOAN PAYMENT NO 123", "LOAN PAYMENT NO 123", "NO", ""},
        DescriptionCase{"BILL PAYMENT TO #ACME^ POWER", "ACME POWER", "ACME POWER", ""},
        DescriptionCase{"CARD PURCHASE 1215 AT CITY CAFE", "CARD PURCHASE 1215 AT CITY CAFE", "CITY CAFE", ""},
        DescriptionCase{"VISA DDA PUR 12/15 10:30P AT CITY CAFE", "VISA DDA PUR 12/15 10:30P AT CITY CAFE", "CITY CAFE", ""},
        DescriptionCase{"DEBIT CARD PURCHASE X1234 ACME", "DEBIT CARD PURCHASE X1234 ACME", "ACME", ""},
        DescriptionCase{"STORE 7-ELEVEN", "STORE 7-ELEVEN", "STORE 7-ELEVEN", ""},  // a letter ends the text
        DescriptionCase{"STORE 7-ELEVEN 555-1234", "STORE 7-ELEVEN 555-1234", "STORE ELEVEN", ""},
        DescriptionCase{"CHQ 0012", "CHQ 0012", "0012", "0012"},  // the number keeps its form
        DescriptionCase{"card purchase Caf\xC3\xA9 Lumi\xC3\xA8re", "card purchase Caf\xC3\xA9 Lumi\xC3\xA8re",
                        "Caf\xC3\xA9 Lumi\xC3\xA8re", ""},  // boilerplate in any case
        DescriptionCase{"Ach Debit Gas Co", "Ach Debit Gas Co", "Gas Co", ""},
        DescriptionCase{"", "", "", ""}));

struct MemoPayeeCase {
    const char* text;
    const char* payee;
};

void PrintTo(const MemoPayeeCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class PayeeWordsWhole : public Descriptions, public testing::WithParamInterface<MemoPayeeCase> {};

// The listed words were cut out of longer words: "Cardinal Health" became "inal Health".
TEST_P(PayeeWordsWhole, ListedWordsInsideLongerWordsStay)
{
    EXPECT_EQ(ExtractPayee(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().payee));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PayeeWordsWhole,
    testing::Values(
        // Memos of a CSV export mapped without NAME: a boilerplate word begins or ends them.
        MemoPayeeCase{"Cardinal Health", "Cardinal Health"}, MemoPayeeCase{"Debitel Mobilfunk", "Debitel Mobilfunk"},
        MemoPayeeCase{"Paymentus Utility", "Paymentus Utility"}, MemoPayeeCase{"Inwards Cafe", "Inwards Cafe"},
        MemoPayeeCase{"Receivedx Ltd", "Receivedx Ltd"},
        // Either side of the word: a letter joins it (it stays), anything else does not.
        MemoPayeeCase{"Card Factory", "Factory"}, MemoPayeeCase{"PAYMENT-ACME", "ACME"},
        MemoPayeeCase{"PAYMENTACME", "PAYMENTACME"}, MemoPayeeCase{"APAYMENT ACME", "APAYMENT ACME"},
        MemoPayeeCase{"ACME PAYMENT", "ACME"}, MemoPayeeCase{"ACME PAYMENTS", "ACME PAYMENTS"},
        MemoPayeeCase{"\xC3\x9C" "CARD SHOP", "\xC3\x9C" "CARD SHOP"},  // an accented letter joins too
        // A word followed by a number: the first place where it stands whole is taken.
        MemoPayeeCase{"AUTOZONE 1234 AUT 0412", "AUTOZONE"}, MemoPayeeCase{"MARKET MAR 12 ACME", "MARKET ACME"},
        // The masks go wherever they stand.
        MemoPayeeCase{"XXXXXXXXXXXX1234 ACME", "1234 ACME"}, MemoPayeeCase{"ACMEXXXX", "ACME"},
        MemoPayeeCase{"ACME)))", "ACME"}));

// The trailing-date test measured the original text and read outside the shortened one.
TEST_F(Descriptions, TrailingDateTestStaysInsideShortenedText)
{
    EXPECT_EQ(CleanDescription(QStringLiteral("12/15/2017 AB")), QStringLiteral("AB"));
    EXPECT_EQ(CleanDescription(QStringLiteral("Direct Debit to 12/15/2017")), QStringLiteral("12/15/2017"));
    EXPECT_EQ(CleanDescription(QStringLiteral("X 12/15/2017")), QStringLiteral("X"));
}

// A date inside a description tells nothing of the order the statement writes its own
// dates in: a German export with "29.03.18" dates and memos beginning "2018-03-30T17:47:21"
// had every date read again year first. The clean-up still removes such dates.
struct DescriptionDateCase {
    const char* text;
    const char* clean;
    const char* payee;
};

void PrintTo(const DescriptionDateCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text);
}

class DescriptionDates : public Descriptions, public testing::WithParamInterface<DescriptionDateCase> {};

TEST_P(DescriptionDates, AreRemovedAndConfirmNoOrder)
{
    const DescriptionDateCase c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    TDateHelper::SetConfirmedDateFormat(QStringLiteral("m/d/y"));
    EXPECT_EQ(CleanDescription(text), QString::fromUtf8(c.clean));
    EXPECT_EQ(ExtractPayee(text), QString::fromUtf8(c.payee));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("m/d/y"));
    EXPECT_FALSE(TDateHelper::RescanNeeded());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DescriptionDates,
    testing::Values(DescriptionDateCase{"15/12/2017 CORNER STORE", "CORNER STORE", "CORNER STORE"},  // day first
                    DescriptionDateCase{"05/06/2017 CORNER STORE", "CORNER STORE", "CORNER STORE"},  // either way
                    DescriptionDateCase{"2018-03-30T17:47:21 Karte1", "Karte1", "Karte1"},  // year first
                    DescriptionDateCase{"CORNER STORE 2017-12-31", "CORNER STORE", "CORNER STORE"},
                    DescriptionDateCase{"CORNER STORE 31/12/2017", "CORNER STORE", "CORNER STORE"}));

struct CheckCase {
    const char* text;
    const char* want;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text, c.want);
}

class CheckNumbers : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckNumbers, NumberBehindCheckKeyword)
{
    EXPECT_EQ(ExtractCheckNumber(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().want));
}

INSTANTIATE_TEST_SUITE_P(Table, CheckNumbers,
                         testing::Values(CheckCase{"Check #1234", "1234"}, CheckCase{"CHEQUE NUMBER: 77", "77"},
                                         CheckCase{"chk no.0012", "0012"}, CheckCase{"CHECK 0 CHK 15", "15"},
                                         CheckCase{"CHECK ABC", ""}, CheckCase{"PAYMENT FOR CHECK 12", ""},
                                         CheckCase{"CHECK", ""}, CheckCase{"NO CHECK HERE", ""}));

TEST(CleanCheckNumber, DropsMarks)
{
    EXPECT_EQ(CleanCheckNumber(QStringLiteral(" *12^3| t ")), QStringLiteral("123"));
    EXPECT_EQ(CleanCheckNumber(QStringLiteral("1001 T")), QStringLiteral("1001"));
}

struct ReassignCase {
    quint8 payee, memo, check, category;
    const char* wantPayee;
    const char* wantMemo;
    const char* wantCheck;
    const char* wantCategory;
};

void PrintTo(const ReassignCase& c, std::ostream* os)
{
    caseprint::fields(os, c.payee, c.memo, c.check, c.category);
}

class Reassign : public testing::TestWithParam<ReassignCase> {};

TEST_P(Reassign, TakesFieldsFromCopies)
{
    const ReassignCase c = GetParam();
    TParsedTransaction t;
    t.setPayee(QStringLiteral("payee"));
    t.setMemo(QStringLiteral("memo"));
    t.setCheckNum(QStringLiteral("101"));
    t.setRawCategory(QStringLiteral("Food"));
    ReassignFields(&t, c.payee, c.memo, c.check, c.category);
    EXPECT_EQ(t.Payee(), QString::fromLatin1(c.wantPayee));
    EXPECT_EQ(t.MappedPayee(), QString::fromLatin1(c.wantPayee));
    EXPECT_EQ(t.Memo(), QString::fromLatin1(c.wantMemo));
    EXPECT_EQ(t.CheckNum(), QString::fromLatin1(c.wantCheck));
    EXPECT_EQ(t.RawCategory(), QString::fromLatin1(c.wantCategory));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Reassign,
    testing::Values(ReassignCase{2, 3, 0, 0, "memo", "payee", "101", "Food"},  // payee and memo swap
                    ReassignCase{0, 0, 0, 0, "payee", "memo", "101", "Food"},
                    ReassignCase{1, 4, 3, 2, "101", "Food", "payee", "memo"},
                    ReassignCase{5, 5, 6, 255, "", "", "101", "Food"}));  // 5 empties; above 5 leaves

TEST(Reassign, MarksTransactionTouched)
{
    TParsedTransaction t;
    ASSERT_FALSE(t.isTouched());
    ReassignFields(&t, 0, 5, 0, 0);
    EXPECT_TRUE(t.isTouched());
    ReassignFields(nullptr, 1, 1, 1, 1);
}

}  // namespace
