/*
 * Turns what a statement reader produced into stable text for golden-file comparison.
 * CallbackRecorder installs load and item lambdas that log each call as an event and keep the
 * handed-over transactions until the recorder is destroyed. foldedEvents collapses runs of reading
 * progress before the events are joined. dumpTransaction, dumpAccount and dumpModel write " |
 * "-separated name=value fields, mostly skipping empty text and zero numbers. compareWithGolden
 * then checks the result against a file under the test data, or rewrites that file.
 */
#include "statement_dump.h"

#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "model/security.h"
#include "platform/clock.h"
#include "support/test_environment.h"

#include <QDateTime>
#include <QFile>

namespace statementdump {
namespace {

QString number(double v)
{
    // Uses 15 significant digits in 'g' form, which prints 0.1 as "0.1" rather than exposing the
    // double's binary noise, and drops trailing zeros, so 1234.5 prints as "1234.5".
    return QString::number(v, 'g', 15);
}

void addDate(QStringList& out, const char* name, double value)
{
    // Day number 0 counts as no date here, so an unset date adds no field.
    if (value != 0)
        out << QStringLiteral("%1=%2").arg(QLatin1String(name), formatDate(value));
}

}  // namespace

void addText(QStringList& out, const char* name, const QString& value)
{
    if (!value.isEmpty())
        out << QStringLiteral("%1=%2").arg(QLatin1String(name), value);
}

void addNumber(QStringList& out, const char* name, double value)
{
    if (value != 0)
        out << QStringLiteral("%1=%2").arg(QLatin1String(name), number(value));
}

QString formatDate(double dayNumber)
{
    if (dayNumber == 0)
        return QStringLiteral("0");
    const QDateTime dt = platform::dateTimeFromDayNumber(dayNumber);
    // Milliseconds show only when nonzero. A time with 250 ms prints as "...:ss.250", and a whole
    // second prints without a fraction.
    const QString format = dt.time().msec() != 0 ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")
                                                 : QStringLiteral("yyyy-MM-dd hh:mm:ss");
    return dt.toString(format);
}

CallbackRecorder::CallbackRecorder()
{
    // Every load call is logged, but only mode 1 counts toward stopAtProgressCall. With
    // stopAtProgressCall at 2, the first two mode-1 calls (numbers 0 and 1) return true and the
    // third returns false.
    load = [this](int mode, int progress) {
        m_events << QStringLiteral("load %1 %2").arg(mode).arg(progress);
        if (mode != 1)
            return true;
        const int call = m_progressCalls++;
        return stopAtProgressCall < 0 || call < stopAtProgressCall;
    };
    // The pointer is kept so that the destructor can free it. The row number goes into the event
    // so that item order can be compared.
    item = [this](TParsedTransaction* t) {
        m_items.push_back(t);
        m_events << QStringLiteral("item row %1").arg(t->Row());
    };
}

CallbackRecorder::~CallbackRecorder()
{
    // The recorder owns every item it was handed; copying is deleted in the header, so no second
    // recorder frees them again.
    for (TParsedTransaction* t : m_items)
        delete t;
}

QString CallbackRecorder::dump() const
{
    return foldedEvents(ProgressFolding::KeepAfterItem).join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Trace with KeepAfterItem on the events "load 1 5", "load 1 6", "item row 3", "load 1 7", "load 1
// 8". The first two fold to "load 1 x2, counts 5..6". The item is copied as is. "load 1 7" follows
// an item, so it stays on its own line. "load 1 8" folds to "load 1 x1, counts 8..8".
QStringList CallbackRecorder::foldedEvents(ProgressFolding folding) const
{
    QStringList out;
    // Progress during reading comes once per step of the reader; fold each run of it.
    for (qsizetype i = 0; i < m_events.size(); ++i) {
        const QString& e = m_events[i];
        const bool reading = e.startsWith(QStringLiteral("load 1 ")) &&
                             (folding == ProgressFolding::EveryRun || i == 0 ||
                              !m_events[i - 1].startsWith(QStringLiteral("item")));
        if (!reading) {
            out << e;
            continue;
        }
        qsizetype j = i;
        // Extends the run over each following mode-1 event, whatever came before it.
        while (j + 1 < m_events.size() && m_events[j + 1].startsWith(QStringLiteral("load 1 ")))
            ++j;
        // mid(7) drops the seven characters of "load 1 ", leaving the progress value of the run's
        // first and last call.
        out << QStringLiteral("load 1 x%1, counts %2..%3")
                   .arg(j - i + 1)
                   .arg(e.mid(7), m_events[j].mid(7));
        // Moves to the run's last event; the loop's increment then steps past it.
        i = j;
    }
    return out;
}

QString dumpTransaction(const TParsedTransaction& t)
{
    QStringList f;
    // Row, date, amount and balance are written even when zero. The other fields appear only when
    // set.
    f << QStringLiteral("row=%1").arg(t.Row()) << QStringLiteral("date=%1").arg(formatDate(t.Date()))
      << QStringLiteral("amount=%1").arg(number(t.Amount()));
    addNumber(f, "in", t.AmountIn());
    addNumber(f, "out", t.AmountOut());
    // The other dates are written only when they differ from the main date, so a transaction whose
    // dates are all the same shows only "date=".
    if (t.InitiatedDate() != t.Date())
        addDate(f, "initiated", t.InitiatedDate());
    if (t.SettleDate() != t.Date())
        addDate(f, "settle", t.SettleDate());
    if (t.TradeDate() != t.Date())
        addDate(f, "trade", t.TradeDate());
    addText(f, "type", t.TransType());
    addText(f, "payee", t.Payee());
    if (t.MappedPayee() != t.Payee())
        addText(f, "mapped", t.MappedPayee());
    addText(f, "memo", t.Memo());
    addText(f, "check", t.CheckNum());
    addText(f, "ref", t.Reference());
    addText(f, "action", t.InvestmentAction());
    addText(f, "secid", t.SecurityID());
    addText(f, "sectype", t.SecurityType());
    addText(f, "secname", t.SecurityName());
    addText(f, "ticker", t.Ticker());
    addNumber(f, "qty", t.Quantity());
    addNumber(f, "price", t.Price());
    addNumber(f, "commission", t.Commission());
    addNumber(f, "fees", t.Fees());
    addNumber(f, "markup", t.Markup());
    addText(f, "optsell", t.OptionSellType());
    addText(f, "optbuy", t.OptionBuyType());
    f << QStringLiteral("balance=%1").arg(number(t.Balance()));
    if (t.AmountMissing())
        f << QStringLiteral("noamount=\"%1\"").arg(t.MissingAmountText());
    if (t.CutOff())
        f << QStringLiteral("cutoff");
    if (const TRecordOrigin* origin = t.Origin()) {
        // A positive line number is shown as "line N"; otherwise the record number is shown as
        // "record N".
        f << QStringLiteral("origin=%1 %2 %3 date \"%4\"")
                 .arg(origin->file, origin->line > 0 ? QStringLiteral("line") : QStringLiteral("record"))
                 .arg(origin->line > 0 ? origin->line : origin->record)
                 .arg(origin->dateText);
    }
    // The two-space indent nests each transaction under its account's line in dumpModel's output.
    return QStringLiteral("  txn ") + f.join(QStringLiteral(" | ")) + QLatin1Char('\n');
}

QString dumpAccount(const TParsedAccount& a)
{
    QStringList f;
    addText(f, "file", a.FileName());
    // The type is written even when zero, unlike the optional fields around it.
    f << QStringLiteral("type=%1").arg(a.AccountType());
    addText(f, "rawtype", a.AccountRawType());
    addText(f, "name", a.AccountName());
    addText(f, "id", a.AccountID());
    addText(f, "sub", a.SubAccountID());
    addText(f, "bank", a.BankID());
    addText(f, "branch", a.BranchID());
    addText(f, "currency", a.Currency());
    addText(f, "rawbalance", a.RawBalance());
    addNumber(f, "balance", a.Balance());
    addText(f, "intubid", a.IntuBID());
    addText(f, "org", a.FinancialOrganization());
    addText(f, "fid", a.FinancialOrganizationID());
    addDate(f, "min", a.MinDate());
    addDate(f, "max", a.MaxDate());
    QString out = QStringLiteral("account ") + f.join(QStringLiteral(" | ")) + QLatin1Char('\n');
    for (const TParsedTransaction* t : a.Transactions())
        out += dumpTransaction(*t);
    return out;
}

QString dumpModel()
{
    QString out;
    // Accounts come in registry order. Each account's transactions follow its own line, in the
    // order Transactions() returns them.
    for (const TParsedAccount* a : AccountRegistry())
        out += dumpAccount(*a);
    // Securities are listed only when a registry already exists, so a run that created none adds
    // no lines.
    if (TSecuritiesRegistry* registry = ExistingSecuritiesRegistry()) {
        for (int i = 0; i < registry->Count(); ++i) {
            const TSecurity* s = registry->At(i);
            out += QStringLiteral("security %1 | name=%2 | ticker=%3 | type=%4\n")
                       .arg(registry->KeyAt(i), s->Name, s->Ticker, s->TypeID);
        }
    }
    return out;
}

QString compareWithGolden(const QString& text, const QString& relativePath)
{
    const QString path = testenv::dataPath(relativePath);
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number. Only the
    // exact value 1 rewrites the file, and a rewrite reports a match.
    if (qEnvironmentVariableIntValue("UPDATE_GOLDEN") == 1) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write ") + path;
        file.write(text.toUtf8());
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("missing golden file %1 (run with UPDATE_GOLDEN=1)").arg(path);
    const QString want = QString::fromUtf8(file.readAll());
    if (want == text)
        return {};
    // Both texts are shown in full, so a failing test prints the whole expected and actual dump.
    return QStringLiteral("differs from %1\n--- want\n%2--- got\n%3").arg(path, want, text);
}

}  // namespace statementdump
