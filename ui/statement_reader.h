#pragma once

// The reader the window hands a statement's lines to: the one chosen by the file's
// extension, unless a test has put its own in place (a reader that fails halfway, for
// instance, which no real file makes the shipped readers do on demand).

#include "model/import_callbacks.h"

#include <QString>
#include <QStringList>

#include <functional>

using TStatementReader = std::function<int(QStringList& lines, const QString& filename, const TLoadCallback& load,
                                           const TImportItemCallback& item, const TImportResetCallback& reset)>;

// Runs the installed reader on the lines of the text, else ParseTextByExtension (which reads
// the text without a list of lines) with no date order, no currency and no category or
// memorized-transaction callbacks.
int readStatementText(const QString& text, const QString& filename, const TLoadCallback& load,
                      const TImportItemCallback& item, const TImportResetCallback& reset);

// Installs a reader for the lifetime of the guard.
class ScopedStatementReader {
public:
    explicit ScopedStatementReader(TStatementReader reader);
    ~ScopedStatementReader();
    ScopedStatementReader(const ScopedStatementReader&) = delete;
    ScopedStatementReader& operator=(const ScopedStatementReader&) = delete;

private:
    TStatementReader m_saved;
};
