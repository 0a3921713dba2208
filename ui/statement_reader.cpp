#include "ui/statement_reader.h"

#include "formats/reader_dispatch.h"

#include <utility>

namespace {

TStatementReader& installed()
{
    static TStatementReader reader;
    return reader;
}

}  // namespace

int readStatement(QStringList& lines, const QString& filename, const TLoadCallback& load,
                  const TImportItemCallback& item, const TImportResetCallback& reset)
{
    if (installed())
        return installed()(lines, filename, load, item, reset);
    return ParseStringsByExtension(lines, filename, load, item, nullptr, nullptr, reset, QString(), QString());
}

ScopedStatementReader::ScopedStatementReader(TStatementReader reader) : m_saved(std::exchange(installed(), std::move(reader))) {}

ScopedStatementReader::~ScopedStatementReader()
{
    installed() = std::move(m_saved);
}
