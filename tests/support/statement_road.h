#pragma once

// Statements read the way the window reads a statement file: the bytes decoded as the
// window decodes them (TStatementFile), then the whole text handed to the reader that the
// file name's extension selects (ParseTextByExtension). Reader and golden tests read
// through here, so that they check what users get.

#include "model/import_callbacks.h"
#include "platform/file_problem.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

namespace statementroad {

// What the reader is handed beside the text. The window hands it the load, item and reset
// callbacks only; a test may set the others to see what the readers report through them.
struct ReaderArguments {
    ReaderArguments(TLoadCallback loadCallback, TImportItemCallback itemCallback)
        : load(std::move(loadCallback)), item(std::move(itemCallback))
    {
    }

    TLoadCallback load;
    TImportItemCallback item;
    TImportCategoryItemCallback category;
    TImportMemorizedItemCallback memorized;
    TImportResetCallback reset;
    QString dateFormat;
    QString currency;
};

// Reads bytes as the content of a file named filename and returns the reader's result (0
// when the extension selects no reader).
int readBytes(const QByteArray& bytes, const QString& filename, const ReaderArguments& arguments);

// Reads the file at path (also the file name the reader is handed); nothing when it cannot
// be read, and *problem then says why.
std::optional<int> readFile(const QString& path, const ReaderArguments& arguments,
                            platform::FileProblem* problem = nullptr);

}  // namespace statementroad
