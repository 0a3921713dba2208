// Convert in the real window: the whole road from two statement files through review
// edits to the saved QFX file, checked against golden files and libofx's ofxdump; the save
// dialog's name rules; failures.

#include "window_test_support.h"

#include "model/parsed_transaction.h"
#include "services/translator.h"
#include "support/fifo_watchdog.h"
#include "ui/payee_rule_editor.h"
#include "support/unprivileged_user.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using uitest::WindowTest;

// Splits only on LF, so each line of a CR LF file keeps its trailing '\r'; that is why expected
// lines elsewhere end in "\r". Latin-1 turns every byte into one character, so files in any of the
// tested encodings compare without decoding errors. A file that ends in LF gives a last, empty
// entry.
QStringList fileLines(const QByteArray& bytes)
{
    QStringList lines;
    for (const QByteArray& line : bytes.split('\n'))
        lines.append(QString::fromLatin1(line));
    return lines;
}

// What libofx's ofxdump prints for the file; fails the test when it rejects the file.
QString acceptedByOfxdump(const QString& path)
{
    // Runs libofx's ofxdump on the file and waits up to 60 seconds. EXPECT rather than ASSERT is
    // used so the output is still returned after a failure, and callers can go on counting its
    // "ofx_proc_…" lines.
    QProcess dump;
    dump.start(QStringLiteral("ofxdump"), {path});
    EXPECT_TRUE(dump.waitForFinished(60000));
    // Standard output and standard error are joined, so "LibOFX ERROR" is found whichever stream
    // carries it, and callers count records in the same text.
    const QString output = QString::fromLocal8Bit(dump.readAllStandardOutput() + dump.readAllStandardError());
    EXPECT_EQ(dump.exitCode(), 0) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("LibOFX ERROR"))) << output.toStdString();
    return output;
}

// Fixture for the Convert button. It uses US regional settings unless a subclass passes others, as
// ConvertWithCommaDecimals does. m_folder is a temporary folder that takes the written files.
class Convert : public WindowTest {
protected:
    explicit Convert(const platform::RegionalSettings& regional = uitest::usSettings()) : WindowTest(regional) {}

    QString checking() const { return testenv::dataPath(QStringLiteral("ui/checking.qfx")); }
    QString card() const { return testenv::dataPath(QStringLiteral("ui/card.qif")); }
    QString undated() const { return testenv::dataPath(QStringLiteral("ofx/undated.ofx")); }
    QString outPath(const QString& name) const { return m_folder.filePath(name); }

    // The save dialog's answer is queued before the click that asks for it. An empty string stands
    // for a cancelled dialog: the tests that pass QString() find nothing written.
    void convertTo(const QString& chosen)
    {
        m_dialogs.queueSave(chosen);
        control<QPushButton>("btSave")->click();
    }

