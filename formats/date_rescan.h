#pragma once

// Dates read again once a statement file has shown its real date order. A file whose
// dates read one way only ("13/02/2024" can only be day first) corrects the order the date
// helper prefers; the transactions read under the old order are then converted again.

#include <QList>

class TParsedTransaction;

class TDateRescan {
public:
    TDateRescan() = delete;

    // Before a file is read: the confirmed order starts as the preferred one, so only the
    // dates of this file can ask for a re-scan.
    static void beforeFile();

    // After a file: when its dates proved another order, that order becomes the preferred
    // one and every transaction's raw date is converted again (one that does not convert
    // keeps its date); the date range of every account concerned is then taken afresh from
    // its transactions. Answers whether the dates were converted again.
    static bool afterFile(const QList<TParsedTransaction*>& transactions);
};
