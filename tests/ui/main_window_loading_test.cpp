// Loading statement files into the real window: Browse, Enter, the load gate, the raw
// view, the date re-scan and what happens to transactions when a reader fails.

#include "window_test_support.h"

#include "formats/statement_file.h"
#include "model/parsed_transaction.h"
#include "support/fifo_swap.h"
#include "services/app_helpers.h"
#include "services/translator.h"
#include "ui/desktop_file_dialogs.h"
#include "ui/raw_view.h"
#include "ui/statement_reader.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>

#include <stdexcept>

namespace {

using uitest::WindowTest;

double at1pm(int year, int month, int day)
{
    return platform::encodeDate(year, month, day) + 13.0 / 24.0;
}

class Loading : public WindowTest {
protected:
    QString checking() const { return testenv::dataPath(QStringLiteral("ui/checking.qfx")); }
    QString card() const { return testenv::dataPath(QStringLiteral("ui/card.qif")); }
    QString copyAs(const QString& source, const QString& name) const
    {
        return uitest::writeBytes(m_folder, name, testenv::readAll(source));
    }
};

TEST_F(Loading, TwoFilesChosenTogetherAddUpWithRowsNumberedAcrossBoth)
{
    browse({checking(), card()});

    ASSERT_EQ(rowCount(), 7);
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(cell(row, QStringLiteral("Row #")), QString::number(row + 1));
    EXPECT_EQ(cell(0, QStringLiteral("Name")), QStringLiteral("COFFEE HOUSE 12"));
    EXPECT_EQ(cell(4, QStringLiteral("Name")), QStringLiteral("COFFEE CORNER"));
    EXPECT_EQ(control<QLineEdit>("edFileName")->text(), card());
    EXPECT_EQ(m_window->rawView()->lines().value(0), QStringLiteral("!Type:CCard"));
    EXPECT_TRUE(m_prompter.questions().isEmpty());

    ASSERT_EQ(m_dialogs.openRequests().size(), 1);
    const platform::OpenFilesRequest& request = m_dialogs.openRequests().first();
    EXPECT_TRUE(request.multiSelect);
    EXPECT_EQ(request.title, QStringLiteral("Select a file with transactions"));
    EXPECT_EQ(request.filter, QStringLiteral("Statements|*.ofx;*.qfx;*.qbo;*.qif|(MS Money, Simply Accounting)|"
                                             "*.OFX;*.ASO;*.OFC|All Files (*.*)|*.*"));
    EXPECT_EQ(request.initialFolder, GetDownloadsFolder());  // the box showed its placeholder
}

// The patterns of one entry of the dialog's filter list as the desktop's dialog shows it.
QStringList patternsOf(const QString& entry)
{
    const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
    return entry.mid(open + 1, entry.size() - open - 2).split(QLatin1Char(' '));
}

bool admits(const QStringList& patterns, const QString& fileName)
{
    return std::any_of(patterns.begin(), patterns.end(), [&fileName](const QString& pattern) {
        return QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive).match(fileName).hasMatch();
    });
}

// The dialog used to open on the MS Money entry, so a folder of .qfx and .qif files looked
// empty; the first entry now lists exactly what the load gate takes, in either letter case
// (file names here are case-sensitive).
TEST_F(Loading, OpenDialogStartsOnTheStatementsTheGateAccepts)
{
    browse({});
    ASSERT_EQ(m_dialogs.openRequests().size(), 1);
    const QStringList entries =
        qtNameFilters(m_dialogs.openRequests().first().filter).split(QStringLiteral(";;"));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[0].startsWith(QStringLiteral("Statements (")));
    EXPECT_TRUE(entries[1].startsWith(QStringLiteral("(MS Money, Simply Accounting) (")));
    EXPECT_EQ(entries[2], QStringLiteral("All Files (*)"));

    const QStringList statements = patternsOf(entries[0]);
    for (const char* extension : {"ofx", "OFX", "qfx", "QFX", "qbo", "QBO", "qif", "QIF", "aso", "OFC", "csv",
                                  "qmtf", "QMTF", "txt", "ofx.bak", "qfx~"}) {
        const QString name = QStringLiteral("statement.") + QLatin1String(extension);
        const QString path = uitest::writeBytes(m_folder, name, "x");
        EXPECT_EQ(admits(statements, name), TStatementFile::isSupported(path)) << qPrintable(name);
    }
}

