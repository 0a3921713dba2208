// Binary workbooks (BIFF in a compound document, ".xls") through FreeXL, which decodes the
// cells and hands their texts out as UTF-8. FreeXL tells dates from numbers by the cell's
// format but does not hand out the format itself, so dates and times are shown in the
// short date format of this system (as a date cell with the built-in date format is), and
// other numbers in the general format.

#include "services/app_helpers.h"
#include "services/workbook_number_format.h"
#include "services/workbook_reader.h"

#include <QDate>
#include <QFile>
#include <QTemporaryFile>
#include <QTime>

#include <freexl.h>

namespace {

class FreeXLHandle {
public:
    explicit FreeXLHandle(const QString& fileName)
    {
        const QByteArray path = QFile::encodeName(fileName);
        const int rc = freexl_open(path.constData(), &m_handle);
        if (rc != FREEXL_OK)
            throw EWorkbookError(QStringLiteral("Cannot read the workbook (error %1)").arg(rc));
    }
    ~FreeXLHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    FreeXLHandle(const FreeXLHandle&) = delete;
    FreeXLHandle& operator=(const FreeXLHandle&) = delete;

    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

double dayNumberOf(const QString& text, bool withDate, bool withTime)
{
    double day = 0;
    if (withDate)
        day = QDate(1899, 12, 30).daysTo(QDate::fromString(text.left(10), Qt::ISODate));
    if (withTime) {
        const QTime time = QTime::fromString(text.right(8), QStringLiteral("HH:mm:ss"));
        if (time.isValid())
            day += time.msecsSinceStartOfDay() / 86400000.0;
    }
    return day;
}

QString cellText(const FreeXL_CellValue& value)
{
    const bool hasText = value.type != FREEXL_CELL_INT && value.type != FREEXL_CELL_DOUBLE && value.type != FREEXL_CELL_NULL;
    const QString text = hasText && value.value.text_value ? QString::fromUtf8(value.value.text_value) : QString();
    switch (value.type) {
    case FREEXL_CELL_INT: return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE: return FormatWorkbookNumber(value.value.double_value, QStringLiteral("General"));
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return text;
    case FREEXL_CELL_DATE:
        if (!QDate::fromString(text.left(10), Qt::ISODate).isValid())
            return text;
        return FormatWorkbookDate(dayNumberOf(text, true, false), BuiltInFormatCode(14));
    case FREEXL_CELL_DATETIME:
        if (!QDate::fromString(text.left(10), Qt::ISODate).isValid())
            return text;
        return FormatWorkbookDate(dayNumberOf(text, true, true), BuiltInFormatCode(22));
    case FREEXL_CELL_TIME: return FormatWorkbookDate(dayNumberOf(text, false, true), BuiltInFormatCode(21));
    default: return QString();
    }
}

}  // namespace

TWorkbookRows ReadXlsSheet(const QByteArray& bytes)
{
    QTemporaryFile copy(GetTempFolder() + QStringLiteral("brenmoor-XXXXXX.xls"));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        throw EWorkbookError(QStringLiteral("Cannot copy the workbook to read it: %1").arg(copy.errorString()));
    FreeXLHandle handle(copy.fileName());
    if (freexl_select_active_worksheet(handle.get(), 0) != FREEXL_OK)
        throw EWorkbookError(QStringLiteral("The workbook has no sheet"));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle.get(), &rows, &columns) != FREEXL_OK)
        throw EWorkbookError(QStringLiteral("The workbook has no sheet"));
    TWorkbookRowBuilder builder;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle.get(), r, c, &value) == FREEXL_OK)
                builder.setCell(r, c, cellText(value));
        }
    }
    return builder.take();
}
