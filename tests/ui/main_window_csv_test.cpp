// The CSV road and the Excel-to-IIF command in the real window, offscreen.
#include "window_test_support.h"

#include "formats/csv_config.h"
#include "formats/csv_lines.h"
#include "services/storage.h"
#include "services/translator.h"
#include "ui/csv_path.h"
#include "ui/raw_view.h"
#include "ui/excel_to_iif.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <sys/stat.h>

namespace {

using uitest::WindowTest;

const char* const kStatement =
    "Date,Description,Amount\n"
    "01/15/2024,Coffee Shop,-4.50\n"
    "01/16/2024,Salary,1000.00\n";

class MainWindowCsv : public WindowTest {
protected:
    int loadCsv()
    {
        m_window->rawView()->setLines(CSVTextToLines(QString::fromLatin1(kStatement)));
        const QStringList lines = m_window->csvPath()->RawViewLines();
        return m_window->csvPath()->LoadTransactions(QString(), &lines, QString(), false);
    }
};

TEST_F(MainWindowCsv, CsvLoadFillsTheReviewListAndEnablesReviewMapping)
{
    EXPECT_FALSE(control<QPushButton>("btReviewMapping")->isEnabled());
    EXPECT_EQ(loadCsv(), 2);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(m_window->transactions().size(), 2);
    EXPECT_TRUE(control<QPushButton>("btReviewMapping")->isEnabled());
    EXPECT_EQ(control<QLabel>("laHelpHint")->text(),
              QStringLiteral("The file is loaded and 2 bank and credit card transactions are found."));
}

// After a CSV load, loading a QFX file clears the list: "Review Mapping" must go off with
// it, or reviewing would read the QFX text in the raw view as CSV.
TEST_F(MainWindowCsv, LoadingAStatementFileAfterACsvDisablesReviewMapping)
{
    ASSERT_EQ(loadCsv(), 2);
    browse({testenv::dataPath(QStringLiteral("ui/checking.qfx"))});
    ASSERT_GT(rowCount(), 0);
    EXPECT_FALSE(control<QPushButton>("btReviewMapping")->isEnabled());
}

// A profile the window cannot save, and one it saves but cannot keep as the current one,
// are told in the window's language, the file's reason included.
TEST_F(MainWindowCsv, ProfileSaveFailuresAreToldInTheWindowsLanguage)
{
    Translator().SetLanguage(QStringLiteral("de"));
    TCSVPath* path = m_window->csvPath();
    path->setMapper([](const QStringList&, TCSVConfig&, QString& name) {
        name = QStringLiteral("Mine");
        return true;
    });
    ASSERT_EQ(loadCsv(), 2);
    const QString profile = path->profileFileName(QStringLiteral("Mine"));
    ASSERT_TRUE(QDir().mkpath(path->profilesFolder()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(profile).constData(), 0644), 0);
    path->btReviewMappingClick();
    ASSERT_FALSE(m_prompter.questions().isEmpty());
    EXPECT_EQ(m_prompter.questions().last().text,
              QStringLiteral("In diese Datei kann nicht gespeichert werden (%1: keine reguläre Datei, sondern eine "
                             "benannte Pipe (FIFO))")
                  .arg(profile));

    // The profile is saved; the settings file, read at the start, is a FIFO since.
    ASSERT_TRUE(QFile::remove(profile));
    const QString settings = AppStorage().FileName();
    QFile::remove(settings);
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    path->btReviewMappingClick();
    ASSERT_TRUE(QFile::remove(settings));
    EXPECT_TRUE(QFileInfo(profile).isFile());
    ASSERT_FALSE(m_prompter.questions().isEmpty());
    EXPECT_EQ(m_prompter.questions().last().text,
              QStringLiteral("In %1 kann nicht geschrieben werden (die Datei kann nicht gelesen werden: Keine reguläre "
                             "Datei). Das Profil ist gespeichert, wird beim nächsten Start aber nicht als aktuelles "
                             "Profil verwendet.")
                  .arg(settings));
}

TEST_F(MainWindowCsv, OpenMappingFolderExploresTheProfileFolder)
{
    control<QAction>("OpenMappingFolder1")->trigger();
    ASSERT_EQ(m_shell.requests().size(), 1);
    EXPECT_EQ(m_shell.requests().first().verb, QStringLiteral("explore"));
    EXPECT_EQ(m_shell.requests().first().target, m_window->csvPath()->profilesFolder());
    EXPECT_TRUE(m_window->csvPath()->profilesFolder().endsWith(QStringLiteral("CSV Mappings/")));
}

TEST_F(MainWindowCsv, ExcelCommandConvertsTheChosenFileAndStartsInTheTypedFolder)
{
    const QString csv = uitest::writeBytes(m_folder, QStringLiteral("layout.csv"), "!TRNS,DATE\nTRNS,1/15/2024\n");
    control<QLineEdit>("edFileName")->setText(csv);
    m_dialogs.queueOpen({csv});
    QAction* command = control<QAction>("mnExcelToIIF");
    EXPECT_FALSE(command->isVisible());
    command->trigger();
    ASSERT_EQ(m_dialogs.openRequests().size(), 1);
    EXPECT_EQ(m_dialogs.openRequests().first().initialFolder, m_folder.path());
    EXPECT_EQ(m_dialogs.openRequests().first().fileName, QStringLiteral("layout.csv"));
    EXPECT_FALSE(m_dialogs.openRequests().first().multiSelect);
    EXPECT_EQ(testenv::readAll(m_folder.filePath(QStringLiteral("layout.IIF"))),
              QByteArray("!TRNS\tDATE\r\nTRNS\t1/15/2024\r\n"));
    ASSERT_FALSE(m_prompter.questions().isEmpty());
    EXPECT_EQ(m_prompter.questions().last().text, m_folder.filePath(QStringLiteral("layout.IIF")) + QStringLiteral(" is created."));
}

// The command's dialog proposes the file name part of what the box shows, also when that
// part is empty: a name proposed at an earlier run of the command does not linger.
TEST_F(MainWindowCsv, ExcelCommandProposesNoFileNameWhenTheBoxNamesNone)
{
    const QString csv = uitest::writeBytes(m_folder, QStringLiteral("layout.csv"), "!TRNS,DATE\n");
    control<QLineEdit>("edFileName")->setText(csv);
    QAction* command = control<QAction>("mnExcelToIIF");
    command->trigger();
    control<QLineEdit>("edFileName")->setText(m_folder.path() + QStringLiteral("/"));
    command->trigger();
    ASSERT_EQ(m_dialogs.openRequests().size(), 2);
    EXPECT_EQ(m_dialogs.openRequests().at(0).fileName, QStringLiteral("layout.csv"));
    EXPECT_EQ(m_dialogs.openRequests().at(1).fileName, QString());
}

}  // namespace