TEST_F(Loading, NextBrowseStartsInTheFolderOfTheLastFileAndClearsTheList)
{
    browse({checking(), card()});
    const QString copy = copyAs(checking(), QStringLiteral("again.qfx"));
    browse({copy});

    EXPECT_EQ(rowCount(), 4);
    ASSERT_EQ(m_dialogs.openRequests().size(), 2);
    EXPECT_EQ(m_dialogs.openRequests()[1].initialFolder, QFileInfo(card()).absolutePath());
    EXPECT_EQ(m_dialogs.openRequests()[1].fileName, QStringLiteral("card.qif"));
}

TEST_F(Loading, CancelledDialogKeepsWhatWasLoaded)
{
    browse({checking()});
    browse({});
    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(control<QLineEdit>("edFileName")->text(), checking());
}

// The gate used to drop such files without a word, so a user who picked one from "All
// Files" or the MS Money entry saw an empty list and no reason.
TEST_F(Loading, ChosenFilesTheGateRefusesAreNamedInOneMessage)
{
    const QString ofc = copyAs(checking(), QStringLiteral("statement.ofc"));
    const QString csv = copyAs(checking(), QStringLiteral("statement.csv"));
    const QString none = copyAs(checking(), QStringLiteral("statement"));
    browse({ofc, csv, none});
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(m_window->transactions().isEmpty());
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text,
              QStringLiteral("%1 is not an OFX, QFX, QBO or QIF file.\n"
                             "%2 is not an OFX, QFX, QBO or QIF file.\n"
                             "%3 is not an OFX, QFX, QBO or QIF file.")
                  .arg(ofc, csv, none));
}

// A load that gave nothing used to leave an empty list and no word of why. Each case is
// one file chosen alone; the message names it and says what was wrong.
struct FailedLoadCase {
    const char* name;
    QByteArray (*content)();
    const char* said;  // %1 stands for the file's path
};

void PrintTo(const FailedLoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedLoad : public Loading, public testing::WithParamInterface<FailedLoadCase> {};

TEST_P(FailedLoad, IsReportedOnceWithTheFileAndTheReason)
{
    const FailedLoadCase& c = GetParam();
    const QString path = uitest::writeBytes(m_folder, QLatin1String(c.name), c.content());
    browse({path});
    EXPECT_EQ(rowCount(), 0);
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text, QString::fromLatin1(c.said).arg(path));
    EXPECT_EQ(m_prompter.questions().first().flags & platform::kMbIconMask, platform::kMbIconWarning);
}

INSTANTIATE_TEST_SUITE_P(
    NothingToList, FailedLoad,
    testing::Values(
        // A text file renamed .ofx: the reader finds no statement in it.
        FailedLoadCase{"junk.ofx", [] { return QByteArray("Dear customer,\nyour statement is attached.\n"); },
                       "No transactions were found in %1."},
        FailedLoadCase{"empty.qfx", [] { return QByteArray(); }, "No transactions were found in %1."},
        // A QIF account header without a single transaction after it.
        FailedLoadCase{"header.qif", [] { return QByteArray("!Type:Bank\n"); }, "No transactions were found in %1."}),
    [](const testing::TestParamInfo<FailedLoadCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// Reading fails with an I/O error for root too: the kernel refuses reads of this process's
// memory at address 0.
TEST_F(Loading, UnreadableFileIsReportedOnceWithTheSystemsReason)
{
    browse({checking()});
    const QString unreadable = m_folder.filePath(QStringLiteral("unreadable.qfx"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), unreadable));
    browse({unreadable});
    EXPECT_EQ(rowCount(), 0);
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text,
              QStringLiteral("%1 cannot be read: Input/output error.").arg(unreadable));
}

