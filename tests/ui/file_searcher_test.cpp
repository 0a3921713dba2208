/*
 * Tests TMyFileSearcher's SearchForFile, which walks the folders matching a list of wildcard masks
 * and returns the full path of the first file with a given name, or an empty string when there is
 * none. Each test builds a folder tree under its own temporary root and hands the searcher the
 * same two masks in the same order. Together the tests pin down the order of the walk: masks in
 * turn, matching folders in name order, and a folder's own file before its subfolders. They also
 * cover letter case, symbolic links that would loop, and the progress window, which a fake clock
 * holds back until half a second has passed.
 */
#include "support/qstring_printer.h"
#include "support/whole_files.h"
#include "ui/file_searcher.h"

#include "fakes/fake_clock.h"
#include "ui/file_search_progress.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FileSearcherTest : public testing::Test {
protected:
    // If the temporary root could not be made, every path below points nowhere, so the test stops
    // at once.
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    QString path(const QString& relative) const { return m_root.path() + QLatin1Char('/') + relative; }
    void makeFolder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(path(relative))); }
    // Every file gets the same two lines because the searcher matches by name alone.
    void makeFile(const QString& relative) const { testenv::writeAll(path(relative), "heading\r\nheading\r\n"); }
    // The masks are tried in this order, so a hit under any folder matching the first beats a hit
    // under the second.
    QStringList quickenMasks() const
    {
        return {path(QStringLiteral("Intuit/Quicken*")), path(QStringLiteral("Intuit/QuickBook*"))};
    }

    QTemporaryDir m_root;
    // The searcher keeps state between calls, such as the last folder entered, the progress form
    // and the stopped flag, which the tests read after SearchForFile.
    TMyFileSearcher m_searcher;
};

TEST_F(FileSearcherTest, FirstQuickenFolderInNameOrderWinsAndItsSubfoldersAreSearched)
{
    makeFolder(QStringLiteral("Intuit/Quicken 2017/Inet/Common"));
    makeFile(QStringLiteral("Intuit/Quicken 2017/Inet/Common/fidir.txt"));
    makeFolder(QStringLiteral("Intuit/quicken 2019"));
    makeFile(QStringLiteral("Intuit/quicken 2019/fidir.txt"));
    makeFolder(QStringLiteral("Intuit/QuickBooks 2020"));
    makeFile(QStringLiteral("Intuit/QuickBooks 2020/fidir.txt"));
    // With case ignored, "Quicken 2017" sorts before "quicken 2019", and "QuickBooks 2020" matches
    // only the second mask. The file three levels down in the first folder still wins, so a
    // folder's subfolders are searched before the next matching folder.
    EXPECT_EQ(m_searcher.SearchForFile(quickenMasks(), QStringLiteral("fidir.txt")),
              path(QStringLiteral("Intuit/Quicken 2017/Inet/Common/fidir.txt")));
}

TEST_F(FileSearcherTest, FolderOwnFileComesBeforeItsSubfolders)
{
    makeFolder(QStringLiteral("Intuit/Quicken 2017/A"));
    makeFile(QStringLiteral("Intuit/Quicken 2017/A/fidir.txt"));
    makeFile(QStringLiteral("Intuit/Quicken 2017/fidir.txt"));
    // Both files lie in the same matched folder, and the one directly inside it wins over
    // A/fidir.txt.
    EXPECT_EQ(m_searcher.SearchForFile(quickenMasks(), QStringLiteral("fidir.txt")),
              path(QStringLiteral("Intuit/Quicken 2017/fidir.txt")));
}

TEST_F(FileSearcherTest, NamesAndMasksIgnoreLetterCase)
{
    makeFolder(QStringLiteral("intuit/QUICKEN DELUXE"));
    makeFile(QStringLiteral("intuit/QUICKEN DELUXE/FIDIR.TXT"));
    // The returned path keeps the letter case found on disk, not the case of the masks or of the
    // name asked for.
    EXPECT_EQ(m_searcher.SearchForFile(quickenMasks(), QStringLiteral("fidir.txt")),
              path(QStringLiteral("intuit/QUICKEN DELUXE/FIDIR.TXT")));
}

TEST_F(FileSearcherTest, SecondMaskWhenNoQuickenFolderHoldsTheFile)
{
    makeFolder(QStringLiteral("Intuit/Quicken 2017/Inet"));
    makeFolder(QStringLiteral("Intuit/QuickBooks 2020"));
    makeFile(QStringLiteral("Intuit/QuickBooks 2020/fidir.txt"));
    makeFile(QStringLiteral("Intuit/fidir.txt"));  // outside every masked folder
    // The empty Quicken 2017 tree yields nothing under the first mask, so the second mask's folder
    // supplies the file.
    EXPECT_EQ(m_searcher.SearchForFile(quickenMasks(), QStringLiteral("fidir.txt")),
              path(QStringLiteral("Intuit/QuickBooks 2020/fidir.txt")));
}

