// Naming the transactions that the conversion leaves out for want of a date.
#include "model/undated_transactions.h"

#include "model_fixture.h"
#include "support/case_printer.h"
#include "support/qstring_printer.h"

namespace {

struct DescribeCase {
    const char* name;
    const char* file;  // of the origin; nullptr: the reader kept none
    int line;
    int record;
    const char* dateText;
    const char* payee;
    const char* memo;
    double amount;
    const char* want;
};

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
    t->setRow(5);
    t->setAmount(c.amount);
    if (*c.payee)
        t->setPayee(QString::fromUtf8(c.payee));
    if (*c.memo)
        t->setMemo(QString::fromUtf8(c.memo));
    if (c.file)
        t->setOrigin({QString::fromUtf8(c.file), c.line, c.record, QString::fromUtf8(c.dateText)});
    else
        t->setRawDate(QString::fromUtf8(c.dateText));
    EXPECT_TRUE(TUndatedTransactions::isUndated(*t));
    EXPECT_EQ(TUndatedTransactions::describe(*t), QString::fromUtf8(c.want));
}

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
                                 "account.qif, row 5 of the list: date \"x\" is no date (12.00)"}),
    [](const testing::TestParamInfo<DescribeCase>& info) { return std::string(info.param.name); });

// A date text or payee of any length and with line breaks went into the message whole: a
// file with a date text of a megabyte froze the window for seconds per line, and a line
// break in a cell began a line that named no transaction.
struct ShownTextCase {
    int length;  // of the date text and the payee, 'P' and 'N' repeated
    const char* breakAt;  // put in the middle of both; "" for none
    bool cut;  // shown as its first 80 characters and "..."
};

void PrintTo(const ShownTextCase& c, std::ostream* os)
{
    caseprint::fields(os, c.length, c.breakAt);
}

class UndatedShownText : public ModelTest, public testing::WithParamInterface<ShownTextCase> {};

TEST_P(UndatedShownText, IsOneLineCutAfter80Characters)
{
    const ShownTextCase& c = GetParam();
    // The text of letter, with breakAt (or, as shown, one blank) in the middle.
    const auto text = [&c](char letter, const QString& breakAt) {
        QString repeated(c.length, QLatin1Char(letter));
        if (*c.breakAt)
            repeated.insert(c.length / 2, breakAt);
        return repeated;
    };
    const auto shown = [&](char letter) {
        const QString whole = text(letter, QStringLiteral(" "));
        return c.cut ? whole.left(80) + QStringLiteral("...") : whole;
    };
    auto* t = new TParsedTransaction(new TParsedAccount(QStringLiteral("a.csv")));  // freed with the model
    t->setMappedPayee(text('N', QString::fromUtf8(c.breakAt)));
    t->setOrigin({QStringLiteral("a.csv"), 3, 0, text('P', QString::fromUtf8(c.breakAt))});
    EXPECT_EQ(TUndatedTransactions::describe(*t),
              QStringLiteral("a.csv, line 3: date \"%1\" is no date (0.00 %2)").arg(shown('P'), shown('N')));
}

INSTANTIATE_TEST_SUITE_P(Table, UndatedShownText,
                         testing::Values(ShownTextCase{80, "", false},  // just within the bound
                                         ShownTextCase{81, "", true},  // one over it
                                         ShownTextCase{1000000, "", true},  //
                                         ShownTextCase{10, "\r\n", false}));  // a blank in its place

struct MessageCase {
    int count;
    qsizetype limit;
    int linesNamed;
    bool saysMore;
};

void PrintTo(const MessageCase& c, std::ostream* os)
{
    caseprint::fields(os, c.count, c.limit);
}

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
    const QString leftOut = TUndatedTransactions::leftOutMessage(undated, QStringLiteral("out.qfx"), c.limit);
    const QStringList lines = leftOut.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.first(),
              c.count == 1 ? QStringLiteral("1 transaction without a date was left out of out.qfx:")
                           : QStringLiteral("%1 transactions without a date were left out of out.qfx:").arg(c.count));
    EXPECT_EQ(lines.size(), 1 + c.linesNamed + (c.saysMore ? 1 : 0));
    EXPECT_EQ(lines.last().startsWith(QStringLiteral("... and ")), c.saysMore);
    EXPECT_EQ(leftOut.count(QStringLiteral("transaction record")), c.linesNamed);

    const QString nothing = TUndatedTransactions::nothingWrittenMessage(undated, QString(), c.limit);
    EXPECT_TRUE(nothing.startsWith(QStringLiteral("No transaction to convert has a date, so nothing was written:\n")));
    EXPECT_EQ(nothing.count(QStringLiteral("transaction record")), c.linesNamed);
}

INSTANTIATE_TEST_SUITE_P(Table, UndatedMessages,
                         testing::Values(MessageCase{1, -1, 1, false},  //
                                         MessageCase{3, -1, 3, false},  // every one
                                         MessageCase{3, 3, 3, false},  // just within the limit
                                         MessageCase{3, 2, 2, true},  // one over it
                                         MessageCase{3, 0, 0, true}));  //

using UndatedNames = ModelTest;

TEST_F(UndatedNames, NothingWrittenMessageNamesTheOutputWhenChosen)
{
    auto* t = new TParsedTransaction(new TParsedAccount(QStringLiteral("a.ofx")));
    t->setOrigin({QStringLiteral("a.ofx"), 0, 1, QStringLiteral("********")});
    EXPECT_EQ(TUndatedTransactions::nothingWrittenMessage({t}, QStringLiteral("out.qfx")),
              QStringLiteral("No transaction to convert has a date, so out.qfx was not written:\n"
                             "a.ofx, transaction record 1: date \"********\" is no date (0.00)"));
}

}  // namespace
