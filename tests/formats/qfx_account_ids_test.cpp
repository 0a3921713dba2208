// No two accounts of one written file share an <ACCTID>: a finance program knows an account
// by its number and books two statements of one number into one account. QIF accounts
// without numbers, CSV accounts named without numbers and numbers whose digits are alike
// ("DE111", "AT111") all came out as one number. An account whose number no other shares
// keeps it; the others get numbers made from their name, number, currency and bank ID,
// the same in every run.

#include "csv_test_support.h"
#include "written_statements.h"

#include "formats/ofx_writer.h"
#include "support/case_printer.h"
#include "support/statement_road.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

using writtenstatements::Statement;

// A statement file, or a CSV export with the profile that reads it.
struct StatementText {
    const char* fileName;
    const char* text;
    const char* profile = nullptr;
};

class AccountIDs : public CsvTest {
protected:
    // The statements written for the files, read in turn into one list.
    QList<Statement> convert(const QList<StatementText>& files)
    {
        for (const StatementText& file : files) {
            if (file.profile) {
                TCSVConfig config;
                LoadCSVConfig(QString::fromUtf8(file.profile).split(QLatin1Char('\n')), config);
                QStringList rows = lines(file.text);
                ParseCSVLines(rows, config, nullptr, QString::fromUtf8(file.fileName), nullptr, nullptr,
                              &m_rows.items);
            } else {
                const statementroad::ReaderArguments arguments([](int, int) { return true; },
                                                               [this](TParsedTransaction* t) { m_rows.items.append(t); });
                statementroad::readBytes(file.text, QString::fromUtf8(file.fileName), arguments);
            }
        }
        return writtenstatements::written(m_rows.items);
    }

    // Frees what a conversion read, and every account, as the end of a run does.
    void endRun()
    {
        qDeleteAll(m_rows.items);
        m_rows.items.clear();
        resetModelForTests();
    }

    static QStringList accountIDs(const QList<Statement>& statements)
    {
        QStringList ids;
        for (const Statement& s : statements)
            ids.append(s.accountID);
        return ids;
    }

    csvtest::TransactionList m_rows;
};

const char kNameProfile[] = "DATE=Date\nAMOUNT=Amount\nACCOUNT=Account\nHASHEADER=1\nFIELDSEPARATOR=,";
const char kNumberProfile[] = "DATE=Date\nAMOUNT=Amount\nACCOUNTID=Account\nHASHEADER=1\nFIELDSEPARATOR=,";

struct SharedNumberCase {
    const char* name;
    StatementText file;
    int accounts;
};

void PrintTo(const SharedNumberCase& c, std::ostream* os)
{
    *os << c.name;
}

class AccountsThatWouldShareANumber : public AccountIDs, public testing::WithParamInterface<SharedNumberCase> {};

TEST_P(AccountsThatWouldShareANumber, GetNumbersOfTheirOwnTheSameInEveryRun)
{
    const SharedNumberCase& c = GetParam();
    const QStringList first = accountIDs(convert({c.file}));
    ASSERT_EQ(first.size(), c.accounts);
    EXPECT_EQ(QSet<QString>(first.begin(), first.end()).size(), c.accounts) << first.join(' ').toStdString();
    for (const QString& id : first)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{12}$")).match(id).hasMatch()) << id.toStdString();
    endRun();
    EXPECT_EQ(accountIDs(convert({c.file})), first) << "a second run";
}

INSTANTIATE_TEST_SUITE_P(
    Table, AccountsThatWouldShareANumber,
    testing::Values(
        SharedNumberCase{"UnnumberedQifAccounts",
                         {"full.qif", "!Account\nNChecking\nTBank\n^\n!Type:Bank\nD03/01/2024\nT-1.00\nPA\n^\n"
                                      "!Account\nNSavings\nTBank\n^\n!Type:Bank\nD03/02/2024\nT-2.00\nPB\n^\n"},
                         2},
        SharedNumberCase{"CsvAccountNamesOnly",
                         {"names.csv", "Date,Account,Amount\n2024-03-01,Checking,-1.00\n2024-03-02,Savings,-2.00\n"
                                       "2024-03-03,Visa Gold,-3.00", kNameProfile},
                         3},
        SharedNumberCase{"NumbersThatDifferOnlyInLetters",
                         {"ibans.csv", "Date,Account,Amount\n2024-03-01,DE111,-1.00\n2024-03-02,AT111,-2.00",
                          kNumberProfile},
                         2}),
    [](const testing::TestParamInfo<SharedNumberCase>& info) { return std::string(info.param.name); });

