// What a conversion writes, apart from the window: message sets in their order, account
// blocks per run of rows, the default account type, output names, and the file written in
// one call.

#include "fakes/fake_clock.h"
#include "formats/ofx_writer_settings.h"
#include "formats/qfx_export.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"
#include "support/case_printer.h"
#include "support/file_problem_printer.h"
#include "support/file_size_limit.h"
#include "support/qfx_document.h"
#include "support/qstring_printer.h"
#include "support/whole_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fixture for building documents. Before each test it calls resetProcessState and fixes the clock
// at a set date, so the writer's timestamps never change between runs. Tests build their own
// accounts and rows and call the build functions directly.
class Grouping : public testing::Test {
protected:
    // Tests below change writer-wide settings through TOFXParser, so each one starts from the
    // reset state.
    Grouping() { platform::resetProcessState(); }

    TParsedAccount* account(TAccountTypeCode type, const QString& id)
    {
        // Each account is labeled with test.qfx as its source file, then given the type code and
        // ID.
        auto* a = new TParsedAccount(QStringLiteral("test.qfx"));
        a->setAccountType(type);
        a->setAccountID(id);
        return a;
    }

    // Every row gets the same date and an amount of -1. Only the reference, which becomes the
    // FITID, tells rows apart in outline().
    TParsedTransaction* transaction(TParsedAccount* a, const QString& reference)
    {
        auto* t = new TParsedTransaction(a);
        t->setDate(platform::encodeDate(2024, 1, 10));
        t->setAmount(-1);
        t->setReference(reference);
        a->AddTransaction(t);
        return t;
    }

    // The opening tags of message sets and statements, and the references, in order.
    static QStringList outline(const QStringList& lines)
    {
        QStringList kept;
        for (const QString& line : lines) {
            // A message-set line is an opening tag ending in MSGSRSV1>, except the sign-on and
            // securities sets, so only account-bearing sets are kept. For a bank document, outline
            // keeps <BANKMSGSRSV1> and then each <ACCTID> and <FITID> in order.
            const bool messageSet = line.endsWith(QLatin1String("MSGSRSV1>")) && !line.startsWith(QLatin1String("</"))
                                    && line != QLatin1String("<SIGNONMSGSRSV1>")
                                    && line != QLatin1String("<SECLISTMSGSRSV1>");
            if (messageSet || line.startsWith(QLatin1String("<ACCTID>")) || line.startsWith(QLatin1String("<FITID>")))
                kept.append(line);
        }
        return kept;
    }

    // m_clockGuard is declared after m_clock, so it is built after the clock it refers to and
    // destroyed before it.
    fakes::FakeClock m_clock{platform::encodeDate(2024, 1, 15), -300};
    platform::ScopedClock m_clockGuard{m_clock};
};

// Rows come in investment, card, checking, savings order. The document still has bank (checking,
// then savings), then card, then investment: the message sets follow a fixed order, and accounts
// of one kind share a set.
TEST_F(Grouping, MessageSetsFollowInTheirOrderWhateverTheRowOrder)
{
    TParsedAccount* invest = account(kAccountTypeInvestment, "900009");
    TParsedAccount* card = account(kAccountTypeCreditCard, "4111000000004111");
    TParsedAccount* checking = account(kAccountTypeBank, "100001");
    TParsedAccount* savings = account(kAccountTypeSavings, "200002");
    const QList<TParsedTransaction*> rows{transaction(invest, "I1"), transaction(card, "C1"),
                                          transaction(checking, "B1"), transaction(savings, "S1")};
    const QStringList lines = qfxdocument::buildDocument(rows, QStringLiteral("3000"));
    EXPECT_EQ(outline(lines), (QStringList{"<BANKMSGSRSV1>", "<ACCTID>100001", "<FITID>B1", "<ACCTID>200002", "<FITID>S1",
                                           "<CREDITCARDMSGSRSV1>", "<ACCTID>4111000000004111", "<FITID>C1", "<INVSTMTMSGSRSV1>",
                                           "<ACCTID>900009", "<FITID>I1"}));
    // Only the investment set is followed by a securities list.
    EXPECT_EQ(lines.count(QStringLiteral("<SECLISTMSGSRSV1>")), 1);
    EXPECT_EQ(lines.indexOf(QStringLiteral("<SECLISTMSGSRSV1>")), lines.indexOf(QStringLiteral("</INVSTMTMSGSRSV1>")) + 1);
}

