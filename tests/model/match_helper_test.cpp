#include "model/match_helper.h"
#include "support/case_printer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char* const kGenericPayees =
    R"("DEBIT PURCHASE","DEBIT CARD PURCHASE","Mobile Purchase Sign Based","DEBIT PIN PURCHASE",)"
    R"("POS PURCHASE","BILL PAYMENT","ACH ELECTRONIC CREDIT","OTHER DECREASE","INCOMING WIRE TRANSFER")";

enum class Mode { Exact, Start, Substring, ExactAndStart };

struct MatchCase {
    const char* text;
    const char* keywords;
    Mode mode;
    bool want;
    const char* extra = "";
};

void PrintTo(const MatchCase& c, std::ostream* os)
{
    static const char* const kModes[] = {"exact", "start", "substring", "exact and start"};
    caseprint::fields(os, c.text, c.keywords, kModes[static_cast<int>(c.mode)], c.extra);
}

class KeywordMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(KeywordMatch, NormalisesTextAndKeywords)
{
    const MatchCase c = GetParam();
    const bool exact = c.mode == Mode::Exact || c.mode == Mode::ExactAndStart;
    const bool start = c.mode == Mode::Start || c.mode == Mode::ExactAndStart;
    EXPECT_EQ(TMatchHelper::Match(QString::fromUtf8(c.text), QString::fromUtf8(c.keywords), exact, start,
                                  QString::fromUtf8(c.extra)),
              c.want)
        << c.text << " / " << c.keywords;
    // The list split once and the text normalised once give the same answer.
    const TMatchKeywords keywords(QString::fromUtf8(c.keywords), QString::fromUtf8(c.extra));
    EXPECT_EQ(keywords.matches(TMatchHelper::NormalizedText(QString::fromUtf8(c.text)), exact, start), c.want)
        << c.text << " / " << c.keywords << " split once";
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeywordMatch,
    testing::Values(
        MatchCase{"Mc Donalds #123", "DONALDS", Mode::Substring, true},      // blanks and "#" dropped
        MatchCase{"Mc Donald's #123", "DONALDS", Mode::Substring, false},    // the apostrophe stays
        MatchCase{"POS PURCHASE", kGenericPayees, Mode::Exact, true},        //
        MatchCase{"pos. purchase", kGenericPayees, Mode::Exact, true},       // case and dots do not count
        MatchCase{"POS PURCHASE 12", kGenericPayees, Mode::Exact, false},    //
        MatchCase{"POS PURCHASE 12", kGenericPayees, Mode::Start, true},     //
        MatchCase{"POS PURCHASE 12", kGenericPayees, Mode::ExactAndStart, false},  // exact wins
        MatchCase{"MY POS PURCHASE", kGenericPayees, Mode::Start, false},    //
        MatchCase{"MY POS PURCHASE", kGenericPayees, Mode::Substring, true}, //
        MatchCase{"MOBILE PURCHASE SIGN BASED", kGenericPayees, Mode::Exact, true},
        MatchCase{"AT&T Wireless", R"("AT&T")", Mode::Substring, false},     // the keyword keeps its "&"
        MatchCase{"AT&T Wireless", "ATT", Mode::Substring, true},            //
        MatchCase{"\xE2\x82\xAC" "12.50", "1250", Mode::Exact, true},        // currency sign and dot dropped
        MatchCase{"(PAYPAL) \xC2\xAE *", "PAYPAL", Mode::Exact, true},       //
        MatchCase{"anything", "", Mode::Substring, false},                   // no keywords at all
        MatchCase{"", "", Mode::Exact, false},                               //
        MatchCase{" . ", R"("")", Mode::Exact, true},                        // empty keyword, empty text
        MatchCase{"x", R"("")", Mode::Substring, false},                     // empty keyword never a substring
        MatchCase{"", "FOO,", Mode::Exact, true},                            // trailing comma: empty keyword
        MatchCase{"Wells Fargo", "", Mode::Exact, true, "wellsfargo"},       // extra keyword
        MatchCase{"Wells Fargo", "", Mode::Exact, false, "wells fargo"},     // nothing removed from it
        MatchCase{"stra\xC3\x9F" "e 5", "STRASSE", Mode::Start, true},       // full Unicode upper-casing
        MatchCase{"Payment Sent", "PAYMENTSENT", Mode::Exact, false},        // "payment s" kept apart
        MatchCase{"Payment Sent", "PAYMENT_SENT", Mode::Exact, true},        //
        MatchCase{"PAYMENT THANK YOU", "PAYMENTTHANK", Mode::Substring, true},
        MatchCase{"payment *Sent", "PAYMENT_SENT", Mode::Exact, true},   // the star goes before the blank is looked at
        MatchCase{"my payment s", "MYPAYMENT_S", Mode::Exact, true},     // at the very end
        MatchCase{"payment  s", "PAYMENTS", Mode::Exact, true},          // two blanks: no "payment s"
        MatchCase{"payment ", "PAYMENT", Mode::Exact, true},             //
        MatchCase{"ayment s", "AYMENTS", Mode::Exact, true},             //
        MatchCase{"Payment S\xC3\xA9", "PAYMENT_S\xC3\x89", Mode::Exact, true},  // beyond ASCII too
        MatchCase{"caf\xC3\xA9 payment sent", "CAF\xC3\x89PAYMENT_SENT", Mode::Exact, true}));

