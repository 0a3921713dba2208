// Fuzz target: any bytes read as an ".xlsx" workbook, and as a number followed by a number
// format code. Only the reader's own errors (std::runtime_error) may come out.
#include "services/workbook_number_format.h"
#include "services/workbook_reader.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        (void)WorkbookRowsToTabLines(ReadXlsxSheet(bytes));
    } catch (const std::runtime_error&) {
    }
    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        const QString code = QString::fromUtf8(bytes.mid(sizeof value, 256));
        (void)FormatWorkbookNumber(value, code, false);
        (void)FormatWorkbookNumber(value, code, true);
        (void)IsDateFormatCode(code);
    }
    return 0;
}
