// Feeds arbitrary text to the date and amount readers and the description clean-up: no crash, no hang, no sanitizer
// report. The first byte picks the decimal separator, the date order and the dot switch,
// so both separators and all orders are exercised; the rest is the text, read as UTF-8.

#include "model/amount_parser.h"
#include "model/date_helper.h"
#include "model/parser_commons.h"
#include "platform/regional_settings.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    platform::RegionalSettings settings = platform::RegionalSettings::forLocaleName(
        (mode & 1) ? QStringLiteral("de-DE") : QStringLiteral("en-US"));
    platform::ScopedRegionalSettings guard(settings);
    TDateHelper::resetStateForTests();
    TDateHelper::ConsiderDotAsSeparator((mode & 2) == 0);
    static const char* const kOrders[] = {"", "m/d/y", "d/m/y", "Y/M/D"};
    const QString order = QString::fromLatin1(kOrders[(mode >> 2) & 3]);
    const int yearToUse = (mode & 16) ? -1 : 0;

    double date = 0;
    TDateHelper::ConvertDate(text, date, order, yearToUse);
    TDateHelper::IsDate(text);
    TDateHelper::LocateMonth(text);
    double from = 0;
    double to = 0;
    TDateHelper::FindDateRange(text, from, to);
    QString first;
    QString second;
    TDateHelper::TwoDatesTogether(text, first, second);
    TDateHelper::NormalizeDateFormat(text);

    double amount = 0;
    StrToAmount(text, amount, false);
    StrToAmount(text, amount, true);
    IsExponentNumber(text);

    ExtractPayee(text);
    ExtractCheckNumber(text);
    ApplyPayeeRules(text, QStringList{text, QStringLiteral("*A*=B"), QStringLiteral("*=")});
    return 0;
}