// Rows A and C belong to the first account but B sits between them. A new statement opens each
// time the account changes from one row to the next, instead of rows being gathered by account.
// That gives three STMTRS blocks for two accounts.
TEST_F(Grouping, AccountBlockOpensAgainAfterRowsOfAnotherAccount)
{
    TParsedAccount* first = account(kAccountTypeBank, "100001");
    TParsedAccount* second = account(kAccountTypeBank, "200002");
    const QList<TParsedTransaction*> rows{transaction(first, "A"), transaction(second, "B"), transaction(first, "C")};
    const QStringList lines = qfxdocument::buildDocument(rows, QStringLiteral("3000"));
    EXPECT_EQ(outline(lines), (QStringList{"<BANKMSGSRSV1>", "<ACCTID>100001", "<FITID>A", "<ACCTID>200002", "<FITID>B",
                                           "<ACCTID>100001", "<FITID>C"}));
    EXPECT_EQ(lines.count(QStringLiteral("<STMTRS>")), 3);
    EXPECT_EQ(lines.count(QStringLiteral("</STMTRS>")), 3);
}

// With no type code, the default type, given as text, decides the set: CREDIT CARD sends the
// account into the credit-card set.
TEST_F(Grouping, AccountWithoutTypeFollowsTheChosenType)
{
    TParsedAccount* untyped = account(kAccountTypeNone, "700007");
    const QList<TParsedTransaction*> rows{transaction(untyped, "U")};
    TOFXParser::SetDefaultAccountType(QStringLiteral("CREDIT CARD"));  // as the window hands it over
    const QStringList lines = qfxdocument::buildDocument(rows, QStringLiteral("3000"));
    EXPECT_EQ(outline(lines), (QStringList{"<CREDITCARDMSGSRSV1>", "<ACCTID>700007", "<FITID>U"}));
}

