/*
 * Checks the QFX writer's account blocks piece by piece. Each test builds accounts and
 * transactions through the StatementTest helpers (account, transaction, statement,
 * transactionLines), sets the writer's options through TOFXWriter's static setters, and then reads
 * single elements back with value and has. The writer's options are static, so a test sees only
 * the settings it makes itself. The tests cover account numbers, currency, bank and branch IDs,
 * the mapping from account type to message set, investment wrapping, balances, date ranges, two
 * target programs' own rules, and the security list.
 */
#include "model/security.h"
#include "qfx_test_support.h"
#include "support/case_printer.h"

namespace {

using qfxtest::StatementTest;

struct NumberCase {
    const char* accountID;
    const char* targetAccountID;
    const char* want;
};

// Shows the three texts of a case, so that a failing number names its input.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    caseprint::fields(os, c.accountID, c.targetAccountID, c.want);
}

class AccountNumbers : public StatementTest, public testing::WithParamInterface<NumberCase> {};

// A source number keeps only its digits, padded to six: "12-34" gives "001234". One with no
// digits, or only blanks, gives "000001", and an empty one gives "10000001". A non-empty output
// number wins over the source number and is trimmed.
TEST_P(AccountNumbers, DigitsPaddedToSix)
{
    TParsedAccount* A = account(kAccountTypeBank, GetParam().accountID);
    A->setTargetAccountID(GetParam().targetAccountID);
    QStringList lines;
    TOFXWriter::AddAccountHeader(lines, A);
    EXPECT_EQ(value(lines, "ACCTID"), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Numbers, AccountNumbers,
                         testing::Values(NumberCase{"12-34", "", "001234"}, NumberCase{"ABC", "", "000001"},
                                         NumberCase{"42", "", "000042"}, NumberCase{"", "", "10000001"},
                                         NumberCase{"42", " 9876543 ", "9876543"},  // the output number wins
                                         NumberCase{"  ", "", "000001"}));

class AccountBlocks : public StatementTest {
protected:
    static QStringList header(TParsedAccount* A)
    {
        QStringList lines;
        TOFXWriter::AddAccountHeader(lines, A);
        return lines;
    }
};

// The account's currency is upper-cased ("cad" becomes "CAD"), and a forced currency replaces it.
// USD is what the fixture's account carries when it is given none.
TEST_F(AccountBlocks, CurrencyOfTheAccountUnlessForced)
{
    TParsedAccount* A = account(kAccountTypeBank);
    EXPECT_EQ(value(header(A), "CURDEF"), "USD");
    A->setCurrency("cad");
    EXPECT_EQ(value(header(A), "CURDEF"), "CAD");
    TOFXWriter::SetForceCurrency(true, "eur");
    EXPECT_EQ(value(header(A), "CURDEF"), "EUR");
}

// Unless keep-as-in-source is set, the default bank ID replaces the account's own "999" and no
// BRANCHID line is written. Once that option and a branch ID are both set, the account's bank ID
// and the branch both appear.
TEST_F(AccountBlocks, BankIDAndBranch)
{
    TParsedAccount* A = account(kAccountTypeBank);
    A->setBankID("999");
    TOFXWriter::SetDefaultBankID("021000021");
    EXPECT_EQ(value(header(A), "BANKID"), "021000021");
    EXPECT_FALSE(has(header(A), "BRANCHID"));
    TOFXWriter::SetKeepAsInSource(true);
    TOFXWriter::SetBranchID("0042");
    EXPECT_EQ(value(header(A), "BANKID"), "999");
    EXPECT_EQ(value(header(A), "BRANCHID"), "0042");
}

struct TypeCase {
    TAccountTypeCode code;
    const char* defaultType;
    const char* messageSet;
    // value returns an empty QString for a missing element, so the test compares against QString()
    // when this field is empty.
    const char* acctType;  // empty: no ACCTTYPE line
};

void PrintTo(const TypeCase& c, std::ostream* os)
{
    // Prints only the code and the default type, since those two choose the result.
    caseprint::fields(os, c.code, c.defaultType);
}

class AccountTypes : public StatementTest, public testing::WithParamInterface<TypeCase> {};

// The message set must both open and close the statement's lines. Credit card and investment
// statements carry no ACCTTYPE.
TEST_P(AccountTypes, ElementNamesFollowTheType)
{
    TOFXWriter::SetDefaultAccountType(GetParam().defaultType);
    TParsedAccount* A = account(GetParam().code);
    const QStringList lines = statement(A);
    EXPECT_EQ(lines.first(), QStringLiteral("<%1>").arg(GetParam().messageSet));
    EXPECT_EQ(lines.last(), QStringLiteral("</%1>").arg(GetParam().messageSet));
    EXPECT_EQ(value(lines, "ACCTTYPE"), *GetParam().acctType ? QString(GetParam().acctType) : QString());
}

INSTANTIATE_TEST_SUITE_P(
    Types, AccountTypes,
    testing::Values(TypeCase{kAccountTypeBank, "CHECKING", "BANKMSGSRSV1", "CHECKING"},
                    TypeCase{kAccountTypeCash, "CHECKING", "BANKMSGSRSV1", "CHECKING"},
                    TypeCase{kAccountTypeOtherAsset, "CHECKING", "BANKMSGSRSV1", "CHECKING"},
                    TypeCase{kAccountTypeOtherLiability, "CHECKING", "BANKMSGSRSV1", "CHECKING"},
                    TypeCase{kAccountTypeCreditLine, "CHECKING", "BANKMSGSRSV1", "CREDITLINE"},
                    TypeCase{kAccountTypeSavings, "CHECKING", "BANKMSGSRSV1", "SAVINGS"},
                    TypeCase{kAccountTypeCreditCard, "CHECKING", "CREDITCARDMSGSRSV1", ""},
                    TypeCase{kAccountTypeInvestment, "CHECKING", "INVSTMTMSGSRSV1", ""},
                    TypeCase{kAccountTypeNone, "SAVINGS", "BANKMSGSRSV1", "SAVINGS"},       // the default type's code
                    TypeCase{kAccountTypeNone, "CREDIT CARD", "CREDITCARDMSGSRSV1", ""},  //
                    TypeCase{kAccountTypeNone, "MONEYMRKT", "BANKMSGSRSV1", "MONEYMRKT"},  // valid, not in the list
                    TypeCase{kAccountTypeNone, " moneymrkt ", "BANKMSGSRSV1", "MONEYMRKT"},
                    // The five OFX bank account types, typed in any letter case.
                    TypeCase{kAccountTypeNone, "CD", "BANKMSGSRSV1", "CD"},
                    TypeCase{kAccountTypeNone, "cd", "BANKMSGSRSV1", "CD"},
                    TypeCase{kAccountTypeNone, " Cd ", "BANKMSGSRSV1", "CD"},
                    TypeCase{kAccountTypeNone, "checking", "BANKMSGSRSV1", "CHECKING"},
                    TypeCase{kAccountTypeNone, "Savings", "BANKMSGSRSV1", "SAVINGS"},
                    TypeCase{kAccountTypeNone, "creditline", "BANKMSGSRSV1", "CREDITLINE"},
                    TypeCase{kAccountTypeNone, "MoneyMrkt", "BANKMSGSRSV1", "MONEYMRKT"}));

// A statement's own type that is an OFX bank account type was written as the default
// type when the type list gives it no code (MONEYMRKT, CD). The account gets its code from
// its type text as the readers give it; the default chosen is a credit card, so a type
// that is not kept shows in the message set.
struct OwnTypeCase {
    const char* rawType;
    const char* messageSet;
    const char* acctType;  // empty: no ACCTTYPE line
};

void PrintTo(const OwnTypeCase& c, std::ostream* os)
{
    *os << caseprint::show(c.rawType);
}

class StatementsOwnAccountType : public StatementTest, public testing::WithParamInterface<OwnTypeCase> {};

// The default type is set to a credit card here. If a type text falls back to the default, the
// message set becomes CREDITCARDMSGSRSV1 instead of BANKMSGSRSV1, which makes the fallback visible
// in the output.
TEST_P(StatementsOwnAccountType, OfxBankTypeIsWrittenAsRead)
{
    TOFXWriter::SetDefaultAccountType("CREDIT CARD");
    const QString rawType = QString::fromUtf8(GetParam().rawType);
    TParsedAccount* A = account(TParsedAccount::GetAccountType(rawType));
    A->setAccountRawType(rawType);
    const QStringList lines = statement(A);
    EXPECT_EQ(lines.first(), QStringLiteral("<%1>").arg(GetParam().messageSet));
    EXPECT_EQ(value(lines, "ACCTTYPE"), QString::fromUtf8(GetParam().acctType));
}

INSTANTIATE_TEST_SUITE_P(
    Types, StatementsOwnAccountType,
    testing::Values(
        OwnTypeCase{"MONEYMRKT", "BANKMSGSRSV1", "MONEYMRKT"}, OwnTypeCase{"moneymrkt", "BANKMSGSRSV1", "MONEYMRKT"},
        OwnTypeCase{"CD", "BANKMSGSRSV1", "CD"}, OwnTypeCase{" cd ", "BANKMSGSRSV1", "CD"},
        OwnTypeCase{"Checking", "BANKMSGSRSV1", "CHECKING"}, OwnTypeCase{"SAVINGS", "BANKMSGSRSV1", "SAVINGS"},
        OwnTypeCase{"CreditLine", "BANKMSGSRSV1", "CREDITLINE"},
        // Other texts keep the mapping: their code, else the default type.
        OwnTypeCase{"CDS", "CREDITCARDMSGSRSV1", ""}, OwnTypeCase{"C D", "CREDITCARDMSGSRSV1", ""},
        OwnTypeCase{"MONEYMRKT2", "CREDITCARDMSGSRSV1", ""}, OwnTypeCase{"Money Market", "CREDITCARDMSGSRSV1", ""},
        OwnTypeCase{"Bank", "BANKMSGSRSV1", "CHECKING"}, OwnTypeCase{"Savings Plus", "BANKMSGSRSV1", "SAVINGS"}));

// The chosen account type is an editable text. A text that is no OFX account type must
// not reach ACCTTYPE: Quicken refuses a statement whose ACCTTYPE it does not know.
class UnknownChosenAccountType : public StatementTest, public testing::WithParamInterface<const char*> {};

// Every case here has no type code. An unknown, empty or near-miss text such as "CDS" or "ACD"
// falls back to a CHECKING bank statement.
TEST_P(UnknownChosenAccountType, IsWrittenAsChecking)
{
    TOFXWriter::SetDefaultAccountType(GetParam());
    const QStringList lines = statement(account(kAccountTypeNone));
    EXPECT_EQ(lines.first(), QStringLiteral("<BANKMSGSRSV1>"));
    EXPECT_EQ(value(lines, "ACCTTYPE"), QStringLiteral("CHECKING"));
}

INSTANTIATE_TEST_SUITE_P(Types, UnknownChosenAccountType,
                         testing::Values("BROKERAGE", "Line of credit", "", "MONEYMRKT2", "CDS", "C D", "ACD"));

// A credit card statement has its own response and account elements, with no BANKID. It still pads
// the number ("4111" becomes "004111") and still writes a ledger balance.
TEST_F(AccountBlocks, CreditCardStatement)
{
    TParsedAccount* A = account(kAccountTypeCreditCard, "4111");
    transaction(A, -3, "Shop", "1");
    const QStringList lines = statement(A);
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"<CREDITCARDMSGSRSV1>", "<CCSTMTTRNRS>"}));
    EXPECT_TRUE(lines.contains("<CCSTMTRS>"));
    EXPECT_TRUE(lines.contains("<CCACCTFROM>"));
    EXPECT_TRUE(lines.contains("<BANKTRANLIST>"));
    EXPECT_FALSE(has(lines, "BANKID"));
    EXPECT_EQ(value(lines, "ACCTID"), "004111");
    EXPECT_TRUE(has(lines, "LEDGERBAL"));
}

