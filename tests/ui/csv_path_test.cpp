// The main window's CSV road offscreen, on the same kinds of controls the window has: loads
// through a detected mapping and through a saved profile, the fallback to detection, the
// mapping review saving profiles, the "Positive" switch, and QFX written from the rows.
#include "ui/csv_path.h"
#include "ui/csv_mapper_dialog.h"
#include "ui/csv_mapping_rows.h"
#include "ui/csv_table_model.h"
#include "ui/raw_view.h"

#include "csv_ui_test_support.h"
#include "fakes/fake_prompter.h"
#include "formats/ofx_writer.h"
#include "formats/ofx_writer_settings.h"
#include "model/loaded_transactions.h"
#include "model/parsed_transaction.h"
#include "platform/code_page.h"
#include "services/storage.h"
#include "support/fifo_watchdog.h"
#include "support/run_program.h"
#include "support/whole_files.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Four titles and two rows; with a detected mapping the tests expect "-4.50" as 0 in / 4.5 out and
// "1000.00" as 1000 in / 0 out, and the Ref column gives the mapping review another column to move
// the memo to.
const char* const kStatement =
    "Date,Description,Amount,Ref\n"
    "01/15/2024,Coffee Shop,-4.50,A1\n"
    "01/16/2024,Salary,1000.00,A2\n";

// Titles no keyword table knows: only a profile maps them.
const char* const kOddTitles =
    "When,What,HowMuch\n"
    "01/15/2024,Coffee Shop,-4.50\n"
    "01/16/2024,Salary,1000.00\n";

// The controls of the window's CSV road and a review list that is just the transaction list.
class TestWindow final : public TCSVPathHost {
public:
    // Every control is parented to root, or to a tab widget once addTab takes the page, so root's
    // destruction deletes them all; the TCSVPath is made only after all pointers in c are filled
    // in.
    TestWindow()
    {
        c.cbProfiles = new QComboBox(&root);
        c.btReviewMapping = new QPushButton(QStringLiteral("Review Mapping"), &root);
        // Starts disabled; the tests expect a load, even an empty one, to enable it and
        // ClearListView to disable it again.
        c.btReviewMapping->setEnabled(false);
        c.CSVView = new QTableView(&root);
        c.laProgress = new QLabel(&root);
        c.cbInputDateFormat = new QComboBox(&root);
        c.cbInputDateFormat->addItems({QStringLiteral("M/D/Y"), QStringLiteral("D/M/Y"), QStringLiteral("Y/M/D")});
        // Negative and Positive share one exclusive group with Negative checked, so loads keep
        // their signs unless a test checks Positive.
        auto* negative = new QRadioButton(QStringLiteral("Negative"), &root);
        c.rbCreditCardPositive = new QRadioButton(QStringLiteral("Positive"), &root);
        auto* group = new QButtonGroup(&root);
        group->addButton(negative);
        group->addButton(c.rbCreditCardPositive);
        negative->setChecked(true);
        c.cbOFXAccountType = new QComboBox(&root);
        // Editable so that a profile type the list lacks, such as MONEYMRKT or CD, can still be
        // shown as typed text.
        c.cbOFXAccountType->setEditable(true);
        // The types the window's output panel lists.
        c.cbOFXAccountType->addItems({QStringLiteral("CHECKING"), QStringLiteral("SAVINGS"),
                                      QStringLiteral("CREDIT CARD"), QStringLiteral("CREDITLINE"),
                                      QStringLiteral("INVESTMENT")});
        // Editable and preset, so a test can see a profile's OutputAccountID (e.g. "5555") replace
        // the preset number.
        c.edOFXAccountNumber = new QComboBox(&root);
        c.edOFXAccountNumber->setEditable(true);
        c.edOFXAccountNumber->setEditText(QStringLiteral("10000001"));
        // The raw view wraps a plain text edit; showFile fills it and loadRawView reads the same
        // lines back through the path.
        c.rawView = new TRawView(new QPlainTextEdit(&root), &root);
        c.pcMain = new QTabWidget(&root);
        c.tsGrid = new QWidget;
        c.tsSource = new QWidget;
        c.pcMain->addTab(c.tsGrid, QStringLiteral("Transactions"));
        c.pcMain->addTab(c.tsSource, QStringLiteral("Source"));
        c.pcSource = new QTabWidget(c.tsSource);
        c.tsSourceTableView = new QWidget;
        c.tsSourceRawView = new QWidget;
        c.pcSource->addTab(c.tsSourceTableView, QStringLiteral("Table View"));
        c.pcSource->addTab(c.tsSourceRawView, QStringLiteral("Raw View"));
        // The path also gets this window as its host, so it calls back into the overrides below.
        path = std::make_unique<TCSVPath>(c, *this);
        // Profiles are written and listed in a fresh temporary folder for each test.
        path->setProfilesFolder(profiles.path());
    }
    // Besides emptying the list, tells the path it was cleared; the tests expect Review Mapping
    // disabled and loadList empty afterwards.
    void ClearListView() override
    {
        loaded.clear();
        reviewCount = 0;
        path->ReviewListCleared();
    }
    TLoadedTransactions& Transactions() override { return loaded; }
    // Counts the whole list, so after two loads of two rows without a clear the review count is 4.
    void UpdateTransactionsView() override { reviewCount = static_cast<int>(transactions.size()); }
    int ReviewItemCount() const override { return reviewCount; }
    // Swaps in and out for every row from firstRow to the end, e.g. 0/4.5 becomes 4.5/0; rows of
    // earlier loads stay untouched only when the path passes the first row of its own load.
    void ReverseSignsFrom(int firstRow) override
    {
        for (qsizetype i = firstRow; i < transactions.size(); ++i) {
            TParsedTransaction* T = transactions.at(i);
            const double in = T->AmountIn();
            T->setAmountIn(T->AmountOut());
            T->setAmountOut(in);
        }
    }
    // Keeps the last hint so tests can compare its full text.
    void SetHintAsIs(const QString& text) override { hint = text; }