    // Rows are addressed through reviewOrder, the sorted view's model, so viewRow is the row as
    // displayed. After a header click it can differ from the order in which the rows were read.
    void setChecked(int viewRow, bool checked)
    {
        m_window->reviewOrder()->setData(m_window->reviewOrder()->index(viewRow, 0),
                                          checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    // Scrolls first so that visualRect gives a point inside the viewport. Then it clicks once and
    // double-clicks at the centre of the row's Name cell, as a user would.
    void doubleClickRow(int viewRow)
    {
        QTableView* list = control<QTableView>("lvImport");
        const QModelIndex index = m_window->reviewOrder()->index(viewRow, column(QStringLiteral("Name")));
        list->scrollTo(index);
        const QPoint at = list->visualRect(index).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // The point is worked out from the section's place in the viewport, so the column is scrolled
    // into view first. Example: a section starting at x=120 and 80 wide is clicked at x=160,
    // halfway down the header.
    void clickHeader(const QString& caption)
    {
        QTableView* list = control<QTableView>("lvImport");
        QHeaderView* header = list->horizontalHeader();
        const int section = column(caption);
        list->scrollTo(m_window->reviewOrder()->index(0, section));
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    // Types one rule into the last row of the payee editor. It then leaves the editor as a user
    // would, moving focus to the file name box and bringing the grid tab back to the front.
    void addPayeeRule(const QString& pattern, const QString& value)
    {
        auto* rules = control<TPayeeRuleEditor>("PayeeMapping");
        // Qt only delivers focus changes in the active window, so the window is made active before
        // setFocus is relied on.
        QApplication::setActiveWindow(m_window.get());
        control<QTabWidget>("pcMain")->setCurrentWidget(control<QWidget>("tsPayeeMapping"));
        rules->setFocus();
        const int row = rules->rowCount() - 1;
        rules->item(row, 0)->setText(pattern);
        rules->item(row, 1)->setText(value);
        control<QLineEdit>("edFileName")->setFocus();
        control<QTabWidget>("pcMain")->setCurrentWidget(control<QWidget>("tsGrid"));
    }

    // An ASSERT inside a void helper only returns from this helper. The calling test carries on
    // after a failed exposure.
    void showWindow()
    {
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
};

// One parameter set: encoding is the text chosen in cbOFXEncoding, and golden is the name of the
// expected file under the ui test data.
struct EncodingCase {
    const char* encoding;
    const char* golden;
};

// googletest uses this overload to print the parameter in failure messages. Only the encoding name
// is printed.
void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << c.encoding;
}

class ConvertEncodings : public Convert, public testing::WithParamInterface<EncodingCase> {};

// Follows one full review and checks the saved bytes against a golden file for each encoding. It
// also checks CR LF line ends and checks that libofx accepts the file.
TEST_P(ConvertEncodings, ReviewedStatementsGiveTheExpectedFile)
{
    showWindow();
    browse({checking(), card()});
    // Four rows come from the checking statement and three from the card file: 4 + 3 = 7.
    ASSERT_EQ(rowCount(), 7);
    doubleClickRow(2);  // the payroll deposit becomes a withdrawal
    control<QPushButton>("btChangeAmountSign")->click();
    setChecked(1, false);  // CHECK 1045 stays out
    addPayeeRule(QStringLiteral("*COFFEE*"), QStringLiteral("Coffee"));
    clickHeader(QStringLiteral("Amount"));  // the file follows the sorted order
    control<QComboBox>("cbOFXEncoding")->setCurrentText(QString::fromLatin1(GetParam().encoding));
    control<QComboBox>("edINTUBID")->setCurrentText(QStringLiteral("3000"));

    const QString out = outPath(QStringLiteral("converted.qfx"));
    convertTo(out);
    // No question may be asked: every checked row can be written, and the target does not exist
    // yet.
    EXPECT_TRUE(m_prompter.questions().isEmpty());
    const QByteArray written = testenv::readAll(out);
    ASSERT_FALSE(written.isEmpty());

    const QString golden = testenv::dataPath(QStringLiteral("ui/") + QLatin1String(GetParam().golden));
    // Setting UPDATE_GOLDEN rewrites the golden file from this run's output. The comparison that
    // follows then passes by construction, so review the new golden file by hand.
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
        ASSERT_TRUE(testenv::writeAll(golden, written));
    }
    // Comparing lists of lines, rather than raw bytes, makes a failure point at the lines that
    // differ.
    EXPECT_EQ(fileLines(written), fileLines(testenv::readAll(golden)));
    EXPECT_EQ(written.count("\r\n"), written.count('\n'));  // every line ends in CR LF

    const QString output = acceptedByOfxdump(out);
    // Six checked rows; the split purchase is written as its two parts.
    EXPECT_EQ(output.count(QStringLiteral("ofx_proc_transaction():")), 7);
    // Two statements, one from each input file (checking and card).
    EXPECT_EQ(output.count(QStringLiteral("ofx_proc_statement():")), 2);
}

// The name generator turns each case into its encoding, such as Window/ConvertEncodings.…/Western.
// This works because every encoding here is one plain word.
INSTANTIATE_TEST_SUITE_P(Window, ConvertEncodings,
                         testing::Values(EncodingCase{"Western", "converted_western.qfx"},
                                         EncodingCase{"Unicode", "converted_unicode.qfx"},
                                         EncodingCase{"Hebrew", "converted_hebrew.qfx"},
                                         EncodingCase{"Japanese", "converted_japanese.qfx"}),
                         [](const testing::TestParamInfo<EncodingCase>& info) {
                             return std::string(info.param.encoding);
                         });

// Cancelled twice, this test checks only what the save dialog is asked. The folder proposed the
// first time, the input's folder, is kept after a file from another folder is loaded.
TEST_F(Convert, SaveDialogProposesTheInputNameInItsFolderForTheWholeRun)
{
    const QString input = uitest::writeBytes(m_folder, QStringLiteral("stmt.2018.qfx"), testenv::readAll(checking()));
    browse({input});
    convertTo(QString());  // cancelled
    ASSERT_EQ(m_dialogs.saveRequests().size(), 1);
    const platform::SaveFileRequest& first = m_dialogs.saveRequests().first();
    // Worked example: the input stmt.2018.qfx is proposed as stmt.qfx.
    EXPECT_EQ(first.fileName, QStringLiteral("stmt.qfx"));
    EXPECT_EQ(first.initialFolder, m_folder.path() + QLatin1Char('/'));
    EXPECT_EQ(first.title, QStringLiteral("Save data to..."));
    EXPECT_EQ(first.filter, QStringLiteral("(*.qfx)|*.qfx"));
    EXPECT_TRUE(first.overwritePrompt);
    // The folder's only .qfx file is the input written above, so a count of one means the cancel
    // wrote nothing.
    EXPECT_TRUE(QDir(m_folder.path()).entryList({QStringLiteral("*.qfx")}).size() == 1);  // nothing written

    // This folder and the file in it are removed when the test ends.
    QTemporaryDir other;
    browse({uitest::writeBytes(other, QStringLiteral("second.qfx"), testenv::readAll(checking()))});
    convertTo(QString());
    EXPECT_EQ(m_dialogs.saveRequests()[1].fileName, QStringLiteral("second.qfx"));
    EXPECT_EQ(m_dialogs.saveRequests()[1].initialFolder, m_folder.path() + QLatin1Char('/'));
}

// An emptied file name box, once its exit handler edFileNameExit has run, makes the dialog propose
// file1.qfx.
TEST_F(Convert, PlaceholderInTheBoxProposesFileOne)
{
    browse({checking()});
    QLineEdit* box = control<QLineEdit>("edFileName");
    box->clear();
    m_window->edFileNameExit();
    convertTo(QString());
    ASSERT_EQ(m_dialogs.saveRequests().size(), 1);
    EXPECT_EQ(m_dialogs.saveRequests().first().fileName, QStringLiteral("file1.qfx"));
}

// Rows arrive checked, so one click on the select-all box unchecks them all. Convert then neither
// asks for a file name nor writes one.
TEST_F(Convert, NoCheckedRowDoesNothing)
{
    browse({checking()});
    control<QCheckBox>("ckSelectAll")->click();
    convertTo(outPath(QStringLiteral("out.qfx")));
    EXPECT_TRUE(m_dialogs.saveRequests().isEmpty());
    EXPECT_FALSE(QFile::exists(outPath(QStringLiteral("out.qfx"))));
}

// Transactions without a date (no date element, a masked one) were written with the time
// of the conversion. The review list shows them with an empty date cell; Convert writes the
// other checked rows, then names those it left out in one message.
TEST_F(Convert, TransactionsWithoutADateAreLeftOutAndNamedInOneMessage)
{
    browse({undated()});
    // undated.ofx holds five records; the empty one makes no row, which leaves four.
    ASSERT_EQ(rowCount(), 4) << "the empty record makes no row";
    // The two rows without a usable date show an empty cell. The other two show the dates in the
    // window's display form.
    EXPECT_EQ((QStringList{cell(0, QStringLiteral("Date")), cell(1, QStringLiteral("Date")),
                           cell(2, QStringLiteral("Date")), cell(3, QStringLiteral("Date"))}),
              (QStringList{QStringLiteral("2024-Jan-05"), QString(), QString(), QStringLiteral("2024-Jan-15")}));
    // Opening after saving is switched on so that the check at the end can show a partial write
    // still opens the file.
    control<QCheckBox>("ckOpenAfterSave")->setChecked(true);
    const QString out = outPath(QStringLiteral("undated.qfx"));
    convertTo(out);

    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text,
              QStringLiteral("2 transactions without a date were left out of undated.qfx:\n"
                             "undated.ofx, transaction record 2: no date (-9.99 STREAMING SERVICE)\n"
                             "undated.ofx, transaction record 3: date \"********\" is no date (-23.40 PENDING CARD "
                             "PAYMENT)"));
    // Four rows minus the two undated ones leaves two transactions written.
    EXPECT_EQ(acceptedByOfxdump(out).count(QStringLiteral("ofx_proc_transaction():")), 2);
    QStringList dates;
    // Collects every start and posted date in the file, so a date taken from the time of the
    // conversion would show up as an extra or different entry.
    for (const QString& line : fileLines(testenv::readAll(out))) {
        if (line.startsWith(QStringLiteral("<DTPOSTED>")) || line.startsWith(QStringLiteral("<DTSTART>")))
            dates << line.trimmed();
    }
    // The statement start equals the first written posting date. Each date keeps the time and -5
    // offset that the file carries.
    EXPECT_EQ(dates, (QStringList{QStringLiteral("<DTSTART>20240105120000.000[-5]"),
                                  QStringLiteral("<DTPOSTED>20240105120000.000[-5]"),
                                  QStringLiteral("<DTPOSTED>20240115000000.000[-5]")}))
        << "no time of the conversion (15 January 2024 13:00)";
    EXPECT_EQ(m_shell.requests().size(), 1) << "the file is still opened when asked";
}

// "<TRNAMT>abc" was written as a 0.00 debit. A transaction whose amount is no number shows
// an empty amount cell, is left out at Convert and named in the same message as one without
// a date; a written 0.00 is a true zero and is written.
TEST_F(Convert, AmountThatIsNoNumberIsShownEmptyLeftOutAndNamedWithTheUndated)
{
    // The two files give 4 + 5 rows; no_amount.ofx's rows follow undated.ofx's, from view row 4
    // on.
    browse({undated(), testenv::dataPath(QStringLiteral("ofx/no_amount.ofx"))});
    ASSERT_EQ(rowCount(), 4 + 5);
    QStringList amounts;
    for (int row = 4; row < rowCount(); ++row)
        amounts << cell(row, QStringLiteral("Amount"));
    // "abc" and "--" give empty cells. A written 0.00 stays a number, and 2500 shows the US
    // thousands separator.
    EXPECT_EQ(amounts, (QStringList{QStringLiteral("-42.17"), QString(), QString(), QStringLiteral("0.00"),
                                    QStringLiteral("2,500.00")}));
    const QString out = outPath(QStringLiteral("both.qfx"));
    convertTo(out);

    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text,
              QStringLiteral("4 transactions without a date or an amount were left out of both.qfx:\n"
                             "undated.ofx, transaction record 2: no date (-9.99 STREAMING SERVICE)\n"
                             "undated.ofx, transaction record 3: date \"********\" is no date (-23.40 PENDING CARD "
                             "PAYMENT)\n"
                             "no_amount.ofx, transaction record 2: amount \"abc\" is no amount (2024-01-06 CARD HOLD)\n"
                             "no_amount.ofx, transaction record 3: amount \"--\" is no amount (2024-01-07 PENDING "
                             "REVERSAL)"));
    const QString dump = acceptedByOfxdump(out);
    // Two dated rows from undated.ofx, plus five no_amount.ofx rows minus the two without a
    // number, gives 2 + 3.
    EXPECT_EQ(dump.count(QStringLiteral("ofx_proc_transaction():")), 2 + 3);
    EXPECT_FALSE(testenv::readAll(out).contains("CARD HOLD"));
    EXPECT_TRUE(testenv::readAll(out).contains("FEE WAIVED"));
}

// A card line without TRNAMT was written as 0.00, and a download cut off inside its last
// transaction lost it in silence. Both show in the list (the first with an empty amount
// cell), are left out at Convert and named in one message, in the window's language, whose
// decimal sign the amount named takes.
TEST_F(Convert, MissingAmountAndCutOffTransactionAreLeftOutAndNamed)
{
    // card_without_amounts.qfx gives five rows and cut_off.ofx three, the last of them the
    // transaction cut off inside.
    browse({testenv::dataPath(QStringLiteral("ofx/card_without_amounts.qfx")),
            testenv::dataPath(QStringLiteral("ofx/cut_off.ofx"))});
    ASSERT_EQ(rowCount(), 5 + 3);
    // View row 1 is the first card line without an amount. Row 7, the cut-off transaction, still
    // shows its amount.
    EXPECT_EQ((QStringList{cell(1, QStringLiteral("Amount")), cell(7, QStringLiteral("Amount"))}),
              (QStringList{QString(), QStringLiteral("-61.20")}));
    // The language is held outside this temporary Translator, since the message asked after it is
    // destroyed is in German. It is set back to English right after Convert, before any ASSERT, so
    // a failure cannot leave later tests in German.
    Translator().SetLanguage(QStringLiteral("de"));
    const QString out = outPath(QStringLiteral("both.qfx"));
    convertTo(out);
    Translator().SetLanguage(QStringLiteral("en"));

    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text,
              QStringLiteral("3 Buchungen wurden nicht in both.qfx \u00FCbernommen:\n"
                             "card_without_amounts.qfx, Buchungseintrag 2: kein Betrag (2024-01-06 CARD HOLD)\n"
                             "card_without_amounts.qfx, Buchungseintrag 3: kein Betrag (2024-01-07 PENDING CHARGE)\n"
                             "cut_off.ofx, Buchungseintrag 3: die Datei bricht mitten in dieser Buchung ab "
                             "(2024-01-20 -61,20 CORNER GRO)"));
    // Five card rows minus two without an amount, plus three cut_off rows minus the cut-off one,
    // gives 3 + 2.
    EXPECT_EQ(acceptedByOfxdump(out).count(QStringLiteral("ofx_proc_transaction():")), 3 + 2);
    EXPECT_FALSE(testenv::readAll(out).contains("CORNER GRO"));
}