// The expected text is the whole statement in order. The single transaction sits inside
// INVBANKTRAN with SUBACCTFUND CASH, BROKERID is 1, and the name is repeated as the memo. Every
// date is the fixture's transaction date.
TEST_F(AccountBlocks, InvestmentStatement)
{
    TParsedAccount* A = account(kAccountTypeInvestment, "555");
    transaction(A, 10, "Dividend", "1");
    const QStringList want{
        "<INVSTMTMSGSRSV1>", "<INVSTMTTRNRS>", "<TRNUID>0", "<STATUS>", "<CODE>0", "<SEVERITY>INFO", "<MESSAGE>OK",
        "</STATUS>", "<INVSTMTRS>", "<DTASOF>20240115130000.000[-5]", "<CURDEF>USD", "<INVACCTFROM>",
        "<BROKERID>1", "<ACCTID>000555", "</INVACCTFROM>", "<INVTRANLIST>", "<DTSTART>20240115130000.000[-5]",
        "<DTEND>20240115130000.000[-5]", "<INVBANKTRAN>", "<STMTTRN>", "<TRNTYPE>CREDIT",
        "<DTPOSTED>20240115130000.000[-5]", "<TRNAMT>10.00", "<FITID>1", "<NAME>Dividend", "<MEMO>Dividend",
        "</STMTTRN>", "<SUBACCTFUND>CASH", "</INVBANKTRAN>", "</INVTRANLIST>", "</INVSTMTRS>", "</INVSTMTTRNRS>",
        "</INVSTMTMSGSRSV1>"};
    EXPECT_EQ(statement(A), want);
}

