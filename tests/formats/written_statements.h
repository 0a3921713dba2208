#pragma once

// What a QFX document says of each statement it holds, as a finance program reads it: the
// account number and currency, the amounts and names of its lines and its ledger balance.
// Tests of what reaches the file read it here rather than line by line.

#include <QList>
#include <QString>
#include <QStringList>

class TParsedTransaction;

namespace writtenstatements {

struct Statement {
    QString kind;  // the statement's own element: STMTRS, CCSTMTRS or INVSTMTRS
    QString accountType;  // <ACCTTYPE>; empty for a credit-card or investment statement
    QString accountID;  // <ACCTID>
    QString currency;   // <CURDEF>
    QStringList amounts;  // <TRNAMT> of each line, in order
    QStringList names;    // <NAME> of each line, in order
    QString balance;    // <BALAMT>; empty for an investment statement
    QString asOf;       // the ledger balance's <DTASOF>, its date only (YYYYMMDD)
};

// The statement blocks of the document in order (an account opened twice is two blocks).
QList<Statement> statementsOf(const QStringList& lines);
// The document TQfxExport writes for the rows with the writer settings in force.
QList<Statement> written(const QList<TParsedTransaction*>& rows);
// The sum of a statement's line amounts, with two decimals.
QString total(const Statement& statement);

}  // namespace writtenstatements
