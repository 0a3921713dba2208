/*
 * Keeps one process-wide reader slot, empty by default, which readStatementText consults and
 * ScopedStatementReader fills and restores.
 */
#include "ui/statement_reader.h"

#include "formats/reader_dispatch.h"
#include "platform/text_file.h"

#include <utility>

namespace {

TStatementReader& installed()
{
    static TStatementReader reader;
    return reader;
}

}  // namespace

int readStatementText(const QString& text, const QString& filename, const TLoadCallback& load,
                      const TImportItemCallback& item, const TImportResetCallback& reset)
{
    // An empty std::function tests false, so without a guard the extension-based parser runs.
    if (installed()) {
        QStringList lines = platform::splitLines(text);
        return installed()(lines, filename, load, item, reset);
    }
    return ParseTextByExtension(text, filename, load, item, nullptr, nullptr, reset, QString(), QString());
}

// std::exchange installs the new reader and keeps the previous one, so nested guards unwind in
// reverse order.
ScopedStatementReader::ScopedStatementReader(TStatementReader reader) : m_saved(std::exchange(installed(), std::move(reader))) {}

ScopedStatementReader::~ScopedStatementReader()
{
    installed() = std::move(m_saved);
}