    // Puts a file's lines into the raw view, as loading a file does.
    void showFile(const char* text) { c.rawView->setLines(CSVTextToLines(QString::fromUtf8(text))); }
    // Loads the raw view's lines with an empty file name; returns the number of transactions the
    // path reports for this load.
    int loadRawView(const QString& profile = QString(), bool remapOnEmpty = false)
    {
        const QStringList lines = path->RawViewLines();
        return path->LoadTransactions(QString(), &lines, profile, remapOnEmpty);
    }
    // Goes through the path's own file naming, so the file lands where UpdateProfileList and
    // LoadTransactions look for the name.
    void writeProfile(const QString& name, const TCSVConfig& config)
    {
        ASSERT_TRUE(SaveCSVProfileFile(path->profileFileName(name), config));
    }
    // Collects the drop-down texts in order so a test can compare the whole list, automatic entry
    // first.
    QStringList profileItems() const
    {
        QStringList items;
        for (int i = 0; i < c.cbProfiles->count(); ++i)
            items << c.cbProfiles->itemText(i);
        return items;
    }

    // Declared first, so it is destroyed last, after the path and the widgets are gone.
    QTemporaryDir profiles;
    QWidget root;
    TCSVPathControls c;
    std::unique_ptr<TCSVPath> path;
    TLoadedTransactions loaded;
    // Declared after loaded, so it binds to a list that is already constructed; it follows every
    // change the path makes to loaded.
    const QList<TParsedTransaction*>& transactions = loaded.list();
    int reviewCount = 0;
    QString hint;
};

// Fixture shared by the path tests; CsvUiTest supplies m_clock, which the progress test drives.
class CsvPath : public CsvUiTest {
protected:
    // The body runs after all members, w included, are built, so the window's constructor runs
    // before storage points at the temporary ini file; CurrentProfile reads then start empty.
    CsvPath() { AppStorage().AssignFile(m_settingsFolder.filePath(QStringLiteral("Brenmoor.ini"))); }

