// The column-mapping dialog offscreen: its rows, preview and profile box, and what "Save"
// and "Cancel" write back.
#include "ui/csv_mapper_dialog.h"
#include "ui/csv_mapping_rows.h"

#include "csv_ui_test_support.h"
#include "fakes/fake_prompter.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Four columns with titles and two transactions, giving the 4×2 preview the first test expects.
const char* const kStatement =
    "Date,Description,Amount,Ref\n"
    "01/15/2024,Coffee Shop,-4.50,A1\n"
    "01/16/2024,Salary,1000.00,A2\n";

// Row positions in CSVMappingRows() order.
constexpr int kDateRow = 0, kMemoRow = 1, kAmountRow = 2, kDebitRow = 3, kCreditRow = 4;

// Each test gets fresh lines and a config detected from them under the current date format.
class CsvMapperDialog : public CsvUiTest {
protected:
    CsvMapperDialog() : m_csv(lines(kStatement))
    {
        // Detection fills m_config; for this file DateField becomes "Date", which the first test
        // asserts.
        AutoDetectCSVConfig(m_csv, TDateHelper::GetCurrentDateFormat(), m_config);
    }

    // The Save button, looked up by its object name; null if it is absent.
    static QPushButton* saveButton(TfmCSVMapper& d) { return d.findChild<QPushButton*>(QStringLiteral("btOk")); }
    static QLineEdit* profileBox(TfmCSVMapper& d) { return d.findChild<QLineEdit*>(QStringLiteral("edProfile")); }

    QStringList m_csv;
    TCSVConfig m_config;
};

TEST_F(CsvMapperDialog, RowsStartOnTheMappedColumnsAndThePreviewShowsTheFile)
{
    TfmCSVMapper dialog(m_csv, m_config);
    ASSERT_EQ(m_config.DateField, QStringLiteral("Date"));
    EXPECT_EQ(dialog.mappingLabel(kDateRow)->text(), QStringLiteral("Date"));
    EXPECT_EQ(dialog.mappingList(kDateRow)->currentText(), QStringLiteral("Date"));
    EXPECT_EQ(dialog.mappingList(kMemoRow)->currentText(), QStringLiteral("Description"));
    // "Do not use" is index 0 of every list, as the index-0 checks below rely on.
    EXPECT_EQ(dialog.mappingList(kDebitRow)->currentText(), QStringLiteral("Do not use"));
    // Five entries: "Do not use" plus the four column titles.
    EXPECT_EQ(dialog.mappingList(kDateRow)->count(), 5);
    // Rows are numbered 0 to 17, so 18 is past the last and has no list.
    EXPECT_EQ(dialog.mappingLabel(17)->text(), QStringLiteral("Balance"));
    EXPECT_EQ(dialog.mappingList(18), nullptr);

    auto* preview = dialog.findChild<QTableWidget*>(QStringLiteral("CSVView"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->columnCount(), 4);
    // Two rows, because the title line becomes the header and not a data row.
    EXPECT_EQ(preview->rowCount(), 2);
    EXPECT_EQ(preview->horizontalHeaderItem(1)->text(), QStringLiteral("Description"));
    EXPECT_EQ(preview->item(1, 1)->text(), QStringLiteral("Salary"));
    EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("paTop"))->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("CSV Mapper"));
}

// Labels sit at the left edge, right-aligned; the lists start halfway across the row area,
// even when a column title is long.
TEST_F(CsvMapperDialog, ListsStartHalfwayAcrossTheRowArea)
{
    // A long second title, to check that the lists still start halfway across the row area.
    m_csv[0] = QStringLiteral("Date,Description of the transaction as the bank words it,Amount,Ref");
    AutoDetectCSVConfig(m_csv, TDateHelper::GetCurrentDateFormat(), m_config);
    TfmCSVMapper dialog(m_csv, m_config);
    dialog.show();
    // Lets the layout settle after show, before any geometry is read.
    QCoreApplication::processEvents();
    const QWidget* area = dialog.mappingList(kDateRow)->parentWidget();
    const int half = area->width() / 2;
    for (int row : {kDateRow, kMemoRow, kCreditRow}) {
        EXPECT_EQ(dialog.mappingLabel(row)->x(), 0) << row;
        // A tolerance of 4 pixels around the middle of the row area.
        EXPECT_NEAR(dialog.mappingList(row)->x(), half, 4) << row;
        EXPECT_EQ(dialog.mappingLabel(row)->alignment(), Qt::AlignRight | Qt::AlignVCenter) << row;
    }
}

