/*
 * Turns the transactions a conversion left out into a heading and one line for each. A line joins
 * where the transaction sits in the file, what made it unusable and what it still holds. The
 * heading depends on whether every transaction shares one reason or any was cut off. translate
 * fills TLeftOutTexts from the language file by key, and the other functions only read those
 * texts.
 */
#include "ui/left_out_message.h"

#include "model/parsed_transaction.h"
#include "model/left_out_transactions.h"
#include "platform/clock.h"
#include "ui/message_text.h"

#include <QStringList>

namespace {

// A text from the file is shown up to this many characters, on one line: the texts come
// from the file as it stands, and a message box lays out a text of a megabyte for seconds.
constexpr qsizetype kShownCharacters = 80;

QString shown(const QString& text)
{
    // Runs of whitespace, newlines included, become single spaces; a 100-character payee is cut to
    // its first 80 characters plus "...".
    const QString line = text.simplified();
    return line.size() > kShownCharacters ? line.left(kShownCharacters) + QStringLiteral("...") : line;
}

QString place(const TLeftOutTransaction& t, const TLeftOutTexts& texts)
{
    QStringList parts;
    if (!t.file.isEmpty())
        parts << t.file;
    // The most precise position wins: a line number, else a transaction record, else the row of
    // the list, which is written even when it is 0.
    if (t.line > 0)
        parts << fillMessage(texts.line, {QString::number(t.line)});
    else if (t.record > 0)
        parts << fillMessage(texts.record, {QString::number(t.record)});
    else
        parts << fillMessage(texts.row, {QString::number(t.row)});
    return parts.join(QStringLiteral(", "));
}

QString whatIsMissing(const TLeftOutTransaction& t, const TLeftOutTexts& texts)
{
    // A cut-off transaction names no missing field, since it may lack none.
    if (t.reason == TLeftOutReason::CutOff)
        return texts.cutOff;
    // A blank or whitespace-only amount counts as absent; any other text is quoted, shortened by
    // shown.
    const QString amount = t.amountText.trimmed().isEmpty()
                               ? texts.noAmount
                               : fillMessage(texts.amountIsNoAmount, {shown(t.amountText)});
    if (t.reason == TLeftOutReason::NoAmount)
        return amount;
    const QString date = t.dateText.trimmed().isEmpty() ? texts.noDate
                                                        : fillMessage(texts.dateIsNoDate, {shown(t.dateText)});
    // When both are missing, the date comes first: "no date, no amount".
    return t.amountMissing ? date + QStringLiteral(", ") + amount : date;
}

// Besides the payee: the amount of one without a date (with the language's decimal sign),
// the date of one without an amount (as year, month and day, whatever order or form the
// file wrote it in), and what was read of one cut off; never an amount it lacks, which 0.00
// would make up.
QString whatItHolds(const TLeftOutTransaction& t, const TLeftOutTexts& texts)
{
    const bool cutOff = t.reason == TLeftOutReason::CutOff;
    QStringList held;
    // A cut-off transaction shows its date only when t.date is not 0.
    if (t.reason == TLeftOutReason::NoAmount || (cutOff && t.date != 0))
        held << platform::dateTimeFromDayNumber(t.date).toString(QStringLiteral("yyyy-MM-dd"));
    if ((t.reason == TLeftOutReason::NoDate && !t.amountMissing) || (cutOff && t.amountKnown))
        held << QString::number(t.amount, 'f', 2).replace(QLatin1Char('.'), texts.decimalSign);
    const QString payee = shown(t.payee);
    if (!payee.isEmpty())
        held << payee;
    return held.join(QLatin1Char(' '));
}

QString lines(const QList<const TParsedTransaction*>& leftOut, const TLeftOutTexts& texts, qsizetype limit)
{
    // A limit of -1 names every transaction. With 25 left out and a limit of 10, ten lines are
    // followed by "... and 15 more."; a limit of 0 leaves only that last line.
    const qsizetype named = limit < 0 ? leftOut.size() : qMin(limit, leftOut.size());
    QStringList out;
    out.reserve(named + 1);
    for (qsizetype i = 0; i < named; ++i)
        out << TLeftOutMessage::describe(TLeftOutTransactions::describe(*leftOut.at(i)), texts);
    if (named < leftOut.size())
        out << fillMessage(texts.andMore, {QString::number(leftOut.size() - named)});
    return out.join(QLatin1Char('\n'));
}

// Whether every one of them lacks its date, or every one its amount.
bool allFor(const QList<const TParsedTransaction*>& leftOut, TLeftOutReason reason)
{
    // An empty list counts as all of them, so leftOut on an empty list takes the "without a date"
    // heading with a count of 0.
    for (const TParsedTransaction* t : leftOut) {
        if (TLeftOutTransactions::reasonLeftOut(*t) != reason)
            return false;
    }
    return true;
}

// Whether one of them is left out for that reason.
bool anyFor(const QList<const TParsedTransaction*>& leftOut, TLeftOutReason reason)
{
    for (const TParsedTransaction* t : leftOut) {
        if (TLeftOutTransactions::reasonLeftOut(*t) == reason)
            return true;
    }
    return false;
}

}  // namespace

