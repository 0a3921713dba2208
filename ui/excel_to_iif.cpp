// The Excel-to-IIF command: read, ask before overwriting, write, report.

#include "ui/excel_to_iif.h"

#include "formats/csv_lines.h"
#include "platform/code_page.h"
#include "platform/prompter.h"
#include "platform/whole_file.h"
#include "services/app_helpers.h"
#include "services/workbook_reader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

class ConversionFailed : public std::runtime_error {
public:
    ConversionFailed() : std::runtime_error("conversion failed") {}
};

// The wait cursor for the length of the work, also when it fails.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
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
    const std::optional<QByteArray> bytes = platform::readFileBytes(fileName);
    if (!bytes)
        throw ConversionFailed();
    const QString text = platform::decodeWithByteOrderMark(*bytes, platform::systemAnsiCodePage());
    QStringList lines = CSVTextToLines(text);
    for (QString& line : lines)
        line.replace(u',', u'\t');
    return lines;
}

// Asks before replacing an existing file; false when the user said no.
bool mayWrite(const QString& outputName, WaitCursor& cursor)
{
    if (!QFileInfo::exists(outputName))
        return true;
    cursor.restore();
    return MsgBox(QStringLiteral("File ") + outputName + QStringLiteral(" exists. Overwrite?"),
                  platform::kMbYesNo | platform::kMbIconQuestion) == platform::kIdYes;
}

void writeLines(const QString& outputName, const QStringList& lines)
{
    if (QFileInfo::exists(outputName) && !QFile::remove(outputName))
        throw ConversionFailed();
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    if (!platform::writeFileAtomically(outputName, platform::encodeText(text, platform::systemAnsiCodePage())))
        throw ConversionFailed();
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
    if (typed == placeholder) {
        if (start.folder.isEmpty())
            start.folder = GetDownloadsFolder();
        start.keepsFileName = true;
        return start;
    }
    const QFileInfo info(typed);
    if (start.folder.isEmpty()) {
        const QString folder = typed.contains(u'/') ? info.path() : QString();
        start.folder = !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : GetDownloadsFolder();
    }
    start.fileName = info.fileName();
    return start;
}

QString IIFFileNameFor(const QString& fileName)
{
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > slash ? fileName.left(dot) : fileName;
    return stem + QStringLiteral(".IIF");
}

bool ConvertExcelWithIIFLayout(const QString& fileName, const QString& cannotOpenText)
{
    const QString outputName = IIFFileNameFor(fileName);
    WaitCursor cursor;
    try {
        QStringList lines;
        if (QFileInfo(fileName).suffix().toUpper() == u"CSV")
            lines = csvLinesWithTabs(fileName);
        else
            lines = WorkbookRowsToTabLines(ReadWorkbookSheet(fileName));
        if (!mayWrite(outputName, cursor))
            return false;
        writeLines(outputName, lines);
    } catch (const std::exception&) {
        cursor.restore();
        MsgBox(cannotOpenText, platform::kMbIconInformation);
        return false;
    }
    cursor.restore();
    MsgBox(outputName + QStringLiteral(" is created."), platform::kMbIconInformation);
    return true;
}
