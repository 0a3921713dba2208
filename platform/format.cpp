/*
 * The overloads without settings pass their arguments on with regionalSettings(); the overloads
 * that take settings return an empty text whatever the pattern or value.
 */
#include "platform/format.h"

namespace platform {

QString formatDateTime(const QString& pattern, double dayNumber)
{
    return formatDateTime(pattern, dayNumber, regionalSettings());
}

QString formatDateTime(const QString&, double, const RegionalSettings&)
{
    return {};
}

QString formatFloat(const QString& pattern, double value)
{
    return formatFloat(pattern, value, regionalSettings());
}

QString formatFloat(const QString&, double, const RegionalSettings&)
{
    return {};
}

QString floatToStr(double value)
{
    return floatToStr(value, regionalSettings());
}

QString floatToStr(double, const RegionalSettings&)
{
    return {};
}

}  // namespace platform
