/*
 * Checks AddToComboHistory on an editable QComboBox. Each table case gives the items before, the
 * typed text, and the items expected after. The edit text must still equal the typed text,
 * untrimmed.
 */
#include "ui/combo_history.h"

#include "support/qstring_printer.h"
#include <QComboBox>
#include <gtest/gtest.h>

namespace {

struct HistoryCase {
    const char* name;
    QStringList before;
    QString typed;
    QStringList after;
};

// The case name serves both the failure output and the generated test name.
void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.name; }

class ComboHistory : public testing::TestWithParam<HistoryCase> {};

TEST_P(ComboHistory, TypedTextJoinsTheTop)
{
    const HistoryCase& c = GetParam();
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems(c.before);
    combo.setEditText(c.typed);
    AddToComboHistory(&combo);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    EXPECT_EQ(items, c.after);
    EXPECT_EQ(combo.currentText(), c.typed);
}

// Builds a descending list from from down to to; numbers(10, 1) gives "10" through "1", ten items.
QStringList numbers(int from, int to)
{
    QStringList list;
    for (int i = from; i >= to; --i)
        list.append(QString::number(i));
    return list;
}

// The table shows the rules: text is trimmed of blanks and control characters, and new text goes
// first. A match ignoring case keeps the existing item. Blank text becomes one empty item. With
// ten items, adding "11" drops "1", so at most ten items are kept.
INSTANTIATE_TEST_SUITE_P(Cases, ComboHistory, testing::Values(
    HistoryCase{"FirstEntry", {}, "3000", {"3000"}},
    HistoryCase{"NewTextGoesFirst", {"3000", "2"}, "10898", {"10898", "3000", "2"}},
    HistoryCase{"BlanksAndControlsTrimmed", {"3000"}, " \t10898\r\n", {"10898", "3000"}},
    HistoryCase{"KnownTextStays", {"3000", "2"}, "2", {"3000", "2"}},
    HistoryCase{"CaseDoesNotCount", {"Abc", "2"}, "aBC", {"Abc", "2"}},
    HistoryCase{"EmptyTextOnce", {"3000"}, "   ", {"", "3000"}},
    HistoryCase{"EmptyTextKnown", {"", "3000"}, "", {"", "3000"}},
    HistoryCase{"EleventhPushesOldestOut", numbers(10, 1), "11", numbers(11, 2)}),
    [](const testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.name); });

}  // namespace