// The language is set before loading and set back before the first ASSERT, so later tests read
// English messages even when this one fails.
TEST_F(Convert, LeftOutTransactionsAreNamedInTheWindowsLanguage)
{
    Translator().SetLanguage(QStringLiteral("de"));
    browse({testenv::dataPath(QStringLiteral("ofx/no_amount.ofx"))});
    convertTo(outPath(QStringLiteral("konto.qfx")));
    Translator().SetLanguage(QStringLiteral("en"));
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text,
              QStringLiteral("2 Buchungen ohne Betrag wurden nicht in konto.qfx \u00FCbernommen:\n"
                             "no_amount.ofx, Buchungseintrag 2: Betrag \u201Eabc\u201C ist kein Betrag "
                             "(2024-01-06 CARD HOLD)\n"
                             "no_amount.ofx, Buchungseintrag 3: Betrag \u201E--\u201C ist kein Betrag "
                             "(2024-01-07 PENDING REVERSAL)"));
}

// Unchecking view rows 0 and 3, the two dated rows, leaves only undated rows checked. Convert
// stops before the save dialog and writes nothing.
TEST_F(Convert, OnlyRowsWithoutADateCheckedWritesNothingAndSaysWhy)
{
    browse({undated()});
    ASSERT_EQ(rowCount(), 4);
    setChecked(0, false);
    setChecked(3, false);
    convertTo(outPath(QStringLiteral("undated.qfx")));
    EXPECT_TRUE(m_dialogs.saveRequests().isEmpty());
    EXPECT_FALSE(QFile::exists(outPath(QStringLiteral("undated.qfx"))));
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_TRUE(m_prompter.questions().first().text.startsWith(
        QStringLiteral("No transaction to convert has a date, so nothing was written:\n"
                       "undated.ofx, transaction record 2: no date")));
}

