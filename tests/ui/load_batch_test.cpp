// A load the user starts, in the real window: one rebuild of the list however many files
// are chosen, with what each file added (or the reset or failure of a reader) showing as
// the rebuilds after every file would have left it, and a busy cursor while it runs.

#include "window_test_support.h"

#include "formats/reader_dispatch.h"
#include "model/parsed_transaction.h"
#include "ui/statement_reader.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <stdexcept>

namespace {

using uitest::WindowTest;

int realReader(QStringList& lines, const QString& fileName, const TLoadCallback& load, const TImportItemCallback& item,
               const TImportResetCallback& reset)
{
    return ParseStringsByExtension(lines, fileName, load, item, nullptr, nullptr, reset, QString(), QString());
}

std::optional<Qt::CursorShape> busyCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

class LoadBatch : public WindowTest {
protected:
    QString checking() const { return testenv::dataPath(QStringLiteral("ui/checking.qfx")); }
    QString card() const { return testenv::dataPath(QStringLiteral("ui/card.qif")); }
};

TEST_F(LoadBatch, SeveralFilesChosenTogetherRebuildTheListOnce)
{
    QSignalSpy resets(m_window->reviewModel(), &QAbstractItemModel::modelReset);
    browse({checking(), card(), checking()});
    EXPECT_EQ(resets.size(), 2);  // the clear at the start and the rebuild at the end
    ASSERT_EQ(rowCount(), 11);
    for (int row = 0; row < 11; ++row)
        EXPECT_EQ(cell(row, QStringLiteral("Row #")), QString::number(row + 1));
    EXPECT_EQ(cell(7, QStringLiteral("Name")), QStringLiteral("COFFEE HOUSE 12"));
}

TEST_F(LoadBatch, ReaderFailureOnALaterFileShowsTheFilesReadBefore)
{
    int calls = 0;
    ScopedStatementReader failingSecond([&calls](QStringList& lines, const QString& fileName,
                                                 const TLoadCallback& load, const TImportItemCallback& item,
                                                 const TImportResetCallback& reset) -> int {
        if (++calls == 1)
            return realReader(lines, fileName, load, item, reset);
        item(new TParsedTransaction);
        throw std::runtime_error("damaged statement");
    });
    browse({checking(), card(), checking()});

    EXPECT_EQ(calls, 2);
    EXPECT_EQ(rowCount(), 4);  // the first file; what the failed one delivered waits for a rebuild
    EXPECT_EQ(m_window->transactions().size(), 5);
    EXPECT_EQ(cell(3, QStringLiteral("Row #")), QStringLiteral("4"));
    m_window->UpdateTransactionsView();
    EXPECT_EQ(rowCount(), 5);
}

TEST_F(LoadBatch, ReaderResetOnALaterFileLeavesOnlyWhatCameAfterIt)
{
    int calls = 0;
    ScopedStatementReader resetting([&calls](QStringList& lines, const QString& fileName, const TLoadCallback& load,
                                             const TImportItemCallback& item, const TImportResetCallback& reset) {
        if (++calls == 2)
            reset();  // starts over: everything delivered so far is discarded
        return realReader(lines, fileName, load, item, reset);
    });
    browse({checking(), card()});
    EXPECT_EQ(rowCount(), 3);  // the card's rows alone
    EXPECT_EQ(cell(0, QStringLiteral("Row #")), QStringLiteral("1"));
    EXPECT_EQ(m_window->transactions().size(), 3);
}

TEST_F(LoadBatch, BusyCursorWhileALoadRunsAndNotAfter)
{
    QList<std::optional<Qt::CursorShape>> whileReading;
    ScopedStatementReader recording([&whileReading](QStringList& lines, const QString& fileName,
                                                    const TLoadCallback& load, const TImportItemCallback& item,
                                                    const TImportResetCallback& reset) {
        whileReading.append(busyCursor());
        return realReader(lines, fileName, load, item, reset);
    });
    const Qt::CursorShape wait = Qt::WaitCursor;

    browse({checking(), card()});  // Browse
    QLineEdit* box = control<QLineEdit>("edFileName");
    box->setText(checking());
    QTest::keyClick(box, Qt::Key_Return);  // Enter on an existing file
    control<QCheckBox>("ckNoBodyDetection")->toggle();  // "Parse as is"

    EXPECT_EQ(whileReading, QList<std::optional<Qt::CursorShape>>({wait, wait, wait, wait}));
    EXPECT_EQ(busyCursor(), std::nullopt);
    EXPECT_EQ(rowCount(), 4);
}

TEST_F(LoadBatch, CancelledBrowseShowsNoBusyCursorAndKeepsTheList)
{
    browse({checking()});
    QSignalSpy resets(m_window->reviewModel(), &QAbstractItemModel::modelReset);
    browse({});
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(busyCursor(), std::nullopt);
}

}  // namespace
