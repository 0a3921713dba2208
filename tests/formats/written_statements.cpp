/*
 * Reads a QFX document's lines into one Statement per statement block. statementsOf walks the
 * lines once, opening a Statement at each STMTRS, CCSTMTRS or INVSTMTRS tag and filling only the
 * latest one. written feeds it the document buildDocument writes for the rows, and total sums one
 * statement's amounts.
 */
#include "written_statements.h"

#include "support/qfx_document.h"

namespace writtenstatements {
namespace {

// The text after the tag when the line is that element; a null text otherwise.
QString valueOf(const QString& line, QLatin1StringView tag)
{
    return line.startsWith(tag) ? line.mid(tag.size()) : QString();
}

}  // namespace

QList<Statement> statementsOf(const QStringList& lines)
{
    QList<Statement> statements;
    bool inLedger = false;
    for (const QString& line : lines) {
        if (line == u"<STMTRS>" || line == u"<CCSTMTRS>" || line == u"<INVSTMTRS>") {
            statements.append(Statement());
            // Dropping the first and last characters strips the brackets: "<CCSTMTRS>" gives
            // "CCSTMTRS".
            statements.last().kind = line.mid(1, line.size() - 2);
        }
        // Lines before the first statement tag belong to no statement and are skipped.
        if (statements.isEmpty())
            continue;
        Statement& s = statements.last();
        // The flag is on from <LEDGERBAL> until </LEDGERBAL>, so only the ledger's <DTASOF> sets
        // asOf.
        inLedger = line == u"<LEDGERBAL>" || (inLedger && line != u"</LEDGERBAL>");
        QString v;
        // The first matching tag wins, and a tag followed by nothing still matches with an empty
        // value.
        if (!(v = valueOf(line, QLatin1StringView("<ACCTID>"))).isNull())
            s.accountID = v;
        else if (!(v = valueOf(line, QLatin1StringView("<ACCTTYPE>"))).isNull())
            s.accountType = v;
        else if (!(v = valueOf(line, QLatin1StringView("<CURDEF>"))).isNull())
            s.currency = v;
        else if (!(v = valueOf(line, QLatin1StringView("<TRNAMT>"))).isNull())
            s.amounts.append(v);
        else if (!(v = valueOf(line, QLatin1StringView("<NAME>"))).isNull())
            s.names.append(v);
        else if (!(v = valueOf(line, QLatin1StringView("<BALAMT>"))).isNull())
            s.balance = v;
        else if (inLedger && !(v = valueOf(line, QLatin1StringView("<DTASOF>"))).isNull())
            s.asOf = v.left(8);
    }
    return statements;
}

QList<Statement> written(const QList<TParsedTransaction*>& rows)
{
    return statementsOf(qfxdocument::buildDocument(rows, QStringLiteral("3000")));
}

QString total(const Statement& statement)
{
    double sum = 0;
    for (const QString& amount : statement.amounts)
        sum += amount.toDouble();
    // For example, "-12.50" and "3" give "-9.50", and no amounts give "0.00".
    return QString::number(sum, 'f', 2);
}

}  // namespace writtenstatements