TEST(KeywordMatch, SameAnswersWhateverListsWereMatchedBefore)
{
    // Each call stands on its own: neither many other lists nor an extra keyword given
    // with the same list before change what a list matches.
    for (int i = 0; i < 200; ++i)
        EXPECT_FALSE(TMatchHelper::Match("POS PURCHASE", QStringLiteral("\"WORD%1\"").arg(i), true, false));
    EXPECT_TRUE(TMatchHelper::Match("ACME", kGenericPayees, true, false, "acme"));
    EXPECT_FALSE(TMatchHelper::Match("ACME", kGenericPayees, true, false));
    EXPECT_TRUE(TMatchHelper::Match("pos purchase", kGenericPayees, true, false, "acme"));
    EXPECT_TRUE(TMatchHelper::Match("POS PURCHASE", kGenericPayees, true, false));
    EXPECT_FALSE(TMatchHelper::Match("POS PURCHASE 1", kGenericPayees, true, false, "POS PURCHASE"));
}

TEST(KeywordMatch, ListWhoseCharactersAreBorrowedIsReadAgainOnceTheyChange)
{
    // A list text may only borrow its characters; the split kept for it must not be taken
    // for another text that later stands in the same place.
    char16_t buffer[] = u"\"ACME\"";
    EXPECT_TRUE(TMatchHelper::Match("ACME", QString::fromRawData(reinterpret_cast<QChar*>(buffer), 6), true, false));
    std::copy_n(u"\"ABCD\"", 6, buffer);
    EXPECT_FALSE(TMatchHelper::Match("ACME", QString::fromRawData(reinterpret_cast<QChar*>(buffer), 6), true, false));
    EXPECT_TRUE(TMatchHelper::Match("ABCD", QString::fromRawData(reinterpret_cast<QChar*>(buffer), 6), true, false));
    std::copy_n(u"\"ACME\"", 6, buffer);
    EXPECT_TRUE(TMatchHelper::Match("ACME", QString::fromRawData(reinterpret_cast<QChar*>(buffer), 6), true, false));
}

TEST(KeywordMatch, AsciiTextsNormaliseAsTheFullRulesDo)
{
    // Plain ASCII texts take a shortcut; one character beyond ASCII at the end sends the
    // same text through the full rules, which must agree on everything before it. The
    // texts join pieces of "payment s" with blanks and dropped characters in every order.
    const QStringList pieces{"payment", "PAYMENT", "paymen", "t", " ", "  ", "s", "S", "x", ".", "*", "#", "&", "1"};
    quint32 seed = 12345;
    for (int i = 0; i < 5000; ++i) {
        QString text;
        seed = seed * 1103515245u + 12345u;
        const int count = static_cast<int>((seed >> 16) % 7);
        for (int k = 0; k < count; ++k) {
            seed = seed * 1103515245u + 12345u;
            text += pieces[static_cast<qsizetype>((seed >> 16) % static_cast<quint32>(pieces.size()))];
        }
        EXPECT_EQ(TMatchHelper::NormalizedText(text) + QChar(0x00C9), TMatchHelper::NormalizedText(text + QChar(0x00E9)))
            << text.toStdString();
    }
}

TEST(KeywordMatchList, HandsOutLongestItemsInTurn)
{
    const QStringList headers{"Date", "Posting Date", "Date2"};
    QStringList used;
    auto next = [&] { return TMatchHelper::MatchList(headers, "DATE", false, false, {}, &used, {}, false, false); };
    EXPECT_EQ(next(), 1);  // longer than "DATE"; "DATE2" is not longer than "POSTING DATE"
    EXPECT_EQ(next(), 2);
    EXPECT_EQ(next(), 0);
    EXPECT_EQ(next(), -1);
    EXPECT_EQ(used, QStringList({"POSTING DATE", "DATE2", "DATE"}));
}

TEST(KeywordMatchList, DryRunLeavesExcludeListAlone)
{
    QStringList used;
    EXPECT_EQ(TMatchHelper::MatchList({"Amount"}, "AMOUNT", true, false, {}, &used, {}, false, true), 0);
    EXPECT_TRUE(used.isEmpty());
    EXPECT_EQ(TMatchHelper::MatchList({}, "AMOUNT", true, false, {}, &used, {}, false, false), -1);
    EXPECT_TRUE(used.isEmpty());
    EXPECT_EQ(TMatchHelper::MatchList({"Amount"}, "AMOUNT", true, false, {}, nullptr, {}, false, false), 0);
}

TEST(KeywordMatchList, EarlierOfEquallyLongItemsWins)
{
    EXPECT_EQ(TMatchHelper::MatchList({"ADATE", "BDATE"}, "DATE", false, false, {}, nullptr, {}, false, false), 0);
}

TEST(KeywordMatchList, NegativeMatchSkipsItems)
{
    const QStringList headers{"Value Date", "Date"};
    EXPECT_EQ(TMatchHelper::MatchList(headers, "DATE", false, false, {}, nullptr, "VALUE", true, false), 1);
    EXPECT_EQ(TMatchHelper::MatchList(headers, "DATE", false, false, {}, nullptr, "DATE", false, false), -1);
    // Start mode for the negative list: "DATE VALUE" does not start with it.
    EXPECT_EQ(TMatchHelper::MatchList({"Date Value"}, "DATE", false, false, {}, nullptr, "VALUE", true, false), 0);
}

TEST(KeywordMatchList, ExcludeListComparesWithoutCase)
{
    QStringList used{"posting date"};
    EXPECT_EQ(TMatchHelper::MatchList({"Posting Date", "Date"}, "DATE", false, false, {}, &used, {}, false, false), 1);
}

}  // namespace
