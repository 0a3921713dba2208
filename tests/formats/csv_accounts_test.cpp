// The accounts of a CSV export: rows that differ in their account's name, number, currency
// or bank ID go into accounts of their own (rows without a name and a number also by their
// type), and each account is a statement with its own currency and type. Told apart by
// name, number and type alone, the rows of a Lithuanian export in LTL and in EUR became one
// statement labelled with the last row's currency.

#include "csv_test_support.h"
#include "written_statements.h"

#include <QSet>
#include <QStringList>

#include <ostream>

namespace {

using writtenstatements::Statement;

class CsvAccounts : public CsvTest {
protected:
    QList<Statement> readAndWrite(const char* profile, const char* text)
    {
        TCSVConfig config;
        LoadCSVConfig(QString::fromUtf8(profile).split(QLatin1Char('\n')), config);
        QStringList rows = lines(text);
        ParseCSVLines(rows, config, nullptr, QStringLiteral("export.csv"), nullptr, nullptr, &m_rows.items);
        return writtenstatements::written(m_rows.items);
    }

    csvtest::TransactionList m_rows;
};

// A profile that maps each row's account name and type.
const char kTypedProfile[] =
    "DATE=Date\nAMOUNT=Amount\nACCOUNT=Account\nACCOUNTTYPE=Type\nHASHEADER=1\nFIELDSEPARATOR=,";

// Each statement as "element type: amounts", its type empty for a card statement.
QStringList kindsTypesAndAmounts(const QList<Statement>& statements)
{
    QStringList written;
    for (const Statement& s : statements)
        written << QStringLiteral("%1 %2: %3").arg(s.kind, s.accountType, s.amounts.join(QLatin1Char(' ')));
    return written;
}

TEST_F(CsvAccounts, RowsOfOneAccountInThreeCurrenciesAreThreeStatements)
{
    const QList<Statement> statements = readAndWrite(
        "DATE=Date\nNAME=Payee\nAMOUNT=Amount\nACCOUNTID=Account\nCURRENCY=Currency\nHASHEADER=1\nFIELDSEPARATOR=,",
        "Date,Payee,Account,Currency,Amount\n"
        "2024-03-01,Rent,LT12 3456,LTL,-100.00\n2024-03-02,Shop,LT12 3456,ltl,-5.00\n"
        "2024-03-03,Hotel,LT12 3456,EUR,-80.00\n2024-03-04,Taxi,LT12 3456,EUR,-20.00\n"
        "2024-03-05,Book,LT12 3456,USD,-12.00");
    ASSERT_EQ(statements.size(), 3);
    EXPECT_EQ(statements[0].currency, QStringLiteral("LTL"));
    EXPECT_EQ(statements[0].amounts, (QStringList{"-100.00", "-5.00"}));
    EXPECT_EQ(statements[1].currency, QStringLiteral("EUR"));
    EXPECT_EQ(statements[1].amounts, (QStringList{"-80.00", "-20.00"}));
    EXPECT_EQ(statements[2].currency, QStringLiteral("USD"));
    EXPECT_EQ(statements[2].amounts, QStringList{"-12.00"});
    // One number in three currencies: a finance program must not book them into one account.
    const QSet<QString> numbers{statements[0].accountID, statements[1].accountID, statements[2].accountID};
    EXPECT_EQ(numbers.size(), 3);
}

TEST_F(CsvAccounts, RowsOfTwoBanksAreTwoStatements)
{
    const QList<Statement> statements = readAndWrite(
        "DATE=Date\nAMOUNT=Amount\nACCOUNT=Account\nBANKID=Bank\nHASHEADER=1\nFIELDSEPARATOR=,",
        "Date,Account,Bank,Amount\n2024-03-01,Checking,37040044,-1.00\n2024-03-02,Checking,37040044,-2.00\n"
        "2024-03-03,Checking,50010517,-3.00");
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[0].amounts, (QStringList{"-1.00", "-2.00"}));
    EXPECT_EQ(statements[1].amounts, QStringList{"-3.00"});
    EXPECT_NE(m_rows.at(0).Account(), m_rows.at(2).Account());
    EXPECT_EQ(m_rows.at(2).BankID(), QStringLiteral("50010517"));
    EXPECT_NE(statements[0].accountID, statements[1].accountID);
}