    // Amounts as "in/out" pairs, in list order.
    static QStringList amounts(const QList<TParsedTransaction*>& list)
    {
        // QString::arg(double) prints the shortest form, so 4.50 shows as "4.5" and 1000.00 as
        // "1000".
        QStringList out;
        for (const TParsedTransaction* T : list)
            out << QStringLiteral("%1/%2").arg(T->AmountIn()).arg(T->AmountOut());
        return out;
    }

    QTemporaryDir m_settingsFolder;
    // The fake records every question put to the user; the scoped prompter, declared after it, is
    // built after and destroyed before it.
    fakes::FakePrompter m_prompter;
    platform::ScopedPrompter m_scopedPrompter{m_prompter};
    TestWindow w;
};

// Detection must map Date, Description and Amount by their titles alone, with no profile chosen.
TEST_F(CsvPath, DetectedMappingLoadsTheStatement)
{
    w.showFile(kStatement);
    EXPECT_EQ(w.loadRawView(), 2);
    EXPECT_EQ(amounts(w.transactions), (QStringList{QStringLiteral("0/4.5"), QStringLiteral("1000/0")}));
    EXPECT_EQ(w.transactions.at(0)->Memo(), QStringLiteral("Coffee Shop"));
    EXPECT_EQ(w.path->conf().DateField, QStringLiteral("Date"));

    const TCSVTableModel* table = w.path->csvViewModel();
    // Four columns: the table shows every title, including Ref, which no field uses.
    EXPECT_EQ(table->columnCount(), 4);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Description"));
    EXPECT_EQ(table->index(1, 1).data().toString(), QStringLiteral("Salary"));

    EXPECT_EQ(w.hint, QStringLiteral("The file is loaded and 2 bank or credit card transactions are found."));
    EXPECT_EQ(w.c.pcMain->currentWidget(), w.c.tsGrid);
    EXPECT_EQ(w.c.pcSource->currentWidget(), w.c.tsSourceTableView);
    // One entry per load, holding that load's transaction count as text.
    EXPECT_EQ(w.path->loadList(), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(w.c.btReviewMapping->isEnabled());
}

// The odd titles leave detection nothing to match, so both rows can only come through the "Bank"
// profile.
TEST_F(CsvPath, SavedProfileLoadsTheStatementAndSetsTheOutputAccount)
{
    TCSVConfig profile;
    ClearCSVConfig(profile);
    profile.DateField = QStringLiteral("When");
    profile.MemoField = QStringLiteral("What");
    profile.AmountField = QStringLiteral("HowMuch");
    profile.OutputAccountOFXType = QStringLiteral("SAVINGS");
    profile.OutputAccountID = QStringLiteral("5555");
    w.writeProfile(QStringLiteral("Bank"), profile);
    w.path->UpdateProfileList();
    // Entry 0 is the automatic one; index 1 below chooses "Bank".
    ASSERT_EQ(w.profileItems(), (QStringList{QStringLiteral("[auto]"), QStringLiteral("Bank")}));
    w.c.cbProfiles->setCurrentIndex(1);

    w.showFile(kOddTitles);
    w.path->ReloadCSVFile();
    EXPECT_EQ(amounts(w.transactions), (QStringList{QStringLiteral("0/4.5"), QStringLiteral("1000/0")}));
    EXPECT_EQ(w.transactions.at(1)->Memo(), QStringLiteral("Salary"));
    EXPECT_EQ(w.path->CurrentProfile(), QStringLiteral("Bank"));
    EXPECT_EQ(w.c.cbOFXAccountType->currentText(), QStringLiteral("SAVINGS"));
    EXPECT_EQ(w.c.edOFXAccountNumber->currentText(), QStringLiteral("5555"));
    EXPECT_EQ(w.path->conf().CDateFormat, TDateHelper::GetCurrentDateFormat());
}

// A type the output does not take was dropped in silence, and the export written as the
// panel's type: the profile is refused with the types it may name, no longer chosen, and the
// file read as without one; the panel keeps its choice.
TEST_F(CsvPath, ProfileWithAnAccountTypeTheOutputDoesNotTakeIsRefused)
{
    // BROKERAGE is not among the types the prompt lists as accepted.
    TCSVConfig profile;
    ClearCSVConfig(profile);
    profile.DateField = QStringLiteral("Date");
    profile.AmountField = QStringLiteral("Amount");
    profile.OutputAccountOFXType = QStringLiteral("BROKERAGE");
    w.writeProfile(QStringLiteral("Odd"), profile);
    w.path->UpdateProfileList();
    w.c.cbProfiles->setCurrentIndex(1);
    // Index 3 is CREDITLINE; the test expects the refusal to leave the panel there.
    w.c.cbOFXAccountType->setCurrentIndex(3);
    w.showFile(kStatement);
    // The template puts the type (%1), the accepted types (%2) and the profile file (%0) in that
    // order, as the expected text below shows.
    w.path->texts().profileAccountType = QStringLiteral("%1:s? %2:s (%0:s)");
    w.path->ReloadCSVFile();
    EXPECT_EQ(w.transactions.size(), 2);
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text,
              QStringLiteral("BROKERAGE? CHECKING, SAVINGS, CREDIT CARD, CREDITLINE, INVESTMENT, MONEYMRKT, CD (%1)")
                  .arg(w.path->profileFileName(QStringLiteral("Odd"))));
    EXPECT_EQ(w.path->CurrentProfile(), QString());
    EXPECT_EQ(w.c.cbOFXAccountType->currentIndex(), 3);
}

