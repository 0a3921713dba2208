#pragma once

// Transactions without a date (date 0): an OFX record without a date element or with a
// masked one ("********"), a QIF "D" line that is no date, a CSV row whose date cell is
// empty or says "Pending". Any date given to them would be made up, and the time of the
// conversion looks real in a finance program, so the conversion leaves them out of the file
// and names each one: file, line or record, the date text as read (TRecordOrigin, kept by
// the readers), amount and payee. A CSV profile without any date column is another matter:
// its rows are dated today on purpose.

#include <QList>
#include <QString>
#include <QtGlobal>

class TParsedTransaction;

class TUndatedTransactions {
public:
    TUndatedTransactions() = delete;

    static bool isUndated(const TParsedTransaction& t);

    // One line naming t, such as
    //   export.csv, line 7: date "Pending" is no date (-4.50 COFFEE SHOP)
    //   statement.ofx, transaction record 2: no date (-12.00 ACME)
    // The date text and the payee are shown on one line and cut after 80 characters.
    static QString describe(const TParsedTransaction& t);

    // "2 transactions without a date were left out of out.qfx:" and a line naming each.
    // limit bounds the lines (a message box has room for some), -1 names every one; a last
    // line then says how many more there are.
    static QString leftOutMessage(const QList<const TParsedTransaction*>& undated, const QString& outputName,
                                  qsizetype limit = -1);
    // Every transaction to convert has no date, so nothing is written (to outputName, when
    // one was chosen); the lines name them as leftOutMessage does.
    static QString nothingWrittenMessage(const QList<const TParsedTransaction*>& undated, const QString& outputName,
                                         qsizetype limit = -1);
};
