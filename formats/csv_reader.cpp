#include "formats/csv_reader.h"

#include "formats/csv_keywords.h"
#include "formats/csv_lines.h"
#include "formats/date_rescan.h"
#include "formats/reader_numbers.h"
#include "model/date_helper.h"
#include "model/match_helper.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"

#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <memory>

namespace {

// Banks close some exports with a "Total:" line that repeats the sum of the amounts.
const QString kClosingTotal = QStringLiteral("TOTAL:");

bool allEmpty(const QStringList& cells)
{
    for (const QString& cell : cells) {
        if (!cell.isEmpty())
            return false;
    }
    return true;
}

bool isClosingTotal(const QStringList& row)
{
    return row.join(QLatin1Char('\n')).toUpper().contains(kClosingTotal);
}

// A row that only repeats a balance or a total: a summary word, no date and no amount.
// The words are looked for only in a row without date and amount.
bool isSummaryRow(const TParsedTransaction& t)
{
    return t.Date() == 0 && t.Amount() == 0 && TMatchHelper::Match(t.Memo(), SummaryRowKeywords, false, true);
}

// Remembers the first type words of debits and of credits over the whole read.
struct TypeWords {
    QString debit;
    QString credit;

    void note(const TParsedTransaction& t)
    {
        if (t.TransactionType() == 1 && debit.isEmpty() && !t.TransType().isEmpty())
            debit = t.TransType();
        else if (t.TransactionType() == 2 && credit.isEmpty() && !t.TransType().isEmpty())
            credit = t.TransType();
    }
};

// A type column that names only the credits leaves the debits unmarked: their unsigned
// amounts are withdrawals.
void repairSigns(const TypeWords& words, const QList<TParsedTransaction*>& transactions)
{
    if (!words.debit.isEmpty() || words.credit.isEmpty())
        return;
    for (TParsedTransaction* t : transactions) {
        if (t->TransType().isEmpty())
            t->setAmount(-t->Amount());
    }
}

// A mapped balance column gives each account its balance (and so the ledger balance of the
// statement written): the balance cell of the account's latest row over every export of
// the run that feeds it. The latest row is the one with the latest date; among rows of that
// date, the last in its file's own time order (a file whose dates fall lists the newest
// first); between files, the one named later, which is read later. A cell that is no
// number is passed over. A January export named after February's must not give January's
// balance as of February (tests/formats/csv_balance_test.cpp).
//
// One pass over the file's rows and one over its cells, whatever the number of accounts:
// an export of thousands of accounts must not look at every row once per account.
class BalanceCells {
public:
    explicit BalanceCells(const TCSVConfig& config) : m_column(config.BalanceField) {}

    void note(TParsedTransaction* t, const QStringList& header, const QStringList& row)
    {
        if (m_column.isEmpty())
            return;
        Cell cell{t, 0, GetFieldByName(m_column, header, row)};
        if (readernumbers::tryAmount(cell.text, cell.value))
            m_cells.append(cell);
    }

    // Once the dates are final; fileRows are the file's transactions in file order.
    void settle(const QList<TParsedTransaction*>& fileRows) const
    {
        if (m_cells.isEmpty())
            return;
        QHash<TParsedAccount*, Latest> latest;
        for (const Cell& cell : m_cells) {
            if (cell.t->Account() && cell.t->Date() != 0)
                latest[cell.t->Account()].take(cell);
        }
        // Which way each account's rows run in the file: by its first and last dated row.
        for (const TParsedTransaction* t : fileRows) {
            const auto found = t->Date() == 0 ? latest.end() : latest.find(t->Account());
            if (found != latest.end())
                found->passDated(dayOf(t));
        }
        for (auto it = latest.cbegin(); it != latest.cend(); ++it)
            keepIfLater(it.key(), it->chosen());
    }

private:
    struct Cell {
        TParsedTransaction* t;
        double value;
        QString text;
    };

    static double dayOf(const TParsedTransaction* t) { return std::floor(t->Date()); }

    // The candidates of one account in one file: the first and the last cell of its latest
    // day in file order, and the days of its first and last dated rows.
    struct Latest {
        const Cell* firstOfDay = nullptr;
        const Cell* lastOfDay = nullptr;
        double firstDay = 0;
        double lastDay = 0;
        bool dated = false;

        void take(const Cell& cell)
        {
            const double day = dayOf(cell.t);
            if (!lastOfDay || day > dayOf(lastOfDay->t))
                firstOfDay = &cell;
            if (!lastOfDay || day >= dayOf(lastOfDay->t))
                lastOfDay = &cell;
        }
        void passDated(double day)
        {
            if (!dated)
                firstDay = day;
            lastDay = day;
            dated = true;
        }
        const Cell& chosen() const { return firstDay > lastDay ? *firstOfDay : *lastOfDay; }
    };

    // The file's latest row replaces what an export read before gave, unless that was of a
    // later day.
    static void keepIfLater(TParsedAccount* account, const Cell& cell)
    {
        const double day = dayOf(cell.t);
        if (account->BalanceDate() != 0 && day < std::floor(account->BalanceDate()))
            return;
        account->setRawBalance(cell.text);
        account->setBalance(cell.value);
        account->setBalanceDate(day);
    }

