/*
 * Hands statement text to the reader that the file name's extension selects, either from bytes
 * decoded as the window decodes them or from a file read whole.
 */
#include "support/statement_road.h"

#include "formats/reader_dispatch.h"
#include "formats/statement_file.h"

namespace statementroad {
namespace {

// Every field is passed, including callbacks a test left unset.
int readText(const QString& text, const QString& filename, const ReaderArguments& a)
{
    return ParseTextByExtension(text, filename, a.load, a.item, a.category, a.memorized, a.reset, a.dateFormat,
                                a.currency);
}

}  // namespace

int readBytes(const QByteArray& bytes, const QString& filename, const ReaderArguments& arguments)
{
    return readText(TStatementFile::decodeText(bytes), filename, arguments);
}

std::optional<int> readFile(const QString& path, const ReaderArguments& arguments, platform::FileProblem* problem)
{
    const std::optional<QString> text = TStatementFile::readText(path, problem);
    // A read failure returns before any reader runs; readText has already filled problem.
    if (!text)
        return std::nullopt;
    return readText(*text, path, arguments);
}

}  // namespace statementroad
