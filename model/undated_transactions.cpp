/*
 * Builds the text that names transactions left out because they have no date; isUndated treats the
 * date value 0 as none. describe joins three parts into one line: place (file plus line, record or
 * list row), whatIsMissing (the date text as read, or "no date") and the amount with two decimals
 * followed by the payee. lines stacks one describe line per transaction up to a limit.
 * leftOutMessage and nothingWrittenMessage put a heading above those lines.
 */
#include "model/undated_transactions.h"

#include "model/parsed_transaction.h"

#include <QStringList>

namespace {

// A date text or payee is shown up to this many characters, on one line: the texts come
// from the file as it stands, and a message box lays out a text of a megabyte for seconds.
constexpr qsizetype kShownCharacters = 80;

QString shown(const QString& text)
{
    // simplified turns newlines and runs of blanks into single blanks before the length test, so a
    // 100-character result is cut to 80 characters plus "...".
    const QString line = text.simplified();
    return line.size() > kShownCharacters ? line.left(kShownCharacters) + QStringLiteral("...") : line;
}

QString place(const TParsedTransaction& t)
{
    const TRecordOrigin* origin = t.Origin();
    // The origin's file wins; the transaction's file name is used when there is no origin or the
    // origin has no file.
    const QString file = origin && !origin->file.isEmpty() ? origin->file : t.FileName();
    QStringList parts;
    if (!file.isEmpty())
        parts << file;
    // A line number beats a record number; when neither is positive, the row in the list is given
    // instead.
    if (origin && origin->line > 0)
        parts << QStringLiteral("line %1").arg(origin->line);
    else if (origin && origin->record > 0)
        parts << QStringLiteral("transaction record %1").arg(origin->record);
    else
        parts << QStringLiteral("row %1 of the list").arg(t.Row());
    return parts.join(QStringLiteral(", "));
}

QString whatIsMissing(const TParsedTransaction& t)
{
    const TRecordOrigin* origin = t.Origin();
    // When an origin exists, its dateText is used even if empty, and RawDate only without one; a
    // blank text reads "no date".
    const QString text = origin ? origin->dateText : t.RawDate();
    if (text.trimmed().isEmpty())
        return QStringLiteral("no date");
    return QStringLiteral("date \"%1\" is no date").arg(shown(text));
}

QString lines(const QList<const TParsedTransaction*>& undated, qsizetype limit)
{
    // A negative limit names all; 7 undated with limit 5 gives 5 lines and then "... and 2 more.";
    // limit 0 gives only that last line.
    const qsizetype shown = limit < 0 ? undated.size() : qMin(limit, undated.size());
    QStringList out;
    out.reserve(shown + 1);
    for (qsizetype i = 0; i < shown; ++i)
        out << TUndatedTransactions::describe(*undated.at(i));
    if (shown < undated.size())
        out << QStringLiteral("... and %1 more.").arg(undated.size() - shown);
    return out.join(QLatin1Char('\n'));
}

}  // namespace

bool TUndatedTransactions::isUndated(const TParsedTransaction& t)
{
    return t.Date() == 0;
}

QString TUndatedTransactions::describe(const TParsedTransaction& t)
{
    // Falls back to the memo when the mapped payee is empty; if both are empty, only the amount is
    // shown.
    const QString payee = shown(t.MappedPayee().isEmpty() ? t.Memo() : t.MappedPayee());
    QString what = QString::number(t.Amount(), 'f', 2);
    if (!payee.isEmpty())
        what += QLatin1Char(' ') + payee;
    return QStringLiteral("%1: %2 (%3)").arg(place(t), whatIsMissing(t), what);
}

QString TUndatedTransactions::leftOutMessage(const QList<const TParsedTransaction*>& undated, const QString& outputName,
                                             qsizetype limit)
{
    // Only exactly one gets the singular wording; an empty list reads "0 transactions ... were".
    const QString head =
        undated.size() == 1
            ? QStringLiteral("1 transaction without a date was left out of %1:").arg(outputName)
            : QStringLiteral("%1 transactions without a date were left out of %2:").arg(undated.size()).arg(outputName);
    return head + QLatin1Char('\n') + lines(undated, limit);
}

QString TUndatedTransactions::nothingWrittenMessage(const QList<const TParsedTransaction*>& undated,
                                                    const QString& outputName, qsizetype limit)
{
    // An empty outputName means no output was chosen, so the message says nothing was written.
    const QString target = outputName.isEmpty() ? QStringLiteral("nothing was written")
                                                : QStringLiteral("%1 was not written").arg(outputName);
    return QStringLiteral("No transaction to convert has a date, so %1:").arg(target) + QLatin1Char('\n') +
           lines(undated, limit);
}