// A transaction with a split still comes out as one INVBANKTRAN block of eleven lines, ending with
// the closed STMTTRN and the CASH sub-account. It is never a bare STMTTRN.
TEST_F(AccountBlocks, InvestmentTransactionIsNotABareStmttrnInTheInvestmentList)
{
    TParsedAccount* A = account(kAccountTypeInvestment);
    TParsedTransaction* parent = transaction(A, -5, "Fees", "1");
    auto* part = new TParsedTransaction(A);
    part->setSplitAmount(-5);
    parent->AddSplitTransaction(part);
    const QStringList lines = transactionLines(parent);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.first(), "<INVBANKTRAN>");
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"</STMTTRN>", "<SUBACCTFUND>CASH", "</INVBANKTRAN>"}));
}

// The account's balance of -7.125 is written with two decimals as "-7.13". A balance set on the
// writer replaces it (1234.5 becomes "1234.50"), and setting zero brings back the account's own
// balance.
TEST_F(AccountBlocks, BalanceGivenStandsForEveryAccount)
{
    TParsedAccount* A = account(kAccountTypeBank);
    A->setBalance(-7.125);
    QStringList lines;
    TOFXWriter::AddAccountFooter(lines, A);
    EXPECT_EQ(value(lines, "BALAMT"), "-7.13");
    TOFXWriter::SetBalance(1234.5);
    lines.clear();
    TOFXWriter::AddAccountFooter(lines, A);
    EXPECT_EQ(value(lines, "BALAMT"), "1234.50");
    TOFXWriter::SetBalance(0);  // zero means: the account's own
    lines.clear();
    TOFXWriter::AddAccountFooter(lines, A);
    EXPECT_EQ(value(lines, "BALAMT"), "-7.13");
}

