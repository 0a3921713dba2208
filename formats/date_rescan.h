#pragma once

// Every date of one statement file read in one day/month/year order. A reader converts each
// date as it meets it, trying the order it was given first; once the file is read, the
// order that suits all of its dates is known (TDateOrderChoice), and when that is another
// one the file's dates are converted again in it, so that one file never comes out in two
// orders ("03.04.18" as 4 March beside "29.03.18" as 29 March). Only the transactions of
// that file are read again: each file of a load keeps its own order.

#include <QList>
#include <QString>

class TParsedTransaction;

class TDateRescan {
public:
    TDateRescan() = delete;

    // How a reader took its dates from the raw date texts.
    enum class DateText {
        AsWritten,  // the text as the transaction keeps it (a CSV date cell)
        WithoutBlanks,  // every blank removed first (QIF "D" lines)
    };

    // After one file: fileTransactions are the transactions it gave (split parts follow
    // their parent), readOrder the order its reader tried first. When the file's dates call
    // for another order, that order becomes the preferred one for the files after it and
    // every date of the file is converted again in it (a text that is no date in it keeps
    // the date its reader gave it); the date range of every account concerned
    // is then taken afresh. Answers whether the dates were converted again.
    static bool afterFile(const QList<TParsedTransaction*>& fileTransactions, const QString& readOrder,
                          DateText dateText);
};
