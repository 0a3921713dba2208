// The ledger balance Convert writes in the real window: the statement's own balance unless
// the user typed an end balance for this statement.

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

}  // namespace