bool TLeftOutMessage::translate(TLeftOutTexts& texts, quint16 key, const QString& value)
{
    // Each array lists its texts in the order of their keys, counted up from its first key: 18
    // texts take 10462 to 10479 and 6 take 10510 to 10515. Reordering an entry moves its
    // translation to another text.
    QString TLeftOutTexts::*const fields[] = {
        &TLeftOutTexts::line,
        &TLeftOutTexts::record,
        &TLeftOutTexts::row,
        &TLeftOutTexts::noDate,
        &TLeftOutTexts::dateIsNoDate,
        &TLeftOutTexts::noAmount,
        &TLeftOutTexts::amountIsNoAmount,
        &TLeftOutTexts::namedLine,
        &TLeftOutTexts::oneWithoutDate,
        &TLeftOutTexts::manyWithoutDate,
        &TLeftOutTexts::oneWithoutAmount,
        &TLeftOutTexts::manyWithoutAmount,
        &TLeftOutTexts::manyWithoutEither,
        &TLeftOutTexts::noneDatedNotWritten,
        &TLeftOutTexts::noneDatedNothingWritten,
        &TLeftOutTexts::noneWholeNotWritten,
        &TLeftOutTexts::noneWholeNothingWritten,
        &TLeftOutTexts::andMore,
    };
    QString TLeftOutTexts::*const laterFields[] = {
        &TLeftOutTexts::cutOff,
        &TLeftOutTexts::namedLineAlone,
        &TLeftOutTexts::oneLeftOut,
        &TLeftOutTexts::manyLeftOut,
        &TLeftOutTexts::noneWrittenNotWritten,
        &TLeftOutTexts::noneWrittenNothingWritten,
    };
    constexpr quint16 kFirstKey = 10462;
    constexpr quint16 kFirstLaterKey = 10510;
    // The later table is tried only when the first one does not take the key.
    return takeTranslation(texts, fields, kFirstKey, key, value) ||
           takeTranslation(texts, laterFields, kFirstLaterKey, key, value);
}

QString TLeftOutMessage::describe(const TLeftOutTransaction& t, const TLeftOutTexts& texts)
{
    const QString held = whatItHolds(t, texts);
    // With nothing held the parentheses would stand empty, so the two-part form is used, as for a
    // cut-off transaction with no date, amount or payee.
    if (held.isEmpty())
        return fillMessage(texts.namedLineAlone, {place(t, texts), whatIsMissing(t, texts)});
    return fillMessage(texts.namedLine, {place(t, texts), whatIsMissing(t, texts), held});
}

QString TLeftOutMessage::leftOut(const QList<const TParsedTransaction*>& leftOut, const QString& outputName,
                                 const TLeftOutTexts& texts, qsizetype limit)
{
    const QString count = QString::number(leftOut.size());
    QString head;
    // The checks go from narrowest to widest: all without a date, all without an amount, then no
    // cut-off among them (always the plural text), and last any cut-off, whose heading names no
    // reason.
    if (allFor(leftOut, TLeftOutReason::NoDate))
        head = leftOut.size() == 1 ? fillMessage(texts.oneWithoutDate, {outputName})
                                   : fillMessage(texts.manyWithoutDate, {count, outputName});
    else if (allFor(leftOut, TLeftOutReason::NoAmount))
        head = leftOut.size() == 1 ? fillMessage(texts.oneWithoutAmount, {outputName})
                                   : fillMessage(texts.manyWithoutAmount, {count, outputName});
    else if (!anyFor(leftOut, TLeftOutReason::CutOff))
        head = fillMessage(texts.manyWithoutEither, {count, outputName});
    else
        head = leftOut.size() == 1 ? fillMessage(texts.oneLeftOut, {outputName})
                                   : fillMessage(texts.manyLeftOut, {count, outputName});
    return head + QLatin1Char('\n') + lines(leftOut, texts, limit);
}

QString TLeftOutMessage::nothingWritten(const QList<const TParsedTransaction*>& leftOut, const QString& outputName,
                                        const TLeftOutTexts& texts, qsizetype limit)
{
    // A transaction cut off may have its date and its amount: it lacks neither.
    const QString* named = &texts.noneWholeNotWritten;
    const QString* unnamed = &texts.noneWholeNothingWritten;
    // When all lack an amount, the "both a date and an amount" texts stay, since there is no
    // amount-only pair.
    if (allFor(leftOut, TLeftOutReason::NoDate)) {
        named = &texts.noneDatedNotWritten;
        unnamed = &texts.noneDatedNothingWritten;
    } else if (anyFor(leftOut, TLeftOutReason::CutOff)) {
        named = &texts.noneWrittenNotWritten;
        unnamed = &texts.noneWrittenNothingWritten;
    }
    // Without an output name, the unnamed text is used, and it has no %s to fill.
    const QString head = outputName.isEmpty() ? *unnamed : fillMessage(*named, {outputName});
    return head + QLatin1Char('\n') + lines(leftOut, texts, limit);
}