// The types the panel does not list are typed into its box, as a stored default type is.
TEST_F(CsvPath, ProfileTypeThePanelDoesNotListIsTypedIntoItsBox)
{
    TCSVConfig profile;
    ClearCSVConfig(profile);
    profile.DateField = QStringLiteral("Date");
    profile.AmountField = QStringLiteral("Amount");
    // Mixed case on purpose: each load must set the box to CSVOutputAccountOFXType of the stored
    // text, and none of the three may prompt.
    for (const char* type : {"moneymrkt", "Cd", "savings"}) {
        profile.OutputAccountOFXType = QString::fromUtf8(type);
        // The same name is rewritten each pass, so every load reads the profile's newest type.
        w.writeProfile(QStringLiteral("Market"), profile);
        w.showFile(kStatement);
        w.ClearListView();
        EXPECT_EQ(w.loadRawView(QStringLiteral("Market")), 2);
        EXPECT_EQ(w.c.cbOFXAccountType->currentText(), CSVOutputAccountOFXType(QString::fromUtf8(type)));
    }
    EXPECT_TRUE(m_prompter.questions().isEmpty());
}

// A profile made for another layout finds nothing here: the file is read again with a
// detected mapping, the drop-down then shows no profile, and no message is shown.
TEST_F(CsvPath, ProfileNamingAbsentColumnsFallsBackToDetection)
{
    // Neither column exists in kStatement, so this profile cannot map it.
    TCSVConfig profile;
    ClearCSVConfig(profile);
    profile.DateField = QStringLiteral("Posted");
    profile.AmountField = QStringLiteral("Value");
    w.writeProfile(QStringLiteral("Old"), profile);
    w.path->UpdateProfileList();
    w.c.cbProfiles->setCurrentIndex(1);
    w.showFile(kStatement);
    w.path->ReloadCSVFile();
    EXPECT_EQ(w.transactions.size(), 2);
    EXPECT_EQ(w.path->conf().AmountField, QStringLiteral("Amount"));
    // -1 means no item is chosen, not even the automatic entry.
    EXPECT_EQ(w.c.cbProfiles->currentIndex(), -1);
    EXPECT_EQ(w.path->CurrentProfile(), QString());
    EXPECT_TRUE(m_prompter.questions().isEmpty());
}

