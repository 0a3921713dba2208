// The review list's date and row-number columns in the real window: the list measures only
// its first thousand rows when it fits its columns, so a statement whose first thousand
// transactions fall in one month showed the later months cut ("2015-May-…") and the last
// row numbers cut ("100…"). No date or row number of any row may be cut.

#include "window_test_support.h"

#include <QHeaderView>
#include <QTableView>

#include <ostream>

namespace {

struct WidthCase {
    const char* locale;  // whose month names the dates show
    int rows;  // the first thousand in January, then a month after another
};

void PrintTo(const WidthCase& c, std::ostream* os)
{
    *os << c.rows << " rows, " << c.locale;
}

class ReviewColumnWidths : public uitest::WindowTest, public testing::WithParamInterface<WidthCase> {
protected:
    ReviewColumnWidths() : WindowTest(platform::RegionalSettings::forLocaleName(QString::fromLatin1(GetParam().locale)))
    {
    }

    static int monthOfRow(int row) { return row < 1000 ? 1 : 1 + (row - 1000) % 12; }

    // A QIF statement of that many transactions.
    QString statement(int rows) const
    {
        QByteArray text("!Type:Bank\n");
        text.reserve(rows * 40);
        for (int row = 0; row < rows; ++row)
            text += QStringLiteral("D%1/13/2015\nT-1.00\nPShop %2\n^\n").arg(monthOfRow(row)).arg(row).toLatin1();
        return uitest::writeBytes(m_folder, QStringLiteral("many.qif"), text);
    }

    // Whether the cell shows its text whole: as wide as its delegate asks to be.
    bool isWhole(int row, int column) const
    {
        const auto* list = control<QTableView>("lvImport");
        const QModelIndex index = m_window->reviewOrder()->index(row, column);
        return list->visualRect(index).width() >= list->sizeHintForIndex(index).width();
    }
};

TEST_P(ReviewColumnWidths, NoDateOrRowNumberIsCut)
{
    const int rows = GetParam().rows;
    browse({statement(rows)});
    ASSERT_EQ(rowCount(), rows);
    const int date = column(QStringLiteral("Date"));
    const int number = column(QStringLiteral("Row #"));
    // The last row measured, then the last row of each month, the largest row numbers.
    QList<int> checked{999};
    for (int row = qMax(1000, rows - 12); row < rows; ++row)
        checked.append(row);
    for (int row : checked) {
        EXPECT_TRUE(isWhole(row, date)) << "row " << row + 1 << ": " << cell(row, QStringLiteral("Date")).toStdString();
        EXPECT_TRUE(isWhole(row, number)) << "row " << row + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Window, ReviewColumnWidths,
                         testing::Values(WidthCase{"en-US", 100000},  // "May" and "100000"
                                         WidthCase{"fr-FR", 1012},  // "janv." first, then "févr." ... "déc."
                                         WidthCase{"ru-RU", 1012}),
                         [](const testing::TestParamInfo<WidthCase>& info) {
                             std::string name = info.param.locale;
                             name[2] = '_';
                             return name + "_" + std::to_string(info.param.rows);
                         });

}  // namespace
