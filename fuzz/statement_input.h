#pragma once

// What the statement-reader fuzz targets make of their input bytes: the text and lines of a file,
// and a load callback that the first byte may make stop reading early; and what a read
// leaves behind, to compare the reading of a whole text with that of its list of lines.

#include "model/date_helper.h"
#include "model/import_callbacks.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace fuzzinput {

// The bytes as UTF-8 text.
inline QString statementText(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The bytes as UTF-8, cut at every CR and every LF (a CR LF pair leaves an empty line
// between them, a line end at the end an empty last line), so readers also see those.
inline QStringList statementLines(const uint8_t* data, size_t size)
{
    const QString text = statementText(data, size);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r')) {
            lines.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    lines.append(text.mid(start));
    return lines;
}

// When the first byte is odd, reading progress is answered "stop" after that many calls;
// the counter lives with the caller, so the callback stays valid for one read.
inline TLoadCallback stoppingLoadCallback(const uint8_t* data, size_t size, int& progressCalls)
{
    const int stopAfter = size > 0 && (data[0] & 1) ? data[0] : -1;
    return [stopAfter, &progressCalls](int mode, int) {
        return mode != 1 || stopAfter < 0 || progressCalls++ < stopAfter;
    };
}

// What a read left behind, as text: the callbacks in order, then every registered account
// with the amounts and dates of its transactions. Two reads of the same statement must
// leave the same.
inline QString readOutcome(const std::function<int(const TLoadCallback&, const TImportItemCallback&)>& read)
{
    TDateHelper::resetStateForTests();
    QString out;
    std::vector<TParsedTransaction*> received;
    const TLoadCallback load = [&out](int mode, int progress) {
        out += QStringLiteral("L%1.%2 ").arg(mode).arg(progress);
        return true;
    };
    const TImportItemCallback item = [&](TParsedTransaction* t) {
        out += QStringLiteral("I%1 ").arg(t ? t->Row() : -1);
        received.push_back(t);
    };
    out += QStringLiteral("= %1\n").arg(read(load, item));
    for (const TParsedAccount* account : AccountRegistry()) {
        out += account->AccountID() + QLatin1Char('|');
        for (const TParsedTransaction* t : account->Transactions())
            out += QStringLiteral("%1@%2 ").arg(t->Amount(), 0, 'g', 17).arg(t->Date(), 0, 'g', 17) + t->Payee();
        out += QLatin1Char('\n');
    }
    for (TParsedTransaction* t : received)
        delete t;
    resetModelForTests();
    return out;
}

}  // namespace fuzzinput
