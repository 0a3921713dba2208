// The Excel-to-IIF command: read, ask before overwriting, write, report.

#include "ui/excel_to_iif.h"

#include "formats/csv_lines.h"
#include "platform/code_page.h"
#include "platform/path_parts.h"
#include "platform/prompter.h"
#include "platform/whole_file.h"
#include "services/app_helpers.h"
#include "services/workbook_reader.h"
#include "ui/file_problem_text.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Thrown when the input cannot be read; ConvertExcelWithIIFLayout catches it as a std::exception
// and shows the cannot-open message.
class ConversionFailed : public std::runtime_error {
public:
    ConversionFailed() : std::runtime_error("conversion failed") {}
};

// The output file could not be written; the message names it with the reason.
class SaveFailed : public std::runtime_error {
public:
    // Carries the full text for the error box, because the std::runtime_error text is only a fixed
    // tag.
    explicit SaveFailed(const QString& message) : std::runtime_error("save failed"), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The wait cursor for the length of the work, also when it fails.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    // Restores at most once, so the destructor that runs after an explicit restore leaves the
    // application's cursor stack untouched.
    void restore()
    {
        if (m_active)
            QApplication::restoreOverrideCursor();
        m_active = false;
    }

private:
    bool m_active = true;
};

QStringList csvLinesWithTabs(const QString& fileName)
{
    // An unreadable file throws here and ends up in the caller's cannot-open branch.
    const std::optional<QByteArray> bytes = platform::readFileBytes(fileName);
    if (!bytes)
        throw ConversionFailed();
    const QString text = platform::decodeWithByteOrderMark(*bytes, platform::systemAnsiCodePage());
    QStringList lines = CSVTextToLines(text);
    // Every comma in every line becomes a TAB, with no regard to quoting.
    for (QString& line : lines)
        line.replace(u',', u'\t');
    return lines;
}

// Asks before replacing an existing file; false when the user said no.
bool mayWrite(const QString& outputName, WaitCursor& cursor)
{
    if (!QFileInfo::exists(outputName))
        return true;
    // The cursor goes back to the ordinary pointer before the question, because the user has to
    // answer it.
    cursor.restore();
    return MsgBox(QStringLiteral("File ") + outputName + QStringLiteral(" exists. Overwrite?"),
                  platform::kMbYesNo | platform::kMbIconQuestion) == platform::kIdYes;
}

// The new file takes the old one's place only once it is complete: a write that fails
// leaves the old file, and a FIFO or a device of that name is refused, not removed.
void writeLines(const QString& outputName, const QStringList& lines, const QString& cannotSaveText)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    platform::FileProblem problem;
    if (!platform::writeFileAtomically(outputName, platform::encodeText(text, platform::systemAnsiCodePage()),
                                       &problem))
        throw SaveFailed(CannotSaveText(cannotSaveText, outputName, problem));
}

}  // namespace

QString DefaultExcelCannotOpenText()
{
    return QStringLiteral(
        "It looks like I cannot open this excel file. Please make sure it is not opened in Excel right now, "
        "otherwise save it as CSV or copy to clipboard (press CTRL+A, then CTRL+C) and click Paste from "
        "clipboard here.");
}

TExcelDialogStart ExcelCommandDialogStart(const QString& fileBoxText, const QString& placeholder,
                                          const QString& dialogFolder)
{
    TExcelDialogStart start;
    start.folder = dialogFolder;
    const QString typed = fileBoxText.trimmed();
    // While the box shows its placeholder no file has been typed, so the dialog keeps its folder,
    // or gets the Downloads folder when it has none.
    if (typed == placeholder) {
        if (start.folder.isEmpty())
            start.folder = GetDownloadsFolder();
        start.keepsFileName = true;
        return start;
    }
    const QFileInfo info(typed);
    if (start.folder.isEmpty()) {
        // Only typed text with a "/" names a folder: "reports/jan.xls" gives the folder "reports"
        // if that folder exists and the name "jan.xls", while "jan.xls" alone falls back to
        // Downloads.
        const QString folder = typed.contains(u'/') ? info.path() : QString();
        start.folder = !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : GetDownloadsFolder();
    }
    start.fileName = info.fileName();
    return start;
}

QString IIFFileNameFor(const QString& fileName)
{
    // Example: "data.xlsx" becomes "data.IIF".
    return platform::withoutExtension(fileName) + QStringLiteral(".IIF");
}

bool ConvertExcelWithIIFLayout(const QString& fileName, const QString& cannotOpenText, const QString& cannotSaveText)
{
    const QString outputName = IIFFileNameFor(fileName);
    WaitCursor cursor;
    try {
        QStringList lines;
        // The lower-cased extension is compared, so a ".CSV" file takes the comma-to-TAB path as
        // well.
        if (platform::lowerExtension(fileName) == u".csv")
            lines = csvLinesWithTabs(fileName);
        else
            lines = WorkbookRowsToTabLines(ReadWorkbookSheet(fileName));
        // Declining the overwrite returns false with no message; the cursor was already restored
        // inside mayWrite.
        if (!mayWrite(outputName, cursor))
            return false;
        writeLines(outputName, lines, cannotSaveText);
    } catch (const SaveFailed& failure) {
        cursor.restore();
        MsgBox(failure.message(), platform::kMbIconError);
        return false;
    } catch (const std::exception&) {
        cursor.restore();
        MsgBox(cannotOpenText, platform::kMbIconInformation);
        return false;
    }
    cursor.restore();
    MsgBox(outputName + QStringLiteral(" is created."), platform::kMbIconInformation);
    return true;
}