// DTSTART is the earliest transaction and DTEND the latest. Half a day added to the date shows up
// as 12:00:00, so the time of day is kept in the range.
TEST_F(AccountBlocks, DateRangeCoversEveryTransaction)
{
    TParsedAccount* A = account(kAccountTypeBank);
    transaction(A, -1, "x", "1")->setDate(platform::encodeDate(2024, 1, 3));
    transaction(A, -1, "y", "2")->setDate(platform::encodeDate(2024, 2, 9) + 0.5);
    const QStringList lines = statement(A);
    EXPECT_EQ(value(lines, "DTSTART"), "20240103000000.000[-5]");
    EXPECT_EQ(value(lines, "DTEND"), "20240209120000.000[-5]");
}

// For this target the header omits MESSAGE and names the language POR. The check number is the
// posting date 20240115 followed by the row 7, giving "202401157".
TEST_F(AccountBlocks, DominioContabilRules)
{
    chooseOFXTarget(QString::fromUtf8("Dom\u00ednio Cont\u00e1bil"));
    TParsedTransaction* T = transaction(account(kAccountTypeBank), -1, "Shop", "1");
    T->setRow(7);
    QStringList lines;
    TOFXWriter::AddOFXHeader(lines, "");
    EXPECT_FALSE(has(lines, "MESSAGE"));
    EXPECT_EQ(value(lines, "LANGUAGE"), "POR");
    lines = transactionLines(T);
    EXPECT_EQ(value(lines, "CHECKNUM"), "202401157");
    EXPECT_FALSE(has(lines, "NAME"));  // the memo begins with the name
}

// Even with a check number set, a debit keeps TRNTYPE DEBIT for this target.
TEST_F(AccountBlocks, XeroNeverWritesCheck)
{
    chooseOFXTarget("Xero");
    TParsedTransaction* T = transaction(account(kAccountTypeBank), -1, "Shop", "1");
    T->setCheckNum("100");
    EXPECT_EQ(value(transactionLines(T), "TRNTYPE"), "DEBIT");
}

class Securities : public StatementTest {};

TEST_F(Securities, EmptyListGivesTheFrameOnly)
{
    QStringList lines;
    TOFXWriter::OFXSecurities(lines, {});
    EXPECT_EQ(lines, (QStringList{"<SECLISTMSGSRSV1>", "<SECLIST>", "</SECLIST>", "</SECLISTMSGSRSV1>"}));
}

// Both securities are written as MFINFO with MFTYPE OTHER, and the name has its "&", "<" and ">"
// escaped. A blank security still writes UNIQUEID and UNIQUEIDTYPE, empty, but leaves out SECNAME
// and TICKER.
TEST_F(Securities, EachSecurityIsAMutualFund)
{
    TSecurity fund{"1", "INTERNAL", "Growth & <Income>", "GRW"};
    TSecurity bare{"", "", "", ""};
    QStringList lines;
    TOFXWriter::OFXSecurities(lines, {&fund, &bare});
    const QStringList want{
        "<SECLISTMSGSRSV1>", "<SECLIST>", "<MFINFO>", "<SECINFO>", "<SECID>", "<UNIQUEID>1",
        "<UNIQUEIDTYPE>INTERNAL", "</SECID>", "<SECNAME>Growth &amp; &lt;Income&gt;", "<TICKER>GRW", "</SECINFO>",
        "<MFTYPE>OTHER", "</MFINFO>", "<MFINFO>", "<SECINFO>", "<SECID>", "<UNIQUEID>", "<UNIQUEIDTYPE>",
        "</SECID>", "</SECINFO>", "<MFTYPE>OTHER", "</MFINFO>", "</SECLIST>", "</SECLISTMSGSRSV1>"};
    EXPECT_EQ(lines, want);
}

}  // namespace
