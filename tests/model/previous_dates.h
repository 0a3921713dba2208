#pragma once

// The date conversion before conversions were kept and hopeless searches skipped, for the
// differential test; it reads and sets the date helper's state like the current one.

#include <QString>

namespace previousdates {

bool ConvertDate(const QString& s, double& aDate, const QString& aDateFormat, int YearToUse);
QString MonthToEnglish(const QString& s);
int LocateMonth(const QString& s);

}  // namespace previousdates