// A chosen name with another extension is changed to .qfx. The file is written and opened only
// under that changed name.
TEST_F(Convert, NameWithAnotherExtensionIsWrittenAsQfxAndOpenedWhenAsked)
{
    browse({checking()});
    control<QCheckBox>("ckOpenAfterSave")->setChecked(true);
    convertTo(outPath(QStringLiteral("out.txt")));
    EXPECT_TRUE(QFile::exists(outPath(QStringLiteral("out.qfx"))));
    EXPECT_FALSE(QFile::exists(outPath(QStringLiteral("out.txt"))));
    ASSERT_EQ(m_shell.requests().size(), 1);
    EXPECT_EQ(m_shell.requests().first().target, outPath(QStringLiteral("out.qfx")));
}

// The dialog only saw out.txt, so replacing the existing out.qfx is asked about here. "No" keeps
// its bytes; a second run answered "Yes" replaces it.
TEST_F(Convert, ForcedQfxNameOfAnExistingFileIsReplacedOnlyAfterAsking)
{
    browse({checking()});
    const QString existing = uitest::writeBytes(m_folder, QStringLiteral("out.qfx"), "keep me");
    m_prompter.queueAnswer(platform::kIdNo);
    convertTo(outPath(QStringLiteral("out.txt")));
    ASSERT_EQ(m_prompter.questions().size(), 1);
    // A yes/no question with the question icon; the queued answers are given in those terms.
    EXPECT_EQ(m_prompter.questions().first().flags, platform::kMbYesNo | platform::kMbIconQuestion);
    EXPECT_TRUE(m_prompter.questions().first().text.contains(existing));
    EXPECT_EQ(testenv::readAll(existing), QByteArray("keep me"));

    m_prompter.queueAnswer(platform::kIdYes);
    convertTo(outPath(QStringLiteral("out.txt")));
    // OFXHEADER:100 opens an OFX 1.x header, so the old content is gone.
    EXPECT_TRUE(testenv::readAll(existing).startsWith("OFXHEADER:100"));
}