TEST_F(CsvMapperDialog, SaveWritesTheChangedColumnAndTheTrimmedName)
{
    // The callback works on the dialog that DoCSVMapping opens; the test relies on it running
    // while DoCSVMapping waits.
    csvui::whenModalShows<TfmCSVMapper>([](TfmCSVMapper& d) {
        d.mappingList(kMemoRow)->setCurrentText(QStringLiteral("Ref"));
        // Index 0 is "Do not use", which saves AmountField as empty.
        d.mappingList(kAmountRow)->setCurrentIndex(0);
        // The blanks around the name are trimmed on save, giving "Mapping1".
        profileBox(d)->setText(QStringLiteral("  Mapping1 "));
        saveButton(d)->click();
    });
    // name goes in and out: "Mapping7" is replaced by the name the dialog saved.
    QString name = QStringLiteral("Mapping7");
    ASSERT_TRUE(TfmCSVMapper::DoCSVMapping(m_csv, m_config, name));
    EXPECT_EQ(name, QStringLiteral("Mapping1"));
    EXPECT_EQ(m_config.MemoField, QStringLiteral("Ref"));
    EXPECT_EQ(m_config.AmountField, QString());  // "Do not use" empties the field
    EXPECT_EQ(m_config.DateField, QStringLiteral("Date"));  // untouched rows keep their column
    EXPECT_EQ(m_config.OutputAccountOFXType, QStringLiteral("CHECKING"));
}