// No profile file named "Gone" exists; the mapping detected by the first load must stay in force.
TEST_F(CsvPath, ProfileWhoseFileHasGoneKeepsTheMappingInForce)
{
    w.showFile(kStatement);
    ASSERT_EQ(w.loadRawView(), 2);
    w.ClearListView();
    EXPECT_EQ(w.loadRawView(QStringLiteral("Gone")), 2);
    EXPECT_EQ(w.path->conf().MemoField, QStringLiteral("Description"));
}

// A file of titles only gives 0 transactions; remapOnEmpty is true here so the prompt is expected.
TEST_F(CsvPath, NothingFoundShowsTheSourceAndWithRemapOnEmptyAMessage)
{
    w.showFile("Date,Description,Amount\n");  // titles only
    EXPECT_EQ(w.loadRawView(QString(), true), 0);
    EXPECT_EQ(w.hint, QStringLiteral("The file is loaded, but no bank or credit card transactions are found."));
    EXPECT_EQ(w.c.pcMain->currentWidget(), w.c.tsSource);
    EXPECT_EQ(w.c.pcSource->currentWidget(), w.c.tsSourceRawView);
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text, w.path->texts().noTransactionsFound);
    EXPECT_TRUE(w.c.btReviewMapping->isEnabled());  // a load happened, even an empty one
}

// The mapping dialog itself: the memo moved to another column, saved as "Mapping1"; then,
// with the automatic entry chosen again, a second review proposes and saves "Mapping2".
TEST_F(CsvPath, ReviewSavesMapping1ThenMapping2AndReloadsThroughThem)
{
    // whenModalShows acts on the dialog once it is shown: it reads the proposed name, changes the
    // second mapping list, which the reloaded memo "A1" shows is the memo's, and accepts.
    w.showFile(kStatement);
    ASSERT_EQ(w.loadRawView(), 2);
    QString proposed;
    csvui::whenModalShows<TfmCSVMapper>([&proposed](TfmCSVMapper& d) {
        proposed = d.findChild<QLineEdit*>(QStringLiteral("edProfile"))->text();
        d.mappingList(1)->setCurrentText(QStringLiteral("Ref"));
        d.findChild<QPushButton*>(QStringLiteral("btOk"))->click();
    });
    w.c.btReviewMapping->click();
    EXPECT_EQ(proposed, QStringLiteral("Mapping1"));
    ASSERT_TRUE(QFileInfo::exists(w.path->profileFileName(QStringLiteral("Mapping1"))));
    // The saved profile is also stored as the current one in the settings file.
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("CurrentProfile"), QString()), QStringLiteral("Mapping1"));
    EXPECT_EQ(w.profileItems(), (QStringList{QStringLiteral("[auto]"), QStringLiteral("Mapping1")}));
    EXPECT_EQ(w.path->CurrentProfile(), QStringLiteral("Mapping1"));
    ASSERT_EQ(w.transactions.size(), 2);
    EXPECT_EQ(w.transactions.at(0)->Memo(), QStringLiteral("A1"));  // reloaded through the profile
    EXPECT_EQ(w.path->loadList(), QStringList{QStringLiteral("2")});

    // Choosing the automatic entry makes the next review propose a new name instead of reusing
    // Mapping1.
    w.c.cbProfiles->setCurrentIndex(0);
    csvui::whenModalShows<TfmCSVMapper>([&proposed](TfmCSVMapper& d) {
        proposed = d.findChild<QLineEdit*>(QStringLiteral("edProfile"))->text();
        d.findChild<QPushButton*>(QStringLiteral("btOk"))->click();
    });
    w.c.btReviewMapping->click();
    EXPECT_EQ(proposed, QStringLiteral("Mapping2"));
    EXPECT_EQ(w.profileItems(),
              (QStringList{QStringLiteral("[auto]"), QStringLiteral("Mapping1"), QStringLiteral("Mapping2")}));
    EXPECT_EQ(w.path->CurrentProfile(), QStringLiteral("Mapping2"));
}

