/*
 * Checks how one parsed transaction is written as OFX statement lines. It covers the TRNTYPE
 * chosen from the amount's sign, the check number and the account or default statement type, and
 * how NAME and MEMO are cleaned, filled from each other, swapped or joined under writer settings.
 * It also covers how split parts are written in place of their parent, and how FITID is generated
 * by a time-based counter, by forced generation or by a hash. Each case builds an account and
 * transaction through the StatementTest fixture and may change a static TOFXWriter setting. It
 * then reads tag values out of the written lines with value and has.
 */
#include "model/text_helpers.h"
#include "qfx_test_support.h"
#include "support/case_printer.h"

namespace {

using qfxtest::StatementTest;

class TransactionCases : public StatementTest {};

TEST_F(TransactionCases, AmpersandBecomesABlank)
{
    // The "&" turns into one blank, so with the blanks around it "A & B" gives three blanks
    // between A and B. No memo was set, so MEMO receives the same cleaned text as NAME.
    const QStringList lines = transactionLines(transaction(account(kAccountTypeBank), -1, "A & B", "1"));
    EXPECT_EQ(value(lines, "NAME"), "A   B");
    EXPECT_EQ(value(lines, "MEMO"), "A   B");
}

TEST_F(TransactionCases, CheckWithoutPayeeOrMemo)
{
    // A bank debit with an empty payee and a check number is named "CHECK" plus the number, and no
    // MEMO is written.
    TParsedTransaction* T = transaction(account(kAccountTypeBank), -20, "", "1");
    T->setCheckNum("1005");
    const QStringList lines = transactionLines(T);
    EXPECT_EQ(value(lines, "TRNTYPE"), "CHECK");
    EXPECT_EQ(value(lines, "CHECKNUM"), "1005");
    EXPECT_EQ(value(lines, "NAME"), "CHECK 1005");
    EXPECT_FALSE(has(lines, "MEMO"));
}

TEST_F(TransactionCases, CreditCardHasNoChecks)
{
    // The same check number on a credit card account is not a check: TRNTYPE falls back to DEBIT
    // by the sign, CHECKNUM is dropped and the empty payee becomes "No Payee" rather than "CHECK
    // 1005".
    TParsedTransaction* T = transaction(account(kAccountTypeCreditCard), -20, "", "1");
    T->setCheckNum("1005");
    const QStringList lines = transactionLines(T);
    EXPECT_EQ(value(lines, "TRNTYPE"), "DEBIT");
    EXPECT_FALSE(has(lines, "CHECKNUM"));
    EXPECT_EQ(value(lines, "NAME"), "No Payee");
}

// Whether a check number makes a check follows the statement the line is written in: an
// account without a type of its own is written as the default type says, and written as a
// card statement its lines are no checks.
struct CheckStatementCase {
    // The account's own type; with kAccountTypeNone the writer follows defaultType instead.
    TAccountTypeCode accountType;
    // Passed to TOFXWriter::SetDefaultAccountType before the account is made and written.
    const char* defaultType;
    const char* type;  // TRNTYPE
    bool checkNumber;  // a CHECKNUM is written
};

void PrintTo(const CheckStatementCase& c, std::ostream* os)
{
    // Only the inputs are printed, so a failing case is named by its account type and default
    // type.
    caseprint::fields(os, int(c.accountType), c.defaultType);
}

class ChecksByStatementType : public StatementTest, public testing::WithParamInterface<CheckStatementCase> {};

TEST_P(ChecksByStatementType, FollowTheStatementsType)
{
    const CheckStatementCase& c = GetParam();
    TOFXWriter::SetDefaultAccountType(QString::fromUtf8(c.defaultType));
    TParsedAccount* A = account(c.accountType);
    TParsedTransaction* T = transaction(A, -20, "Shop", "1");
    T->setCheckNum("1005");
    // statement() writes the whole account rather than one transaction, so the statement's type is
    // in force when the line is written.
    const QStringList lines = statement(A);
    EXPECT_EQ(value(lines, "TRNTYPE"), QString::fromUtf8(c.type));
    EXPECT_EQ(has(lines, "CHECKNUM"), c.checkNumber);
}

// Row three keeps a card account at DEBIT under a "CHECKING" default, and row four keeps a bank
// account at CHECK under "CREDIT CARD": the account's own type beats the default.
INSTANTIATE_TEST_SUITE_P(Statements, ChecksByStatementType,
                         testing::Values(CheckStatementCase{kAccountTypeNone, "CREDIT CARD", "DEBIT", false},
                                         CheckStatementCase{kAccountTypeNone, "CHECKING", "CHECK", true},
                                         CheckStatementCase{kAccountTypeCreditCard, "CHECKING", "DEBIT", false},
                                         CheckStatementCase{kAccountTypeBank, "CREDIT CARD", "CHECK", true}));

TEST_F(TransactionCases, DepositWithCheckNumber)
{
    // A positive amount with a check number is a CREDIT, yet CHECKNUM is still written.
    TParsedTransaction* T = transaction(account(kAccountTypeBank), 20, "Refund", "1");
    T->setCheckNum("77");
    const QStringList lines = transactionLines(T);
    EXPECT_EQ(value(lines, "TRNTYPE"), "CREDIT");
    EXPECT_EQ(value(lines, "CHECKNUM"), "77");
    EXPECT_FALSE(has(lines, "MEMO"));  // a check does not copy its name into the memo
}

// A check takes neither text from the other: with a memo alone it is written without a
// payee, and its payee never fills its memo (the README's payeememoduplicate).
TEST_F(TransactionCases, CheckKeepsAnEmptyPayeeEmptyBesideItsMemo)
{
    TParsedTransaction* check = transaction(account(kAccountTypeBank), -20, "", "1");
    check->setCheckNum("1005");
    check->setMemo("Rent March");
    QStringList lines = transactionLines(check);
    EXPECT_FALSE(has(lines, "NAME"));
    EXPECT_EQ(value(lines, "MEMO"), "Rent March");
    // Without the check number the memo names the payee.
    TParsedTransaction* debit = transaction(account(kAccountTypeBank), -20, "", "2");
    // The same memo without a check number: the empty NAME is filled from the memo.
    debit->setMemo("Rent March");
    lines = transactionLines(debit);
    EXPECT_EQ(value(lines, "NAME"), "Rent March");
}

TEST_F(TransactionCases, NonNumericCheckNumbers)
{
    TParsedTransaction* T = transaction(account(kAccountTypeBank), -20, "Shop", "1");
    // "A12" counts as a check while non-numeric checks are allowed; after
    // SetNonNumericChecks(false) the same transaction is a plain DEBIT without CHECKNUM.
    T->setCheckNum("A12");
    EXPECT_EQ(value(transactionLines(T), "TRNTYPE"), "CHECK");
    TOFXWriter::SetNonNumericChecks(false);
    const QStringList lines = transactionLines(T);
    EXPECT_EQ(value(lines, "TRNTYPE"), "DEBIT");
    EXPECT_FALSE(has(lines, "CHECKNUM"));
}

TEST_F(TransactionCases, CheckNumberIsCleanedCutAndStoredBack)
{
    TParsedTransaction* T = transaction(account(kAccountTypeBank), -20, "Shop", "1");
    // "<BR>" and the stray ">" are removed, leaving 14 digits. The written CHECKNUM keeps the
    // first 12, while the transaction stores back the cleaned 14-digit text, uncut.
    T->setCheckNum("<BR>12345678901234>");
    EXPECT_EQ(value(transactionLines(T), "CHECKNUM"), "123456789012");
    EXPECT_EQ(T->CheckNum(), "12345678901234");
}

TEST_F(TransactionCases, MarkupIsTakenOutOfNameAndMemo)
{
    TParsedTransaction* T = transaction(account(kAccountTypeBank), -20, "ACME<br>STORE", "1");
    T->setMemo("line<Br/>two <i>");
    const QStringList lines = transactionLines(T);
    EXPECT_EQ(value(lines, "NAME"), "ACMESTORE");
    // Only the "<br>" form disappears together with its letters; from "<Br/>" and "<i>" just the
    // angle brackets are removed.
    EXPECT_EQ(value(lines, "MEMO"), "lineBr/two i");
}

TEST_F(TransactionCases, SecondReferenceIsAppendedToTheMemo)
{
    TParsedTransaction* T = transaction(account(kAccountTypeBank), -20, "Shop", "1");
    T->setMemo("note");
    // The second reference is trimmed and added after a blank: "note" and "R-77 " give "note
    // R-77".
    T->setReference2("R-77 ");
    EXPECT_EQ(value(transactionLines(T), "MEMO"), "note R-77");
}

TEST_F(TransactionCases, NameMadeFromTheMemo)
{
    TParsedTransaction* T = transaction(account(kAccountTypeBank), -20, "", "1");
    T->setMemo("DIRECT DEBIT PAYMENT TO City Water #42");
    const QStringList lines = transactionLines(T);
    // With no payee, the name is taken from the memo text after "DIRECT DEBIT PAYMENT TO", and "#"
    // becomes a blank, giving two blanks before 42. The memo itself is written unchanged.
    EXPECT_EQ(value(lines, "NAME"), "City Water  42");
    EXPECT_EQ(value(lines, "MEMO"), "DIRECT DEBIT PAYMENT TO City Water #42");
}

TEST_F(TransactionCases, FillRulesFollowTheDuplicateSetting)
{
    // With duplication off, neither field fills the other and no default text is put in, so an
    // empty payee without a memo leaves neither NAME nor MEMO.
    TOFXWriter::SetPayeeMemoDuplicate(false);
    const QStringList lines = transactionLines(transaction(account(kAccountTypeBank), -20, "", "1"));
    EXPECT_FALSE(has(lines, "NAME"));
    EXPECT_FALSE(has(lines, "MEMO"));
}

TEST_F(TransactionCases, SwitchAndAddDescription)
{
    TParsedTransaction* T = transaction(account(kAccountTypeBank), -20, "Payee", "1");
    T->setMemo("Memo");
    // Switching swaps payee and memo. After switching back, AddDescriptionToPayee joins them as
    // payee, a blank, then the memo.
    TOFXWriter::SetSwitchPayeeDescription(true);
    QStringList lines = transactionLines(T);
    EXPECT_EQ(value(lines, "NAME"), "Memo");
    EXPECT_EQ(value(lines, "MEMO"), "Payee");
    TOFXWriter::SetSwitchPayeeDescription(false);
    TOFXWriter::SetAddDescriptionToPayee(true);
    lines = transactionLines(T);
    EXPECT_EQ(value(lines, "NAME"), "Payee Memo");
}

TEST_F(TransactionCases, WesternNamesArePlainASCII)
{
    TParsedTransaction* T = transaction(account(kAccountTypeBank), -20, QString::fromUtf8("Caf\u00e9\tM\u00fcller"), "1");
    // Under the default encoding the accents are dropped and the tab becomes a blank.
    EXPECT_EQ(value(transactionLines(T), "NAME"), "Cafe Muller");
    // Every letter is kept under Unicode; the tab is written as a blank in every encoding.
    TOFXWriter::SetEncoding("Unicode");
    EXPECT_EQ(value(transactionLines(T), "NAME"), QString::fromUtf8("Caf\u00e9 M\u00fcller"));
}

TEST_F(TransactionCases, DelBecomesABlankInNameReferenceAndCurrency)
{
    TParsedAccount* A = account(kAccountTypeBank);
    // DEL (octal 177) becomes a blank in NAME, in the FITID taken from the reference, and in
    // CURDEF taken from the account's currency.
    A->setCurrency(QStringLiteral("US\177D"));
    transaction(A, -20, QStringLiteral("ACME\177STORE"), QStringLiteral("12\17734"));
    const QStringList lines = statement(A);
    EXPECT_EQ(value(lines, "NAME"), "ACME STORE");
    EXPECT_EQ(value(lines, "FITID"), "12 34");
    EXPECT_EQ(value(lines, "CURDEF"), "US D");
}

TEST_F(TransactionCases, SplitPartsStandInForTheirParent)
{
    TParsedAccount* A = account(kAccountTypeBank);
    TParsedTransaction* parent = transaction(A, -5, "ACME STORE", "P1");
    auto* zero = new TParsedTransaction(A);
    zero->setSplitAmount(0);
    auto* groceries = new TParsedTransaction(A);
    groceries->setRawCategory("Groceries");
    groceries->setSplitAmount(-5);
    groceries->setReference("S2");
    parent->AddSplitTransaction(zero);
    parent->AddSplitTransaction(groceries);

    // The zero-amount part is not written. The -5 part is written in the parent's place as one
    // STMTTRN, with the part's amount and reference, a NAME of category, "- " and the parent's
    // payee, and the parent's date, which is also stored on the part.
    const QStringList lines = transactionLines(parent);
    EXPECT_EQ(lines.count("<STMTTRN>"), 1);
    EXPECT_EQ(value(lines, "TRNAMT"), "-5.00");
    EXPECT_EQ(value(lines, "DTPOSTED"), "20240115130000.000[-5]");
    EXPECT_EQ(value(lines, "NAME"), "Groceries- ACME STORE");
    EXPECT_EQ(value(lines, "FITID"), "S2");
    EXPECT_DOUBLE_EQ(groceries->Date(), parent->Date());
}

TEST_F(TransactionCases, SplitParentWrittenWholeWhenPartsAreNotSeparate)
{
    TParsedAccount* A = account(kAccountTypeBank);
    TParsedTransaction* parent = transaction(A, -5, "ACME STORE", "P1");
    auto* part = new TParsedTransaction(A);
    part->setSplitAmount(-5);
    parent->AddSplitTransaction(part);
    // With separate splits off, the parent is written with its own FITID "P1" and its own amount,
    // and the part is not written.
    TOFXWriter::MakeSplitTransactionsSeparate(false);
    const QStringList lines = transactionLines(parent);
    EXPECT_EQ(value(lines, "FITID"), "P1");
    EXPECT_EQ(value(lines, "TRNAMT"), "-5.00");
}

TEST_F(TransactionCases, SplitListThatContainsItselfEnds)
{
    TParsedAccount* A = account(kAccountTypeBank);
    TParsedTransaction* first = transaction(A, -5, "A", "1");
    TParsedTransaction* second = transaction(A, -5, "B", "2");
    // Each transaction is put into the other's split list, so both are parents; writing still
    // returns.
    first->AddSplitTransaction(second);
    second->AddSplitTransaction(first);
    EXPECT_EQ(transactionLines(first).count("<STMTTRN>"), 0);  // both are parents; no part is written
}

TEST_F(TransactionCases, NoDateMeansNow)
{
    TParsedTransaction* T = transaction(account(kAccountTypeBank), -5, "A", "1");
    T->setDate(0);
    // A date of 0 means no date, so the fixture clock's now is used: 1 June 2025 plus 0.5 of a day
    // gives 12:00:00.
    m_clock.setNow(platform::encodeDate(2025, 6, 1) + 0.5);
    EXPECT_EQ(value(transactionLines(T), "DTPOSTED"), "20250601120000.000[-5]");
}

// The transaction type follows the amount's sign: only money in is a credit, so a 0.00 row is
// a debit; a numbered check of a bank account is a check whatever its amount.
struct TypeCase {
    double amount;
    const char* checkNumber;
    const char* want;
};

void PrintTo(const TypeCase& c, std::ostream* os)
{
    caseprint::fields(os, c.amount, c.checkNumber);
}

class TransactionTypes : public StatementTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(TransactionTypes, FollowTheSignOfTheAmount)
{
    TParsedTransaction* T = transaction(account(kAccountTypeBank), GetParam().amount, "Shop", "1");
    // Rows without a check number pass an empty string, so setCheckNum is called in every row.
    T->setCheckNum(QString::fromLatin1(GetParam().checkNumber));
    EXPECT_EQ(value(transactionLines(T), "TRNTYPE"), QString::fromLatin1(GetParam().want));
}

INSTANTIATE_TEST_SUITE_P(Signs, TransactionTypes,
                         testing::Values(TypeCase{0.01, "", "CREDIT"},  //
                                         TypeCase{0, "", "DEBIT"},  // nothing came in
                                         TypeCase{-0.01, "", "DEBIT"},  //
                                         TypeCase{0, "1005", "CHECK"},  //
                                         TypeCase{0.01, "1005", "CREDIT"}));

class References : public StatementTest {};

TEST_F(References, TimeBasedReferencesCountUp)
{
    TParsedAccount* A = account(kAccountTypeBank);
    const QString first = value(transactionLines(transaction(A, -5, "A")), "FITID");
    const QString second = value(transactionLines(transaction(A, -5, "A")), "FITID");
    // A generated FITID is "R", the clock time 20240115130000 and a four-digit counter that rises
    // with each generated reference: 0001, then 0002.
    EXPECT_EQ(first, "R202401151300000001");
    EXPECT_EQ(second, "R202401151300000002");
}

TEST_F(References, BlankReferenceGetsAGeneratedFitid)
{
    // A reference of blanks only counts as none, so a FITID is generated with counter 0001.
    const QStringList lines = transactionLines(transaction(account(kAccountTypeBank), -5, "A", "   "));
    EXPECT_EQ(value(lines, "FITID"), "R202401151300000001");
}

TEST_F(References, GenerateUniqueReferenceIgnoresTheBanks)
{
    // With unique generation on, the bank's "123" is replaced by a generated FITID.
    TOFXWriter::SetGenerateUniqueReference(true);
    EXPECT_EQ(value(transactionLines(transaction(account(kAccountTypeBank), -5, "A", "123")), "FITID"),
              "R202401151300000001");
}

TEST_F(References, DeterministicReferenceHashesDateAmountAndName)
{
    TOFXWriter::SetDeterministicReference(true);
    TParsedAccount* A = account(kAccountTypeBank);
    // The hashed text is DTPOSTED, the amount with two decimals and the upper-cased name, joined
    // without separators. "Acme Store" and "ACME STORE" therefore share one FITID, and the
    // reference counter stays 0.
    const QString want = "R" + TextHashFNV("20240115130000.000[-5]-12.50ACME STORE");
    EXPECT_EQ(value(transactionLines(transaction(A, -12.5, "Acme Store")), "FITID"), want);
    EXPECT_EQ(value(transactionLines(transaction(A, -12.5, "ACME STORE")), "FITID"), want);
    EXPECT_EQ(ofxWriterSettings().referenceCounter, 0);
}

TEST_F(References, DeterministicReferenceCarriesTheCurrentOffset)
{
    TOFXWriter::SetDeterministicReference(true);
    TParsedTransaction* T = transaction(account(kAccountTypeBank), -12.5, "ACME STORE");
    const QString winter = value(transactionLines(T), "FITID");
    // Changing the clock's UTC offset changes the offset part of DTPOSTED ("[-5]" above), which is
    // part of the hashed text, so the same transaction gets a different FITID.
    m_clock.setUtcOffsetMinutes(-4 * 60);
    const QString summer = value(transactionLines(T), "FITID");
    EXPECT_NE(winter, summer);
}

}  // namespace
