// The table view's model shows what an item model of read-only text items shows for the
// same rows: rows shorter and longer than the titles, empty cells, the headers, the flags,
// and the order after sorting a column either way (stable, rows without the cell last).
#include "ui/csv_table_model.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

const QStringList kTitles = {QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Amount")};

const QList<QStringList> kRows = {
    {QStringLiteral("01/02/2024"), QStringLiteral("coffee"), QStringLiteral("-4.50")},
    {QStringLiteral("01/01/2024"), QStringLiteral("Coffee")},                       // short row
    {QStringLiteral("01/03/2024"), QString(), QStringLiteral("10"), QStringLiteral("x")},  // long row
    {QStringLiteral("01/02/2024"), QStringLiteral("Salary"), QStringLiteral("2000")},
    {QStringLiteral("01/02/2024")},
    {QStringLiteral("12/31/2023"), QStringLiteral("coffee"), QStringLiteral("-4.50"), QStringLiteral("a")},
};

// The rows as the window put them into an item model before.
void fillItems(QStandardItemModel& items, const QList<QStringList>& rows)
{
    items.setColumnCount(static_cast<int>(kTitles.size()));
    items.setHorizontalHeaderLabels(kTitles);
    for (const QStringList& row : rows) {
        QList<QStandardItem*> cells;
        for (const QString& cell : row) {
            auto* item = new QStandardItem(cell);
            item->setEditable(false);
            cells << item;
        }
        items.appendRow(cells);
    }
}

void expectSameView(const QAbstractItemModel& table, const QAbstractItemModel& items, const std::string& when)
{
    ASSERT_EQ(table.rowCount(), items.rowCount()) << when;
    ASSERT_EQ(table.columnCount(), items.columnCount()) << when;
    for (int c = 0; c < items.columnCount(); ++c) {
        for (const int role : {int(Qt::DisplayRole), int(Qt::EditRole)})
            EXPECT_EQ(table.headerData(c, Qt::Horizontal, role), items.headerData(c, Qt::Horizontal, role))
                << when << " column " << c << " role " << role;
    }
    for (int r = 0; r < items.rowCount(); ++r) {
        EXPECT_EQ(table.headerData(r, Qt::Vertical), items.headerData(r, Qt::Vertical)) << when << " row " << r;
        for (int c = 0; c < items.columnCount(); ++c) {
            const QModelIndex a = table.index(r, c);
            const QModelIndex b = items.index(r, c);
            EXPECT_EQ(a.data().toString(), b.data().toString()) << when << " cell " << r << "," << c;
            EXPECT_EQ(a.data().isValid(), b.data().isValid()) << when << " cell " << r << "," << c;
            EXPECT_EQ(table.flags(a), items.flags(b)) << when << " cell " << r << "," << c;
        }
    }
}

TEST(CsvTableModel, ShowsWhatAnItemModelOfTheSameRowsShows)
{
    TCSVTableModel table;
    table.reset(kTitles);
    // The rows arrive in batches, as the window hands them over while it reads.
    table.appendRows(kRows.mid(0, 2));
    table.appendRows(kRows.mid(2));
    QStandardItemModel items;
    fillItems(items, kRows);
    expectSameView(table, items, "as read");

    for (int column = 0; column < 4; ++column) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            table.sort(column, order);
            items.sort(column, order);
            expectSameView(table, items, "sorted by column " + std::to_string(column) + (order ? " down" : " up"));
        }
    }
}

TEST(CsvTableModel, ResetForgetsTheRowsAndWidenedColumns)
{
    TCSVTableModel table;
    table.reset(kTitles);
    table.appendRows(kRows);
    EXPECT_EQ(table.columnCount(), 4);
    table.reset({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.headerData(1, Qt::Horizontal).toString(), QStringLiteral("B"));
}

}  // namespace