// An export that lists two accounts by date opens an account's statement again after the
// other's rows; each statement of one account carries its one number, balance and date.
TEST_F(CsvAccounts, StatementsOfOneInterleavedAccountAgreeOnNumberAndBalance)
{
    const QList<Statement> statements =
        readAndWrite("DATE=Date\nAMOUNT=Amount\nACCOUNT=Account\nBALANCE=Balance\nHASHEADER=1\nFIELDSEPARATOR=,",
                     "Date,Account,Amount,Balance\n2024-03-01,Checking,-1.00,99.00\n2024-03-02,Savings,-2.00,498.00\n"
                     "2024-03-03,Checking,-3.00,96.00");
    ASSERT_EQ(statements.size(), 3);
    EXPECT_EQ(statements[0].amounts, QStringList{"-1.00"});
    EXPECT_EQ(statements[2].amounts, QStringList{"-3.00"});
    for (const Statement& checking : {statements[0], statements[2]}) {
        EXPECT_EQ(checking.accountID, statements[0].accountID);
        EXPECT_EQ(checking.balance, QStringLiteral("96.00"));
        EXPECT_EQ(checking.asOf, QStringLiteral("20240303"));
    }
    EXPECT_NE(statements[1].accountID, statements[0].accountID);
    EXPECT_EQ(statements[1].balance, QStringLiteral("498.00"));
}

// A row's account type: the one its ACCOUNTTYPE cell names, else the one its account name
// names ("Visa Gold" is a card), else the type chosen for the output (the README's order).
TEST_F(CsvAccounts, TypeComesFromTheTypeCellElseFromTheName)
{
    const QList<Statement> statements =
        readAndWrite(kTypedProfile,
                     "Date,Account,Type,Amount\n2024-03-01,Visa Gold,,-1.00\n2024-03-02,Visa Savings,SAVINGS,-2.00\n"
                     "2024-03-03,Household,,-3.00");
    // Bank statements come first, each group in the order its accounts were read.
    EXPECT_EQ(kindsTypesAndAmounts(statements),
              (QStringList{"STMTRS SAVINGS: -2.00", "STMTRS CHECKING: -3.00", "CCSTMTRS : -1.00"}));
}

// The type tells accounts apart only among rows without a name and a number: there each
// type is an account of its own, and they keep the one number they share (a number is made
// only for accounts that differ in name, number, currency or bank ID).
TEST_F(CsvAccounts, RowsWithoutANameOrANumberAreOneAccountForEachType)
{
    const QList<Statement> statements =
        readAndWrite("DATE=Date\nAMOUNT=Amount\nACCOUNTTYPE=Type\nHASHEADER=1\nFIELDSEPARATOR=,",
                     "Date,Type,Amount\n2024-03-01,CHECKING,-1.00\n2024-03-02,CHECKING,-2.00\n"
                     "2024-03-03,SAVINGS,-3.00");
    EXPECT_EQ(kindsTypesAndAmounts(statements), (QStringList{"STMTRS CHECKING: -1.00 -2.00", "STMTRS SAVINGS: -3.00"}));
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[0].accountID, QStringLiteral("10000001"));
    EXPECT_EQ(statements[1].accountID, QStringLiteral("10000001"));
}

// Rows of one account name are one account whatever their type cells say; the account is
// written as the type of its last row, whichever that is.
struct OneNameCase {
    const char* types;  // the type cells of the three rows, in the file's order
    const char* written;  // as kindsTypesAndAmounts gives it
};

void PrintTo(const OneNameCase& c, std::ostream* os)
{
    *os << c.types;
}

class CsvAccountOfOneName : public CsvAccounts, public testing::WithParamInterface<OneNameCase> {};

TEST_P(CsvAccountOfOneName, TakesTheTypeOfItsLastRow)
{
    const QStringList types = QString::fromUtf8(GetParam().types).split(QLatin1Char(','));
    ASSERT_EQ(types.size(), 3);
    const QByteArray text = QStringLiteral(
                                "Date,Account,Type,Amount\n2024-03-01,Main,%1,-1.00\n"
                                "2024-03-02,Main,%2,-2.00\n2024-03-03,Main,%3,-3.00")
                                .arg(types[0], types[1], types[2])
                                .toUtf8();
    EXPECT_EQ(kindsTypesAndAmounts(readAndWrite(kTypedProfile, text.constData())),
              QStringList{QString::fromUtf8(GetParam().written)});
}

INSTANTIATE_TEST_SUITE_P(Types, CsvAccountOfOneName,
                         testing::Values(OneNameCase{"CHECKING,SAVINGS,CREDIT CARD", "CCSTMTRS : -1.00 -2.00 -3.00"},
                                         OneNameCase{"CREDIT CARD,SAVINGS,CHECKING",
                                                     "STMTRS CHECKING: -1.00 -2.00 -3.00"}));

}  // namespace