// The numbers depend on the accounts, not on where they stand: the same accounts in the
// other order, or each in a file of its own, get the same numbers.
TEST_F(AccountIDs, MadeNumbersDoNotDependOnTheOrderOfTheAccounts)
{
    const QStringList forward =
        accountIDs(convert({{"a.csv", "Date,Account,Amount\n2024-03-01,Checking,-1.00\n2024-03-02,Savings,-2.00",
                             kNameProfile}}));
    endRun();
    const QStringList backward =
        accountIDs(convert({{"b.csv", "Date,Account,Amount\n2024-03-02,Savings,-2.00\n2024-03-01,Checking,-1.00",
                             kNameProfile}}));
    ASSERT_EQ(forward.size(), 2);
    EXPECT_EQ(backward, (QStringList{forward[1], forward[0]}));
}

TEST_F(AccountIDs, OneAccountAloneKeepsItsNumber)
{
    EXPECT_EQ(accountIDs(convert({{"one.qif", "!Type:Bank\nD03/01/2024\nT-1.00\nPA\n^\n"}})),
              QStringList{"10000001"});
    endRun();
    EXPECT_EQ(accountIDs(convert({{"one.csv", "Date,Account,Amount\n2024-03-01,Checking,-1.00\n"
                                              "2024-03-02,Checking,-2.00",
                                   kNameProfile}})),
              QStringList{"10000001"});
}

// Only the accounts that would share a number get another: one with a number of its own
// keeps it beside them.
TEST_F(AccountIDs, AccountWithANumberNoOtherHasKeepsIt)
{
    const QStringList ids = accountIDs(convert({{"mixed.csv", "Date,Account,Amount\n2024-03-01,DE111,-1.00\n"
                                                              "2024-03-02,AT111,-2.00\n2024-03-03,4711,-3.00",
                                                 kNumberProfile}}));
    ASSERT_EQ(ids.size(), 3);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(ids[2], QStringLiteral("004711"));
}

// Two exports of one account, alike in name, number, currency and bank ID, are one account
// to a finance program: beside another account they share their number.
TEST_F(AccountIDs, OneAccountFromTwoQifFilesKeepsOneNumber)
{
    const QList<Statement> statements =
        convert({{"jan.qif", "!Account\nNChecking\nTBank\n^\n!Type:Bank\nD01/31/2024\nT-1.00\nPA\n^\n"},
                 {"feb.qif", "!Account\nNChecking\nTBank\n^\n!Type:Bank\nD02/28/2024\nT-2.00\nPB\n^\n"},
                 {"card.qif", "!Account\nNVisa\nTCCard\n^\n!Type:CCard\nD02/28/2024\nT-3.00\nPC\n^\n"}});
    ASSERT_EQ(statements.size(), 3);
    EXPECT_EQ(statements[0].accountID, statements[1].accountID);
    EXPECT_NE(statements[0].accountID, statements[2].accountID);
}

// A sort that interleaves the rows of two accounts opens each account's statement again;
// every statement of one account carries its one number.
TEST_F(AccountIDs, InterleavedRowsOfOneAccountKeepOneNumber)
{
    const QStringList ids =
        accountIDs(convert({{"names.csv", "Date,Account,Amount\n2024-03-01,Checking,-1.00\n2024-03-02,Savings,-2.00\n"
                                          "2024-03-03,Checking,-3.00",
                             kNameProfile}}));
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(ids[0], ids[2]);
    EXPECT_NE(ids[0], ids[1]);
}

// A made number that another account of the file has as its own is made again: the file
// still holds no number twice.
TEST_F(AccountIDs, MadeNumberThatAnotherAccountHasIsMadeAgain)
{
    TParsedAccount checking;
    checking.setAccountName(QStringLiteral("Checking"));
    TParsedAccount savings;
    savings.setAccountName(QStringLiteral("Savings"));
    const QString madeForChecking =
        TOFXWriter::DocumentAccountIDs({&checking, &savings}).value(&checking);
    ASSERT_EQ(madeForChecking.size(), 12);
    TParsedAccount taken;
    taken.setAccountID(madeForChecking);
    const QHash<const TParsedAccount*, QString> ids = TOFXWriter::DocumentAccountIDs({&checking, &savings, &taken});
    EXPECT_EQ(ids.value(&taken), madeForChecking);
    EXPECT_NE(ids.value(&checking), madeForChecking);
    EXPECT_NE(ids.value(&checking), ids.value(&savings));
    EXPECT_EQ(ids.value(&checking).size(), 12);
}

}  // namespace