// A checking statement whose transactions pay two cards gives one statement element, with its own
// balance and all five rows.
TEST_F(Convert, CheckingStatementPayingTwoCardsIsWrittenAsOneStatement)
{
    browse({testenv::dataPath(QStringLiteral("ofx/checking_card_payments.ofx"))});
    ASSERT_EQ(rowCount(), 5);
    const QString out = outPath(QStringLiteral("out.qfx"));
    convertTo(out);
    const QStringList lines = fileLines(testenv::readAll(out));
    EXPECT_EQ(lines.filter(QStringLiteral("<STMTRS>")).size(), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("<BALAMT>3024.91\r")));
    EXPECT_EQ(lines.filter(QStringLiteral("<STMTTRN>")).size(), 5);
    const QString output = acceptedByOfxdump(out);
    EXPECT_EQ(output.count(QStringLiteral("ofx_proc_statement():")), 1);
}

// Checks the 7-bit result byte by byte, and checks that the undefined byte in the check number
// comes out as '?', as in "10?1".
TEST_F(Convert, CheckNumberByteOutsideTheCodePageIsConvertedLikeTheName)
{
    // A QIF read as Windows-1252 whose N line holds 0x9D, a byte that code page leaves
    // undefined; the Western file says CHARSET:1252, so the byte must not reach it.
    browse({testenv::dataPath(QStringLiteral("ui/check_number_byte.qif"))});
    ASSERT_EQ(rowCount(), 2);
    control<QComboBox>("cbOFXEncoding")->setCurrentText(QStringLiteral("Western"));
    const QString out = outPath(QStringLiteral("out.qfx"));
    convertTo(out);
    const QByteArray written = testenv::readAll(out);
    EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_TRUE(fileLines(written).contains(QStringLiteral("<CHECKNUM>10?1\r")));
    const QString output = acceptedByOfxdump(out);
    EXPECT_EQ(output.count(QStringLiteral("ofx_proc_transaction():")), 2);
}

