#pragma once

// The words for the transactions a conversion leaves out of its file (those without a date
// or without an amount; TLeftOutTransactions says which and why): one line for each, such as
//   export.csv, line 7: date "Pending" is no date (-4.50 COFFEE SHOP)
//   statement.ofx, transaction record 2: amount "n/a" is no amount (2024-01-05 ACME)
//   statement.ofx, transaction record 10: the file was cut off inside this transaction (-61.20)
// under a heading that counts them. Convert shows them in a message box, the quiet
// conversion on standard error, both in the window's language (keys 10462 to 10479 and
// 10510 to 10515 of the section "TfmMain"; the English texts are built in), its amounts with
// the language's decimal sign. A line names only what the transaction holds: one without a
// date and an amount shows neither ("no date, no amount (Parking)").

#include <QList>
#include <QString>
#include <QtGlobal>

class TParsedTransaction;
struct TLeftOutTransaction;

struct TLeftOutTexts {
    QString line = QStringLiteral("line %d");
    QString record = QStringLiteral("transaction record %d");
    QString row = QStringLiteral("row %d of the list");
    QString noDate = QStringLiteral("no date");
    QString dateIsNoDate = QStringLiteral("date \"%s\" is no date");
    QString noAmount = QStringLiteral("no amount");
    QString amountIsNoAmount = QStringLiteral("amount \"%s\" is no amount");
    QString namedLine = QStringLiteral("%s: %s (%s)");
    QString oneWithoutDate = QStringLiteral("1 transaction without a date was left out of %s:");
    QString manyWithoutDate = QStringLiteral("%d transactions without a date were left out of %s:");
    QString oneWithoutAmount = QStringLiteral("1 transaction without an amount was left out of %s:");
    QString manyWithoutAmount = QStringLiteral("%d transactions without an amount were left out of %s:");
    QString manyWithoutEither = QStringLiteral("%d transactions without a date or an amount were left out of %s:");
    QString noneDatedNotWritten = QStringLiteral("No transaction to convert has a date, so %s was not written:");
    QString noneDatedNothingWritten = QStringLiteral("No transaction to convert has a date, so nothing was written:");
    QString noneWholeNotWritten =
        QStringLiteral("No transaction to convert has both a date and an amount, so %s was not written:");
    QString noneWholeNothingWritten =
        QStringLiteral("No transaction to convert has both a date and an amount, so nothing was written:");
    QString andMore = QStringLiteral("... and %d more.");
    QString cutOff = QStringLiteral("the file was cut off inside this transaction");
    QString namedLineAlone = QStringLiteral("%s: %s");
    QString oneLeftOut = QStringLiteral("1 transaction was left out of %s:");
    QString manyLeftOut = QStringLiteral("%d transactions were left out of %s:");
    QString noneWrittenNotWritten = QStringLiteral("No transaction to convert can be written, so %s was not written:");
    QString noneWrittenNothingWritten = QStringLiteral("No transaction to convert can be written, so nothing was written:");
    // The decimal sign of the amounts named, the language's ("12,50" in German).
    QString decimalSign = QStringLiteral(".");
};

class TLeftOutMessage {
public:
    TLeftOutMessage() = delete;

    // Takes the translation of key into texts; false for a key that is not one of them.
    static bool translate(TLeftOutTexts& texts, quint16 key, const QString& value);

    // The line naming one transaction left out. Its texts from the file (date, amount, payee)
    // are shown on one line and cut after 80 characters.
    static QString describe(const TLeftOutTransaction& t, const TLeftOutTexts& texts);

    // The heading and a line for each transaction left out of outputName. limit bounds the
    // lines (a message box has room for some), -1 names every one; a last line then says how
    // many more there are.
    static QString leftOut(const QList<const TParsedTransaction*>& leftOut, const QString& outputName,
                           const TLeftOutTexts& texts, qsizetype limit = -1);
    // Every transaction to convert is left out, so nothing is written (to outputName, when
    // one was chosen); the lines name them as leftOut does.
    static QString nothingWritten(const QList<const TParsedTransaction*>& leftOut, const QString& outputName,
                                  const TLeftOutTexts& texts, qsizetype limit = -1);
};