TEST_F(FileSearcherTest, NothingFoundGivesEmpty)
{
    EXPECT_TRUE(m_searcher.SearchForFile(quickenMasks(), QStringLiteral("fidir.txt")).isEmpty());
    makeFolder(QStringLiteral("Intuit/Quicken 2017"));
    makeFile(QStringLiteral("Intuit/Quicken 2017.txt"));  // matches the mask but is no folder
    EXPECT_TRUE(m_searcher.SearchForFile(quickenMasks(), QStringLiteral("fidir.txt")).isEmpty());
    // The last folder entered is kept even when nothing is found. The file named like the mask is
    // passed over, so the only folder entered is Quicken 2017.
    EXPECT_EQ(m_searcher.LastEnteredDirectory(), path(QStringLiteral("Intuit/Quicken 2017")));
}

TEST_F(FileSearcherTest, SymbolicLinkIntoAnEnclosingFolderIsNotFollowed)
{
    makeFolder(QStringLiteral("Intuit/Quicken 2017"));
    makeFolder(QStringLiteral("Intuit/Quicken 2018"));
    makeFile(QStringLiteral("Intuit/Quicken 2018/fidir.txt"));
    // "back" points at the folder holding every masked folder, and "self" points at its own
    // folder, so following either would revisit folders already on the walk.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("Intuit")), path(QStringLiteral("Intuit/Quicken 2017/back"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("Intuit/Quicken 2017")), path(QStringLiteral("Intuit/Quicken 2017/self"))));
    EXPECT_EQ(m_searcher.SearchForFile(quickenMasks(), QStringLiteral("fidir.txt")),
              path(QStringLiteral("Intuit/Quicken 2018/fidir.txt")));
}

TEST_F(FileSearcherTest, SymbolicLinksBetweenTwoFoldersDoNotLoop)
{
    makeFolder(QStringLiteral("Intuit/Quicken A"));
    makeFolder(QStringLiteral("Other"));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("Other")), path(QStringLiteral("Intuit/Quicken A/to-other"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("Intuit/Quicken A")), path(QStringLiteral("Other/to-a"))));
    // Each folder links to the other, so a walk that followed both links would never end. The
    // search must finish with nothing found.
    EXPECT_TRUE(m_searcher.SearchForFile(quickenMasks(), QStringLiteral("fidir.txt")).isEmpty());
    // A link elsewhere is followed.
    makeFile(QStringLiteral("Other/fidir.txt"));
    // Other lies outside every masked folder, so its file is reached only through the link, and
    // the path keeps the link's name.
    EXPECT_EQ(m_searcher.SearchForFile(quickenMasks(), QStringLiteral("fidir.txt")),
              path(QStringLiteral("Intuit/Quicken A/to-other/fidir.txt")));
}

TEST_F(FileSearcherTest, ProgressWindowAppearsAfterHalfASecondAndStops)
{
    fakes::FakeClock clock;
    platform::ScopedClock scoped(clock);
    makeFolder(QStringLiteral("Intuit/Quicken 2017"));
    m_searcher.SearchForFile(quickenMasks(), QStringLiteral("fidir.txt"));
    // 400 ticks is under the half second, so ShowProgressForm makes no form yet. At 600 ticks it
    // does.
    clock.advanceTick(400);
    m_searcher.ShowProgressForm();
    EXPECT_EQ(m_searcher.ProgressForm(), nullptr);
    clock.advanceTick(200);
    m_searcher.ShowProgressForm();
    TfmFileSearchProgress* form = m_searcher.ProgressForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("laLookingFor"))->text(), QStringLiteral("Looking for fidir.txt"));
    // EnteredDirectory writes the folder into the open form's label.
    m_searcher.EnteredDirectory(QStringLiteral("/somewhere"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("laEnteredDirectory"))->text(), QStringLiteral("/somewhere"));
    // Closing the form sets its Stopped flag, and the next ShowProgressForm call carries that flag
    // over to the searcher.
    form->close();
    EXPECT_TRUE(form->Stopped);
    clock.advanceTick(150);
    m_searcher.ShowProgressForm();
    EXPECT_TRUE(m_searcher.Stopped());
}

}  // namespace