TEST_F(Convert, AccountWithoutTypeUnderAnUnknownChosenTypeIsWrittenAsChecking)
{
    // A statement whose account type is neither in the type list nor an OFX type.
    QByteArray statement = testenv::readAll(checking());
    // QByteArray::replace changes every occurrence, so no CHECKING account type is left in the
    // copied statement.
    statement.replace("<ACCTTYPE>CHECKING", "<ACCTTYPE>PREPAID");
    browse({uitest::writeBytes(m_folder, QStringLiteral("prepaid.qfx"), statement)});
    // The changed account type does not drop any of the four rows.
    ASSERT_EQ(rowCount(), 4);
    // BROKERAGE is picked in the account type box; the file is still written as a bank statement
    // with one CHECKING type.
    control<QComboBox>("cbOFXAccountType")->setCurrentText(QStringLiteral("BROKERAGE"));
    convertTo(outPath(QStringLiteral("out.qfx")));
    const QStringList lines = fileLines(testenv::readAll(outPath(QStringLiteral("out.qfx"))));
    EXPECT_TRUE(lines.contains(QStringLiteral("<BANKMSGSRSV1>\r")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<ACCTTYPE>CHECKING\r")));
    EXPECT_EQ(lines.filter(QStringLiteral("<ACCTTYPE>")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("<STMTTRN>")).size(), 4);
}

// OUT.QFX already ends in .qfx when case is ignored, so it is written in place with no question.
// No OUT.qfx appears beside it, which on a case-sensitive file system would be a second file.
TEST_F(Convert, ChosenNameEndingInUpperCaseQfxIsWrittenUnderThatName)
{
    // The user picks an existing OUT.QFX to replace it; a second file beside it would
    // leave the old statement where the user expects the new one.
    browse({checking()});
    const QString existing = uitest::writeBytes(m_folder, QStringLiteral("OUT.QFX"), "old statement");
    convertTo(existing);
    EXPECT_TRUE(m_prompter.questions().isEmpty());
    EXPECT_TRUE(testenv::readAll(existing).startsWith("OFXHEADER:100"));
    EXPECT_FALSE(QFile::exists(outPath(QStringLiteral("OUT.qfx"))));
}

// A FIFO chosen in the save dialog was replaced by a regular file; it is refused with the
// reason, stays a FIFO, and nothing is opened.
TEST_F(Convert, FifoChosenAsTheOutputIsRefusedAndStaysAFifo)
{
    browse({checking()});
    control<QCheckBox>("ckOpenAfterSave")->setChecked(true);
    const QString target = outPath(QStringLiteral("out.qfx"));
    // mkfifo returns 0 on success; the FIFO takes the name the dialog will return.
    ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
    const testenv::FifoWatchdog watchdog(target);
    convertTo(target);
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text,
              QStringLiteral("Cannot save to this file (%1: not a regular file but a FIFO)").arg(target));
    // lstat inspects the path itself, so a FIFO still found there shows that nothing put a regular
    // file in its place.
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    // Opening after saving was switched on, yet a refused save opens nothing.
    EXPECT_TRUE(m_shell.requests().isEmpty());
}

// What stands in the output's place is named in the window's language, in the message the
// window gives for a file it cannot save to.
TEST_F(Convert, OutputThatIsNoRegularFileIsNamedInTheWindowsLanguage)
{
    browse({checking()});
    Translator().SetLanguage(QStringLiteral("de"));
    const QString target = outPath(QStringLiteral("out.qfx"));
    // The same FIFO setup as the previous test; only the language of the reason is checked.
    ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
    convertTo(target);
    Translator().SetLanguage(QStringLiteral("en"));
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text,
              QStringLiteral("In diese Datei kann nicht gespeichert werden (%1: keine reguläre Datei, sondern eine "
                             "benannte Pipe (FIFO))")
                  .arg(target));
}