TEST_F(CsvMapperDialog, CancelChangesNothing)
{
    const TCSVConfig before = m_config;
    csvui::whenModalShows<TfmCSVMapper>([](TfmCSVMapper& d) {
        d.mappingList(kMemoRow)->setCurrentText(QStringLiteral("Ref"));
        // Button1 is expected to cancel: DoCSVMapping returns false and neither name nor config
        // changes.
        d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    QString name = QStringLiteral("Mapping1");
    EXPECT_FALSE(TfmCSVMapper::DoCSVMapping(m_csv, m_config, name));
    EXPECT_EQ(name, QStringLiteral("Mapping1"));
    EXPECT_EQ(m_config.MemoField, before.MemoField);
}

TEST_F(CsvMapperDialog, ColumnTheFileNoLongerHasOpensOnDoNotUseAndSavesEmpty)
{
    // "Posted" is not among the titles, so the list opens on "Do not use" and saves empty.
    // "BROKERAGE" is not offered, so the type box shows CHECKING and saves that, while the account
    // ID is kept.
    m_config.DateField = QStringLiteral("Posted");
    m_config.OutputAccountOFXType = QStringLiteral("BROKERAGE");
    m_config.OutputAccountID = QStringLiteral("9876");
    TfmCSVMapper dialog(m_csv, m_config);
    EXPECT_EQ(dialog.mappingList(kDateRow)->currentIndex(), 0);
    auto* type = dialog.findChild<QComboBox*>(QStringLiteral("AccountOFXType"));
    EXPECT_EQ(type->currentText(), QStringLiteral("CHECKING"));
    // WriteMapping is called directly, without showing the dialog.
    dialog.setProfileName(QStringLiteral("p"));
    QString name;
    dialog.WriteMapping(m_config, name);
    EXPECT_EQ(m_config.DateField, QString());
    EXPECT_EQ(m_config.OutputAccountOFXType, QStringLiteral("CHECKING"));
    EXPECT_EQ(m_config.OutputAccountID, QStringLiteral("9876"));
}

TEST_F(CsvMapperDialog, SaveNeedsANameThatIsNeitherBlankNorThePlaceholder)
{
    TfmCSVMapper dialog(m_csv, m_config);
    // Empty, blanks only, and the placeholder all keep Save disabled; " x " trims to a real name
    // and enables it.
    struct NameCase { QString text; bool enabled; };
    for (const NameCase& c : {NameCase{QString(), false}, NameCase{QStringLiteral("   "), false},
                              NameCase{CSVProfilePlaceholderText(), false}, NameCase{QStringLiteral(" x "), true}}) {
        dialog.setProfileName(c.text);
        EXPECT_EQ(saveButton(dialog)->isEnabled(), c.enabled) << c.text.toStdString();
    }
}

// The dialog opens with the name it is given and only the change handler runs: an empty
// name leaves the box empty; the placeholder appears once the box is left empty, and goes
// when the box is entered again.
TEST_F(CsvMapperDialog, EmptyNameOpensAnEmptyBoxAndLeavingItShowsThePlaceholder)
{
    TfmCSVMapper dialog(m_csv, m_config);
    dialog.setProfileName(QString());
    EXPECT_EQ(profileBox(dialog)->text(), QString());
    EXPECT_FALSE(profileBox(dialog)->font().italic());
    EXPECT_FALSE(saveButton(dialog)->isEnabled());

    // Focus events are sent straight to the box, so no window has to gain focus.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(profileBox(dialog), &out);
    EXPECT_EQ(profileBox(dialog)->text(), CSVProfilePlaceholderText());
    EXPECT_TRUE(profileBox(dialog)->font().italic());
    EXPECT_FALSE(saveButton(dialog)->isEnabled());

    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(profileBox(dialog), &in);
    EXPECT_EQ(profileBox(dialog)->text(), QString());
    EXPECT_FALSE(profileBox(dialog)->font().italic());
}

TEST_F(CsvMapperDialog, ProfileNameLeadingOutOfTheMappingsFolderIsRefusedWithAMessage)
{
    // The fake prompter records each question instead of showing it.
    fakes::FakePrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    csvui::whenModalShows<TfmCSVMapper>([&prompter](TfmCSVMapper& d) {
        // A separator of either kind, or "..", leads out of the mappings folder. Each one must
        // leave the dialog open.
        for (const char* bad : {"../evil", "sub/name", "a\\b", ".."}) {
            profileBox(d)->setText(QString::fromLatin1(bad));
            saveButton(d)->click();
            EXPECT_TRUE(d.isVisible()) << bad;
        }
        // Four refused names give four questions, one each.
        EXPECT_EQ(prompter.questions().size(), 4);
        profileBox(d)->setText(QStringLiteral("Fine name"));
        saveButton(d)->click();
    });
    QString name;
    ASSERT_TRUE(TfmCSVMapper::DoCSVMapping(m_csv, m_config, name));
    EXPECT_EQ(name, QStringLiteral("Fine name"));
    ASSERT_FALSE(prompter.questions().isEmpty());
    EXPECT_EQ(prompter.questions().first().text, UnsafeProfileNameText());
}

// A translation may give two rows the same caption; each row must still write its own field.
TEST_F(CsvMapperDialog, RowsSharingACaptionEachWriteTheirOwnField)
{
    // Debit and Credit get the same caption, so the rows can be told apart only by their position.
    TransactionColumnCaptions().field(TransactionField::Debit) = QStringLiteral("Montant");
    TransactionColumnCaptions().field(TransactionField::Credit) = QStringLiteral("Montant");
    TfmCSVMapper dialog(m_csv, m_config);
    ASSERT_EQ(dialog.mappingLabel(kDebitRow)->text(), dialog.mappingLabel(kCreditRow)->text());
    dialog.mappingList(kDebitRow)->setCurrentText(QStringLiteral("Ref"));
    dialog.mappingList(kCreditRow)->setCurrentText(QStringLiteral("Amount"));
    dialog.setProfileName(QStringLiteral("p"));
    QString name;
    dialog.WriteMapping(m_config, name);
    EXPECT_EQ(m_config.AmountOutField, QStringLiteral("Ref"));
    EXPECT_EQ(m_config.AmountInField, QStringLiteral("Amount"));
}

TEST_F(CsvMapperDialog, FileWithoutTitlesShowsGeneratedTitles)
{
    // A file without a title line: detection gives no header, and the dialog makes up Field1 to
    // Field3.
    const QStringList csv = lines("01/15/2024,Coffee,-4.50\n01/16/2024,Salary,1000.00\n");
    TCSVConfig config;
    AutoDetectCSVConfig(csv, TDateHelper::GetCurrentDateFormat(), config);
    ASSERT_FALSE(config.CHasHeader);
    TfmCSVMapper dialog(csv, config);
    EXPECT_EQ(dialog.columnTitles(), (QStringList{QStringLiteral("Field1"), QStringLiteral("Field2"), QStringLiteral("Field3")}));
    auto* preview = dialog.findChild<QTableWidget*>(QStringLiteral("CSVView"));
    EXPECT_EQ(preview->horizontalHeaderItem(2)->text(), QStringLiteral("Field3"));
    EXPECT_EQ(preview->rowCount(), 2);
}

// Blank lines before the titles: the dialog finds the titles on the line detection chose,
// and the caller's lines stay as they were.
TEST_F(CsvMapperDialog, LeadingBlankLinesShiftNeitherTitlesNorTheCallersLines)
{
    // Two blank lines come before the title line.
    const char* const text = "\n\nDate,Description,Amount\n01/15/2024,Coffee,-4.50\n";
    const QStringList csv = lines(text);
    const QStringList before = lines(text);
    TCSVConfig config;
    AutoDetectCSVConfig(csv, TDateHelper::GetCurrentDateFormat(), config);
    TfmCSVMapper dialog(csv, config);
    EXPECT_EQ(dialog.columnTitles().value(0), QStringLiteral("Date"));
    EXPECT_EQ(dialog.mappingList(kDateRow)->currentText(), QStringLiteral("Date"));
    // The dialog works on its own copy; the caller's lines must equal the untouched list.
    EXPECT_EQ(csv, before);
}

TEST(CsvMappingRows, IfTabAndItemLookups)
{
    // "[TAB]" turns into a tab character; any other separator passes through unchanged.
    EXPECT_EQ(TfmCSVMapper::IfTab(QStringLiteral("[TAB]")), QStringLiteral("\t"));
    EXPECT_EQ(TfmCSVMapper::IfTab(QStringLiteral(";")), QStringLiteral(";"));
    const QStringList titles{QStringLiteral("Date"), QStringLiteral("Memo")};
    // Indexes count from 1 among the titles, since 0 is "Do not use". "memo" matches regardless of
    // case, empty gives 0, " Memo" is trimmed to a match, and "Mem" does not match.
    EXPECT_EQ(CSVMappingIndexOf(QStringLiteral("memo"), titles), 2);
    EXPECT_EQ(CSVMappingIndexOf(QString(), titles), 0);
    // A value with blanks around it names the column the reader takes for it.
    EXPECT_EQ(CSVMappingIndexOf(QStringLiteral(" Memo"), titles), 2);
    EXPECT_EQ(CSVMappingIndexOf(QStringLiteral("Mem"), titles), 0);
    // "SAVINGS" is index 1 and case is ignored; an unknown type like "CDS" gives 0, the CHECKING
    // default.
    EXPECT_EQ(CSVOutputTypeIndexOf(QStringLiteral("SAVINGS")), 1);
    // A profile's type in another letter case is that type: opening and saving the profile
    // in the dialog turned "savings" into CHECKING.
    EXPECT_EQ(CSVOutputTypeIndexOf(QStringLiteral("savings")), 1);
    EXPECT_EQ(CSVOutputTypeIndexOf(QStringLiteral("MoneyMrkt")), CSVOutputAccountOFXTypes().indexOf("MONEYMRKT"));
    EXPECT_EQ(CSVOutputTypeIndexOf(QStringLiteral("CDS")), 0);
}

}  // namespace
