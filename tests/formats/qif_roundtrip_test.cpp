// Writer -> reader for every QIF target: a bank account with checks, a split record whose
// parts carry categories, memos or neither, and an investment account read back into the
// same dates, amounts, texts and parts.
#include "qif_test_support.h"

#include "model/parsed_transaction.h"

#include <QRegularExpression>

namespace {

using qiftest::QifRecorder;
using qiftest::QifTest;

// Returns the given calendar day at 13:00 (13/24 of a day past the encoded date), so the time sits
// well away from both midnight boundaries and only the date part matters to summary.
double day(int y, int m, int d)
{
    return platform::encodeDate(y, m, d) + 13.0 / 24;
}

// The reader's date order for the target's date pattern.
QString readOrder(quint8 target)
{
    // Example: a pattern starting "DD" such as "DD/MM/YYYY" gives "d/m/y"; any other pattern,
    // including a year-first one, falls back to "m/d/y".
    const QString format = TQIFParser::OutputDateFormatForTarget(target);
    return format.startsWith(QLatin1String("DD")) ? QStringLiteral("d/m/y") : QStringLiteral("m/d/y");
}

// The texts of a transaction that must survive the trip.
QString summary(const TParsedTransaction& t)
{
    // The date is cut to its first 10 characters so any time of day is ignored, the amount is
    // fixed at two decimals, and the action is upper-cased so a change of letter case on the trip
    // does not count as a difference.
    QString text = QStringLiteral("%1 %2 payee=%3 memo=%4 check=%5 category=%6 action=%7 sec=%8 qty=%9")
                       .arg(statementdump::formatDate(t.Date()).left(10))
                       .arg(t.Amount(), 0, 'f', 2)
                       .arg(t.Payee(), t.Memo(), t.CheckNum(), t.RawCategory(), t.InvestmentAction().toUpper(),
                            t.SecurityName())
                       .arg(t.Quantity());
    // Each part adds " [category|memo|amount]", so a part with neither category nor memo still
    // shows as "[||-10.00]".
    for (const TParsedTransaction* part : t.Split())
        text += QStringLiteral(" [%1|%2|%3]").arg(part->RawCategory(), part->Memo()).arg(part->SplitAmount(), 0, 'f', 2);
    return text;
}

// The parameter is the target index, cast to quint8 in the test.
class QifRoundTrip : public QifTest, public testing::WithParamInterface<int> {
protected:
    QifRoundTrip()
    {
        m_bank = new TParsedAccount(QStringLiteral("source.qif"));
        m_bank->setAccountName(QStringLiteral("Everyday"));
        m_bank->setAccountRawType(QStringLiteral("CHECKING"));
        m_broker = new TParsedAccount(QStringLiteral("source.qif"));
        m_broker->setAccountName(QStringLiteral("Brokerage"));
        m_broker->setAccountRawType(QStringLiteral("INVESTMENT"));
        addBankRecords();
        addInvestmentRecords();
    }

    // The order of calls here is the order in which records are expected back.
    TParsedTransaction* add(TParsedAccount* account, double date, double amount, const QString& payee)
    {
        auto* t = new TParsedTransaction(account);
        t->setDate(date);
        t->setAmount(amount);
        t->setPayee(payee);
        m_source << t;
        return t;
    }

    // Parts always belong to the bank account. Empty texts are left unset rather than set to
    // empty, and the value goes to SplitAmount, not Amount.
    void addPart(TParsedTransaction* parent, const QString& category, const QString& memo, double amount)
    {
        auto* part = new TParsedTransaction(m_bank);
        if (!category.isEmpty())
            part->setRawCategory(category);
        if (!memo.isEmpty())
            part->setMemo(memo);
        part->setSplitAmount(amount);
        parent->AddSplitTransaction(part);
    }