// The load gate looks at the name and the reader opens what stands there afterwards. A FIFO
// put there in between (the reader's hook does it, so no race is needed) held the open
// for good; it is refused as what it turned out to be, at once.
TEST_F(Loading, FifoSwappedInAfterTheGateLookedIsRefusedWithoutWaiting)
{
    const QString path = copyAs(checking(), QStringLiteral("swapped.qfx"));
    const testenv::ScopedFifoSwap swap(path);
    browse({path});
    EXPECT_TRUE(swap.swapped());
    EXPECT_EQ(rowCount(), 0);
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text, QStringLiteral("%1 cannot be read: not a regular file.").arg(path));
}

// Why a file chosen in the dialog cannot be read, where the reason is the program's own, was
// appended in English to a translated message ("dir.qif kann nicht gelesen werden: it is a
// folder"); it is in the window's language, with the language's units, and a reason of the
// system's stays as the system gives it.
struct OwnReasonCase {
    const char* name;
    const char* language;
    const char* file;  // made in the test's folder by name: "dir" a folder, "pipe" a FIFO,
                       // "huge" one byte over the size limit, "gone" nothing
    const char* want;  // %1: the file's path
};

void PrintTo(const OwnReasonCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoadingInALanguage : public Loading, public testing::WithParamInterface<OwnReasonCase> {};

TEST_P(LoadingInALanguage, ReasonsOfTheProgramsOwnAreInTheWindowsLanguage)
{
    const OwnReasonCase& c = GetParam();
    const QString kind = QString::fromLatin1(c.file);
    const QString path = m_folder.filePath(kind + QStringLiteral(".qif"));
    if (kind == QLatin1String("dir")) {
        ASSERT_TRUE(QDir().mkdir(path));
    } else if (kind == QLatin1String("pipe")) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (kind == QLatin1String("huge")) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(TStatementFile::kSizeLimit + 1));  // sparse: nothing to read
    }
    Translator().SetLanguage(QString::fromLatin1(c.language));
    browse({path});
    EXPECT_EQ(rowCount(), 0);
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text, QString::fromUtf8(c.want).arg(path));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, LoadingInALanguage,
    testing::Values(OwnReasonCase{"FolderInEnglish", "en", "dir", "%1 cannot be read: it is a folder."},
                    OwnReasonCase{"FolderInGerman", "de", "dir", "%1 kann nicht gelesen werden: es ist ein Ordner."},
                    OwnReasonCase{"MissingInFrench", "fr", "gone", "Impossible de lire %1\u00a0: fichier introuvable."},
                    OwnReasonCase{"FifoInRussian", "ru", "pipe", "Не удается прочитать %1: это не обычный файл."},
                    OwnReasonCase{"TooLargeInFrench", "fr", "huge",
                                  "Impossible de lire %1\u00a0: dépasse 512 Mo, le maximum que Brenmoor lit."},
                    OwnReasonCase{"TooLargeInGerman", "de", "huge",
                                  "%1 kann nicht gelesen werden: größer als 512 MB, die Höchstgröße, die Brenmoor "
                                  "liest."}),
    [](const testing::TestParamInfo<OwnReasonCase>& info) { return std::string(info.param.name); });

// The names of the dialog's entries are the window's language's.
TEST_F(Loading, OpenDialogNamesItsEntriesInTheWindowsLanguage)
{
    Translator().SetLanguage(QStringLiteral("de"));
    browse({});
    ASSERT_EQ(m_dialogs.openRequests().size(), 1);
    EXPECT_EQ(m_dialogs.openRequests().first().filter,
              QStringLiteral("Kontoauszüge|*.ofx;*.qfx;*.qbo;*.qif|(MS Money, Simply Accounting)|"
                             "*.OFX;*.ASO;*.OFC|Alle Dateien (*.*)|*.*"));
}

TEST_F(Loading, SeveralFailedFilesOfOneBrowseShareOneMessage)
{
    const QString junk = uitest::writeBytes(m_folder, QStringLiteral("junk.ofx"), "not a statement");
    const QString ofc = copyAs(checking(), QStringLiteral("statement.ofc"));
    browse({junk, checking(), ofc});
    EXPECT_EQ(rowCount(), 4);  // the good file is loaded all the same
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text,
              QStringLiteral("No transactions were found in %1.\n%2 is not an OFX, QFX, QBO or QIF file.")
                  .arg(junk, ofc));
}

