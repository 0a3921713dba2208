// The hidden QIF, IIF and CSV output panels of the main window: their controls with the
// items and choices a user would find there, and the one box the conversion reads.

#include "window_test_support.h"

#include "formats/transaction_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <ostream>

namespace {

// One combo box of a fresh window, found by its object name, which also names the test: its items
// in list order, the text it shows as current, and whether the user may type a value of their own.
struct ListCase {
    const char* name;
    QStringList items;
    const char* chosen;
    bool editable;
};

// Lets googletest print a case as the control's object name instead of a dump of the struct's
// bytes.
void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

// One group of radio buttons, found by object name, with the captions it should hold and the
// single caption that should be checked.
struct RadioGroupCase {
    const char* group;
    QStringList captions;  // in order from the top
    const char* chosen;
};

void PrintTo(const RadioGroupCase& c, std::ostream* os)
{
    *os << c.group;
}

// Each case runs against a newly built window, so the items and choices checked are the ones a
// user meets before touching anything.
class OutputPanelLists : public uitest::WindowTest, public testing::WithParamInterface<ListCase> {};

TEST_P(OutputPanelLists, OfferTheirItemsWithTheFirstChoice)
{
    const ListCase& c = GetParam();
    auto* box = control<QComboBox>(c.name);
    ASSERT_NE(box, nullptr);
    // Items are read one by one by index, so a list with the right items in another order fails.
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(box->currentText(), QString::fromUtf8(c.chosen));
    EXPECT_EQ(box->isEditable(), c.editable);
}

// The object names hold only letters, so they serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(
    FreshWindow, OutputPanelLists,
    testing::Values(
        ListCase{"cbQIFAccountType", {"Bank", "Cash", "CCard", "Invst"}, "Bank", false},
        ListCase{"cbQIFEncoding", {"Western", "Japanese", "Hebrew"}, "Western", false},
        // The QIF default writes the year after an apostrophe, as Quicken does.
        ListCase{"cbQIFDateFormat", {"MM/DD'YYYY", "MM/DD/YYYY", "DD/MM/YYYY", "YYYY-MM-DD"}, "MM/DD'YYYY", false},
        ListCase{"cbIIFDateFormat", {"MM/DD/YYYY", "DD/MM/YYYY", "YYYY-MM-DD", "MM/DD'YYYY"}, "MM/DD/YYYY", false},
        ListCase{"edOutputCSVDateFormat", {"YYYY-MM-DD", "MM/DD/YYYY", "DD/MM/YYYY"}, "YYYY-MM-DD", true}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

class OutputPanelChoices : public uitest::WindowTest, public testing::WithParamInterface<RadioGroupCase> {};

TEST_P(OutputPanelChoices, OfferTheirChoicesWithOneChosen)
{
    const RadioGroupCase& c = GetParam();
    auto* group = control<QGroupBox>(c.group);
    ASSERT_NE(group, nullptr);
    QStringList captions;
    QStringList chosen;
    // The comparison with the captions listed from the top relies on findChildren giving the
    // buttons in the order the group holds them.
    for (const QRadioButton* button : group->findChildren<QRadioButton*>()) {
        captions.append(button->text());
        if (button->isChecked())
            chosen.append(button->text());
    }
    EXPECT_EQ(captions, c.captions);
    // Comparing with a one-element list fails both when no button is checked and when more than
    // one is.
    EXPECT_EQ(chosen, QStringList{QString::fromUtf8(c.chosen)});
}

INSTANTIATE_TEST_SUITE_P(
    FreshWindow, OutputPanelChoices,
    testing::Values(
        RadioGroupCase{"grQIFOutDecimals", {"Dot", "Comma"}, "Dot"},
        RadioGroupCase{"rgIIFFileType", {"Transactions", "Donations", "Bills"}, "Transactions"},
        RadioGroupCase{"rgCSVTarget",
                       {"CSV", "XLSX Excel", "XLS Excel", "Quickbooks Online", "XERO", "CSV Mint", "Clipboard"},
                       "CSV"}),
    [](const testing::TestParamInfo<RadioGroupCase>& info) { return std::string(info.param.group); });

class OutputPanels : public uitest::WindowTest {};

// isHidden rather than isVisible: this fixture never shows the window, so every control would
// count as not visible; isHidden is true only for a widget that was hidden itself.
TEST_F(OutputPanels, ExistButStayHidden)
{
    for (const char* name : {"paOutputQIF", "paOutputIIF", "paOutputCSV"}) {
        auto* panel = control<QGroupBox>(name);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isHidden()) << name;
    }
}

TEST_F(OutputPanels, FieldsHoldTheirDefaults)
{
    EXPECT_EQ(control<QLineEdit>("edQIFAccountName")->text(), QStringLiteral("Checking"));
    EXPECT_TRUE(control<QCheckBox>("ckMarkAllCleared")->isChecked());
    EXPECT_EQ(control<QLineEdit>("edIIFAccountName")->text(), QStringLiteral("Checking"));
    EXPECT_EQ(control<QLineEdit>("edIIFExpenseCategory")->text(), QStringLiteral("Expenses"));
    EXPECT_EQ(control<QLineEdit>("edIIFIncomeCategory")->text(), QStringLiteral("Income"));

    // Amount decimals 0 to 6, share decimals 0 to 10.
    auto* amounts = control<QSpinBox>("edQIFAmountDecimals");
    EXPECT_EQ(amounts->minimum(), 0);
    EXPECT_EQ(amounts->maximum(), 6);
    EXPECT_EQ(amounts->value(), 2);
    auto* shares = control<QSpinBox>("edQIFSharesDecimals");
    EXPECT_EQ(shares->minimum(), 0);
    EXPECT_EQ(shares->maximum(), 10);
    EXPECT_EQ(shares->value(), 6);
}

// The panel stays hidden, yet its date box decides how the conversion writes dates.
TEST_F(OutputPanels, ConversionTakesItsDatePatternFromTheCsvPanel)
{
    // This box is editable, so the text is taken as typed even if it matched no item.
    control<QComboBox>("edOutputCSVDateFormat")->setCurrentText(QStringLiteral("DD/MM/YYYY"));
    // Nothing was loaded, so a save request count of zero proves the click stopped before asking
    // for a file, yet after it had read the date box.
    control<QPushButton>("btSave")->click();  // nothing to convert: stops after taking the pattern
    EXPECT_EQ(TransactionViewFormats().OutputDateFormat,
              TDateHelper::NormalizeDateFormat(QStringLiteral("DD/MM/YYYY")));
    EXPECT_EQ(m_dialogs.saveRequests().size(), 0);
}

}  // namespace
