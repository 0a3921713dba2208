/*
 * Turns a CSV mapping and the transactions a CSV read produced into plain text that tests compare
 * against expected output. dumpConfig writes the mapping through SaveCSVConfig, then appends the
 * date format and the ready flag. dumpTransactions writes one " | "-joined line per transaction,
 * followed by an indented line for each split part. The two add helpers drop empty or zero fields,
 * so a dump shows only what the read actually set.
 */
#include "csv_test_support.h"

#include "statement_dump.h"

namespace csvtest {

namespace {

void addText(QStringList& f, const char* name, const QString& value)
{
    // Empty values are skipped, so an unset field never appears as a bare "name=".
    if (!value.isEmpty())
        f << QStringLiteral("%1=%2").arg(QLatin1String(name), value);
}

void addNumber(QStringList& f, const char* name, double value)
{
    // Exact zero is omitted; any other value prints with two decimals, so 3.14159 becomes
    // "qty=3.14".
    if (value != 0)
        f << QStringLiteral("%1=%2").arg(QLatin1String(name), QString::number(value, 'f', 2));
}

QString dumpSplitParts(const TParsedTransaction& t)
{
    QString out;
    for (const TParsedTransaction* part : t.Split()) {
        // The first arg fills %1 with the category, then the two-argument arg fills %2 with the
        // raw category and %3 with the split amount.
        out += QStringLiteral("    split %1 | %2 | %3\n")
                   .arg(part->Category())
                   .arg(part->RawCategory(), QString::number(part->SplitAmount(), 'f', 2));
    }
    return out;
}

QString accountText(const TParsedTransaction& t)
{
    QStringList f;
    addText(f, "file", t.FileName());
    addText(f, "name", t.AccountName());
    addText(f, "id", t.AccountID());
    addText(f, "bank", t.BankID());
    addText(f, "currency", t.Currency());
    // The type is written only when it is not kAccountTypeNone.
    if (t.AccountType() != kAccountTypeNone)
        f << QStringLiteral("type=%1").arg(t.AccountType());
    // With no account fields set this returns an empty string, and addText in dumpTransactions
    // then drops "account=" altogether.
    return f.join(QLatin1Char(' '));
}

}  // namespace

QString dumpConfig(const TCSVConfig& config)
{
    QStringList lines;
    SaveCSVConfig(config, lines);
    // Tabs are made visible so a tab delimiter shows in the expected text.
    lines.replaceInStrings(QStringLiteral("\t"), QStringLiteral("<TAB>"));
    lines << QStringLiteral("dateformat=%1").arg(config.CDateFormat)
          << QStringLiteral("ready=%1").arg(config.ReadyWithoutReview ? 1 : 0);
    // The final newline makes every line, including the last, end with '\n'.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString dumpTransactions(const QList<TParsedTransaction*>& transactions)
{
    QString out;
    for (const TParsedTransaction* t : transactions) {
        QStringList f;
        // Row, date and amount are always written, even when zero, unlike the optional fields
        // after them.
        f << QStringLiteral("row=%1").arg(t->Row())
          << QStringLiteral("date=%1").arg(statementdump::formatDate(t->Date()))
          << QStringLiteral("amount=%1").arg(QString::number(t->Amount(), 'f', 2));
        addText(f, "raw", t->RawDate());
        // The debit/credit code appears only when TransactionType is nonzero.
        if (t->TransactionType() != 0)
            f << QStringLiteral("dc=%1").arg(t->TransactionType());
        addText(f, "type", t->TransType());
        addText(f, "payee", t->Payee());
        addText(f, "memo", t->Memo());
        addText(f, "check", t->CheckNum());
        addText(f, "ref", t->Reference());
        addText(f, "category", t->RawCategory());
        addText(f, "cleared", t->Cleared());
        addText(f, "action", t->InvestmentAction());
        addText(f, "security", t->SecurityName());
        addText(f, "ticker", t->Ticker());
        addNumber(f, "qty", t->Quantity());
        addNumber(f, "price", t->Price());
        addNumber(f, "commission", t->Commission());
        addNumber(f, "balance", t->Balance());
        addText(f, "account", accountText(*t));
        // Split lines follow directly under the transaction line they belong to.
        out += f.join(QStringLiteral(" | ")) + QLatin1Char('\n') + dumpSplitParts(*t);
    }
    return out;
}

}  // namespace csvtest