// name labels the case in test names and output; existing lists profiles written before the
// review; want is the name the review must propose.
struct ProposalCase {
    const char* name;
    QStringList existing;
    const char* want;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const ProposalCase& c, std::ostream* os) { *os << c.name; }

class ProfileNameProposal : public CsvPath, public testing::WithParamInterface<ProposalCase> {};

// The proposal is the lowest free number, not one past the highest: with only Mapping2 present,
// Mapping1 is proposed.
TEST_P(ProfileNameProposal, ProposesTheFirstFreeMappingNumber)
{
    for (const QString& name : GetParam().existing)
        w.writeProfile(name, TCSVConfig{});
    QString proposed;
    // Replaces the dialog; returning false means the review is cancelled, so nothing is saved.
    w.path->setMapper([&proposed](const QStringList&, TCSVConfig&, QString& name) {
        proposed = name;
        return false;
    });
    w.showFile(kStatement);
    w.path->btReviewMappingClick();
    EXPECT_EQ(proposed, QString::fromLatin1(GetParam().want));
}

// Each instance is named after its case, e.g. gap_at_one.
INSTANTIATE_TEST_SUITE_P(Profiles, ProfileNameProposal, testing::Values(
    ProposalCase{"none", {}, "Mapping1"},
    ProposalCase{"first_two", {QStringLiteral("Mapping1"), QStringLiteral("Mapping2")}, "Mapping3"},
    ProposalCase{"gap_at_one", {QStringLiteral("Mapping2")}, "Mapping1"}),
    [](const testing::TestParamInfo<ProposalCase>& info) { return std::string(info.param.name); });

// With Positive checked the detected pairs are swapped, 0/4.5 to 4.5/0 and 1000/0 to 0/1000; a
// reload must give the same pairs, not swap them back.
TEST_F(CsvPath, PositiveChargesReverseTheSignsOncePerLoad)
{
    w.c.rbCreditCardPositive->setChecked(true);
    w.showFile(kStatement);
    ASSERT_EQ(w.loadRawView(), 2);
    EXPECT_EQ(amounts(w.transactions), (QStringList{QStringLiteral("4.5/0"), QStringLiteral("0/1000")}));
    w.path->ReloadCSVFile();
    EXPECT_EQ(amounts(w.transactions), (QStringList{QStringLiteral("4.5/0"), QStringLiteral("0/1000")}));
}

// Each load with charges as positive numbers reversed every row in the list, so the rows of
// an earlier load (another file of the same conversion) flipped back with each later one.
TEST_F(CsvPath, PositiveChargesReverseOnlyTheRowsOfTheirLoad)
{
    // Two loads without a clear leave four rows; each pair must be swapped exactly once.
    w.c.rbCreditCardPositive->setChecked(true);
    w.showFile(kStatement);
    ASSERT_EQ(w.loadRawView(), 2);
    ASSERT_EQ(w.loadRawView(), 2);  // a second file, the list not cleared in between
    EXPECT_EQ(amounts(w.transactions), (QStringList{QStringLiteral("4.5/0"), QStringLiteral("0/1000"),
                                                    QStringLiteral("4.5/0"), QStringLiteral("0/1000")}));
}

// Ticks: first load at 50000 updates; at 51000 the gap is exactly 1000 and nothing changes; at
// 51001 the gap is 1001 and the text updates again.
TEST_F(CsvPath, ProgressTextChangesAtMostOnceASecond)
{
    m_clock.setTick(50000);
    w.showFile(kStatement);
    w.loadRawView();
    // Row 2 is read at the same tick, so the text still names row 1.
    EXPECT_EQ(w.c.laProgress->text(), QStringLiteral("Loaded row: 1"));
    w.c.laProgress->clear();
    m_clock.advanceTick(1000);
    w.ClearListView();
    w.loadRawView();
    EXPECT_EQ(w.c.laProgress->text(), QString());  // exactly a second is not more than one
    m_clock.advanceTick(1);
    w.ClearListView();
    w.loadRawView();
    EXPECT_EQ(w.c.laProgress->text(), QStringLiteral("Loaded row: 1"));
}

