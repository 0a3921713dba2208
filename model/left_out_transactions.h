#pragma once

// Transactions the conversion leaves out of the file, and why.
//
// Without a date (date 0): an OFX record without a date element or with a masked one
// ("********"), a QIF "D" line that is no date, a CSV row whose date cell is empty or says
// "Pending". Any date given to them would be made up, and the time of the conversion looks
// real in a finance program. A CSV profile without any date column is another matter: its
// rows are dated today on purpose.
//
// Without an amount (TParsedTransaction::AmountMissing): an amount text that is no number
// (an OFX "<TRNAMT>n/a", a QIF "T" line or CSV cell "abc", "--"), or a dated CSV row whose
// amount cells are all empty and that has no quantity. A 0.00 in its place would look like
// a true zero, which a written "0" or "0,00" still is.
//
// Cut off (TParsedTransaction::CutOff): the record an OFX download ends inside, its end and
// perhaps its amount or date lost with the rest of the file. What was read of it may look
// whole, and so would a transaction made of it.
//
// The conversion leaves these out and names each one: file, line or record, the text
// as read (TRecordOrigin, kept by the readers), and what else identifies it. This class
// says which and why; the window and the quiet conversion word it in the user's language.

#include <QString>

class TParsedTransaction;

// Why a transaction is not written.
enum class TLeftOutReason {
    None,      // it is written
    CutOff,    // its file ends inside it (whatever it holds)
    NoDate,    // it has no date (whatever its amount)
    NoAmount,  // it has a date but no amount
};

// What identifies a transaction left out to the user: where it stood and what it held.
struct TLeftOutTransaction {
    TLeftOutReason reason = TLeftOutReason::None;
    QString file;        // the file's name; empty when not known
    int line = 0;        // the line its record begins on (QIF, CSV); 0 when not known
    int record = 0;      // its number among the file's transaction records (OFX); 0 when not known
    int row = 0;         // its row in the list, for one whose place in its file is not known
    QString dateText;    // the date text as read; empty when there was none
    double date = 0;     // the date read from it; 0 for none
    QString amountText;  // the amount text as read; empty when there was none
    bool amountMissing = false;  // it has no amount (also when it lacks its date too)
    bool amountKnown = false;    // an amount was read (one cut off may end before it)
    double amount = 0;
    QString payee;  // the payee as shown, else the memo
};

class TLeftOutTransactions {
public:
    TLeftOutTransactions() = delete;

    static bool isUndated(const TParsedTransaction& t);
    static bool lacksAmount(const TParsedTransaction& t);
    static TLeftOutReason reasonLeftOut(const TParsedTransaction& t);
    static bool isLeftOut(const TParsedTransaction& t) { return reasonLeftOut(t) != TLeftOutReason::None; }
    // Where t stood and what it held, for naming it.
    static TLeftOutTransaction describe(const TParsedTransaction& t);
};
