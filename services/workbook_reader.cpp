// Choosing the workbook reader by the file's first bytes, the row collector both readers
// share, and the tab-separated text of the rows.

#include "services/workbook_reader.h"

#include "platform/whole_file.h"

namespace {

// Excel's own limits: cells beyond them cannot exist in a real workbook.
constexpr qint64 kMaxRows = 1048576;
constexpr qint64 kMaxColumns = 16384;

const QByteArray kZipSignature("PK\x03\x04", 4);
const QByteArray kCompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

QString quotedIfNeeded(const QString& cell)
{
    if (!cell.contains(u'\t') && !cell.contains(u'\n') && !cell.contains(u'\r') && !cell.contains(u'"'))
        return cell;
    QString inner = cell;
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

}  // namespace

void TWorkbookRowBuilder::setCell(qint64 row, qint64 column, const QString& text)
{
    if (text.isEmpty() || row < 0 || column < 0 || row >= kMaxRows || column >= kMaxColumns)
        return;
    const qint64 newRows = qMax<qint64>(0, row + 1 - m_rows.size());
    const qint64 rowLength = row < m_rows.size() ? m_rows.at(row).size() : 0;
    const qint64 newCells = qMax<qint64>(0, column + 1 - rowLength);
    if (m_cells + newRows + newCells > kMaxWorkbookCells)
        throw EWorkbookError(QStringLiteral("The sheet is too large to convert."));
    m_cells += newRows + newCells;
    while (m_rows.size() <= row)
        m_rows.append(QStringList());
    QStringList& cells = m_rows[row];
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
}

TWorkbookRows TWorkbookRowBuilder::take()
{
    m_cells = 0;
    return std::move(m_rows);
}

TWorkbookRows ReadWorkbookSheet(const QString& fileName)
{
    // One bounded read of what the name holds once opened: a workbook is never looked at
    // on one open and read on another, where another file may stand by then.
    platform::FileRead read = platform::readWholeFile(fileName, kMaxWorkbookFileSize);
    if (read.problem.kind == platform::FileProblem::Kind::TooLarge)
        throw EWorkbookError(QStringLiteral("The workbook is too large to convert."));
    if (!read.bytes)
        throw EWorkbookError(QStringLiteral("Cannot read file %1").arg(fileName));
    if (read.bytes->startsWith(kZipSignature))
        return ReadXlsxSheet(*read.bytes);
    if (read.bytes->startsWith(kCompoundFileSignature))
        return ReadXlsSheet(*read.bytes);
    throw EWorkbookError(QStringLiteral("Not a workbook: %1").arg(fileName));
}

QStringList WorkbookRowsToTabLines(const TWorkbookRows& rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                line += u'\t';
            line += quotedIfNeeded(row.at(i));
        }
        lines << line;
    }
    return lines;
}