// An empty folder gives no items at all; later the profiles follow the automatic entry in
// case-insensitive order ("A" before "b") and the .txt file is not listed.
TEST_F(CsvPath, ProfileListKeepsItsItemsWhenTheFolderHasNoProfiles)
{
    w.path->UpdateProfileList();
    EXPECT_EQ(w.c.cbProfiles->count(), 0);
    w.writeProfile(QStringLiteral("b"), TCSVConfig{});
    w.writeProfile(QStringLiteral("A"), TCSVConfig{});
    testenv::writeAll(w.profiles.filePath(QStringLiteral("not a profile.txt")), QByteArray());
    w.path->texts().autoEntry = QStringLiteral("[automatisch]");
    w.path->UpdateProfileList();
    EXPECT_EQ(w.profileItems(), (QStringList{QStringLiteral("[automatisch]"), QStringLiteral("A"), QStringLiteral("b")}));
    QFile::remove(w.path->profileFileName(QStringLiteral("A")));
    QFile::remove(w.path->profileFileName(QStringLiteral("b")));
    w.path->UpdateProfileList();
    // Once the folder is empty again, the earlier three items are kept rather than the list being
    // emptied.
    EXPECT_EQ(w.c.cbProfiles->count(), 3);
}

// The first click on column 1 sorts ascending, the second descending.
TEST_F(CsvPath, ColumnClickSortsTheTableViewAndASecondClickReverses)
{
    w.showFile(kStatement);
    w.loadRawView();
    w.path->CSVViewColumnClick(1);
    EXPECT_EQ(w.path->csvViewModel()->index(0, 1).data().toString(), QStringLiteral("Coffee Shop"));
    w.path->CSVViewColumnClick(1);
    EXPECT_EQ(w.path->csvViewModel()->index(0, 1).data().toString(), QStringLiteral("Salary"));
}

// Clearing the review list must disable "Review Mapping", or the next OFX or QIF file in
// the raw view would be reviewed and reloaded as if it were CSV.
TEST_F(CsvPath, ReviewMappingIsDisabledWhenTheReviewListIsCleared)
{
    // After this the raw view may hold a file that is not CSV, so the review button must not stay
    // live.
    w.showFile(kStatement);
    w.loadRawView();
    ASSERT_TRUE(w.c.btReviewMapping->isEnabled());
    w.ClearListView();
    EXPECT_FALSE(w.c.btReviewMapping->isEnabled());
    EXPECT_TRUE(w.path->loadList().isEmpty());
}

