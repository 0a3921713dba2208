// Naming the transactions that the conversion leaves out for want of a date or an amount, or
// because their file was cut off inside them, in the window's built-in English words.
#include "ui/left_out_message.h"

#include "model/model_fixture.h"
#include "model/left_out_transactions.h"
#include "support/case_printer.h"
#include "support/qstring_printer.h"

#include <string>

namespace {

// One row of the UndatedDescribe table: each field is set onto a fresh parsed transaction, and
// want is the whole text that transaction must be described with.
struct DescribeCase {
    const char* name;
    const char* file;  // of the origin; nullptr: the reader kept none
    int line;
    // The rows set one of line and record and leave the other at zero; the expected texts name the
    // line for a csv or qif origin and the transaction record for an ofx origin whose line is 0.
    int record;
    // Shown in quotes when it is kept; a text of one blank, as in EmptyCell, counts as none and
    // gives plain "no date".
    const char* dateText;
    const char* payee;
    const char* memo;
    // Shown with two decimals, so -4.5 reads -4.50; it is left out of the text when the amount is
    // missing.
    double amount;
    const char* want;
    const char* missingAmount = nullptr;  // the amount text that is no number; nullptr: an amount
    // Zero leaves the transaction undated; the dated rows pass a day plus 0.5, and only the day
    // shows, as 2024-01-03.
    double date = 0;
};

// Takes both steps a caller takes: TLeftOutTransactions::describe gathers the facts, and
// TLeftOutMessage::describe words them with a default TLeftOutTexts, which holds the built-in
// English.
QString named(const TParsedTransaction& t)
{
    return TLeftOutMessage::describe(TLeftOutTransactions::describe(t), TLeftOutTexts());
}

// A limit of -1 names every transaction, as the first two UndatedMessages rows show.
QString leftOutMessage(const QList<const TParsedTransaction*>& leftOut, const QString& output, qsizetype limit = -1)
{
    return TLeftOutMessage::leftOut(leftOut, output, TLeftOutTexts(), limit);
}

// An empty output gives "nothing was written" in the heading; a file name gives "so <name> was not
// written".
QString nothingWrittenMessage(const QList<const TParsedTransaction*>& leftOut, const QString& output,
                              qsizetype limit = -1)
{
    return TLeftOutMessage::nothingWritten(leftOut, output, TLeftOutTexts(), limit);
}

// Prints only the row's name, so a failing case is reported by that name and not by its fields.
void PrintTo(const DescribeCase& c, std::ostream* os)
{
    *os << c.name;
}

class UndatedDescribe : public ModelTest, public testing::WithParamInterface<DescribeCase> {};

TEST_P(UndatedDescribe, NamesFilePlaceDateTextAmountAndPayee)
{
    const DescribeCase& c = GetParam();
    auto* account = new TParsedAccount(QStringLiteral("account.qif"));  // freed with the model
    auto* t = new TParsedTransaction(account);
    // Row 5 is what NoOriginKept falls back on: with no origin the text reads "account.qif, row 5
    // of the list".
    t->setRow(5);
    t->setAmount(c.amount);
    // Dereferences payee and memo, so rows must give "" rather than nullptr; an empty text leaves
    // the field unset, and MemoWithoutPayee shows the memo then stands in for the payee.
    if (*c.payee)
        t->setPayee(QString::fromUtf8(c.payee));
    if (*c.memo)
        t->setMemo(QString::fromUtf8(c.memo));
    // Without a file only the raw date text is kept, and the description names the account's file
    // and the row instead of a line.
    if (c.file)
        t->setOrigin({QString::fromUtf8(c.file), c.line, c.record, QString::fromUtf8(c.dateText)});
    else
        t->setRawDate(QString::fromUtf8(c.dateText));
    // An empty text still marks the amount missing; it then reads "no amount" instead of quoting
    // the text.
    if (c.missingAmount)
        t->setAmountMissing(QString::fromUtf8(c.missingAmount));
    // Set last so that every row, dated or not, ends with the date the table gives it.
    t->setDate(c.date);
    // Checked first, so a matching text cannot pass for a transaction the conversion would keep.
    EXPECT_TRUE(TLeftOutTransactions::isLeftOut(*t));
    EXPECT_EQ(named(*t), QString::fromUtf8(c.want));
}

// The lambda turns each row's name into the test's name. Worked row: CsvAmountCell is dated
// 2024-01-03 and its amount "n/a" is no number, so the text quotes the amount, drops the date text
// and shows the day in its place.
INSTANTIATE_TEST_SUITE_P(
    Table, UndatedDescribe,
    testing::Values(DescribeCase{"CsvCell", "export.csv", 7, 0, "Pending", "COFFEE SHOP", "", -4.5,
                                 "export.csv, line 7: date \"Pending\" is no date (-4.50 COFFEE SHOP)"},
                    DescribeCase{"EmptyCell", "export.csv", 8, 0, " ", "COFFEE SHOP", "", -4.5,
                                 "export.csv, line 8: no date (-4.50 COFFEE SHOP)"},
                    DescribeCase{"OfxRecord", "statement.ofx", 0, 2, "", "STREAMING", "", -9.99,
                                 "statement.ofx, transaction record 2: no date (-9.99 STREAMING)"},
                    DescribeCase{"MemoWithoutPayee", "card.qif", 12, 0, "31/31/2024", "", "Parking", 0,
                                 "card.qif, line 12: date \"31/31/2024\" is no date (0.00 Parking)"},
                    DescribeCase{"NoOriginKept", nullptr, 0, 0, "x", "", "", 12,
                                 "account.qif, row 5 of the list: date \"x\" is no date (12.00)"},
                    // A dated transaction whose amount is no number: its date text names it.
                    DescribeCase{"CsvAmountCell", "export.csv", 9, 0, "03/01/2024", "COFFEE SHOP", "", 0,
                                 "export.csv, line 9: amount \"n/a\" is no amount (2024-01-03 COFFEE SHOP)", "n/a",
                                 platform::encodeDate(2024, 1, 3) + 0.5},
                    DescribeCase{"EmptyAmountCells", "export.csv", 10, 0, "03/02/2024", "", "Balance b/f", 0,
                                 "export.csv, line 10: no amount (2024-03-02 Balance b/f)", "",
                                 platform::encodeDate(2024, 3, 2) + 0.5},
                    DescribeCase{"OfxAmount", "statement.ofx", 0, 2, "20240106", "CARD HOLD", "", 0,
                                 "statement.ofx, transaction record 2: amount \"abc\" is no amount (2024-01-06 CARD HOLD)",
                                 "abc", platform::encodeDate(2024, 1, 6) + 0.5},
                    // Neither a date nor an amount: both are named, and no 0.00 is shown for the
                    // amount it lacks.
                    DescribeCase{"NeitherDateNorAmount", "card.qif", 4, 0, "", "Parking", "", 0,
                                 "card.qif, line 4: no date, amount \"--\" is no amount (Parking)", "--"},
                    DescribeCase{"NeitherDateNorAnyAmountText", "card.qif", 4, 0, "", "Parking", "", 0,
                                 "card.qif, line 4: no date, no amount (Parking)", ""},
                    DescribeCase{"NothingToShowBesides", "card.qif", 4, 0, "", "", "", 0,
                                 "card.qif, line 4: no date, no amount", ""}),
    [](const testing::TestParamInfo<DescribeCase>& info) { return std::string(info.param.name); });

// The transaction an OFX download ends inside: the file was cut off, and what was read of
// it is shown, but no date or amount it never got.
using CutOffNames = ModelTest;

TEST_F(CutOffNames, AreNamedWithWhatWasReadOfThem)
{
    auto* account = new TParsedAccount(QStringLiteral("cut.ofx"));  // freed with the model
    // Every transaction it makes shares record 10 of cut.ofx and is marked cut off; only the date
    // and the payee vary.
    const auto cut = [account](double date, const char* payee) {
        auto* t = new TParsedTransaction(account);
        t->setDate(date);
        t->setPayee(QString::fromUtf8(payee));
        t->setCutOff();
        t->setOrigin({QStringLiteral("cut.ofx"), 0, 10, QStringLiteral("20240120")});
        return t;
    };
    // Has a date, an amount and a payee, so all three show in the parentheses.
    TParsedTransaction* whole = cut(platform::encodeDate(2024, 1, 20) + 0.5, "CORNER GRO");
    whole->setAmount(-61.2);
    // The reason stays CutOff even with nothing lacking, which is why it is left out at all.
    EXPECT_EQ(TLeftOutTransactions::reasonLeftOut(*whole), TLeftOutReason::CutOff);
    EXPECT_EQ(named(*whole), QStringLiteral("cut.ofx, transaction record 10: the file was cut off inside this "
                                            "transaction (2024-01-20 -61.20 CORNER GRO)"));
    // Cut before its amount: a bank line without TRNAMT has none.
    TParsedTransaction* beforeAmount = cut(platform::encodeDate(2024, 1, 20) + 0.5, "");
    // A missing amount adds no "no amount" clause here: the cut-off reason is the whole reason,
    // and only what was read shows.
    beforeAmount->setAmountMissing(QString());
    EXPECT_EQ(named(*beforeAmount),
              QStringLiteral("cut.ofx, transaction record 10: the file was cut off inside this transaction (2024-01-20)"));
    // An investment record cut before its TOTAL, and right after its opening tag.
    EXPECT_EQ(named(*cut(0, "FUND")),
              QStringLiteral("cut.ofx, transaction record 10: the file was cut off inside this transaction (FUND)"));
    // Nothing read: the text ends with the reason and has no parentheses.
    EXPECT_EQ(named(*cut(0, "")),
              QStringLiteral("cut.ofx, transaction record 10: the file was cut off inside this transaction"));
}

// A date text or payee of any length and with line breaks went into the message whole: a
// file with a date text of a megabyte froze the window for seconds per line, and a line
// break in a cell began a line that named no transaction.
// The digits 0 to 9 eight times: 80 characters, the most of a date text or payee shown.
#define EIGHTY_CHARACTERS "01234567890123456789012345678901234567890123456789012345678901234567890123456789"

// std::string fields so that a row can carry a megabyte of text built by repeated.
struct ShownTextCase {
    const char* name;
    std::string dateText;
    std::string payee;
    const char* want;
};

void PrintTo(const ShownTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class UndatedShownText : public ModelTest, public testing::WithParamInterface<ShownTextCase> {};

TEST_P(UndatedShownText, IsOneLineCutAfter80Characters)
{
    const ShownTextCase& c = GetParam();
    auto* t = new TParsedTransaction(new TParsedAccount(QStringLiteral("a.csv")));  // freed with the model
    // The payee the list shows; its length and line breaks are what the payee rows test.
    t->setMappedPayee(QString::fromStdString(c.payee));
    t->setOrigin({QStringLiteral("a.csv"), 3, 0, QString::fromStdString(c.dateText)});
    EXPECT_EQ(named(*t), QString::fromUtf8(c.want));
}

// Appends text times times; 10 characters 100000 times make the megabyte of DateTextOfAMegabyte,
// and a count of 0 or less gives an empty string.
std::string repeated(const std::string& text, int times)
{
    std::string whole;
    for (int i = 0; i < times; ++i)
        whole += text;
    return whole;
}

// Worked bound: 80 characters are shown whole, 81 are cut to the first 80 followed by "...", and a
// megabyte is cut the same way. LineBreaks shows that "\r\n" and "\n" each become one blank.
INSTANTIATE_TEST_SUITE_P(
    Table, UndatedShownText,
    testing::Values(
        ShownTextCase{"DateTextWithinTheBound", EIGHTY_CHARACTERS, "SHOP",
                      "a.csv, line 3: date \"" EIGHTY_CHARACTERS "\" is no date (0.00 SHOP)"},
        ShownTextCase{"DateTextOneOver", EIGHTY_CHARACTERS "X", "SHOP",
                      "a.csv, line 3: date \"" EIGHTY_CHARACTERS "...\" is no date (0.00 SHOP)"},
        ShownTextCase{"DateTextOfAMegabyte", repeated("0123456789", 100000), "SHOP",
                      "a.csv, line 3: date \"" EIGHTY_CHARACTERS "...\" is no date (0.00 SHOP)"},
        ShownTextCase{"PayeeWithinTheBound", "x", EIGHTY_CHARACTERS,
                      "a.csv, line 3: date \"x\" is no date (0.00 " EIGHTY_CHARACTERS ")"},
        ShownTextCase{"PayeeOneOver", "x", EIGHTY_CHARACTERS "X",
                      "a.csv, line 3: date \"x\" is no date (0.00 " EIGHTY_CHARACTERS "...)"},
        // A line break inside a cell is shown as one blank.
        ShownTextCase{"LineBreaks", "03/\r\n01", "CORNER\nSTORE",
                      "a.csv, line 3: date \"03/ 01\" is no date (0.00 CORNER STORE)"}),
    [](const testing::TestParamInfo<ShownTextCase>& info) { return std::string(info.param.name); });

#undef EIGHTY_CHARACTERS

struct MessageCase {
    int count;
    // -1 sets no limit; 0 names none.
    qsizetype limit;
    // Counted by the words "transaction record", which only the named lines hold.
    int linesNamed;
    const char* heading;
    const char* last;  // the last line
};

void PrintTo(const MessageCase& c, std::ostream* os)
{
    caseprint::fields(os, c.count, c.limit);
}

// One transaction takes the singular "was"; three take the plural "were".
const char* const kOne = "1 transaction without a date was left out of out.qfx:";
const char* const kThree = "3 transactions without a date were left out of out.qfx:";
// What record 3 reads as: no date text and an amount of 0.
const char* const kThird = "a.ofx, transaction record 3: no date (0.00)";

class UndatedMessages : public ModelTest, public testing::WithParamInterface<MessageCase> {};

TEST_P(UndatedMessages, NameUpToTheLimitAndCountTheRest)
{
    const MessageCase& c = GetParam();
    auto* account = new TParsedAccount(QStringLiteral("a.ofx"));
    QList<const TParsedTransaction*> undated;
    for (int i = 1; i <= c.count; ++i) {
        auto* t = new TParsedTransaction(account);
        t->setOrigin({QStringLiteral("a.ofx"), 0, i, QString()});
        undated.append(t);
    }
    const QString leftOut = leftOutMessage(undated, QStringLiteral("out.qfx"), c.limit);
    // The heading is the first line and the last line is either the last transaction named or the
    // count of the rest.
    const QStringList lines = leftOut.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.first(), QString::fromUtf8(c.heading));
    EXPECT_EQ(lines.last(), QString::fromUtf8(c.last));
    // The "... and N more." line is not counted; with 3 transactions and a limit of 2, two are
    // named and it reads "... and 1 more.".
    EXPECT_EQ(leftOut.count(QStringLiteral("transaction record")), c.linesNamed);

    // The same list and limit with no output name must name just as many.
    const QString nothing = nothingWrittenMessage(undated, QString(), c.limit);
    EXPECT_TRUE(nothing.startsWith(QStringLiteral("No transaction to convert has a date, so nothing was written:\n")));
    EXPECT_EQ(nothing.count(QStringLiteral("transaction record")), c.linesNamed);
}

// The rows try no limit, the exact limit, one over it, and a limit of zero.
INSTANTIATE_TEST_SUITE_P(Table, UndatedMessages,
                         testing::Values(MessageCase{1, -1, 1, kOne, "a.ofx, transaction record 1: no date (0.00)"},
                                         MessageCase{3, -1, 3, kThree, kThird},  // every one
                                         MessageCase{3, 3, 3, kThree, kThird},  // just within the limit
                                         MessageCase{3, 2, 2, kThree, "... and 1 more."},  // one over it
                                         MessageCase{3, 0, 0, kThree, "... and 3 more."}));

using UndatedNames = ModelTest;

TEST_F(UndatedNames, NothingWrittenMessageNamesTheOutputWhenChosen)
{
    auto* t = new TParsedTransaction(new TParsedAccount(QStringLiteral("a.ofx")));
    // A date text that is no date is quoted whole in the line.
    t->setOrigin({QStringLiteral("a.ofx"), 0, 1, QStringLiteral("********")});
    EXPECT_EQ(nothingWrittenMessage({t}, QStringLiteral("out.qfx")),
              QStringLiteral("No transaction to convert has a date, so out.qfx was not written:\n"
                             "a.ofx, transaction record 1: date \"********\" is no date (0.00)"));
}

// The heading says what the transactions lack: all a date, all an amount, or some either.
TEST_F(UndatedNames, HeadingsSayWhatIsMissing)
{
    auto* account = new TParsedAccount(QStringLiteral("a.csv"));
    // A null amount keeps the amount; any text, even an empty one, marks it missing. The cast to
    // const lets the results go straight into the lists the message functions take.
    const auto made = [account](int line, bool dated, const char* amount) {
        auto* t = new TParsedTransaction(account);
        t->setDate(dated ? platform::encodeDate(2024, 1, 3) : 0);
        if (amount)
            t->setAmountMissing(QString::fromUtf8(amount));
        // Every origin shares this date text; it is quoted only for the undated one, and the dated
        // ones show 2024-01-03.
        t->setOrigin({QStringLiteral("a.csv"), line, 0, QStringLiteral("03/01/2024")});
        return static_cast<const TParsedTransaction*>(t);
    };
    const TParsedTransaction* noDate = made(2, false, nullptr);
    const TParsedTransaction* noAmount = made(3, true, "n/a");
    const TParsedTransaction* noAmountEither = made(4, true, "");
    EXPECT_EQ(leftOutMessage({noAmount}, QStringLiteral("out.qfx")),
              QStringLiteral("1 transaction without an amount was left out of out.qfx:\n"
                             "a.csv, line 3: amount \"n/a\" is no amount (2024-01-03)"));
    EXPECT_TRUE(leftOutMessage({noAmount, noAmountEither}, QStringLiteral("out.qfx"))
                    .startsWith(QStringLiteral("2 transactions without an amount were left out of out.qfx:\n")));
    // Mixed lacks name both in the heading: "a date or an amount".
    EXPECT_TRUE(leftOutMessage({noDate, noAmount}, QStringLiteral("out.qfx"))
                    .startsWith(QStringLiteral("2 transactions without a date or an amount were left out of out.qfx:\n")));
    EXPECT_TRUE(nothingWrittenMessage({noDate, noAmount}, QStringLiteral("out.qfx"))
                    .startsWith(QStringLiteral("No transaction to convert has both a date and an amount, so out.qfx was "
                                               "not written:\na.csv, line 2: date \"03/01/2024\" is no date")));
    // The nothing-written heading says "both a date and an amount" even when every transaction
    // lacks only an amount, unlike the left-out heading.
    EXPECT_TRUE(nothingWrittenMessage({noAmount}, QString())
                    .startsWith(QStringLiteral("No transaction to convert has both a date and an amount, so nothing "
                                               "was written:\n")));
    // One cut off may lack neither: the heading only says it was left out.
    auto* cut = const_cast<TParsedTransaction*>(made(5, true, nullptr));
    cut->setCutOff();
    EXPECT_TRUE(leftOutMessage({cut}, QStringLiteral("out.qfx"))
                    .startsWith(QStringLiteral("1 transaction was left out of out.qfx:\na.csv, line 5: the file was cut "
                                               "off inside this transaction (2024-01-03)")));
    // Once a cut-off transaction is in the list, the heading names no lack at all.
    EXPECT_TRUE(leftOutMessage({noDate, cut}, QStringLiteral("out.qfx"))
                    .startsWith(QStringLiteral("2 transactions were left out of out.qfx:\n")));
    // The nothing-written heading likewise changes to "can be written" when one is cut off.
    EXPECT_TRUE(nothingWrittenMessage({noAmount, cut}, QStringLiteral("out.qfx"))
                    .startsWith(QStringLiteral("No transaction to convert can be written, so out.qfx was not written:\n")));
    EXPECT_TRUE(nothingWrittenMessage({cut}, QString())
                    .startsWith(QStringLiteral("No transaction to convert can be written, so nothing was written:\n")));
}

// The keys of the texts, and a key on each side of them that is not one.
struct KeyCase {
    // taken is whether translate accepts the key; field is the text it must then set, and null for
    // a key it refuses.
    quint16 key;
    bool taken;
    QString TLeftOutTexts::*field;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.key;
}

// Needs no ModelTest: it makes no transactions, only a TLeftOutTexts.
class LeftOutKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(LeftOutKeys, SetTheirTextOnly)
{
    const KeyCase& c = GetParam();
    TLeftOutTexts texts;
    // translate returns whether the key was one of the texts; a refused key must leave the texts
    // alone.
    EXPECT_EQ(TLeftOutMessage::translate(texts, c.key, QStringLiteral("translated")), c.taken);
    if (c.field) {
        EXPECT_EQ(texts.*c.field, QStringLiteral("translated"));
    }
}

// The accepted keys run from 10462 to 10479 and from 10510 to 10515; each key just outside either
// run is refused.
INSTANTIATE_TEST_SUITE_P(Range, LeftOutKeys,
                         testing::Values(KeyCase{10461, false, nullptr},  // a hint of the window
                                         KeyCase{10462, true, &TLeftOutTexts::line},
                                         KeyCase{10468, true, &TLeftOutTexts::amountIsNoAmount},
                                         KeyCase{10479, true, &TLeftOutTexts::andMore},
                                         KeyCase{10480, false, nullptr},
                                         KeyCase{10509, false, nullptr},
                                         KeyCase{10510, true, &TLeftOutTexts::cutOff},
                                         KeyCase{10511, true, &TLeftOutTexts::namedLineAlone},
                                         KeyCase{10515, true, &TLeftOutTexts::noneWrittenNothingWritten},
                                         KeyCase{10516, false, nullptr}));

// Placeholders are filled in order, and a text from the file is never read for them.
TEST_F(UndatedNames, TranslatedTextsAreFilledInOrder)
{
    TLeftOutTexts texts;
    // Key 10466 takes the date-is-no-date text and 10462 the line text, set here in the reverse
    // order.
    TLeftOutMessage::translate(texts, 10466, QStringLiteral("Datum \"%s\" ist kein Datum"));
    TLeftOutMessage::translate(texts, 10462, QStringLiteral("Zeile %d"));
    auto* t = new TParsedTransaction(new TParsedAccount(QStringLiteral("a.csv")));
    // The date text itself holds placeholders; the expected text shows them verbatim, so a
    // filled-in value is never scanned for more placeholders.
    t->setOrigin({QStringLiteral("a.csv"), 7, 0, QStringLiteral("%s%d")});
    EXPECT_EQ(TLeftOutMessage::describe(TLeftOutTransactions::describe(*t), texts),
              QStringLiteral("a.csv, Zeile 7: Datum \"%s%d\" ist kein Datum (0.00)"));
}

}  // namespace
