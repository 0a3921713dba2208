#pragma once

// Reading the rows of a CSV statement under a column mapping (TCSVConfig): the header
// list goes to a header callback, every data row to a row callback and, when a list is
// given, into a TParsedTransaction.
//
// Tolerated: preamble lines before the start line, lines without the separator (page
// footers), rows of empty cells, a closing "Total:" line, summary rows such as "Opening
// balance" without date and amount, type columns that mark only the credits (the other
// rows' amounts are negated afterwards), and a date column written in another day/month
// order than the input date order (all its dates are read in the order that suits them,
// TDateRescan). Cells that do not convert leave their
// field empty or 0; a row without date, amount and quantity is not kept, a row with an
// amount but no date keeps date 0, and a dated row whose amount is no number or missing
// keeps no amount (TParsedTransaction::AmountMissing); both are named where they are
// converted. A mapped balance column gives each row its balance and each account the
// balance of its latest row. Nothing is reported as an error.

#include "formats/csv_config.h"
#include "model/amount_parser.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class TParsedTransaction;

// The column titles, once, before the first row.
using TCSVHeaderCallback = std::function<void(const QStringList& Header)>;
// Every data row that is read, before it becomes a transaction. RowNumber is the row's line
// index from 0 after leading blank lines were removed. The result is not used.
using TCSVRowCallback = std::function<bool(quint32 RowNumber, const QStringList& Header, const QStringList& Row,
                                           const TCSVConfig& CSVConfig, const QString& aLabel)>;

// Reads Lines under Config and returns the number of transactions appended to
// Transactions (when given; they belong to the caller from then on). Lines is prepared in
// place: leading blank lines go and quoted line breaks are joined. HeaderList, when given,
// receives the column titles. aLabel names the file the transactions' accounts belong to.
// A row whose date cell is empty or no date (a bank's "Pending" rows), or whose amount is
// no number, keeps its file and line and the date cell's text (TRecordOrigin), so that the
// conversion can leave it out and name it; LinesDroppedBefore counts the blank lines a caller already removed from
// the start of the file (PrepareCSVLines), so that the line is the file's.
int ParseCSVLines(QStringList& Lines, const TCSVConfig& Config, QStringList* HeaderList, const QString& aLabel,
                  const TCSVRowCallback& OnRow, const TCSVHeaderCallback& OnHeader,
                  QList<TParsedTransaction*>* Transactions, qsizetype LinesDroppedBefore = 0);

// Fills Transaction from one row (padded to the header's length); true when the row gave a
// transaction worth keeping: one with a date, an amount or a quantity.
bool RowToTransaction(const QStringList& Header, const QStringList& Row, const TCSVConfig& Config,
                      const QString& aLabel, TParsedTransaction& Transaction);

// The signed amount cell of a row (AMOUNT, or IN and OUT naming one column) when it carries a
// debit or credit marker ("12.50 DR", "3.00 CR"): what "CR" means is read from the whole
// column (TCreditMarker), once every row is known.
struct TCSVMarkedAmount {
    QString text;
    TAmountMarkers markers;
};
// RowToTransaction that also gives the row's marked signed amount cell (Marked keeps no
// markers when the cell has none).
bool RowToTransaction(const QStringList& Header, const QStringList& Row, const TCSVConfig& Config,
                      const QString& aLabel, TParsedTransaction& Transaction, TCSVMarkedAmount& Marked);
// Reads a row's marked signed amount cell again with "CR" as a credit, for a column that
// marks its debits too; a row its type column makes a debit stays one.
void ReadCreditMarkedAmount(const TCSVMarkedAmount& Marked, TParsedTransaction& Transaction);