TEST_F(Loading, EnterOnAFileWithoutTransactionsSaysSo)
{
    const QString junk = uitest::writeBytes(m_folder, QStringLiteral("junk.qfx"), "not a statement");
    QLineEdit* box = control<QLineEdit>("edFileName");
    box->setText(junk);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text, QStringLiteral("No transactions were found in %1.").arg(junk));
}

// A statement read in the code page its header names: a Hebrew bank's CHARSET:1255 name
// showed as "çðåú ñôøéí".
TEST_F(Loading, StatementIsReadInTheCodePageItsHeaderNames)
{
    QByteArray bytes = testenv::readAll(checking());
    ASSERT_TRUE(bytes.contains("CHARSET:1252"));
    bytes.replace("CHARSET:1252", "CHARSET:1255");
    bytes.replace("COFFEE HOUSE 12", "\xE7\xF0\xE5\xFA \xF1\xF4\xF8\xE9\xED");
    browse({uitest::writeBytes(m_folder, QStringLiteral("hebrew.qfx"), bytes)});
    ASSERT_EQ(rowCount(), 4);
    EXPECT_EQ(cell(0, QStringLiteral("Name")), QString::fromUtf8("\u05d7\u05e0\u05d5\u05ea \u05e1\u05e4\u05e8\u05d9\u05dd"));
    EXPECT_TRUE(m_prompter.questions().isEmpty());
}

// A statement that says it is UTF-8 and holds stray bytes beside more good UTF-8 letters:
// the names are whole, each stray byte is shown as U+FFFD, and the message names the file.
// checking.qfx has a Windows-1252 "é" of its own ("Caf\xE9 Noir").
TEST_F(Loading, DamagedUtf8TextIsReadAndNamed)
{
    QByteArray bytes = testenv::readAll(checking());
    ASSERT_TRUE(bytes.contains("ENCODING:USASCII"));
    bytes.replace("ENCODING:USASCII", "ENCODING:UTF-8");
    bytes.replace("COFFEE HOUSE 12", "CAF\xC3\x89 CR\xC3\x88ME \xC3\xA0 \xC9");
    const QString path = uitest::writeBytes(m_folder, QStringLiteral("damaged.qfx"), bytes);
    browse({path});
    ASSERT_EQ(rowCount(), 4);
    EXPECT_EQ(cell(0, QStringLiteral("Name")), QString::fromUtf8("CAF\u00c9 CR\u00c8ME \u00e0 \ufffd"));
    EXPECT_EQ(cell(3, QStringLiteral("Name")), QString::fromUtf8("Caf\ufffd Noir"));
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text,
              QStringLiteral("Some text in %1 is damaged: the file says it is UTF-8, but some of its bytes are not. "
                             "Each of them is read as \uFFFD.")
                  .arg(path));
    EXPECT_EQ(m_prompter.questions().first().flags & platform::kMbIconMask, platform::kMbIconWarning);
}

TEST_F(Loading, UpperCaseExtensionIsAdmitted)
{
    browse({copyAs(checking(), QStringLiteral("STATEMENT.QFX"))});
    EXPECT_EQ(rowCount(), 4);
}

TEST_F(Loading, EmptyFileGivesEmptyRawViewAndNoRows)
{
    browse({checking()});
    const QString empty = uitest::writeBytes(m_folder, QStringLiteral("empty.qfx"), QByteArray());
    browse({empty});
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(control<QPlainTextEdit>("meFileSource")->toPlainText().isEmpty());
}

TEST_F(Loading, EnterOnAnExistingFileLoadsItAfterClearing)
{
    browse({checking()});
    QLineEdit* box = control<QLineEdit>("edFileName");
    box->setText(card());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(rowCount(), 3);
    EXPECT_TRUE(m_dialogs.openRequests().size() == 1);
}