    QString m_column;
    QList<Cell> m_cells;  // in file order
};

// "3.00 CR" reads as -3.00, as a card export that lists its charges as positive numbers
// means it, unless the signed amount column marks its debits too ("12.50 DR"): there it is a
// credit (tests/formats/csv_reader_test.cpp, DebitAndCreditMarkers).
class CreditMarkers {
public:
    void note(TParsedTransaction* kept, const TCSVMarkedAmount& marked)
    {
        m_debits = m_debits || marked.markers.debit;
        if (kept && marked.markers.credit)
            m_credits.append({kept, marked});
    }

    // Once every row is read.
    void settle() const
    {
        if (!m_debits)
            return;
        for (const auto& [t, marked] : m_credits)
            ReadCreditMarkedAmount(marked, *t);
    }

private:
    bool m_debits = false;
    QList<std::pair<TParsedTransaction*, TCSVMarkedAmount>> m_credits;
};

// Turns one row into a transaction and keeps it in the list when it is worth keeping;
// answers the kept transaction, or none.
TParsedTransaction* keepRow(const QStringList& header, const QStringList& row, const TCSVConfig& config,
                            const QString& label, QList<TParsedTransaction*>& transactions, TypeWords& words,
                            CreditMarkers& markers)
{
    auto t = std::make_unique<TParsedTransaction>();
    TCSVMarkedAmount marked;
    const bool worth = RowToTransaction(header, row, config, label, *t, marked) && !isSummaryRow(*t);
    markers.note(worth ? t.get() : nullptr, marked);
    if (!worth)
        return nullptr;
    t->setRow(static_cast<int>(transactions.size()) + 1);
    words.note(*t);
    transactions.append(t.get());
    return t.release();
}

// The line of the file on which an entry of the prepared lines begins: the blank lines
// dropped from the start come before the first, and a record joined from a quoted cell's
// lines holds the line breaks between them. Asked only for rows without a date, in the
// order of the lines, so that each line is looked at once.
class FileLines {
public:
    FileLines(const QStringList& lines, qsizetype droppedBefore) : m_lines(lines), m_dropped(droppedBefore) {}
    FileLines(QStringList&& lines, qsizetype droppedBefore) = delete;  // the lines must outlive it

    int lineOf(qsizetype index)
    {
        for (; m_counted < index; ++m_counted)
            m_breaks += m_lines.at(m_counted).count(QLatin1Char('\n'));
        return static_cast<int>(m_dropped + index + 1 + m_breaks);
    }

private:
    const QStringList& m_lines;
    qsizetype m_dropped;
    qsizetype m_counted = 0;
    qsizetype m_breaks = 0;
};

}  // namespace

int ParseCSVLines(QStringList& Lines, const TCSVConfig& Config, QStringList* HeaderList, const QString& aLabel,
                  const TCSVRowCallback& OnRow, const TCSVHeaderCallback& OnHeader,
                  QList<TParsedTransaction*>* Transactions, qsizetype LinesDroppedBefore)
{
    TDateHelper::ConsiderDotAsSeparator(true);
    const qsizetype dropped = LinesDroppedBefore + PrepareCSVLines(Lines);
    FileLines fileLines(Lines, dropped);
    const QString fileName = QFileInfo(aLabel).fileName();
    QStringList ownHeader;
    QStringList& header = HeaderList ? *HeaderList : ownHeader;
    GetHeaderFields(Lines, header, Config);
    if (OnHeader)
        OnHeader(header);
    const qsizetype first = qMax(Config.StartLine, 1) - 1 + (Config.CHasHeader ? 1 : 0);
    const qsizetype count = Lines.size();
    TypeWords words;
    int appended = 0;
    // The rows of this file, whose dates are read in one order once all are known.
    QList<TParsedTransaction*> fileRows;
    BalanceCells balances(Config);
    CreditMarkers creditMarkers;
    QStringList row;
    for (qsizetype i = first; i < count; ++i) {
        if (!Lines.at(i).contains(Config.CFieldSeparator))
            continue;  // a single-column line: a page footer or a note
        SplitCSVLine(Lines.at(i), row, Config.CFieldSeparator);
        while (row.size() < header.size())
            row.append(QString());
        if (allEmpty(row))
            continue;
        if (count - i == 1 && first > 1 && isClosingTotal(row))
            break;
        if (OnRow)
            OnRow(static_cast<quint32>(i), header, row, Config, aLabel);
        if (!Transactions)
            continue;
        TParsedTransaction* kept = keepRow(header, row, Config, aLabel, *Transactions, words, creditMarkers);
        if (!kept)
            continue;
        ++appended;
        fileRows.append(kept);
        balances.note(kept, header, row);
        if (kept->Date() == 0 || kept->AmountMissing())
            kept->setOrigin({fileName, fileLines.lineOf(i), 0, kept->RawDate()});
    }
    creditMarkers.settle();
    if (Transactions)
        repairSigns(words, *Transactions);
    TDateRescan::afterFile(fileRows, Config.CDateFormat, TDateRescan::DateText::AsWritten);
    balances.settle(fileRows);
    return appended;
}