// A default the writer does not know falls back to a bank statement with ACCTTYPE CHECKING, and
// the unknown text is not written.
TEST_F(Grouping, AccountTypeTextTheListDoesNotKnowIsWrittenAsABankChecking)
{
    TParsedAccount* untyped = account(kAccountTypeNone, "700007");
    const QList<TParsedTransaction*> rows{transaction(untyped, "U")};
    TOFXParser::SetDefaultAccountType(QStringLiteral("BROKERAGE"));
    const QStringList lines = qfxdocument::buildDocument(rows, QStringLiteral("3000"));
    EXPECT_EQ(outline(lines), (QStringList{"<BANKMSGSRSV1>", "<ACCTID>700007", "<FITID>U"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("<ACCTTYPE>CHECKING")));
    EXPECT_FALSE(lines.contains(QStringLiteral("<ACCTTYPE>BROKERAGE")));
}

// An account without a type code goes in the message set whose statement the writer gives
// it, so the set's name, the statement inside and its ACCTTYPE always agree: a type its
// statement named among the OFX bank types makes it a bank account whatever the default is.
struct GroupCase {
    const char* name;
    // A type code other than None overrides both texts, as OwnCodeOverOwnText shows.
    TAccountTypeCode code;
    const char* rawType;  // as the statement named it
    const char* defaultType;  // the chosen account type
    // The expected message set, and the statement tag that must appear inside it.
    const char* messageSet;
    const char* statement;
};

void PrintTo(const GroupCase& c, std::ostream* os)
{
    *os << c.name;
}

class GroupingByType : public Grouping, public testing::WithParamInterface<GroupCase> {};

TEST_P(GroupingByType, PutsTheAccountWhereItsStatementIsWritten)
{
    const GroupCase& c = GetParam();
    TParsedAccount* a = account(c.code, QStringLiteral("700007"));
    a->setAccountRawType(QString::fromUtf8(c.rawType));
    TOFXParser::SetDefaultAccountType(QString::fromUtf8(c.defaultType));
    const QStringList lines = qfxdocument::buildDocument({transaction(a, QStringLiteral("U"))}, QStringLiteral("3000"));
    EXPECT_EQ(outline(lines), (QStringList{QStringLiteral("<%1>").arg(c.messageSet), "<ACCTID>700007", "<FITID>U"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("<%1>").arg(c.statement)));
}

// MONEYMRKT is a bank type, so it wins over the card default. MONEYMRKT2 is not, so the default
// decides. In the three cases with an empty raw type, the default decides. A set type code ignores
// both texts.
INSTANTIATE_TEST_SUITE_P(
    Types, GroupingByType,
    testing::Values(
        GroupCase{"OwnBankTypeOverCardDefault", kAccountTypeNone, "MONEYMRKT", "CREDIT CARD", "BANKMSGSRSV1", "STMTRS"},
        GroupCase{"OwnTypeNoBankType", kAccountTypeNone, "MONEYMRKT2", "CREDIT CARD", "CREDITCARDMSGSRSV1", "CCSTMTRS"},
        GroupCase{"CardDefault", kAccountTypeNone, "", "CREDIT CARD", "CREDITCARDMSGSRSV1", "CCSTMTRS"},
        GroupCase{"InvestmentDefault", kAccountTypeNone, "", "INVESTMENT", "INVSTMTMSGSRSV1", "INVSTMTRS"},
        GroupCase{"UnknownDefault", kAccountTypeNone, "", "BROKERAGE", "BANKMSGSRSV1", "STMTRS"},
        GroupCase{"OwnCodeOverOwnText", kAccountTypeCreditCard, "CHECKING", "CHECKING", "CREDITCARDMSGSRSV1",
                  "CCSTMTRS"}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

// An empty row list still gives the header and the closing OFX tag, with no message set, account
// or transaction.
TEST_F(Grouping, NoRowsGiveHeaderAndFooterOnly)
{
    const QStringList lines = qfxdocument::buildDocument({}, QStringLiteral("3000"));
    EXPECT_TRUE(outline(lines).isEmpty());
    EXPECT_EQ(lines.last(), QStringLiteral("</OFX>"));
}

// box is the text in the file-name box, placeholder says whether that text is the box's hint
// rather than typed input, and want is the proposed name.
struct NameCase {
    const char* box;
    bool placeholder;
    const char* want;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    caseprint::fields(os, c.box, c.placeholder);
}

class ProposedName : public testing::TestWithParam<NameCase> {};

TEST_P(ProposedName, FromTheFileNameBox)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(TQfxExport::proposedFileName(QString::fromLatin1(c.box), c.placeholder), QString::fromLatin1(c.want));
}

// The folder is dropped and everything from the first dot on is replaced, so stmt.2018.ofx becomes
// stmt.qfx. If nothing comes before the dot, the box is empty, or the text is the placeholder, the
// name falls back to file1.qfx.
INSTANTIATE_TEST_SUITE_P(Convert, ProposedName,
                         testing::Values(NameCase{"/data/statement.ofx", false, "statement.qfx"},
                                         NameCase{"/data/stmt.2018.ofx", false, "stmt.qfx"},  // loses one more part
                                         NameCase{"/data/noext", false, "noext.qfx"},
                                         NameCase{"/data/.ofx", false, "file1.qfx"},
                                         NameCase{"", false, "file1.qfx"},
                                         NameCase{"Type a file name here", true, "file1.qfx"}));

// Only the extension of the last path part is replaced, so dir.v2 is left alone and out gains
// .qfx. A name already ending in .qfx is unchanged.
TEST(QfxName, ExtensionIsReplacedInTheFileNameOnly)
{
    EXPECT_EQ(TQfxExport::withQfxExtension(QStringLiteral("/tmp/out.txt")), QStringLiteral("/tmp/out.qfx"));
    EXPECT_EQ(TQfxExport::withQfxExtension(QStringLiteral("/tmp/out.qfx")), QStringLiteral("/tmp/out.qfx"));
    EXPECT_EQ(TQfxExport::withQfxExtension(QStringLiteral("/tmp/dir.v2/out")), QStringLiteral("/tmp/dir.v2/out.qfx"));
}

// savedFileName keeps .QFX or .Qfx as typed. A different or missing extension becomes lower-case
// .qfx, and a folder named .QFX higher up the path does not count.
TEST(QfxName, ChosenNameKeepsAQfxExtensionInAnyLetterCase)
{
    EXPECT_EQ(TQfxExport::savedFileName(QStringLiteral("/tmp/OUT.QFX")), QStringLiteral("/tmp/OUT.QFX"));
    EXPECT_EQ(TQfxExport::savedFileName(QStringLiteral("/tmp/out.Qfx")), QStringLiteral("/tmp/out.Qfx"));
    EXPECT_EQ(TQfxExport::savedFileName(QStringLiteral("/tmp/out.txt")), QStringLiteral("/tmp/out.qfx"));
    EXPECT_EQ(TQfxExport::savedFileName(QStringLiteral("/tmp/out")), QStringLiteral("/tmp/out.qfx"));
    EXPECT_EQ(TQfxExport::savedFileName(QStringLiteral("/tmp/my.QFX/out")), QStringLiteral("/tmp/my.QFX/out.qfx"));
}

// The bytes the program writes for one payee in each encoding: every line ends in CR LF, only
// the Unicode file starts with a byte-order mark, and the payee is in the encoding's code page
// (the Western file reduces names to ASCII first).
struct EncodingCase {
    const char* encoding;
    const char* payee;  // UTF-8
    const char* nameLine;  // the bytes written
    bool mark;
};

void PrintTo(const EncodingCase& c, std::ostream* os)
{
    caseprint::fields(os, c.encoding, c.payee);
}

class QfxEncoding : public Grouping, public testing::WithParamInterface<EncodingCase> {};

// The payee line must sit between two CR LF pairs, and the LF count must equal the CR LF count, so
// no bare LF is written anywhere.
TEST_P(QfxEncoding, WritesLinesInCrLfAndTheTextInTheCodePage)
{
    const EncodingCase& c = GetParam();
    TOFXParser::SetEncoding(QString::fromLatin1(c.encoding));
    TParsedTransaction* t = transaction(account(kAccountTypeBank, "100001"), QStringLiteral("R1"));
    t->setPayee(QString::fromUtf8(c.payee));
    const QByteArray bytes = TQfxExport::documentBytes({t}, QStringLiteral("3000"), QString::fromLatin1(c.encoding));
    EXPECT_TRUE(bytes.contains(QByteArray("\r\n") + c.nameLine + "\r\n")) << bytes.constData();
    // These three bytes are the UTF-8 byte-order mark, expected only in the Unicode case.
    EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), c.mark);
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.endsWith("</OFX>\r\n"));
}