TEST_F(Loading, EnterOnAMissingFileOpensBrowse)
{
    QLineEdit* box = control<QLineEdit>("edFileName");
    box->setText(m_folder.filePath(QStringLiteral("missing.qfx")));
    m_dialogs.queueOpen({checking()});
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(m_dialogs.openRequests().size(), 1);
    EXPECT_EQ(m_dialogs.openRequests().first().fileName, QStringLiteral("missing.qfx"));
    EXPECT_EQ(m_dialogs.openRequests().first().initialFolder, m_folder.path() + QLatin1Char('/'));
    EXPECT_EQ(rowCount(), 4);
}

TEST_F(Loading, ParseAsIsChangeReloadsTheNamedFile)
{
    browse({checking()});
    control<QCheckBox>("ckNoBodyDetection")->setChecked(true);
    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(m_window->transactions().size(), 4);
}

TEST_F(Loading, PlaceholderShowsUntilTheBoxIsEntered)
{
    QLineEdit* box = control<QLineEdit>("edFileName");
    EXPECT_EQ(box->text(), QStringLiteral("Type a file name here or browse and load..."));
    EXPECT_TRUE(box->font().italic());
    m_window->edFileNameEnter();
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(box->font().italic());
    m_window->edFileNameExit();
    EXPECT_TRUE(m_window->showsPlaceholder());
}

TEST_F(Loading, DayFirstDatesConvertEveryTransactionAgain)
{
    browse({testenv::dataPath(QStringLiteral("qif/date_orders.qif"))});
    const QList<TParsedTransaction*>& transactions = m_window->transactions();
    ASSERT_EQ(transactions.size(), 3);
    EXPECT_EQ(transactions[0]->Date(), at1pm(2020, 5, 1));
    EXPECT_EQ(transactions[1]->Date(), at1pm(2020, 5, 25));
    EXPECT_EQ(transactions[2]->Date(), at1pm(2020, 6, 2));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("d/m/y"));
}

TEST_F(Loading, StatementDatesCoverTheTransactionsAfterTheRescan)
{
    browse({testenv::dataPath(QStringLiteral("qif/date_orders.qif"))});
    const TParsedAccount* account = m_window->transactions().first()->Account();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->MinDate(), at1pm(2020, 5, 1));
    EXPECT_EQ(account->MaxDate(), at1pm(2020, 6, 2));
}

TEST_F(Loading, OrderConfirmedBeforeTheFileDoesNotTriggerARescan)
{
    // Some earlier reading proved day-first; this file's own dates prove nothing.
    TDateHelper::SetConfirmedDateFormat(QStringLiteral("d/m/y"));
    const QByteArray ambiguous = "!Type:Bank\nD01/05/2020\nT-1.00\nPFirst\n^\nD02/06/2020\nT-3.00\nPSecond\n^\n";
    browse({uitest::writeBytes(m_folder, QStringLiteral("ambiguous.qif"), ambiguous)});

    const QList<TParsedTransaction*>& transactions = m_window->transactions();
    ASSERT_EQ(transactions.size(), 2);
    EXPECT_EQ(transactions[0]->Date(), at1pm(2020, 1, 5));
    EXPECT_EQ(transactions[1]->Date(), at1pm(2020, 2, 6));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
}

// A transaction that counts its own destruction.
int g_freed = 0;
class CountedTransaction final : public TParsedTransaction {
public:
    ~CountedTransaction() override { ++g_freed; }
};

TEST_F(Loading, TransactionsDeliveredBeforeAReaderFailureAreFreed)
{
    g_freed = 0;
    int calls = 0;
    ScopedStatementReader failing([&calls](QStringList&, const QString&, const TLoadCallback&,
                                           const TImportItemCallback& item, const TImportResetCallback&) -> int {
        ++calls;
        item(new CountedTransaction);
        item(new CountedTransaction);
        throw std::runtime_error("damaged statement");
    });
    browse({checking(), card()});

    EXPECT_EQ(calls, 1);  // the second file is not read after the failure
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text, QStringLiteral("damaged statement"));
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(m_window->transactions().size(), 2);

    m_window->ClearListView();
    EXPECT_EQ(g_freed, 2);
    EXPECT_TRUE(m_window->transactions().isEmpty());
}

}  // namespace