// A FIFO of the profile's name is never replaced by the profile: the save is refused with
// the file and the reason, and the profile does not become the current one.
TEST_F(CsvPath, ProfileSaveOverAFifoIsRefusedWithItsReason)
{
    // The FIFO takes the exact file name the profile "Mine" would be saved to.
    const QString fifo = w.path->profileFileName(QStringLiteral("Mine"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const testenv::FifoWatchdog watchdog(fifo);
    // Stands in for the dialog: names the profile "Mine" and accepts.
    w.path->setMapper([](const QStringList&, TCSVConfig&, QString& name) {
        name = QStringLiteral("Mine");
        return true;
    });
    w.showFile(kStatement);
    w.path->btReviewMappingClick();
    // Exactly one prompt, naming the file and why it is not replaced.
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().last().text,
              QStringLiteral("Cannot save to this file (%1: not a regular file but a FIFO)").arg(fifo));
    struct stat status {};
    // lstat checks the path itself, so the FIFO must still be there, not replaced by a regular
    // file.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("CurrentProfile"), QString()), QString());
}

// Names with "..", "/" or "\" are refused before any file is written, inside the profile folder or
// above it.
TEST_F(CsvPath, ProfileNameWithPathSeparatorOrDotsIsRefusedAndNothingIsWritten)
{
    QTemporaryDir outside;
    // Each name gets its own mapper, and only the last prompt is checked for it.
    for (const QString& bad : {QStringLiteral("../escaped"), QStringLiteral("sub/inner"), QStringLiteral("a\\b")}) {
        w.path->setMapper([bad](const QStringList&, TCSVConfig&, QString& name) {
            name = bad;
            return true;
        });
        w.showFile(kStatement);
        w.path->btReviewMappingClick();
        ASSERT_FALSE(m_prompter.questions().isEmpty()) << bad.toStdString();
        EXPECT_EQ(m_prompter.questions().last().text, UnsafeProfileNameText());
    }
    // Checks the folder above the profiles for what "../escaped" would have written.
    QDir parent(w.profiles.path());
    parent.cdUp();
    EXPECT_FALSE(QFileInfo::exists(parent.filePath(QStringLiteral("escaped.csvmap"))));
    EXPECT_TRUE(QDir(w.profiles.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("CurrentProfile"), QString()), QString());
}

// The raw view is the file as read; detection and reading drop the leading blank lines on
// their own copy, so the view keeps them and the start line still lands on the titles.
TEST_F(CsvPath, RawViewKeepsItsLeadingBlankLinesAfterACsvLoad)
{
    // Two blank lines before the titles; the view must keep them while the table still takes
    // "Date" as its first title.
    const QStringList file = lines((QByteArray("\n\n") + kStatement).constData());
    w.c.rawView->setLines(file);
    EXPECT_EQ(w.loadRawView(), 2);
    EXPECT_EQ(w.c.rawView->lines(), file);
    EXPECT_EQ(w.path->csvViewModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
}

using testenv::ProcessResult;
using testenv::runProgram;

// The transactions of a CSV load written as the window writes QFX, then read by libofx.
TEST_F(CsvPath, RowsConvertToQfxThatOfxdumpAccepts)
{
    // The QFX is built in the window's order: header, account type, account, each transaction,
    // then the footers in reverse so the tags nest.
    w.showFile(kStatement);
    ASSERT_EQ(w.loadRawView(), 2);
    QStringList lines;
    TOFXWriter::AddOFXHeader(lines, QStringLiteral("3000"));
    // The first row's account supplies the account headers and footers.
    TParsedAccount* account = w.transactions.first()->Account();
    TOFXWriter::AddAccountTypeHeader(lines, account);
    TOFXWriter::AddAccountHeader(lines, account);
    for (TParsedTransaction* T : w.transactions)
        TOFXWriter::AddTransaction(lines, T);
    TOFXWriter::AddAccountFooter(lines, account);
    TOFXWriter::AddAccountTypeFooter(lines, account);
    TOFXWriter::AddOFXFooter(lines);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statement.qfx"));
    ASSERT_TRUE(
        testenv::writeAll(path, platform::encodeText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                                     platform::kCodePageWestern)));

    // ofxdump must exit with 0, report no LibOFX error, and show both transactions with their
    // amounts.
    const ProcessResult dump = runProgram(QStringLiteral("ofxdump"), {path});
    EXPECT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    EXPECT_FALSE(dump.out.contains(QStringLiteral("LibOFX ERROR")) || dump.err.contains(QStringLiteral("LibOFX ERROR")))
        << dump.err.toStdString();
    EXPECT_EQ(dump.out.count(QStringLiteral("ofx_proc_transaction():")), 2);
    EXPECT_TRUE(dump.out.contains(QStringLiteral("-4.50"))) << dump.out.toStdString();
    EXPECT_TRUE(dump.out.contains(QStringLiteral("1000.00"))) << dump.out.toStdString();
}

}  // namespace
