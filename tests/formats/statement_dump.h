#pragma once

// Text dumps of what a statement reader produced, for golden-file tests of every reader:
// the callbacks in the order they came, each live account with its transactions, and the
// securities registry. Only fields that are set are written, so dumps stay short.

#include "model/import_callbacks.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TParsedAccount;
class TParsedTransaction;

namespace statementdump {

// How runs of reading progress fold in a dump: the common dump keeps a progress call that
// comes straight after an item on a line of its own, the QIF dump folds every run.
enum class ProgressFolding { KeepAfterItem, EveryRun };

// Records the load and item callbacks and owns the transactions handed over, freeing them
// when it goes away (as the review list does).
class CallbackRecorder {
public:
    CallbackRecorder();
    ~CallbackRecorder();
    CallbackRecorder(const CallbackRecorder&) = delete;
    CallbackRecorder& operator=(const CallbackRecorder&) = delete;

    TLoadCallback load;
    TImportItemCallback item;
    // Progress calls at or past this number return false (stop); -1 never stops.
    int stopAtProgressCall = -1;

    // The callbacks as text, runs of reading progress folded into one line.
    QString dump() const;
    const std::vector<TParsedTransaction*>& items() const { return m_items; }
    QStringList events() const { return m_events; }

protected:
    // For recorders of further callbacks: one more event, in the order it came.
    void note(const QString& event) { m_events << event; }
    QStringList foldedEvents(ProgressFolding folding) const;

private:
    QStringList m_events;
    std::vector<TParsedTransaction*> m_items;
    int m_progressCalls = 0;
};

// "name=value" added to a dump line's fields, unless the value is empty or zero.
void addText(QStringList& out, const char* name, const QString& value);
void addNumber(QStringList& out, const char* name, double value);

QString dumpTransaction(const TParsedTransaction& t);
QString dumpAccount(const TParsedAccount& account);
// Every account in the registry, then every security.
QString dumpModel();
QString formatDate(double dayNumber);

// Compares text with tests/data/<relativePath>; with UPDATE_GOLDEN=1 in the environment the
// file is rewritten instead. Returns an empty text on a match, else a message.
QString compareWithGolden(const QString& text, const QString& relativePath);

}  // namespace statementdump