    void addBankRecords()
    {
        // The dates cross a year end and a leap day, and the memo holds a colon.
        TParsedTransaction* check = add(m_bank, day(2023, 12, 31), -1234.56, QStringLiteral("Landlord"));
        check->setCheckNum(QStringLiteral("1001"));
        check->setMemo(QStringLiteral("Rent: January"));
        check->setRawCategory(QStringLiteral("Housing"));
        // The four parts sum to the parent's amount: -60 - 25 - 10 - 5 = -100.
        TParsedTransaction* split = add(m_bank, day(2024, 2, 29), -100, QStringLiteral("Superstore"));
        split->setRawCategory(QStringLiteral("Groceries"));
        addPart(split, QStringLiteral("Groceries"), QString(), -60);
        addPart(split, QString(), QStringLiteral("Batteries"), -25);  // a memo but no category
        addPart(split, QString(), QString(), -10);                     // neither
        addPart(split, QStringLiteral("Household:Cleaning"), QStringLiteral("Soap"), -5);
        add(m_bank, day(2024, 3, 1), 2500, QStringLiteral("Employer"));
    }

    void addInvestmentRecords()
    {
        // The buy carries a quantity; the dividend has none, so its quantity stays at the default
        // on both sides.
        TParsedTransaction* buy = add(m_broker, day(2024, 1, 10), -1050, QStringLiteral("Bought Acme"));
        buy->setSecurityName(QStringLiteral("Acme Corp"));
        buy->setInvestmentAction(QStringLiteral("BuyX"));
        buy->setQuantity(100);
        TParsedTransaction* dividend = add(m_broker, day(2024, 1, 20), 12.34, QStringLiteral("Acme dividend"));
        dividend->setSecurityName(QStringLiteral("Acme Corp"));
        dividend->setInvestmentAction(QStringLiteral("Div"));
    }

    // The file of one account for one target: the account block (when the target wants
    // one), the "!Type:" line and the account's records. Targets without account blocks
    // cannot tell accounts apart, so each account goes to a file of its own.
    QStringList writeFile(TParsedAccount* account, quint8 target)
    {
        QStringList header, file;
        TQIFParser::QIFAccountInfo(account, header, file, QString(), QStringLiteral("Default"), target);
        // The header lines go after whatever QIFAccountInfo put into file itself, and before any
        // record.
        file << header;
        for (TParsedTransaction* t : m_source) {
            // A fresh list for each record, so nothing from the previous record is passed in.
            QStringList record;
            // Records of the other account are skipped; split parts are written only through their
            // parent.
            if (t->Account() == account)
                file << TQIFParser::TransactionToQIF(t, record, false, 2, 4, false, target);
        }
        return file;
    }

    TParsedAccount* m_bank;
    TParsedAccount* m_broker;
    QList<TParsedTransaction*> m_source;  // records only; freed with their accounts
};

TEST_P(QifRoundTrip, ReaderReadsWhatTheWriterWrote)
{
    const auto target = static_cast<quint8>(GetParam());
    // Each account is written and read on its own, so records of one account never appear in the
    // other's file.
    for (TParsedAccount* account : {m_bank, m_broker}) {
        QStringList file = writeFile(account, target);
        QStringList want;
        for (const TParsedTransaction* t : m_source) {
            if (t->Account() == account)
                want << summary(*t);
        }
        QifRecorder recorder;
        // The count the reader returns must match the number of top-level records, with parts not
        // counted separately.
        EXPECT_EQ(read(file, recorder, readOrder(target)), want.size());
        QStringList got;
        for (const TParsedTransaction* t : recorder.items()) {
            got << summary(*t);
            // The account type must come back from the written type alone, since the reader gets
            // no account object.
            EXPECT_EQ(t->Account()->AccountType(), account == m_bank ? kAccountTypeBank : kAccountTypeInvestment);
        }
        // Comparing one joined string shows every differing line at once, and the written file is
        // printed with any failure.
        EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(), want.join(QLatin1Char('\n')).toStdString())
            << file.join(QLatin1Char('\n')).toStdString();
    }
}

// Runs targets 0 to 13. Each test name is the target's display name with anything other than ASCII
// letters and digits turned into "_", e.g. "My Target 2" becomes "My_Target_2".
INSTANTIATE_TEST_SUITE_P(EveryTarget, QifRoundTrip, testing::Range(0, 14), [](const testing::TestParamInfo<int>& info) {
    QString name = QIFTargets().value(info.param);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
    return name.toStdString();
});

}  // namespace
