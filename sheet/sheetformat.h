#pragma once

// The day sheet as French text or as JSON.

#include <QString>
#include <vector>

#include "almanac/daysheet.h"

namespace almanix::sheet {

// One day as French text, readable in 80 columns.
QString FormatText(const DaySheet& day, const QString& city);

// Days as JSON: one object for one day, an array for several.
QString FormatJson(const std::vector<DaySheet>& days);

// "YYYY-MM-DDTHH:MM:SS.ccZ" of a UT TDateTime.
QString UtcStamp(TDateTime ut);

} // namespace almanix::sheet