// Another account's link in a shared sticky folder (/tmp) chosen as the output: root's save
// followed it and replaced the file it named. It is refused with its own message, and the
// file it names is left as it was.
TEST_F(Convert, LinkOfAnotherAccountInASharedFolderIsRefused)
{
    // A negative value means no other account can be used, so the test is skipped.
    const int other = testenv::unprivilegedUid();
    if (other < 0)
        GTEST_SKIP() << "a link of another account needs root to make";
    browse({checking()});
    control<QCheckBox>("ckOpenAfterSave")->setChecked(true);
    const QString shared = outPath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    // Mode 01777 lets every account write in the folder and sets the sticky bit, as on /tmp.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    // The file is made by the account running the test, the one the link points at.
    const QString rootsFile = uitest::writeBytes(m_folder, QStringLiteral("root-owned"), "root's own file");
    const QString link = shared + QStringLiteral("/report.qfx");
    ASSERT_TRUE(QFile::link(rootsFile, link));
    // lchown changes the owner of the link itself, not of its target, so the link belongs to the
    // other account.
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), other, other), 0);
    convertTo(link);
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text,
              QStringLiteral("%1 was not written: it is a link that another account put in a folder anyone may write "
                             "to, and following it could replace someone else's file.")
                  .arg(link));
    // The target keeps its bytes and the link stays a link, so the save neither followed it nor
    // replaced it.
    EXPECT_EQ(testenv::readAll(rootsFile), QByteArray("root's own file"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(m_shell.requests().isEmpty());
}

// US settings with the separators swapped: a comma before the decimals and a point between
// thousands.
platform::RegionalSettings commaDecimals()
{
    platform::RegionalSettings settings = uitest::usSettings();
    settings.decimalSeparator = QLatin1Char(',');
    settings.thousandSeparator = QLatin1Char('.');
    return settings;
}

// Passes the comma settings through Convert's constructor parameter; each test in this fixture
// runs under them.
class ConvertWithCommaDecimals : public Convert {
protected:
    ConvertWithCommaDecimals() : Convert(commaDecimals()) {}
};

// The file always uses a point (-42.17). After the save, the regional settings read globally still
// hold the comma that the fixture set.
TEST_F(ConvertWithCommaDecimals, FileUsesPointsAndTheUsersSeparatorComesBack)
{
    browse({checking()});
    convertTo(outPath(QStringLiteral("out.qfx")));
    EXPECT_TRUE(testenv::readAll(outPath(QStringLiteral("out.qfx"))).contains("<TRNAMT>-42.17"));
    EXPECT_EQ(platform::regionalSettings().decimalSeparator, QLatin1Char(','));
}

// A folder path that does not exist makes the save fail. The message carries the system's reason
// and only an OK button, nothing is opened, and the comma separator is back afterwards.
TEST_F(ConvertWithCommaDecimals, DecimalSeparatorIsRestoredWhenSavingFails)
{
    browse({checking()});
    control<QCheckBox>("ckOpenAfterSave")->setChecked(true);
    const QString target = m_folder.filePath(QStringLiteral("no/such/folder/out.qfx"));
    convertTo(target);
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text,
              QStringLiteral("Cannot save to this file (%1: No such file or directory)").arg(target));
    EXPECT_EQ(m_prompter.questions().first().flags, platform::kMbOk);
    EXPECT_TRUE(m_shell.requests().isEmpty());
    EXPECT_EQ(platform::regionalSettings().decimalSeparator, QLatin1Char(','));
}

}  // namespace
