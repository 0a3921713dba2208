// The accounts of a CSV export: rows that differ in their account's name, number, type,
// currency or bank ID go into accounts of their own, and each account is a statement with
// its own currency. Told apart by name, number and type alone, the rows of a Lithuanian
// export in LTL and in EUR became one statement labelled with the last row's currency.

#include "csv_test_support.h"
#include "written_statements.h"

#include <QSet>
#include <QStringList>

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
}

}  // namespace