// Under Western, é becomes e before encoding. The Hebrew and Japanese payees are written in their
// code pages' bytes rather than as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Encodings, QfxEncoding,
    testing::Values(EncodingCase{"Unicode", "Caf\u00e9", "<NAME>Caf\xC3\xA9", true},
                    EncodingCase{"Western", "Caf\u00e9", "<NAME>Cafe", false},
                    EncodingCase{"Hebrew", "\u05e9\u05dc\u05d5\u05dd", "<NAME>\xF9\xEC\xE5\xED", false},
                    EncodingCase{"Japanese", "\u65e5\u672c", "<NAME>\x93\xFA\x96\x7B", false}));

}  // namespace

// The Western output reduces names and memos to US-ASCII before the file is written in
// Windows-1252, so typographic punctuation (which Windows-1252 itself could hold) came out as
// "?"; it now takes its ASCII look-alike.
TEST_F(Grouping, WesternNameAndMemoKeepTypographicPunctuationAsAscii)
{
    // The text mixes a right single quote, curly double quotes, an en dash, an accented letter and
    // an ellipsis. Each must become its ASCII look-alike, with the ellipsis as three dots.
    const QString text = QString::fromUtf8("Trader Joe\u2019s \u201CMarket\u201D \u2013 Caf\u00E9\u2026");
    TParsedTransaction* t = transaction(account(kAccountTypeBank, "100001"), QStringLiteral("R1"));
    t->setPayee(text);
    t->setMemo(text);
    const QByteArray bytes = TQfxExport::documentBytes({t}, QStringLiteral("3000"), QStringLiteral("Western"));
    EXPECT_TRUE(bytes.contains("<NAME>Trader Joe's \"Market\" - Cafe...\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("<MEMO>Trader Joe's \"Market\" - Cafe...\r\n")) << bytes.constData();
    // No ? anywhere in the file means none of these characters fell back to the replacement mark.
    EXPECT_FALSE(bytes.contains('?'));
}

namespace {

// The file is written straight into its bytes; they must be the bytes of the lines saved
// in the encoding, for every encoding and whatever the texts hold.
class StreamedDocument : public Grouping, public testing::WithParamInterface<const char*> {};

TEST_P(StreamedDocument, IsTheLinesSavedInTheEncoding)
{
    const QString encoding = QString::fromLatin1(GetParam());
    TOFXParser::SetEncoding(encoding);
    // The payees cover Latin letters with accents, Hebrew, Japanese, a C1 and a C0 control, a
    // surrogate pair and markup characters, so every encoding meets each kind of text.
    const QStringList payees{QString::fromUtf8("Caf\u00e9 M\u00fcller"), QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd"),
                             QString::fromUtf8("\u65e5\u672c \u5546\u5e97"), QString::fromUtf8("Ctrl\u009d\u0001x"),
                             QString::fromUtf8("\U0001F600 smile"), QStringLiteral("A & B <b>")};
    TParsedAccount* checking = account(kAccountTypeBank, "100001");
    TParsedAccount* card = account(kAccountTypeCreditCard, "4111");
    TParsedAccount* invest = account(kAccountTypeInvestment, "900009");
    QList<TParsedTransaction*> rows;
    // Each payee is used once per account type. The memo is the next payee, wrapping around: for i
    // = 5 it is payees[0], so names and memos both see every text.
    for (int i = 0; i < payees.size(); ++i) {
        for (TParsedAccount* a : {checking, card, invest}) {
            TParsedTransaction* t = transaction(a, QStringLiteral("R%1").arg(i));
            t->setPayee(payees[i]);
            // The modulo wraps the last payee's memo back to the first payee.
            t->setMemo(payees[(i + 1) % payees.size()]);
            t->setCheckNum(QString::number(1000 + i));
            rows.append(t);
        }
    }
    const QStringList lines = qfxdocument::buildDocument(rows, QStringLiteral("3000"));
    // The whole text converted at once, as a file of lines is saved.
    const int codePage = encoding == QLatin1String("Unicode")  ? platform::kCodePageUtf8
                       : encoding == QLatin1String("Hebrew")   ? platform::kCodePageHebrew
                       : encoding == QLatin1String("Japanese") ? platform::kCodePageShiftJis
                                                               : platform::systemAnsiCodePage();
    // The reference bytes: the page's byte-order mark, if it has one, then all lines joined by CR
    // LF with a final CR LF, converted in a single call.
    const QByteArray whole = platform::byteOrderMark(codePage) + platform::encodeText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), codePage);
    const QByteArray streamed = TQfxExport::documentBytes(rows, QStringLiteral("3000"), encoding);
    // documentBytes and encodeDocument must both match that single conversion byte for byte,
    // whatever the texts hold.
    EXPECT_EQ(streamed, whole);
    EXPECT_EQ(qfxdocument::encodeDocument(lines, encoding), whole);
    EXPECT_TRUE(streamed.endsWith("</OFX>\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Encodings, StreamedDocument, testing::Values("Western", "Unicode", "Hebrew", "Japanese"));

}  // namespace

namespace {

// Writing the file in one call: the options reach the writer settings, the numbers carry a
// decimal point whatever the user's separator, and that separator comes back however the
// writing ends.
class WriteFile : public Grouping {
protected:
    // A comma for decimals and a dot for thousands, so a number formatted with the user's settings
    // would read -42,17 instead of the -42.17 the file needs.
    static platform::RegionalSettings commaDecimals()
    {
        platform::RegionalSettings settings;
        settings.decimalSeparator = QLatin1Char(',');
        settings.thousandSeparator = QLatin1Char('.');
        return settings;
    }

    QList<TParsedTransaction*> rows()
    {
        // The account has no type code, so its type comes from the options.
        TParsedTransaction* t = transaction(account(kAccountTypeNone, "100001"), QStringLiteral("R1"));
        t->setAmount(-42.17);
        return {t};
    }

    // The comma settings stay in force for each whole test, so every test can check that writeFile
    // leaves them as they were.
    platform::ScopedRegionalSettings m_regional{commaDecimals()};
    QTemporaryDir m_folder;
};

TEST_F(WriteFile, OptionsBecomeTheWriterSettingsAndTheFileUsesDecimalPoints)
{
    TQfxOutputOptions options;
    options.encoding = QStringLiteral("Unicode");
    options.balance = 1234.5;
    options.payeeMemoDuplicate = false;
    options.currency = QStringLiteral("EUR");
    options.bankID = QStringLiteral("021000021");
    options.accountNumber = QStringLiteral("555");
    options.accountType = QStringLiteral("SAVINGS");
    options.branchID = QStringLiteral("B7");
    options.deterministicReference = true;
    options.intuBid = QStringLiteral("4321");
    // Both settings are set to false just before the call, yet read true afterwards, so writeFile
    // sets them itself rather than keeping the earlier process state.
    TOFXParser::SetNonNumericChecks(false);
    TOFXParser::MakeSplitTransactionsSeparate(false);
    const QString path = m_folder.filePath(QStringLiteral("out.qfx"));

    const TQfxWriteResult result = TQfxExport::writeFile(rows(), options, path, QLatin1Char(','));
    EXPECT_TRUE(result.written());
    EXPECT_TRUE(result.problem.isNone());
    const OFXWriterSettings& settings = ofxWriterSettings();
    EXPECT_EQ(settings.encoding, QStringLiteral("Unicode"));
    EXPECT_EQ(settings.balance, 1234.5);
    EXPECT_FALSE(settings.payeeMemoDuplicate);
    EXPECT_EQ(settings.defaultCurrency, QStringLiteral("EUR"));
    EXPECT_EQ(settings.defaultBankID, QStringLiteral("021000021"));
    EXPECT_EQ(settings.defaultAccountID, QStringLiteral("555"));
    EXPECT_EQ(settings.defaultAccountType, QStringLiteral("SAVINGS"));
    EXPECT_EQ(settings.branchID, QStringLiteral("B7"));
    EXPECT_TRUE(settings.deterministicReference);
    // A single intuBid option fills both the banking bid and the credit-card bid.
    EXPECT_EQ(settings.bankingIntuBid, QStringLiteral("4321"));
    EXPECT_EQ(settings.creditCardIntuBid, QStringLiteral("4321"));
    EXPECT_TRUE(settings.nonNumericChecks);
    EXPECT_TRUE(settings.splitPartsSeparate);
    EXPECT_EQ(platform::regionalSettings().decimalSeparator, QLatin1Char(','));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A Unicode file starts with the byte-order mark right before the first header line. Amounts
    // and balances use a point and two decimals, so 1234.5 is written as 1234.50.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "OFXHEADER:100"));
    EXPECT_TRUE(bytes.contains("<TRNAMT>-42.17\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("<BALAMT>1234.50\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("<ACCTTYPE>SAVINGS\r\n")) << bytes.constData();  // the account has no type
    EXPECT_TRUE(bytes.contains("<INTU.BID>4321\r\n")) << bytes.constData();
}

// Two paths that cannot be written. A missing folder gives the system error ENOENT, and a folder
// standing at the path gives a not-regular problem of type Folder. In both cases the comma
// separator is in force afterwards.
TEST_F(WriteFile, FileThatCannotBeWrittenIsReportedAndTheSeparatorComesBack)
{
    const QString inMissingFolder = m_folder.filePath(QStringLiteral("no/such/folder/out.qfx"));
    const QString folderInItsPlace = m_folder.filePath(QStringLiteral("taken.qfx"));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("taken.qfx")));
    const std::pair<QString, platform::FileProblem> cases[] = {
        {inMissingFolder, platform::FileProblem::system(ENOENT)},
        {folderInItsPlace, platform::FileProblem::notRegular(platform::FileProblem::Type::Folder)},
    };
    for (const auto& [path, problem] : cases) {
        const TQfxWriteResult result = TQfxExport::writeFile(rows(), TQfxOutputOptions(), path, QLatin1Char(','));
        EXPECT_EQ(result.outcome, TQfxWriteResult::Outcome::NotSaved) << path.toStdString();
        EXPECT_EQ(result.problem, problem) << path.toStdString();
        EXPECT_EQ(platform::regionalSettings().decimalSeparator, QLatin1Char(','));
    }
    // The missing folder is not created, and the folder at the target path is still a folder.
    EXPECT_FALSE(QFileInfo::exists(inMissingFolder));
    EXPECT_TRUE(QFileInfo(folderInItsPlace).isDir());
}

// A full disk (or a quota) stops the new file part-way: the QFX the user converted before
// stays whole, nothing is left beside it, and the reason comes back with the outcome.
TEST_F(WriteFile, SaveThatFailsPartWayKeepsTheOldFileAndTheSeparatorComesBack)
{
    const QString path = m_folder.filePath(QStringLiteral("out.qfx"));
    const QByteArray old = "OFXHEADER:100\r\n<OFX>\r\n</OFX>\r\n";
    ASSERT_TRUE(testenv::writeAll(path, old));
    TQfxWriteResult result;
    {
        // The limit holds only inside this block, so the file can be read back afterwards. 64
        // bytes is more than the 30-byte old file but less than a new document, whose header alone
        // is longer.
        const testenv::ScopedFileSizeLimit limit(64);
        result = TQfxExport::writeFile(rows(), TQfxOutputOptions(), path, QLatin1Char(','));
    }
    EXPECT_EQ(result.outcome, TQfxWriteResult::Outcome::NotSaved);
    EXPECT_EQ(result.problem, platform::FileProblem::system(EFBIG));
    EXPECT_EQ(platform::regionalSettings().decimalSeparator, QLatin1Char(','));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old 30 bytes must be unchanged, and the folder must hold nothing but out.qfx.
    EXPECT_EQ(file.readAll(), old);
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.qfx")}) << "no stray file";
}

}  // namespace
