// The ledger balance Convert writes in the real window: the statement's own balance unless
// the user typed an end balance for this statement; a balance summed from the transactions
// (a QIF file's) follows their signs, one read from the file (an OFX ledger balance) stays.

#include "window_test_support.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <ostream>

namespace {

using uitest::WindowTest;

class Balance : public WindowTest {
protected:
    static QString checking() { return testenv::dataPath(QStringLiteral("ui/checking.qfx")); }  // ledger 1297.84
    static QString bank() { return testenv::dataPath(QStringLiteral("ofx/bank_sgml.ofx")); }  // ledger 3307.83
    static QString card() { return testenv::dataPath(QStringLiteral("ui/card.qif")); }  // -23.50 -80.00 +200.00

    QDoubleSpinBox* endBalance() const { return control<QDoubleSpinBox>("edOFXBalance"); }

    // The user types an end balance into the box.
    void typeEndBalance(const QString& text)
    {
        QApplication::setActiveWindow(m_window.get());
        endBalance()->setFocus();
        endBalance()->selectAll();
        QTest::keyClicks(endBalance(), text);
        endBalance()->interpretText();
    }

    // The written file's lines, without their line ends.
    QStringList convert()
    {
        const QString out = m_folder.filePath(QStringLiteral("out.qfx"));
        QFile::remove(out);
        m_dialogs.queueSave(out);
        control<QPushButton>("btSave")->click();
        QStringList lines;
        for (const QByteArray& line : testenv::readAll(out).split('\n'))
            lines.append(QString::fromLatin1(line).trimmed());
        return lines;
    }

    // The values of one tag, in the order written.
    static QList<double> values(const QStringList& lines, const QString& tag)
    {
        QList<double> found;
        for (const QString& line : lines) {
            if (line.startsWith(tag))
                found.append(line.mid(tag.size()).toDouble());
        }
        return found;
    }

    static double sum(const QList<double>& amounts)
    {
        double total = 0;
        for (double amount : amounts)
            total += amount;
        return total;
    }

    void changeSigns() { control<QPushButton>("btChangeAmountSign")->click(); }
};

// How a second statement (or the same one again) comes into the window after an end balance
// was typed for the first.
enum class NextLoad { Browse, EnterInTheFileBox, ParseAsIs, BrowseCancelled };

struct NextLoadCase {
    NextLoad way;
    const char* wantBalance;
};

const char* nameOf(NextLoad way)
{
    switch (way) {
    case NextLoad::Browse:
        return "Browse";
    case NextLoad::EnterInTheFileBox:
        return "EnterInTheFileBox";
    case NextLoad::ParseAsIs:
        return "ParseAsIs";
    case NextLoad::BrowseCancelled:
        return "BrowseCancelled";
    }
    return "";
}

void PrintTo(const NextLoadCase& c, std::ostream* os)
{
    *os << nameOf(c.way) << " writes " << c.wantBalance;
}

class TypedEndBalance : public Balance, public testing::WithParamInterface<NextLoadCase> {};

// A balance typed for one statement (97.00) was written for the next statement loaded.
TEST_P(TypedEndBalance, BelongsToTheStatementItWasTypedFor)
{
    const NextLoadCase& c = GetParam();
    browse({checking()});
    typeEndBalance(QStringLiteral("97"));
    ASSERT_EQ(endBalance()->value(), 97);
    switch (c.way) {
    case NextLoad::Browse:
        browse({bank()});
        break;
    case NextLoad::EnterInTheFileBox:
        control<QLineEdit>("edFileName")->setText(bank());
        QTest::keyClick(control<QLineEdit>("edFileName"), Qt::Key_Return);
        break;
    case NextLoad::ParseAsIs:  // the same statement read again
        control<QCheckBox>("ckNoBodyDetection")->toggle();
        break;
    case NextLoad::BrowseCancelled:  // no statement comes: the typed balance stays
        browse({});
        break;
    }
    ASSERT_GT(rowCount(), 0);
    EXPECT_EQ(values(convert(), QStringLiteral("<BALAMT>")),
              QList<double>{QString::fromLatin1(c.wantBalance).toDouble()});
}

INSTANTIATE_TEST_SUITE_P(Window, TypedEndBalance,
                         testing::Values(NextLoadCase{NextLoad::Browse, "3307.83"},
                                         NextLoadCase{NextLoad::EnterInTheFileBox, "3307.83"},
                                         NextLoadCase{NextLoad::ParseAsIs, "1297.84"},
                                         NextLoadCase{NextLoad::BrowseCancelled, "97"}),
                         [](const testing::TestParamInfo<NextLoadCase>& info) { return nameOf(info.param.way); });

// After Change + / - a QIF statement's amounts summed to -96.50 while <BALAMT> still said
// 96.50, the sum before the change.
TEST_F(Balance, BalanceSummedFromAQifFileFollowsChangeSign)
{
    browse({card()});
    ASSERT_EQ(rowCount(), 3);
    for (int presses = 1; presses <= 2; ++presses) {
        SCOPED_TRACE(presses);
        changeSigns();
        const QStringList lines = convert();
        // The split purchase is written as its parts, which add up to its amount.
        const double written = sum(values(lines, QStringLiteral("<TRNAMT>")));
        EXPECT_DOUBLE_EQ(written, presses == 1 ? -96.5 : 96.5);
        EXPECT_EQ(values(lines, QStringLiteral("<BALAMT>")), QList<double>{written});
        // The review list's running balance ends at the same figure.
        EXPECT_EQ(cell(2, QStringLiteral("Balance")),
                  presses == 1 ? QStringLiteral("-96.50") : QStringLiteral("96.50"));
    }
}

// A double click reverses one row; a summed balance follows it too, and the running balance
// of every later row with it.
TEST_F(Balance, BalanceSummedFromAQifFileFollowsOneReversedRow)
{
    browse({card()});
    ASSERT_EQ(cell(0, QStringLiteral("Amount")), QStringLiteral("-23.50"));
    m_window->lvImportItemDblClick(m_window->reviewOrder()->index(0, 0));
    const QStringList lines = convert();
    EXPECT_DOUBLE_EQ(sum(values(lines, QStringLiteral("<TRNAMT>"))), 143.5);
    EXPECT_EQ(values(lines, QStringLiteral("<BALAMT>")), QList<double>{143.5});
    EXPECT_EQ(cell(0, QStringLiteral("Balance")), QStringLiteral("23.50"));
    EXPECT_EQ(cell(1, QStringLiteral("Balance")), QStringLiteral("-56.50"));
    EXPECT_EQ(cell(2, QStringLiteral("Balance")), QStringLiteral("143.50"));
}

// The ledger balance an OFX file states is the bank's figure: reversing the signs of the
// transactions does not change it.
TEST_F(Balance, LedgerBalanceReadFromAnOfxFileStaysAfterChangeSign)
{
    browse({checking()});
    changeSigns();
    EXPECT_EQ(values(convert(), QStringLiteral("<BALAMT>")), QList<double>{1297.84});
    m_window->lvImportItemDblClick(m_window->reviewOrder()->index(0, 0));
    EXPECT_EQ(values(convert(), QStringLiteral("<BALAMT>")), QList<double>{1297.84});
}

// Each account of one load keeps its own rule: the OFX account its ledger balance, the QIF
// account the sum of its amounts.
TEST_F(Balance, EachAccountOfALoadKeepsItsOwnRule)
{
    browse({checking(), card()});
    ASSERT_EQ(rowCount(), 7);
    changeSigns();
    EXPECT_EQ(values(convert(), QStringLiteral("<BALAMT>")), (QList<double>{1297.84, -96.5}));
}

}  // namespace
